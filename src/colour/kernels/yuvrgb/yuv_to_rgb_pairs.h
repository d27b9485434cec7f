// The kernels from YUV 4:4:4 to RGB, one row for each pair of formats, which the file of every tier compiles (see
// rows.h). The 32-byte tier has only the pairs that hosts most often ask for.
#pragma once

#ifdef __SSE4_1__
#include "colour/kernels/yuvrgb/simd_steps.h"
#else
#include "colour/kernels/yuvrgb/steps.h"
#endif
#include "colour/kernels/rows.h"

namespace mp2vdec::inline MP2VDEC_TIER {

// The steps of each row are those of its 16-byte and its 32-byte kernel, in pixels.
inline constexpr auto YUV_TO_RGB_ROWS = join(
    pair_row<FORMAT_AYUV, FORMAT_BGRA, yuv_to_rgb_fixed<uint8_t>, 16, 0>("ucc_ayuv_to_bgra_fixed" KERNEL_SUFFIX),
    pair_row<FORMAT_AYUV, FORMAT_ARGB, yuv_to_rgb_fixed<uint8_t>, 16, 0>("ucc_ayuv_to_argb_fixed" KERNEL_SUFFIX),
    pair_row<FORMAT_VUYA, FORMAT_BGRA, yuv_to_rgb_fixed<uint8_t>, 16, 0>("ucc_vuya_to_bgra_fixed" KERNEL_SUFFIX),
    pair_row<FORMAT_VUYA, FORMAT_ARGB, yuv_to_rgb_fixed<uint8_t>, 16, 0>("ucc_vuya_to_argb_fixed" KERNEL_SUFFIX),
    pair_row<FORMAT_YV24, FORMAT_BGRA, yuv_to_rgb_fixed<uint8_t>, 16, 32>("ucc_yv24_to_bgra_fixed" KERNEL_SUFFIX),
    pair_row<FORMAT_YV24, FORMAT_ARGB, yuv_to_rgb_fixed<uint8_t>, 16, 0>("ucc_yv24_to_argb_fixed" KERNEL_SUFFIX),
    pair_row<FORMAT_YV24, FORMAT_RGBA, yuv_to_rgb_fixed<uint8_t>, 16, 0>("ucc_yv24_to_rgba_fixed" KERNEL_SUFFIX),
    pair_row<FORMAT_YV24, FORMAT_BGR4, yuv_to_rgb_fixed<uint8_t>, 16, 32>("ucc_yv24_to_bgr4_fixed" KERNEL_SUFFIX),
    pair_row<FORMAT_YV24, FORMAT_RGB3, yuv_to_rgb_fixed<uint8_t>, 16, 0>("ucc_yv24_to_rgb3_fixed" KERNEL_SUFFIX),
    pair_row<FORMAT_YV24, FORMAT_BGR3, yuv_to_rgb_fixed<uint8_t>, 16, 32>("ucc_yv24_to_bgr3_fixed" KERNEL_SUFFIX),
    pair_row<FORMAT_YV24, FORMAT_R555, yuv_to_rgb_fixed<uint8_t>, 16, 0>("ucc_yv24_to_r555_fixed" KERNEL_SUFFIX),
    pair_row<FORMAT_YV24, FORMAT_R565, yuv_to_rgb_fixed<uint8_t>, 16, 0>("ucc_yv24_to_r565_fixed" KERNEL_SUFFIX),
    pair_row<FORMAT_YV24, FORMAT_R24P, yuv_to_rgb_fixed<uint8_t>, 16, 32>("ucc_yv24_to_r24p_fixed" KERNEL_SUFFIX),
    pair_row<FORMAT_W410, FORMAT_DPX10, yuv_to_rgb_fixed<uint16_t>, 8, 0>("ucc_w410_to_dpx10_fixed" KERNEL_SUFFIX),
    at_every_depth(
        pair_row<FORMAT_W416, FORMAT_R48P, yuv_to_rgb_fixed<uint16_t>, 8, 16>("ucc_w4xx_to_rxxp_fixed" KERNEL_SUFFIX)),

    pair_row<FORMAT_AYUV, FORMAT_BGRA, yuv_to_rgb_float, 4, 0>("ucc_ayuv_to_bgra_float" KERNEL_SUFFIX),
    pair_row<FORMAT_AYUV, FORMAT_ARGB, yuv_to_rgb_float, 4, 0>("ucc_ayuv_to_argb_float" KERNEL_SUFFIX),
    pair_row<FORMAT_VUYA, FORMAT_BGRA, yuv_to_rgb_float, 4, 0>("ucc_vuya_to_bgra_float" KERNEL_SUFFIX),
    pair_row<FORMAT_VUYA, FORMAT_ARGB, yuv_to_rgb_float, 4, 0>("ucc_vuya_to_argb_float" KERNEL_SUFFIX),
    pair_row<FORMAT_YV24, FORMAT_BGRA, yuv_to_rgb_float, 4, 0>("ucc_yv24_to_bgra_float" KERNEL_SUFFIX),
    pair_row<FORMAT_YV24, FORMAT_ARGB, yuv_to_rgb_float, 4, 0>("ucc_yv24_to_argb_float" KERNEL_SUFFIX),
    pair_row<FORMAT_YV24, FORMAT_RGBA, yuv_to_rgb_float, 4, 0>("ucc_yv24_to_rgba_float" KERNEL_SUFFIX),
    pair_row<FORMAT_YV24, FORMAT_BGR4, yuv_to_rgb_float, 4, 0>("ucc_yv24_to_bgr4_float" KERNEL_SUFFIX),
    pair_row<FORMAT_YV24, FORMAT_RGB3, yuv_to_rgb_float, 4, 0>("ucc_yv24_to_rgb3_float" KERNEL_SUFFIX),
    pair_row<FORMAT_YV24, FORMAT_BGR3, yuv_to_rgb_float, 4, 0>("ucc_yv24_to_bgr3_float" KERNEL_SUFFIX),
    pair_row<FORMAT_YV24, FORMAT_R555, yuv_to_rgb_float, 4, 0>("ucc_yv24_to_r555_float" KERNEL_SUFFIX),
    pair_row<FORMAT_YV24, FORMAT_R565, yuv_to_rgb_float, 4, 0>("ucc_yv24_to_r565_float" KERNEL_SUFFIX),
    pair_row<FORMAT_YV24, FORMAT_R24P, yuv_to_rgb_float, 4, 0>("ucc_yv24_to_r24p_float" KERNEL_SUFFIX),
    pair_row<FORMAT_YV24, FORMAT_B32F, yuv_to_rgb32f, 4, 0>("ucc_yv24_to_bgra32f_float" KERNEL_SUFFIX),
    pair_row<FORMAT_W410, FORMAT_DPX10, yuv_to_rgb_float, 4, 0>("ucc_w410_to_dpx10_float" KERNEL_SUFFIX),
    at_every_depth(pair_row<FORMAT_W416, FORMAT_R48P, yuv_to_rgb_float, 4, 0>("ucc_w4xx_to_rxxp_float" KERNEL_SUFFIX)));

}  // namespace mp2vdec::inline MP2VDEC_TIER
