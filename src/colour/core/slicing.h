// Into which bands a conversion is cut.
#pragma once

#include <cstdint>

#include "colour/core/conversion.h"
#include "colour/core/stage_graph.h"

namespace mp2vdec {

inline constexpr uint32_t MAX_SLICES = 128;

// What the settings ask for, or else `default_count`, as far as the pictures' heights allow.
uint32_t ucc_slice_count(const ucc_conversion_t& conversion, uint32_t default_count);

// The first band of `rest`, when that is cut into `count` slices.
line_range_t ucc_first_band(line_range_t rest, uint32_t count);

}  // namespace mp2vdec
