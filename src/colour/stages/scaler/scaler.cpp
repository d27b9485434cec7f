/*
 * Sets up the stages that resize a plane along one axis and registers their kernels. Both setups
 * compute the filter from the two sizes and the depth, let the shared resampling code fill in the
 * stage, and then name the cell whose kernel is to run.
 */
#include "colour/stages/scaler/scaler.h"

#include "colour/stages/resample/horizontal.h"
#include "colour/stages/resample/vertical.h"
#include "colour/stages/scaler/scaler_cells.h"
#include "colour/stages/scaler/scaler_filter.h"

namespace mp2vdec {
namespace {

// Depths 9 to 15 all map to the cell written here as 15, and 16 has its own.
constexpr ucc_kernel_row_t PORTABLE_ROWS[] = {
    vertical_row_c<uint8_t, MAX_TAPS>("ucc_stage_scale_vert_8_c", scaler_cell(COLUMN_SCALE_VERT, 8)),
    vertical_row_c<uint16_t, MAX_TAPS>("ucc_stage_scale_vert_16_c", scaler_cell(COLUMN_SCALE_VERT, 15)),
    vertical_row_c<uint16_t, MAX_TAPS>("ucc_stage_scale_vert_16_c", scaler_cell(COLUMN_SCALE_VERT, 16)),
    horizontal_row_c<uint8_t, MAX_TAPS>("ucc_stage_scale_horz_8_c", scaler_cell(COLUMN_SCALE_HORZ, 8)),
    horizontal_row_c<uint16_t, MAX_TAPS>("ucc_stage_scale_horz_9to15_c", scaler_cell(COLUMN_SCALE_HORZ, 15)),
    horizontal_row_c<uint16_t, MAX_TAPS>("ucc_stage_scale_horz_16_c", scaler_cell(COLUMN_SCALE_HORZ, 16)),
};

}  // namespace

void ucc_stage_scale_horz_setup(ucc_stage_t& stage, const ucc_scale_desc_t& desc) {
    const polyphase_t filter = ucc_scale_coefficients(stage.allocator(), desc.in_size, desc.out_size, desc.depth);
    horizontal_filter_setup(stage, filter, desc.in_size, desc.depth, desc.clip);
    stage.cell = scaler_cell(COLUMN_SCALE_HORZ, desc.depth);
}

// Only the ratio shapes the filter: 1080 to 720 lines reduces to 3 inputs and 2 phases. Scaling
// per field doubles that to 4 schedule entries, one per field and phase.
void ucc_stage_scale_vert_setup(ucc_stage_t& stage, const ucc_scale_desc_t& desc) {
    const polyphase_t filter = ucc_scale_coefficients(stage.allocator(), desc.in_size, desc.out_size, desc.depth);
    vertical_filter_setup(stage, filter, desc.per_field ? input_lines_e::EACH_FIELD : input_lines_e::FRAME, desc.clip);
    stage.cell = scaler_cell(COLUMN_SCALE_VERT, desc.depth);
}

// The portable rows alone cover all six cells that the setups can choose.
void register_scaler_kernels(ucc_kernel_matrix_t& matrix) {
    matrix.add(PORTABLE_ROWS);
    matrix.add(SCALER_SSE41_KERNELS);
    matrix.add(SCALER_AVX2_KERNELS);
}

}  // namespace mp2vdec
