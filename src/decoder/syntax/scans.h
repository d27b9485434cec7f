// The two coefficient scans and the default quantiser matrices of ISO/IEC 13818-2.
#pragma once

#include <array>
#include <cstdint>

namespace mp2vdec {

using scan_t = std::array<uint8_t, 64>;              // the raster position of each scan index
using quantiser_matrix_t = std::array<uint8_t, 64>;  // in raster order

// Turns the figures of the standard, which give the scan index of each raster position, into scans.
constexpr scan_t scan_from_figure(const std::array<uint8_t, 64>& figure) {
    scan_t scan{};
    for (uint8_t position = 0; position < 64; ++position) scan[figure[position]] = position;
    return scan;
}

// clang-format off
// Figure 7-2.
inline constexpr scan_t zigzag_scan = scan_from_figure({
     0,  1,  5,  6, 14, 15, 27, 28,
     2,  4,  7, 13, 16, 26, 29, 42,
     3,  8, 12, 17, 25, 30, 41, 43,
     9, 11, 18, 24, 31, 40, 44, 53,
    10, 19, 23, 32, 39, 45, 52, 54,
    20, 22, 33, 38, 46, 51, 55, 60,
    21, 34, 37, 47, 50, 56, 59, 61,
    35, 36, 48, 49, 57, 58, 62, 63});

// Figure 7-3.
inline constexpr scan_t alternate_scan = scan_from_figure({
     0,  4,  6, 20, 22, 36, 38, 52,
     1,  5,  7, 21, 23, 37, 39, 53,
     2,  8, 19, 24, 34, 40, 50, 54,
     3,  9, 18, 25, 35, 41, 51, 55,
    10, 17, 26, 30, 42, 46, 56, 60,
    11, 16, 27, 31, 43, 47, 57, 61,
    12, 15, 28, 32, 44, 48, 58, 62,
    13, 14, 29, 33, 45, 49, 59, 63});

// Clause 6.3.11.
inline constexpr quantiser_matrix_t default_intra_quantiser_matrix = {
     8, 16, 19, 22, 26, 27, 29, 34,
    16, 16, 22, 24, 27, 29, 34, 37,
    19, 22, 26, 27, 29, 34, 34, 38,
    22, 22, 26, 27, 29, 34, 37, 40,
    22, 26, 27, 29, 32, 35, 40, 48,
    26, 27, 29, 32, 35, 40, 48, 58,
    26, 27, 29, 34, 38, 46, 56, 69,
    27, 29, 35, 38, 46, 56, 69, 83};
// clang-format on

inline constexpr quantiser_matrix_t default_non_intra_quantiser_matrix = [] {
    quantiser_matrix_t matrix{};
    matrix.fill(16);
    return matrix;
}();

}  // namespace mp2vdec
