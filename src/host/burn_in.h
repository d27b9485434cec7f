// Drawing a picture's time code and type into its top left corner.
#pragma once

#include <cstdint>

#include "decoder/picture/time_code.h"
#include "host/planar_view.h"

namespace mp2vdec {

// Whether the option word has any MP2VDEC_OPT_SHOW_* bit.
bool wants_burn_in(uint32_t options);

// Draws what the option word asks for, at the scale that it asks for, as far as the picture reaches.
void burn_in_info(const planar_view_t& target, uint32_t options, const time_code_t& time_code,
                  uint32_t picture_coding_type);

}  // namespace mp2vdec
