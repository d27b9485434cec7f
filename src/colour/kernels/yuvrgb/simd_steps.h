// The SIMD twins of the steps in steps.h, a vector of pixels at a time.
#pragma once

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

template <class Lane>
struct yuv_to_rgb_fixed {
    using block_t = ucc_params_yuv_to_rgb_fixed_t;
    using lane_t = Lane;
    static constexpr kernel_variant_e VARIANT = VARIANT_FIXED;

    block_t k;

    triple<lanes<Lane>> operator()(const triple<lanes<Lane>>& yvu) const {
        const lanes<Lane> offset = spread<Lane>(k.chroma_offset);
        const lanes<Lane> y = yvu[0], v = yvu[1] - offset, u = yvu[2] - offset;
        const lanes<Lane> r = fixed_product(v, k.pre_v_r, k.coef_v_r);
        const lanes<Lane> g = fixed_product(u, k.pre_u_g, k.coef_u_g) + fixed_product(v, k.pre_v_g, k.coef_v_g);
        const lanes<Lane> b = fixed_product(u, k.pre_u_b, k.coef_u_b);
        return {clip(y + fixed_round(r, k.bias_r, k.post_r), k.clip_low, k.clip_high),
                clip(y + fixed_round(g, k.bias_g, k.post_g), k.clip_low, k.clip_high),
                clip(y + fixed_round(b, k.bias_b, k.post_b), k.clip_low, k.clip_high)};
    }
};

template <class Lane>
struct rgb_to_yuv_fixed {
    using block_t = ucc_params_rgb_to_yuv_fixed_t;
    using lane_t = Lane;
    static constexpr kernel_variant_e VARIANT = VARIANT_FIXED;

    block_t k;

    lanes<Lane> chroma(lanes<Lane> difference, __m128i pre_shift, __m128i weight) const {
        const lanes<Lane> value = fixed_round(fixed_product(difference, pre_shift, weight), k.bias_c, k.post_c);
        return clip(value + spread<Lane>(k.chroma_offset), k.clip_low, k.clip_high_c);
    }

    triple<lanes<Lane>> operator()(const triple<lanes<Lane>>& rgb) const {
        const auto [r, g, b] = rgb;
        const lanes<Lane> sum = fixed_product(r, k.pre_r, k.coef_r_y) + fixed_product(g, k.pre_g, k.coef_g_y) +
                                fixed_product(b, k.pre_b, k.coef_b_y);
        const lanes<Lane> y = fixed_round(sum, k.bias_y, k.post_y);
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

struct rgb32f_to_yuv : rgb_to_yuv_float {
    using lane_t = float;

    triple<ints_t> operator()(const triple<floats_t>& rgb) const {
        return rgb_to_yuv_float::operator()(each(rgb, [](floats_t value) { return quantise(value, splat(MAX_BYTE)); }));
    }
};

}  // namespace mp2vdec::inline MP2VDEC_TIER
