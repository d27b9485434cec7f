// Where the scaler kernels sit in the auxiliary row.
#pragma once

#include "colour/format/kernel.h"

namespace mp2vdec {

// Each direction has three columns: for 8 bits, for 9 to 15, and for 16.
constexpr cell_index_e scaler_cell(auxiliary_column_e direction, uint32_t depth) {
    return auxiliary_cell(direction + (depth > 8) + (depth > 15));
}

extern const ucc_kernel_table_t SCALER_SSE41_KERNELS, SCALER_AVX2_KERNELS;

}  // namespace mp2vdec
