// The planar formats that a picture passes through, and which planes a change of format hands to its kernel.
#pragma once

#include <optional>
#include <span>

#include "colour/format/pixel_format.h"

namespace mp2vdec {

// The planar format with these components' family, depths and sampling; FORMAT_NONE when there is none.
ucc_format_e ucc_planar_intermediate_format(const ucc_format_info_t& info);

// The planar format of that depth that one kernel takes `current` to: in the target family if there is such a kernel,
// else in another. Subsampled pictures keep their sampling. FORMAT_NONE when nothing fits.
ucc_format_e ucc_choose_intermediate_format(const ucc_format_info_t& current, colour_family_e target, uint32_t depth);

// Gives a plane of a planar format another depth and range.
void ucc_set_component_levels(ucc_plane_info_t& plane, uint32_t depth, bool full_range);

// The planes on one side of a conversion stage, in the order of its kernel's lines. Luma takes no part in a change to
// or from a semi-planar format.
std::span<const uint32_t> ucc_wire_planes(const ucc_format_info_t& side, const ucc_format_info_t& other_side);

// Planes `first` to `first + count - 1`.
std::span<const uint32_t> ucc_plane_range(uint32_t first, uint32_t count);

}  // namespace mp2vdec
