/*
 * Sets up the plain copy and the field swap, and registers the portable and vector rows of the
 * byte copy. The swap uses the same kernel and changes only the order in which source lines are
 * visited.
 */
#include "colour/stages/copy/copy.h"

#include <cstring>

#include "colour/stages/copy/copy_cells.h"

namespace mp2vdec {

void ucc_copy_bytes_c(uint8_t* const* destination, const uint8_t* const* source, uint32_t count, const void*) {
    // Unlike memcpy, memmove allows source and destination to overlap.
    std::memmove(destination[0], source[0], count);
}

void ucc_stage_copy_setup(ucc_stage_t& stage) { stage.cell = auxiliary_cell(COLUMN_COPY); }

void ucc_stage_field_swap_setup(ucc_stage_t& stage) {
    // The anchor rests on the first line of a pair.
    static constexpr ucc_schedule_entry_t SECOND_THEN_FIRST[] = {{.lines = 0, .shift = 1}, {.lines = 2}};
    ucc_stage_copy_setup(stage);
    stage.schedule = SECOND_THEN_FIRST;
}

void register_copy_kernels(ucc_kernel_matrix_t& matrix) {
    matrix.add(copy_rows(
        [](cell_index_e cell) { return portable_row("ucc_copy_bytes_c", cell, VARIANT_DEFAULT, ucc_copy_bytes_c); }));
    matrix.add(COPY_SSE41_KERNELS);
    matrix.add(COPY_AVX2_KERNELS);
}

}  // namespace mp2vdec
