// Where the byte copy sits in the matrix.
#pragma once

#include <array>

#include "colour/format/kernel.h"

namespace mp2vdec {

// The kernel's rows for the auxiliary cell and for the formats that store the same bytes. `row_for(cell)` makes one.
constexpr std::array<ucc_kernel_row_t, 4> copy_rows(auto row_for) {
    std::array rows{row_for(auxiliary_cell(COLUMN_COPY)), row_for(format_cell(FORMAT_P016, FORMAT_P010)),
                    row_for(format_cell(FORMAT_P216, FORMAT_P210)), row_for(format_cell(FORMAT_Y216, FORMAT_Y210))};
    for (ucc_kernel_row_t& row : rows) row.plain_copy = true;
    return rows;
}

// With ordinary stores, nothing beats the run-time library.
void ucc_copy_bytes_c(uint8_t* const* destination, const uint8_t* const* source, uint32_t count, const void* block);

extern const ucc_kernel_table_t COPY_SSE41_KERNELS, COPY_AVX2_KERNELS;

}  // namespace mp2vdec
