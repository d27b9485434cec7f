/*
 * Turns float coefficients into integer weights with shifts, for sums taken as high halves of
 * products. A trial search finds how far each coefficient can be scaled within its lane.
 * to_fixed_sum then lets the least of these shifts settle one scale for all terms, and
 * ucc_matrix_to_fixed runs it once for each matrix entry.
 */
#include "colour/format/fixed_point.h"

#include <algorithm>
#include <cmath>

namespace mp2vdec {
namespace {

constexpr int LAST_TRIAL_SHIFT = 62;

int32_t largest_weight(const fixed_limits_t& limits) {
    return static_cast<int32_t>((int64_t{1} << (limits.lane_bits - 1)) - 1);
}

int weight_shift(float coefficient, const fixed_limits_t& limits) {
    return ucc_fixed_shift(coefficient, largest_weight(limits), -largest_weight(limits) - 1);
}

// The search for a shift rounds and this truncates, so a negative weight may come out one below its lane.
int32_t weight_at(float coefficient, int shift, const fixed_limits_t& limits) {
    const auto weight = static_cast<int64_t>(std::ldexp(coefficient, shift));
    return static_cast<int32_t>(std::max(weight, -int64_t{largest_weight(limits)} - 1));
}

}  // namespace

int ucc_fixed_shift(float coefficient, int32_t max, int32_t min) {
    for (int shift = 0; shift <= LAST_TRIAL_SHIFT; ++shift) {
        const double trial = std::trunc(std::ldexp(coefficient, shift) + 0.5f);
        const bool in_range = trial >= min && trial <= max;  // false for NaN
        // For 0.5 and a maximum of 32767, shift 15 gives 16384 and shift 16 gives 32768, so 15 is
        // returned.
        if (!in_range) return shift - 1;
    }
    return NEGLIGIBLE_SHIFT;
}

std::optional<fixed_sum_t> to_fixed_sum(std::span<const float> coefficients, const fixed_limits_t& limits) {
    int least_shift = NEGLIGIBLE_SHIFT;
    for (const float coefficient : coefficients) least_shift = std::min(least_shift, weight_shift(coefficient, limits));

    // Every term's shift and pre-shift add up to this.
    const int common = std::min(limits.max_pre_shift + least_shift, limits.lane_bits + limits.max_post_shift);
    // With 8-bit samples, 0.5 has shift 15, so common is min(7 + 15, 16 + 7) = 22 and post_shift
    // is 6. A coefficient of 64 has shift 8, common is 15, and the sum is refused.
    const int post_shift = common - limits.lane_bits;
    if (post_shift < 0) return std::nullopt;

    fixed_sum_t sum{.terms = {}, .post_shift = static_cast<uint32_t>(post_shift), .bias = (1 << post_shift) / 2};
    for (size_t i = 0; i < coefficients.size(); ++i) {
        // Beside 1.0, whose shift of 14 makes common 21, 0.001 could take shift 24 but is held to
        // 21: weight 2097, pre-shift 0.
        const int shift = std::min(weight_shift(coefficients[i], limits), common);
        sum.terms[i] = {weight_at(coefficients[i], shift, limits), static_cast<uint32_t>(common - shift)};
    }
    return sum;
}

std::optional<ucc_fixed_matrix_t> ucc_matrix_to_fixed(const matrix3_t& matrix, uint32_t depth) {
    ucc_fixed_matrix_t fixed;
    for (size_t i = 0; i < fixed.fixed_coef.size(); ++i) {
        const auto product = to_fixed_sum(std::array{matrix[i / 3][i % 3]}, sample_limits(depth));
        if (!product) return std::nullopt;
        fixed.fixed_coef[i] = product->terms[0].weight;
        fixed.pre_shift[i] = product->terms[0].pre_shift;
        fixed.post_shift[i] = product->post_shift;
        fixed.bias[i] = product->bias;
    }
    return fixed;
}

}  // namespace mp2vdec
