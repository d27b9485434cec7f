// Descriptions of single conversion stages, for tests that build parameter blocks and call kernels without a planner.
#pragma once

#include "colour/format/conversion_desc.h"

namespace mp2vdec::test {

// With its chromaticities and luma weights filled in.
ucc_color_description_t colour_of(color_primaries_e primaries, matrix_coefficients_e matrix,
                                  signal_range_e range = UCC_RANGE_FULL);

// BT.709 in the same range on both sides.
ucc_conversion_desc_t describe_stage(ucc_format_e from, ucc_format_e to, signal_range_e range = UCC_RANGE_FULL,
                                     bool floating_point = false);

}  // namespace mp2vdec::test
