// Where the level kernels sit in the auxiliary row.
#pragma once

#include "colour/format/kernel.h"

namespace mp2vdec {

constexpr cell_index_e levels_cell(bool deep_in, bool deep_out) {
    return auxiliary_cell(COLUMN_LEVELS + 2 * deep_in + deep_out);
}

extern const ucc_kernel_table_t LEVELS_SSE41_KERNELS, LEVELS_AVX2_KERNELS;

}  // namespace mp2vdec
