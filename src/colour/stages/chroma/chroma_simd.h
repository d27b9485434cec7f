// The chroma kernels of the tier being compiled.
#pragma once

#include "colour/stages/chroma/chroma_cells.h"
#include "colour/stages/resample/horizontal_simd.h"
#include "colour/stages/resample/vertical_simd.h"

namespace mp2vdec::inline MP2VDEC_TIER {

// Each tier compiles this table anew: the suffix marks the kernel names, and the inline namespace
// keeps the tables of two tiers distinct although both are called CHROMA_ROWS. The cells match
// those of the portable table, so a new ratio needs a row in both. The number of taps in a row
// must equal what chroma_ratio_t::taps gives for its ratio, 3 for SAME_RATE and 4 for the others,
// because the weights are built with that count. The vertical 4-tap kernel repeats under one name,
// since the ratio changes its weights and line steps but not its arithmetic.
inline constexpr ucc_kernel_row_t CHROMA_ROWS[] = {
    vertical_row<uint8_t, 3>("ucc_stage_chroma_vert3_8" STAGE_KERNEL_SUFFIX, vert_8(SAME_RATE)),
    vertical_row<uint8_t, 4>("ucc_stage_chroma_vert4_8" STAGE_KERNEL_SUFFIX, vert_8(DOWN_2)),
    vertical_row<uint8_t, 4>("ucc_stage_chroma_vert4_8" STAGE_KERNEL_SUFFIX, vert_8(DOWN_4)),
    vertical_row<uint8_t, 4>("ucc_stage_chroma_vert4_8" STAGE_KERNEL_SUFFIX, vert_8(UP_2)),
    vertical_row<uint8_t, 4>("ucc_stage_chroma_vert4_8" STAGE_KERNEL_SUFFIX, vert_8(UP_4)),
    horizontal_row<uint8_t, 4>("ucc_stage_chroma_horz_down2_8" STAGE_KERNEL_SUFFIX, horz_8(DOWN_2)),
    horizontal_row<uint8_t, 4>("ucc_stage_chroma_horz_down4_8" STAGE_KERNEL_SUFFIX, horz_8(DOWN_4)),
    horizontal_row<uint8_t, 4>("ucc_stage_chroma_horz_up2_8" STAGE_KERNEL_SUFFIX, horz_8(UP_2)),
    horizontal_row<uint8_t, 4>("ucc_stage_chroma_horz_up4_8" STAGE_KERNEL_SUFFIX, horz_8(UP_4)),
    vertical_row<uint16_t, 3>("ucc_stage_chroma_vert3_16" STAGE_KERNEL_SUFFIX, vert_16(SAME_RATE)),
    vertical_row<uint16_t, 4>("ucc_stage_chroma_vert4_16" STAGE_KERNEL_SUFFIX, vert_16(DOWN_2)),
    vertical_row<uint16_t, 4>("ucc_stage_chroma_vert4_16" STAGE_KERNEL_SUFFIX, vert_16(DOWN_4)),
    vertical_row<uint16_t, 4>("ucc_stage_chroma_vert4_16" STAGE_KERNEL_SUFFIX, vert_16(UP_2)),
    vertical_row<uint16_t, 4>("ucc_stage_chroma_vert4_16" STAGE_KERNEL_SUFFIX, vert_16(UP_4)),
    horizontal_row<uint16_t, 4>("ucc_stage_chroma_horz_down2_16" STAGE_KERNEL_SUFFIX, horz_16(DOWN_2)),
    horizontal_row<uint16_t, 4>("ucc_stage_chroma_horz_down4_16" STAGE_KERNEL_SUFFIX, horz_16(DOWN_4)),
    horizontal_row<uint16_t, 4>("ucc_stage_chroma_horz_up2_16" STAGE_KERNEL_SUFFIX, horz_16(UP_2)),
    horizontal_row<uint16_t, 4>("ucc_stage_chroma_horz_up4_16" STAGE_KERNEL_SUFFIX, horz_16(UP_4)),
};

}  // namespace mp2vdec::inline MP2VDEC_TIER
