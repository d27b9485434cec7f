// The kernels that form a prediction from a reference picture at whole or half samples (ISO/IEC 13818-2 7.6.4).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace mp2vdec {

// Predicts `rows` rows, a positive multiple of four. It reads one more column for a horizontal half sample, one more
// row for a vertical one, and nothing else. The 8-wide kernels serve both chroma planes at once: they also predict the
// area that lies `to_cr` bytes further on.
using mocomp_kernel_t = void (*)(size_t rows, uint8_t* dst, const uint8_t* src, ptrdiff_t stride, ptrdiff_t to_cr);

// Indexed by 2 * vertical half sample + horizontal half sample.
using mocomp_group_t = std::array<mocomp_kernel_t, 4>;

struct mocomp_groups_t {
    mocomp_group_t wide, narrow;  // 16 and 8 samples
};

struct mocomp_bank_t {
    mocomp_groups_t put;  // store the prediction
    mocomp_groups_t avg;  // average it with the one already there
};

enum mocomp_bank_e { MOCOMP_PORTABLE, MOCOMP_SSE2 };

// Both banks give the same bytes.
extern const std::array<mocomp_bank_t, 2> mocomp_function_table;

}  // namespace mp2vdec
