// The scaler kernels of the tier being compiled.
#pragma once

#include "colour/stages/resample/horizontal_simd.h"
#include "colour/stages/resample/vertical_simd.h"
#include "colour/stages/scaler/scaler_cells.h"

namespace mp2vdec::inline MP2VDEC_TIER {

// The tier's inline namespace gives each tier its own table, so the same row templates can be
// compiled more than once in a program. The two word depths differ in cell and name but share the
// vertical kernel, since the clip levels come with the block. Eight taps is the upper bound: the
// vertical kernel drops to six at run time.
inline constexpr ucc_kernel_row_t SCALER_ROWS[] = {
    vertical_row<uint8_t, MAX_TAPS>("ucc_stage_scale_vert_8" STAGE_KERNEL_SUFFIX, scaler_cell(COLUMN_SCALE_VERT, 8)),
    vertical_row<uint16_t, MAX_TAPS>("ucc_stage_scale_vert_9to15" STAGE_KERNEL_SUFFIX,
                                     scaler_cell(COLUMN_SCALE_VERT, 15)),
    vertical_row<uint16_t, MAX_TAPS>("ucc_stage_scale_vert_16" STAGE_KERNEL_SUFFIX, scaler_cell(COLUMN_SCALE_VERT, 16)),
    horizontal_row<uint8_t, MAX_TAPS>("ucc_stage_scale_horz_8" STAGE_KERNEL_SUFFIX, scaler_cell(COLUMN_SCALE_HORZ, 8)),
    horizontal_row<uint16_t, MAX_TAPS>("ucc_stage_scale_horz_9to15" STAGE_KERNEL_SUFFIX,
                                       scaler_cell(COLUMN_SCALE_HORZ, 15)),
    horizontal_row<uint16_t, MAX_TAPS>("ucc_stage_scale_horz_16" STAGE_KERNEL_SUFFIX,
                                       scaler_cell(COLUMN_SCALE_HORZ, 16)),
};

}  // namespace mp2vdec::inline MP2VDEC_TIER
