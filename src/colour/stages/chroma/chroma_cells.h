// Where the chroma kernels sit in the auxiliary row.
#pragma once

#include <bit>

#include "colour/format/kernel.h"
#include "colour/stages/chroma/chroma_filter.h"

namespace mp2vdec {

inline constexpr chroma_ratio_t DOWN_4{false, 4}, DOWN_2{false, 2}, SAME_RATE{true, 1}, UP_2{true, 2}, UP_4{true, 4};

// Each direction has eight columns for decimation, then eight for interpolation: two for each factor from 1 to 8.
constexpr cell_index_e chroma_cell(auxiliary_column_e direction, chroma_ratio_t ratio, bool deep) {
    return auxiliary_cell(direction + 8 * ratio.interpolate + 2 * std::countr_zero(unsigned(ratio.factor)) + deep);
}

constexpr cell_index_e vert_8(chroma_ratio_t ratio) { return chroma_cell(COLUMN_CHROMA_VERT, ratio, false); }
constexpr cell_index_e vert_16(chroma_ratio_t ratio) { return chroma_cell(COLUMN_CHROMA_VERT, ratio, true); }
constexpr cell_index_e horz_8(chroma_ratio_t ratio) { return chroma_cell(COLUMN_CHROMA_HORZ, ratio, false); }
constexpr cell_index_e horz_16(chroma_ratio_t ratio) { return chroma_cell(COLUMN_CHROMA_HORZ, ratio, true); }

extern const ucc_kernel_table_t CHROMA_SSE41_KERNELS, CHROMA_AVX2_KERNELS;

}  // namespace mp2vdec
