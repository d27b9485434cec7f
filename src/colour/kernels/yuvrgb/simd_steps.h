// The SIMD twins of the steps in steps.h, a vector of pixels at a time.
#pragma once

#include <array>

#include "colour/format/blocks.h"
#include "colour/kernels/simd.h"

namespace mp2vdec::inline MP2VDEC_TIER {

template <class Lane>
lanes<Lane> fixed_product(lanes<Lane> value, __m128i pre_shift, __m128i weight) {
    return multiply_high(value << pre_shift, spread<Lane>(weight));
}

template <class Lane>
lanes<Lane> fixed_round(lanes<Lane> sum, __m128i bias, __m128i post_shift) {
    return (sum + spread<Lane>(bias)) >> post_shift;
}

// A vector of samples makes two vectors of sums.
enum side_e { LOWER_LANES, UPPER_LANES };

// One side's lanes of two vectors by turns, as lanes of twice the width.
template <side_e Side, class Sample>
auto zip(lanes<Sample> a, lanes<Sample> b) {
    return Side == LOWER_LANES ? zip_low(a, b) : zip_high(a, b);
}

// Signed bytes times a weight, without the product's lowest 8 bits.
template <side_e Side>
words_t wide_product(bytes_t value, const split_weight_t& weight) {
    return multiply_high(zip<Side>(bytes_t{}, value), spread<int16_t>(weight.lower));
}

// Signed words times a weight, without the product's lowest 16 bits: value * upper + (value * lower >> 16) * 1.
template <side_e Side>
ints_t wide_product(uwords_t value, const split_weight_t& weight) {
    const words_t carry = multiply_high(as<int16_t>(value), spread<int16_t>(weight.lower));
    return multiply_add(as<int16_t>(zip<Side>(as<int16_t>(value), carry)), spread<int16_t>(weight.upper_and_one));
}

// Most pictures that are delivered as RGB come this way. So it takes whole vectors of samples as they are stored, and
// widens only the sums. Its products need no pre-shift, yet give the bits of the portable twin: see its block.
template <class Sample>
struct yuv_to_rgb_fixed {
    using block_t = ucc_params_yuv_to_rgb_fixed_t;
    using lane_t = Sample;
    using samples_t = lanes<Sample>;
    static constexpr kernel_variant_e VARIANT = VARIANT_FIXED;

    block_t k;

    template <side_e Side>
    auto sums(samples_t luma, samples_t v, samples_t u) const {
        const auto y = zip<Side>(luma, samples_t{});
        const auto g =
            (wide_product<Side>(u, k.coef_u_g) >> k.post_u_g) + (wide_product<Side>(v, k.coef_v_g) >> k.post_v_g);
        return std::array{y + shift_rounding(wide_product<Side>(v, k.coef_v_r), k.post_r),
                          y + shift_rounding(g, k.post_g),
                          y + shift_rounding(wide_product<Side>(u, k.coef_u_b), k.post_b)};
    }

    triple<samples_t> operator()(const triple<samples_t>& yvu) const {
        const samples_t v = yvu[1] - spread<Sample>(k.chroma_offset), u = yvu[2] - spread<Sample>(k.chroma_offset);
        const auto lower = sums<LOWER_LANES>(yvu[0], v, u), upper = sums<UPPER_LANES>(yvu[0], v, u);
        const auto result = [&](size_t c) {
            return clip(as<Sample>(narrow(lower[c], upper[c])), k.clip_low, k.clip_high);
        };
        return {result(0), result(1), result(2)};
    }
};

// Takes its samples already widened to the lanes of its sums.
template <class Sample>
struct rgb_to_yuv_fixed {
    using block_t = ucc_params_rgb_to_yuv_fixed_t;
    using lane_t = sum_of<Sample>;
    using sums_t = lanes<lane_t>;
    static constexpr kernel_variant_e VARIANT = VARIANT_FIXED;

    block_t k;

    sums_t chroma(sums_t difference, __m128i pre_shift, __m128i weight) const {
        const sums_t value = fixed_round(fixed_product(difference, pre_shift, weight), k.bias_c, k.post_c);
        return clip(value + spread<lane_t>(k.chroma_offset), k.clip_low, k.clip_high_c);
    }

    triple<sums_t> operator()(const triple<sums_t>& rgb) const {
        const auto [r, g, b] = rgb;
        const sums_t sum = fixed_product(r, k.pre_r, k.coef_r_y) + fixed_product(g, k.pre_g, k.coef_g_y) +
                           fixed_product(b, k.pre_b, k.coef_b_y);
        const sums_t y = fixed_round(sum, k.bias_y, k.post_y);
        return {clip(y, k.clip_low, k.clip_high_y), chroma(r - y, k.pre_v, k.coef_v), chroma(b - y, k.pre_u, k.coef_u)};
    }
};

// The terms of G are added in another order than in the portable twin, which can change the sum's last bit.
inline triple<floats_t> rgb_of(const ucc_params_yuv_to_rgb_float_t& k, const triple<floats_t>& yvu) {
    const auto [y, v, u] = yvu;
    return {v * spread(k.coef_v_r) + y, (y + v * spread(k.coef_v_g)) + u * spread(k.coef_u_g),
            u * spread(k.coef_u_b) + y};
}

inline triple<floats_t> yvu_of(const ucc_params_rgb_to_yuv_float_t& k, const triple<floats_t>& rgb) {
    const auto [r, g, b] = rgb;
    const floats_t y = (g * spread(k.coef_g_y) + r * spread(k.coef_r_y)) + b * spread(k.coef_b_y);
    return {y, (r - y) * spread(k.coef_v), (b - y) * spread(k.coef_u)};
}

inline triple<floats_t> centred(const triple<ints_t>& yvu, __m128 chroma_offset) {
    return {to_floats(yvu[0]), to_floats(yvu[1]) - spread(chroma_offset), to_floats(yvu[2]) - spread(chroma_offset)};
}

struct yuv_to_rgb_float {
    using block_t = ucc_params_yuv_to_rgb_float_t;
    using lane_t = int32_t;
    static constexpr kernel_variant_e VARIANT = VARIANT_FLOAT;

    block_t k;

    triple<ints_t> operator()(const triple<ints_t>& yvu) const {
        return each(rgb_of(k, centred(yvu, k.chroma_offset)),
                    [&](floats_t value) { return round_to_even(clip(value, k.clip_low, k.clip_high)); });
    }
};

// One form serves every depth: the offset is added after rounding, as an integer.
template <class Sample>
struct rgb_to_yuv_float {
    using block_t = ucc_params_rgb_to_yuv_float_t;
    using lane_t = int32_t;
    static constexpr kernel_variant_e VARIANT = VARIANT_FLOAT;

    block_t k;

    // Rounded before the offset is added, which would cost it bits.
    ints_t chroma(floats_t value) const {
        const floats_t offset = spread(k.chroma_offset);
        return round_to_even(limit(value, spread(k.clip_low) - offset, spread(k.clip_high_c) - offset)) +
               round_to_even(offset);
    }

    triple<ints_t> operator()(const triple<ints_t>& rgb) const {
        const auto [y, v, u] = yvu_of(k, each(rgb, to_floats));
        return {round_to_even(clip(y, k.clip_low, k.clip_high_y)), chroma(v), chroma(u)};
    }
};

struct yuv_to_rgb32f {
    using block_t = ucc_params_yuv_to_rgb_float_t;
    using lane_t = int32_t;
    static constexpr kernel_variant_e VARIANT = VARIANT_FLOAT;

    block_t k;

    triple<floats_t> operator()(const triple<ints_t>& yvu) const {
        return each(rgb_of(k, centred(yvu, k.chroma_offset)),
                    [&](floats_t value) { return clip(value, k.clip_low, k.clip_high) / splat(MAX_BYTE); });
    }
};

struct rgb32f_to_yuv : rgb_to_yuv_float<uint8_t> {
    using lane_t = float;

    triple<ints_t> operator()(const triple<floats_t>& rgb) const {
        return rgb_to_yuv_float::operator()(each(rgb, [](floats_t value) { return quantise(value, splat(MAX_BYTE)); }));
    }
};

}  // namespace mp2vdec::inline MP2VDEC_TIER
