// Rows for a kernel that serves several cells, and tables made of such runs of rows.
//
// A family of kernels that has a form in several tiers lists its pairs of formats once, in a header that the file of
// each tier compiles. A row of such a list is pair_row<From, To, Step, 16-byte step, 32-byte step>(name), whose steps
// are in pixels; a tier whose step is 0, or left out, has no kernel for the pair. The name is written without the
// tier's suffix, which KERNEL_SUFFIX adds. portable.h and simd.h make the row of their tier.
#pragma once

#include <algorithm>
#include <array>

#include "colour/format/kernel.h"

// What a kernel's name ends in: "_c" in the portable tier, nothing in the 16-byte tier and "_avx2" in the 32-byte one.
#if defined(__AVX2__)
#define KERNEL_SUFFIX "_avx2"
#elif defined(__SSE4_1__)
#define KERNEL_SUFFIX ""
#else
#define KERNEL_SUFFIX "_c"
#endif

namespace mp2vdec {

constexpr ucc_format_e source_of(cell_index_e cell) { return ucc_format_e{cell / FORMAT_COUNT}; }
constexpr ucc_format_e destination_of(cell_index_e cell) { return ucc_format_e{cell % FORMAT_COUNT}; }

template <size_t Count>
constexpr std::array<ucc_kernel_row_t, Count> in_cells(const ucc_kernel_row_t& row,
                                                       const cell_index_e (&cells)[Count]) {
    std::array<ucc_kernel_row_t, Count> rows;
    for (size_t i = 0; i < Count; ++i) {
        rows[i] = row;
        rows[i].cell = cells[i];
    }
    return rows;
}

// The i-th format of the series that ends in `format`; a format of no series stands for itself.
constexpr ucc_format_e in_series(ucc_format_e format, size_t i) {
    for (const format_series_t& series : {W4XX_FORMATS, W2XX_FORMATS, YXX_FORMATS, RXXP_FORMATS, PLXYZXX_FORMATS})
        if (format == series.back()) return series[i];
    return format;
}

// A row written for 16 bits, repeated for the depths 9 to 16.
constexpr auto at_every_depth(const ucc_kernel_row_t& row) {
    cell_index_e cells[std::tuple_size_v<format_series_t>]{};
    for (size_t i = 0; i < std::size(cells); ++i)
        cells[i] = format_cell(in_series(source_of(row.cell), i), in_series(destination_of(row.cell), i));
    return in_cells(row, cells);
}

// The same for the rows of a pair, of which a tier may have none.
template <size_t Count>
constexpr auto at_every_depth(const std::array<ucc_kernel_row_t, Count>& rows) {
    constexpr size_t DEPTHS = std::tuple_size_v<format_series_t>;
    std::array<ucc_kernel_row_t, Count * DEPTHS> every_depth;
    for (size_t r = 0; r < Count; ++r) std::ranges::copy(at_every_depth(rows[r]), every_depth.begin() + r * DEPTHS);
    return every_depth;
}

template <size_t... Counts>
constexpr auto join(const std::array<ucc_kernel_row_t, Counts>&... parts) {
    std::array<ucc_kernel_row_t, (Counts + ...)> rows;
    auto next = rows.begin();
    ((next = std::copy(parts.begin(), parts.end(), next)), ...);
    return rows;
}

}  // namespace mp2vdec
