// The portable steps between integer samples and the two floating-point formats. A quotient is a true division, so
// that the SIMD twins give the same bits.
#pragma once

#include <cmath>

#include "colour/format/blocks.h"
#include "colour/kernels/portable.h"

namespace mp2vdec {

struct yuv_to_float_c {
    using block_t = ucc_coefs_yuv_to_yuv_t;
    static constexpr kernel_variant_e VARIANT = VARIANT_DEFAULT;

    block_t k;

    float chroma(int32_t sample) const {
        return limit((float(sample) - k.chroma_offset) / k.chroma_scale, -0.5f, 0.5f);
    }

    triple<float> operator()(const triple<int32_t>& yvu) const {
        return {limit((float(yvu[0]) - k.luma_offset) / k.luma_scale, 0.0f, 1.0f), chroma(yvu[1]), chroma(yvu[2])};
    }
};

struct float_to_yuv_c {
    using block_t = ucc_coefs_yuv_to_yuv_t;
    static constexpr kernel_variant_e VARIANT = VARIANT_DEFAULT;

    block_t k;

    // What is not a number becomes black, and black has no colour.
    int32_t chroma(float value) const {
        const float number = std::isnan(value) ? 0.0f : value;
        return int32_t(limit(number * k.chroma_scale + k.chroma_round_offset, k.chroma_min, k.chroma_max));
    }

    triple<int32_t> operator()(const triple<float>& yvu) const {
        const float y = limit(yvu[0] * k.luma_scale + k.luma_round_offset, k.luma_min, k.luma_max);
        return {int32_t(y), chroma(yvu[1]), chroma(yvu[2])};
    }
};

struct rgb_to_float_c {
    using block_t = ucc_coefs_rgb_to_rgb_t;
    static constexpr kernel_variant_e VARIANT = VARIANT_DEFAULT;

    block_t k;

    triple<float> operator()(const triple<int32_t>& rgb) const {
        return each(rgb, [&](int32_t sample) { return float(sample) / float(k.max_value); });
    }
};

// Rounds halves to even, as its SIMD twin does.
struct float_to_rgb_c {
    using block_t = ucc_coefs_rgb_to_rgb_t;
    static constexpr kernel_variant_e VARIANT = VARIANT_DEFAULT;

    block_t k;

    triple<int32_t> operator()(const triple<float>& rgb) const {
        const auto maximum = float(k.max_value);
        return each(rgb, [&](float value) { return int32_t(std::lrint(limit(value * maximum, 0.0f, maximum))); });
    }
};

}  // namespace mp2vdec
