/*
 * Turns a conversion description into the numbers its kernels multiply, shift and clip with. The
 * work has two steps: a ucc_coefs function derives a plain block from the description's weights,
 * levels and depth, then a ucc_params function spreads that block over SIMD lanes. For YUV to RGB
 * and RGB to YUV the plain block holds the weights twice, as floats and as fixed-point numbers
 * fitted by to_fixed_sum, and the depth given to the fixed-point second step must be the one the
 * block was built with. Nothing is kept between calls.
 */
#include "colour/format/blocks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "colour/format/colour_matrices.h"
#include "colour/format/fixed_point.h"
#include "colour/format/lanes.h"

namespace mp2vdec {
namespace {

// The code that stands for no colour difference, half way up the code space: 128 at 8 bits, 512 at
// 10.
int32_t chroma_zero(uint32_t depth) { return 1 << (depth - 1); }

// Deep samples are summed in 32-bit lanes and the others in 16-bit ones, so the room for shifts
// and weights differs between the two.
fixed_limits_t luma_limits(uint32_t depth) {
    return is_deep(depth) ? fixed_limits_t{32, 14, 16} : fixed_limits_t{16, 6, 8};
}

// The largest magnitude of a weighted sum of values in 0..1.
float reach_of(const std::array<float, 3>& weights) {
    // Positive and negative weights are totalled apart, because inputs in 0..1 reach the extreme
    // when one group is at 1 and the other at 0. For -0.7874, 0.7152 and 0.0722 both totals are
    // 0.7874, whereas adding all the magnitudes would give twice that.
    float above = 0, below = 0;
    for (const float weight : weights) (weight > 0 ? above : below) += std::abs(weight);
    return std::max(above, below);
}

// With a negative luma weight, B - Y and R - Y outgrow the samples and leave less room for the pre-shift.
fixed_limits_t chroma_limits(const rgb_to_yuv_weights_t& w, uint32_t depth) {
    // These are the starting limits; the pre-shift among them is only ever lowered below,
    // according to how far these particular weights let the differences grow.
    fixed_limits_t limits = is_deep(depth) ? fixed_limits_t{32, 15, 14} : fixed_limits_t{16, 7, 6};
    constexpr float LUMA_ROUNDING = 0.75f;
    // The two lists are the weights of Y - R and Y - B; the sign does not matter to a magnitude. U
    // and V share one limit, so the wider difference decides.
    const float reach = std::max(reach_of({w.r_y - 1, w.g_y, w.b_y}), reach_of({w.r_y, w.g_y, w.b_y - 1}));
    // The difference is taken from a luma that has itself been rounded, so it can go slightly past
    // the exact reach. The addition also keeps the argument of ilogb above 0.
    const float largest = reach * static_cast<float>(ucc_full_range_levels(depth).high) + LUMA_ROUNDING;
    // A value below 2^(e+1) shifted left by lane_bits - 2 - e stays below 2^(lane_bits - 1), clear
    // of the sign bit. At 8 bits a reach of 0.9278 gives about 237, so e = 7 and the limit is 16 -
    // 2 - 7 = 7: 237 * 128 = 30336 still fits. A reach of 1.1 gives about 281, e = 8 and a limit
    // of 6.
    limits.max_pre_shift = std::min(limits.max_pre_shift, limits.lane_bits - 2 - std::ilogb(largest));
    return limits;
}

// The bits below the point that the kernels keep of a product, in place of the plain block's pre-shift. A deep weight
// is halved where that loses nothing, so that its upper part cannot overflow; an odd one, which comes only from a
// coefficient worth a small fraction of a code, is kept whole wherever its upper part fits.
uint32_t product_bits(int32_t fixed, uint32_t depth) {
    // split_weight subtracts a lower part that may be -32768, which raises the weight by 32768.
    // Above this bound the sum would pass INT32_MAX. Negative weights need no bound, since taking
    // off their lower part ends on a multiple of 65536 no smaller than INT32_MIN.
    constexpr int32_t LARGEST_WHOLE = INT32_MAX - (INT16_MAX + 1);
    if (!is_deep(depth)) return 8;
    // The test against 0 also catches odd negative weights, whose remainder is -1.
    return fixed % 2 != 0 && fixed <= LARGEST_WHOLE ? 16 : 15;
}

// `bits` must come from product_bits for the same weight, since 15 is what tells this function to
// halve it.
split_weight_t split_weight(int32_t fixed, uint32_t bits) {
    const int32_t weight = bits == 15 ? fixed / 2 : fixed;
    // The lower part is signed, so the upper one has to make up for a negative value. A deep
    // weight of 100000 is halved to 50000; its low 16 bits read as -15536, and (50000 + 15536) >>
    // 16 = 1, which restores 65536 - 15536 = 50000.
    const auto lower = static_cast<int16_t>(weight);
    const auto upper = static_cast<int16_t>((weight - lower) >> 16);
    // Pairing the upper part with 1 lets a pairwise multiply-add weight one value by the upper
    // part and add its neighbour unchanged.
    return {_mm_unpacklo_epi16(_mm_set1_epi16(upper), _mm_set1_epi16(1)), _mm_set1_epi16(lower)};
}

// A weight in parts, and the shift that takes the kernels' product to the plain block's. A pre-shift that moves the
// whole difference out of its lane leaves a product of 0.
struct simd_product_t {
    split_weight_t weight;
    uint32_t shift;
};

// Both the weight and its shift depend on product_bits, so they are made together and must be used
// together.
simd_product_t simd_product(int32_t fixed, uint32_t pre_shift, uint32_t depth) {
    // Besides giving the product of 0, this keeps such large pre-shifts away from the unsigned
    // subtraction below, which relies on pre_shift being no greater than bits.
    if (pre_shift >= (is_deep(depth) ? 32u : 16u)) return {split_weight(0, 0), 0};
    const uint32_t bits = product_bits(fixed, depth);
    // At 8 bits, a pre-shift of 6 leaves 8 - 6 = 2 surplus bits to shift out after the
    // multiplication.
    return {split_weight(fixed, bits), bits - pre_shift};
}

// Fits each RGB channel on its own, so that each gets its own post-shift and bias. Both products
// of G go into one call because they are added before the final shift. On failure it returns
// before writing anything to `coefs`.
bool ucc_yuv_to_rgb_matrix_fixed(ucc_coefs_yuv_to_rgb_t& coefs, const yuv_to_rgb_weights_t& weights, uint32_t depth) {
    const auto r = to_fixed_sum(std::array{weights.v_r}, sample_limits(depth));
    const auto g = to_fixed_sum(std::array{weights.u_g, weights.v_g}, sample_limits(depth));
    const auto b = to_fixed_sum(std::array{weights.u_b}, sample_limits(depth));
    if (!r || !g || !b) return false;
    if (std::min({r->post_shift, g->post_shift, b->post_shift}) == 0) return false;  // the SIMD kernels always round

    // The terms come back in the order in which the weights went in, so for G term 0 belongs to U
    // and term 1 to V.
    coefs.fixed_v_r = r->terms[0].weight;
    coefs.fixed_u_g = g->terms[0].weight;
    coefs.fixed_v_g = g->terms[1].weight;
    coefs.fixed_u_b = b->terms[0].weight;
    coefs.pre_v_r = r->terms[0].pre_shift;
    coefs.pre_u_g = g->terms[0].pre_shift;
    coefs.pre_v_g = g->terms[1].pre_shift;
    coefs.pre_u_b = b->terms[0].pre_shift;
    coefs.post_r = r->post_shift;
    coefs.post_g = g->post_shift;
    coefs.post_b = b->post_shift;
    coefs.bias_r = r->bias;
    coefs.bias_g = g->bias;
    coefs.bias_b = b->bias;
    return true;
}

// Luma is fitted as one sum of three terms. On failure of either fit, `coefs` is left untouched.
bool ucc_rgb_to_yuv_matrix_fixed(ucc_coefs_rgb_to_yuv_t& coefs, const rgb_to_yuv_weights_t& weights, uint32_t depth) {
    const auto luma = to_fixed_sum(std::array{weights.r_y, weights.g_y, weights.b_y}, luma_limits(depth));
    if (!luma) return false;
    // U and V are never added to each other, but fitting them in one call gives them a common
    // post-shift and bias, which is why the block has a single post_c and bias_c.
    const auto chroma = to_fixed_sum(std::array{weights.u, weights.v}, chroma_limits(weights, depth));
    if (!chroma) return false;

    coefs.fixed_r_y = luma->terms[0].weight;
    coefs.fixed_g_y = luma->terms[1].weight;
    coefs.fixed_b_y = luma->terms[2].weight;
    coefs.fixed_u = chroma->terms[0].weight;
    coefs.fixed_v = chroma->terms[1].weight;
    coefs.pre_r = luma->terms[0].pre_shift;
    coefs.pre_g = luma->terms[1].pre_shift;
    coefs.pre_b = luma->terms[2].pre_shift;
    coefs.pre_u = chroma->terms[0].pre_shift;
    coefs.pre_v = chroma->terms[1].pre_shift;
    coefs.post_y = luma->post_shift;
    coefs.post_c = chroma->post_shift;
    coefs.bias_y = luma->bias;
    coefs.bias_c = chroma->bias;
    return true;
}

}  // namespace

std::optional<ucc_coefs_yuv_to_rgb_t> ucc_coefs_yuv_to_rgb(const ucc_conversion_desc_t& desc) {
    const yuv_to_rgb_weights_t weights = ucc_yuv_to_rgb_matrix(desc);
    // Singular colour descriptions show up here as infinities or NaN, which must be stopped before
    // the conversion to integers.
    if (!is_finite(std::array{weights.v_r, weights.u_g, weights.v_g, weights.u_b})) return std::nullopt;

    // R, G and B share one pair of clipping levels, taken from the first entry.
    const ucc_levels_t levels = desc.destination.levels[0];
    ucc_coefs_yuv_to_rgb_t coefs{
        .coef_v_r = weights.v_r,
        .coef_u_g = weights.u_g,
        .coef_v_g = weights.v_g,
        .coef_u_b = weights.u_b,
        .clip_low = static_cast<int32_t>(levels.low),
        .clip_high = static_cast<int32_t>(levels.high),
        .chroma_offset = chroma_zero(desc.depth),
    };
    // Members not named in the initialiser start at 0. When the fixed-point fit fails and the
    // description asks for floating point, they stay 0 and the block serves the float kernels
    // alone.
    if (!ucc_yuv_to_rgb_matrix_fixed(coefs, weights, desc.depth) && !desc.floating_point) return std::nullopt;
    return coefs;
}

std::optional<ucc_coefs_rgb_to_yuv_t> ucc_coefs_rgb_to_yuv(const ucc_conversion_desc_t& desc) {
    const rgb_to_yuv_weights_t weights = ucc_rgb_to_yuv_matrix(desc);
    // This comes before the fixed-point fit because chroma_limits takes the logarithm of a sum of
    // these weights, which has to be finite.
    if (!is_finite(std::array{weights.r_y, weights.g_y, weights.b_y, weights.u, weights.v})) return std::nullopt;

    // The block has one lower clip, taken from luma, so luma and chroma must begin at the same
    // code, as 8-bit short range does with 16..235 and 16..240.
    const ucc_levels_t luma = desc.destination.levels[0], chroma = desc.destination.levels[1];
    ucc_coefs_rgb_to_yuv_t coefs{
        .coef_r_y = weights.r_y,
        .coef_g_y = weights.g_y,
        .coef_b_y = weights.b_y,
        .coef_u = weights.u,
        .coef_v = weights.v,
        .clip_low = static_cast<int32_t>(luma.low),
        .clip_high_y = static_cast<int32_t>(luma.high),
        .clip_high_c = static_cast<int32_t>(chroma.high),
        .chroma_offset = chroma_zero(desc.depth),
    };
    // As for YUV to RGB, a failed fit is tolerated for floating point and leaves the fixed-point
    // members at 0.
    if (!ucc_rgb_to_yuv_matrix_fixed(coefs, weights, desc.depth) && !desc.floating_point) return std::nullopt;
    return coefs;
}

// The plain block's biases have no counterpart here, as the SIMD kernels do their own rounding;
// that is why a post-shift of 0 was refused earlier.
ucc_params_yuv_to_rgb_fixed_t ucc_params_yuv_to_rgb_fixed(const ucc_coefs_yuv_to_rgb_t& coefs, uint32_t depth) {
    const simd_product_t v_r = simd_product(coefs.fixed_v_r, coefs.pre_v_r, depth);
    const simd_product_t u_g = simd_product(coefs.fixed_u_g, coefs.pre_u_g, depth);
    const simd_product_t v_g = simd_product(coefs.fixed_v_g, coefs.pre_v_g, depth);
    const simd_product_t u_b = simd_product(coefs.fixed_u_b, coefs.pre_u_b, depth);
    return {
        .coef_v_r = v_r.weight,
        .coef_u_g = u_g.weight,
        .coef_v_g = v_g.weight,
        .coef_u_b = u_b.weight,
        .post_u_g = shift_count(u_g.shift),
        .post_v_g = shift_count(v_g.shift),
        .post_r = shift_count(v_r.shift + coefs.post_r),
        .post_g = shift_count(coefs.post_g),
        .post_b = shift_count(u_b.shift + coefs.post_b),
        .clip_low = sample_lanes(coefs.clip_low, depth),
        .clip_high = sample_lanes(coefs.clip_high, depth),
        .chroma_offset = sample_lanes(coefs.chroma_offset, depth),
    };
}

// Reads none of the fixed-point members, so it also works on a block whose fixed-point fit failed.
ucc_params_yuv_to_rgb_float_t ucc_params_yuv_to_rgb_float(const ucc_coefs_yuv_to_rgb_t& coefs) {
    return {
        .coef_v_r = float_lanes(coefs.coef_v_r),
        .coef_u_g = float_lanes(coefs.coef_u_g),
        .coef_v_g = float_lanes(coefs.coef_v_g),
        .coef_u_b = float_lanes(coefs.coef_u_b),
        .clip_low = float_lanes(coefs.clip_low),
        .clip_high = float_lanes(coefs.clip_high),
        .chroma_offset = float_lanes(coefs.chroma_offset),
    };
}

// Unlike the YUV to RGB block, this one keeps the pre-shifts and biases as they are, so the
// vectors mirror the plain block member for member. Clips and the chroma offset are as wide as the
// sums, not the samples.
ucc_params_rgb_to_yuv_fixed_t ucc_params_rgb_to_yuv_fixed(const ucc_coefs_rgb_to_yuv_t& coefs, uint32_t depth) {
    return {
        .coef_r_y = sum_lanes(coefs.fixed_r_y, depth),
        .coef_g_y = sum_lanes(coefs.fixed_g_y, depth),
        .coef_b_y = sum_lanes(coefs.fixed_b_y, depth),
        .coef_u = sum_lanes(coefs.fixed_u, depth),
        .coef_v = sum_lanes(coefs.fixed_v, depth),
        .pre_r = shift_count(coefs.pre_r),
        .pre_g = shift_count(coefs.pre_g),
        .pre_b = shift_count(coefs.pre_b),
        .pre_u = shift_count(coefs.pre_u),
        .pre_v = shift_count(coefs.pre_v),
        .post_y = shift_count(coefs.post_y),
        .post_c = shift_count(coefs.post_c),
        .bias_y = sum_lanes(coefs.bias_y, depth),
        .bias_c = sum_lanes(coefs.bias_c, depth),
        .clip_low = sum_lanes(coefs.clip_low, depth),
        .clip_high_y = sum_lanes(coefs.clip_high_y, depth),
        .clip_high_c = sum_lanes(coefs.clip_high_c, depth),
        .chroma_offset = sum_lanes(coefs.chroma_offset, depth),
    };
}

// Shifts and biases have no place here, since the float weights carry their full scale themselves.
ucc_params_rgb_to_yuv_float_t ucc_params_rgb_to_yuv_float(const ucc_coefs_rgb_to_yuv_t& coefs) {
    return {
        .coef_r_y = float_lanes(coefs.coef_r_y),
        .coef_g_y = float_lanes(coefs.coef_g_y),
        .coef_b_y = float_lanes(coefs.coef_b_y),
        .coef_u = float_lanes(coefs.coef_u),
        .coef_v = float_lanes(coefs.coef_v),
        .clip_low = float_lanes(coefs.clip_low),
        .clip_high_y = float_lanes(coefs.clip_high_y),
        .clip_high_c = float_lanes(coefs.clip_high_c),
        .chroma_offset = float_lanes(coefs.chroma_offset),
    };
}

ucc_coefs_yuv_to_yuv_t ucc_coefs_yuv_to_yuv(const ucc_conversion_desc_t& desc) {
    const ucc_levels_t luma = desc.destination.levels[0], chroma = desc.destination.levels[1];
    const auto black = static_cast<float>(luma.low), zero = static_cast<float>(chroma_zero(desc.depth));
    return {
        .luma_scale = static_cast<float>(luma.high - luma.low + 1),
        .chroma_scale = static_cast<float>(chroma.high - chroma.low + 1),
        .luma_offset = black,
        .chroma_offset = zero,
        .luma_round_offset = black + 0.5f,
        .chroma_round_offset = zero + 0.5f,
        .luma_min = black,
        .luma_max = static_cast<float>(luma.high),
        .chroma_min = static_cast<float>(chroma.low),
        .chroma_max = static_cast<float>(chroma.high),
    };
}

ucc_params_yuv_to_yuv_t ucc_params_yuv_to_yuv(const ucc_coefs_yuv_to_yuv_t& coefs) {
    // Gives 255 / 256 * 0.5 = 0.498 for a scale of 256. Under truncation, a value exactly half way
    // between two codes then goes to the lower one, where the plain block's round offsets would
    // take it to the upper.
    const auto nearly_half = [](float scale) { return (scale - 1.0f) / scale * 0.5f; };
    return {
        .luma_scale = float_lanes(coefs.luma_scale),
        .chroma_scale = float_lanes(coefs.chroma_scale),
        .luma_offset = float_lanes(coefs.luma_offset),
        .chroma_offset = float_lanes(coefs.chroma_offset),
        .luma_from_float_offset = float_lanes(nearly_half(coefs.luma_scale) + coefs.luma_offset),
        .chroma_from_float_offset = float_lanes(nearly_half(coefs.chroma_scale) + coefs.chroma_offset),
        .luma_min = float_lanes(coefs.luma_min),
        .luma_max = float_lanes(coefs.luma_max),
        .chroma_min = float_lanes(coefs.chroma_min),
        .chroma_max = float_lanes(coefs.chroma_max),
    };
}

ucc_coefs_rgb_to_rgb_t ucc_coefs_rgb_to_rgb(const ucc_conversion_desc_t& desc) {
    // RGB is scaled to the full range whatever levels the description gives, so 1.0 becomes 255 at
    // 8 bits.
    return {ucc_full_range_levels(desc.depth).high};
}

ucc_params_rgb_to_rgb_t ucc_params_rgb_to_rgb(const ucc_coefs_rgb_to_rgb_t& coefs) {
    return {float_lanes(coefs.max_value)};
}

}  // namespace mp2vdec
