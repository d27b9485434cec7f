// The arithmetic that all forms of the integer inverse DCT share: a row pass with 32-bit sums, whose weights also carry
// the scale factors of a column pass in saturating 16-bit arithmetic.
#pragma once

#include <array>
#include <cstdint>

#include "decoder/slice/dsp/idct.h"
#include "platform/simd_tier.h"

namespace mp2vdec::inline MP2VDEC_TIER {

// Wk = round(16384 s(r) s(k)) for row r, where s(k) = sqrt(2) cos(k pi / 16).
struct idct_row_weights_t {
    int16_t w4, w2, w6, w1, w3, w5, w7;
};

inline constexpr idct_row_weights_t ROWS_0_4 = {16384, 21407, 8867, 22725, 19266, 12873, 4520};
inline constexpr idct_row_weights_t ROWS_1_7 = {22725, 29692, 12299, 31521, 26722, 17855, 6270};
inline constexpr idct_row_weights_t ROWS_2_6 = {21407, 27969, 11585, 29692, 25172, 16819, 5906};
inline constexpr idct_row_weights_t ROWS_3_5 = {19266, 25172, 10426, 26722, 22654, 15137, 5315};

inline constexpr int ROW_SHIFT = 12;
inline constexpr int ROW_ROUNDING = 1 << (ROW_SHIFT - 1);

// The weights of a pair of inputs in the four even sums a0..a3 or odd sums b0..b3, two for each sum: the operand of a
// 16-bit multiply-add. The outputs of a row are a0+b0, a1+b1, a2+b2, a3+b3, a3-b3, a2-b2, a1-b1, a0-b0.
using pair_weights_t = std::array<int16_t, 8>;

struct idct_row_table_t {
    pair_weights_t x0_x2, x4_x6, x1_x3, x5_x7;
};

consteval idct_row_table_t arrange(idct_row_weights_t weights) {
    const auto [w4, w2, w6, w1, w3, w5, w7] = weights;
    const auto pairs = [](auto... values) { return pair_weights_t{static_cast<int16_t>(values)...}; };
    // clang-format off
    return {pairs(w4,  w2,    w4,  w6,    w4, -w6,   w4, -w2),
            pairs(w4,  w6,   -w4, -w2,   -w4,  w2,   w4, -w6),
            pairs(w1,  w3,    w3, -w7,    w5, -w1,   w7, -w5),
            pairs(w5,  w7,   -w1, -w5,    w7,  w3,   w3, -w1)};
    // clang-format on
}

alignas(16) inline constexpr idct_row_table_t idct_row_tables[BLOCK_SIZE] = {
    arrange(ROWS_0_4), arrange(ROWS_1_7), arrange(ROWS_2_6), arrange(ROWS_3_5),
    arrange(ROWS_0_4), arrange(ROWS_3_5), arrange(ROWS_2_6), arrange(ROWS_1_7),
};

// The column pass, in place. `Words` holds the 16-bit values of one column or of many: it is made from a constant, its
// + and - saturate, and its * keeps the high half of the product.
template <typename Words>
[[gnu::always_inline]] inline void idct_columns(std::array<Words, BLOCK_SIZE>& x) {
    const Words t1(13036);    // tan(pi / 16)
    const Words t2(27146);    // tan(2 pi / 16)
    const Words t3m(-21746);  // tan(3 pi / 16) - 1
    const Words c4m(-19195);  // cos(pi / 4) - 1
    const Words one(1), half(16), under_half(15);
    constexpr int SHIFT = 5;

    const Words tp17 = x[1] + x[7] * t1, tm17 = x[1] * t1 - x[7];
    const Words tp35 = x[3] + (x[5] + x[5] * t3m), m35 = x[5] - (x[3] + x[3] * t3m);
    const Words b0 = (tp17 + tp35) + one, b3 = tm17 + m35;
    const Words u = tp17 - tp35, v = (tm17 - m35) + one;
    const Words sum = u + v, difference = u - v;
    const Words b1 = (sum + sum * c4m) | one, b2 = (difference + difference * c4m) | one;

    const Words tp26 = x[2] + x[6] * t2, tm26 = x[2] * t2 - x[6];
    const Words tp04 = x[0] + x[4], tm04 = x[0] - x[4];
    const Words a0 = (tp04 + tp26) + half, a1 = (tm04 + tm26) + half;
    const Words a2 = (tm04 - tm26) + under_half, a3 = (tp04 - tp26) + under_half;

    x = {(a0 + b0) >> SHIFT, (a1 + b1) >> SHIFT, (a2 + b2) >> SHIFT, (a3 + b3) >> SHIFT,
         (a3 - b3) >> SHIFT, (a2 - b2) >> SHIFT, (a1 - b1) >> SHIFT, (a0 - b0) >> SHIFT};
}

}  // namespace mp2vdec::inline MP2VDEC_TIER
