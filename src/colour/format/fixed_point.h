// Weights in fixed point. A product is the high half of a signed multiply, in lanes of W = 16 bits for samples of up
// to 8 bits and W = 32 for deeper ones:
//
//     sum of c * x  =  (sum of (((x << pre_shift) * weight) >> W) + bias) >> post_shift
#pragma once

#include "colour/format/matrix3.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace mp2vdec {

// What ucc_fixed_shift reports for a coefficient that no shift takes out of range.
inline constexpr int NEGLIGIBLE_SHIFT = 127;

// The largest s for which 2^s * coefficient, rounded, lies within [min, max]; -1 when there is none.
int ucc_fixed_shift(float coefficient, int32_t max, int32_t min);

constexpr bool is_deep(uint32_t depth) { return depth > 8; }

// How far a sum may use its lanes.
struct fixed_limits_t {
    int lane_bits;       // W
    int max_pre_shift;   // what the inputs leave free
    int max_post_shift;  // the fractional bits of the products
};

// For sums of samples of this depth, or of their differences from the chroma zero level.
constexpr fixed_limits_t sample_limits(uint32_t depth) {
    return is_deep(depth) ? fixed_limits_t{32, 15, 15} : fixed_limits_t{16, 7, 7};
}

struct fixed_term_t {
    int32_t weight;
    uint32_t pre_shift;
};

// Up to three products that are added before one rounding.
struct fixed_sum_t {
    std::array<fixed_term_t, 3> terms;
    uint32_t post_shift;
    int32_t bias;
};

// A coefficient that would need a negative pre-shift gets pre-shift 0 and a weight of fewer bits, a negligible one
// weight 0. Empty when a coefficient is too large for the lanes or not finite.
std::optional<fixed_sum_t> to_fixed_sum(std::span<const float> coefficients, const fixed_limits_t& limits);

// A matrix whose nine products are rounded one by one; entry [r][c] is at 3r + c.
struct ucc_fixed_matrix_t {
    std::array<int32_t, 9> fixed_coef;
    std::array<uint32_t, 9> pre_shift;
    std::array<uint32_t, 9> post_shift;
    std::array<int32_t, 9> bias;
};

// Empty when an entry is too large for the lanes or not finite.
std::optional<ucc_fixed_matrix_t> ucc_matrix_to_fixed(const matrix3_t& matrix, uint32_t depth);

}  // namespace mp2vdec
