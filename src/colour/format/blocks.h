// Parameter blocks of the conversions within and between YUV and RGB. A portable kernel reads the plain block
// (ucc_coefs_*), a SIMD kernel the same numbers as ready-made vectors (ucc_params_*). In a fixed-point block the pre_
// and post_ vectors are shift counts and the others, unless marked, sum lanes (lanes.h); fixed_point.h says how
// weights, shifts and biases combine.
#pragma once

#include <emmintrin.h>
#include <cstdint>
#include <optional>

#include "colour/format/conversion_desc.h"

namespace mp2vdec {

// R = Y + v_r (V - o),  G = Y + u_g (U - o) + v_g (V - o),  B = Y + u_b (U - o),  with o = chroma_offset.
struct ucc_coefs_yuv_to_rgb_t {
    float coef_v_r, coef_u_g, coef_v_g, coef_u_b;
    int32_t fixed_v_r, fixed_u_g, fixed_v_g, fixed_u_b;
    uint32_t pre_v_r, pre_u_g, pre_v_g, pre_u_b;
    uint32_t post_r, post_g, post_b;
    int32_t bias_r, bias_g, bias_b;
    int32_t clip_low, clip_high;
    int32_t chroma_offset;
};

// A weight in signed 16-bit parts: upper * 65536 + lower. For 8-bit samples `lower` is all of it; a deep weight is
// halved where that loses nothing.
struct split_weight_t {
    __m128i upper_and_one;  // by turns
    __m128i lower;
};

// The kernels form their products without pre-shifts, with more fractional bits than the plain block asks for, and
// shift those out afterwards: for G before the two are added, for R and B together with the post-shift.
struct ucc_params_yuv_to_rgb_fixed_t {
    split_weight_t coef_v_r, coef_u_g, coef_v_g, coef_u_b;
    __m128i post_u_g, post_v_g;
    __m128i post_r, post_g, post_b;
    __m128i clip_low, clip_high, chroma_offset;  // sample lanes
};

struct ucc_params_yuv_to_rgb_float_t {
    __m128 coef_v_r, coef_u_g, coef_v_g, coef_u_b;
    __m128 clip_low, clip_high;
    __m128 chroma_offset;
};

// Y = r_y R + g_y G + b_y B,  U = u (B - Y) + o,  V = v (R - Y) + o,  with o = chroma_offset.
struct ucc_coefs_rgb_to_yuv_t {
    float coef_r_y, coef_g_y, coef_b_y, coef_u, coef_v;
    int32_t fixed_r_y, fixed_g_y, fixed_b_y, fixed_u, fixed_v;
    uint32_t pre_r, pre_g, pre_b, pre_u, pre_v;
    uint32_t post_y, post_c;
    int32_t bias_y, bias_c;
    int32_t clip_low, clip_high_y, clip_high_c;
    int32_t chroma_offset;
};

struct ucc_params_rgb_to_yuv_fixed_t {
    __m128i coef_r_y, coef_g_y, coef_b_y, coef_u, coef_v;
    __m128i pre_r, pre_g, pre_b, pre_u, pre_v;
    __m128i post_y, post_c;
    __m128i bias_y, bias_c;
    __m128i clip_low, clip_high_y, clip_high_c;
    __m128i chroma_offset;
};

struct ucc_params_rgb_to_yuv_float_t {
    __m128 coef_r_y, coef_g_y, coef_b_y, coef_u, coef_v;
    __m128 clip_low, clip_high_y, clip_high_c;
    __m128 chroma_offset;
};

// Between integer and floating-point YUV: sample = value * scale + offset.
struct ucc_coefs_yuv_to_yuv_t {
    float luma_scale, chroma_scale;
    float luma_offset, chroma_offset;
    float luma_round_offset, chroma_round_offset;  // with the half that makes truncation round
    float luma_min, luma_max, chroma_min, chroma_max;
};

struct ucc_params_yuv_to_yuv_t {
    __m128 luma_scale, chroma_scale;
    __m128 luma_offset, chroma_offset;
    __m128 luma_from_float_offset, chroma_from_float_offset;  // with a little less than that half
    __m128 luma_min, luma_max, chroma_min, chroma_max;
};

// Between integer and floating-point RGB: sample = value * max_value.
struct ucc_coefs_rgb_to_rgb_t {
    uint32_t max_value;
};

struct ucc_params_rgb_to_rgb_t {
    __m128 max_value;
};

// These two are empty when the colour descriptions are singular, or so nearly singular that a fixed-point stage cannot
// hold the weights.
std::optional<ucc_coefs_yuv_to_rgb_t> ucc_coefs_yuv_to_rgb(const ucc_conversion_desc_t& desc);
std::optional<ucc_coefs_rgb_to_yuv_t> ucc_coefs_rgb_to_yuv(const ucc_conversion_desc_t& desc);

ucc_params_yuv_to_rgb_fixed_t ucc_params_yuv_to_rgb_fixed(const ucc_coefs_yuv_to_rgb_t& coefs, uint32_t depth);
ucc_params_yuv_to_rgb_float_t ucc_params_yuv_to_rgb_float(const ucc_coefs_yuv_to_rgb_t& coefs);

ucc_params_rgb_to_yuv_fixed_t ucc_params_rgb_to_yuv_fixed(const ucc_coefs_rgb_to_yuv_t& coefs, uint32_t depth);
ucc_params_rgb_to_yuv_float_t ucc_params_rgb_to_yuv_float(const ucc_coefs_rgb_to_yuv_t& coefs);

ucc_coefs_yuv_to_yuv_t ucc_coefs_yuv_to_yuv(const ucc_conversion_desc_t& desc);
ucc_params_yuv_to_yuv_t ucc_params_yuv_to_yuv(const ucc_coefs_yuv_to_yuv_t& coefs);

ucc_coefs_rgb_to_rgb_t ucc_coefs_rgb_to_rgb(const ucc_conversion_desc_t& desc);
ucc_params_rgb_to_rgb_t ucc_params_rgb_to_rgb(const ucc_coefs_rgb_to_rgb_t& coefs);

}  // namespace mp2vdec
