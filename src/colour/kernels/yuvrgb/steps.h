// The portable arithmetic between YUV and RGB, a pixel at a time. Luma has no scale and no offset: the level stages
// see to its range.
//
// Each step has the name of its SIMD twin in simd_steps.h, which the tier's namespace keeps apart, so that one list of
// pairs names the steps of every tier. `Sample` is uint8_t for 8-bit samples and uint16_t for deeper ones.
#pragma once

#include "colour/format/blocks.h"
#include "colour/kernels/portable.h"
#include "platform/simd_tier.h"

namespace mp2vdec::inline MP2VDEC_TIER {

// The upper half of the product of a weight and a value that is first shifted up within the integer of its sum. A
// count of that integer's width or more shifts the whole value out, as the vector shifts do.
template <class Sample>
int64_t fixed_product(int32_t value, uint32_t pre_shift, int32_t weight) {
    constexpr uint32_t SUM_BITS = 8 * sizeof(sum_of<Sample>);
    if (pre_shift >= SUM_BITS) return 0;
    return int64_t{static_cast<sum_of<Sample>>(value << pre_shift)} * weight >> SUM_BITS;
}

inline int32_t fixed_round(int64_t sum, int32_t bias, uint32_t post_shift) {
    return static_cast<int32_t>((sum + bias) >> post_shift);
}

template <class Sample>
struct yuv_to_rgb_fixed {
    using block_t = ucc_coefs_yuv_to_rgb_t;
    static constexpr kernel_variant_e VARIANT = VARIANT_FIXED;

    block_t k;

    triple<int32_t> operator()(const triple<int32_t>& yvu) const {
        // Samples within their depth keep the differences within 16 bits; others wrap as they do in the SIMD twin.
        const int32_t y = yvu[0], v = int16_t(yvu[1] - k.chroma_offset), u = int16_t(yvu[2] - k.chroma_offset);
        const int64_t r = fixed_product<Sample>(v, k.pre_v_r, k.fixed_v_r);
        const int64_t g =
            fixed_product<Sample>(u, k.pre_u_g, k.fixed_u_g) + fixed_product<Sample>(v, k.pre_v_g, k.fixed_v_g);
        const int64_t b = fixed_product<Sample>(u, k.pre_u_b, k.fixed_u_b);
        return {limit(y + fixed_round(r, k.bias_r, k.post_r), k.clip_low, k.clip_high),
                limit(y + fixed_round(g, k.bias_g, k.post_g), k.clip_low, k.clip_high),
                limit(y + fixed_round(b, k.bias_b, k.post_b), k.clip_low, k.clip_high)};
    }
};

template <class Sample>
struct rgb_to_yuv_fixed {
    using block_t = ucc_coefs_rgb_to_yuv_t;
    static constexpr kernel_variant_e VARIANT = VARIANT_FIXED;

    block_t k;

    int32_t chroma(int32_t difference, uint32_t pre_shift, int32_t weight) const {
        const int32_t value = fixed_round(fixed_product<Sample>(difference, pre_shift, weight), k.bias_c, k.post_c);
        return limit(value + k.chroma_offset, k.clip_low, k.clip_high_c);
    }

    triple<int32_t> operator()(const triple<int32_t>& rgb) const {
        const auto [r, g, b] = rgb;
        const int64_t sum = fixed_product<Sample>(r, k.pre_r, k.fixed_r_y) +
                            fixed_product<Sample>(g, k.pre_g, k.fixed_g_y) +
                            fixed_product<Sample>(b, k.pre_b, k.fixed_b_y);
        const int32_t y = fixed_round(sum, k.bias_y, k.post_y);
        return {limit(y, k.clip_low, k.clip_high_y), chroma(r - y, k.pre_v, k.fixed_v),
                chroma(b - y, k.pre_u, k.fixed_u)};
    }
};

// R, G and B, neither rounded nor clipped, of luma and of chroma about 0.
inline triple<float> rgb_of(const ucc_coefs_yuv_to_rgb_t& k, const triple<float>& yvu) {
    const auto [y, v, u] = yvu;
    return {v * k.coef_v_r + y, (u * k.coef_u_g + y) + v * k.coef_v_g, u * k.coef_u_b + y};
}

// Luma, and chroma about 0, neither rounded nor clipped.
inline triple<float> yvu_of(const ucc_coefs_rgb_to_yuv_t& k, const triple<float>& rgb) {
    const auto [r, g, b] = rgb;
    const float y = (g * k.coef_g_y + r * k.coef_r_y) + b * k.coef_b_y;
    return {y, (r - y) * k.coef_v, (b - y) * k.coef_u};
}

inline triple<float> centred(const triple<int32_t>& yvu, int32_t chroma_offset) {
    return {float(yvu[0]), float(yvu[1] - chroma_offset), float(yvu[2] - chroma_offset)};
}

// The floating-point steps round halves up, where their SIMD twins round them to even.
struct yuv_to_rgb_float {
    using block_t = ucc_coefs_yuv_to_rgb_t;
    static constexpr kernel_variant_e VARIANT = VARIANT_FLOAT;

    block_t k;

    triple<int32_t> operator()(const triple<int32_t>& yvu) const {
        return each(rgb_of(k, centred(yvu, k.chroma_offset)),
                    [&](float value) { return truncate_within(value + 0.5f, k.clip_low, k.clip_high); });
    }
};

template <class Sample>
struct rgb_to_yuv_float {
    using block_t = ucc_coefs_rgb_to_yuv_t;
    static constexpr kernel_variant_e VARIANT = VARIANT_FLOAT;

    block_t k;

    // The offset is added in double precision to 8-bit chroma and in single precision to deeper chroma.
    int32_t chroma(float value) const {
        using real_t = std::conditional_t<sizeof(Sample) == 1, double, float>;
        return truncate_within(double{real_t{value} + real_t(k.chroma_offset)} + 0.5, k.clip_low, k.clip_high_c);
    }

    triple<int32_t> operator()(const triple<int32_t>& rgb) const {
        const auto [y, v, u] = yvu_of(k, each(rgb, [](int32_t sample) { return float(sample); }));
        return {truncate_within(y + 0.5f, k.clip_low, k.clip_high_y), chroma(v), chroma(u)};
    }
};

// To floats of 0 to 1, which are clipped but not rounded to 8 bits.
struct yuv_to_rgb32f {
    using block_t = ucc_coefs_yuv_to_rgb_t;
    static constexpr kernel_variant_e VARIANT = VARIANT_FLOAT;

    block_t k;

    triple<float> operator()(const triple<int32_t>& yvu) const {
        return each(rgb_of(k, centred(yvu, k.chroma_offset)),
                    [&](float value) { return limit(value, float(k.clip_low), float(k.clip_high)) / MAX_BYTE; });
    }
};

// From floats of 0 to 1, which are rounded to 8 bits first.
struct rgb32f_to_yuv : rgb_to_yuv_float<uint8_t> {
    triple<int32_t> operator()(const triple<float>& rgb) const {
        return rgb_to_yuv_float::operator()(
            each(rgb, [](float value) { return truncate_within(value * MAX_BYTE + 0.5f, 0, UINT8_MAX); }));
    }
};

}  // namespace mp2vdec::inline MP2VDEC_TIER
