// The kernels from RGB to YUV 4:4:4, one row for each pair of formats, which the file of every tier compiles (see
// rows.h). There are no 32-byte kernels.
#pragma once

#ifdef __SSE4_1__
#include "colour/kernels/yuvrgb/simd_steps.h"
#else
#include "colour/kernels/yuvrgb/steps.h"
#endif
#include "colour/kernels/rows.h"

namespace mp2vdec::inline MP2VDEC_TIER {

// The step of each row is that of its 16-byte kernel, in pixels. The portable kernel from BGRA and BGR4 serves both.
inline constexpr auto RGB_TO_YUV_ROWS = join(
    pair_row<FORMAT_BGRA, FORMAT_AYUV, rgb_to_yuv_fixed<uint8_t>, 16>("ucc_bgra_to_ayuv_fixed" KERNEL_SUFFIX),
    pair_row<FORMAT_ARGB, FORMAT_AYUV, rgb_to_yuv_fixed<uint8_t>, 16>("ucc_argb_to_ayuv_fixed" KERNEL_SUFFIX),
    pair_row<FORMAT_BGRA, FORMAT_VUYA, rgb_to_yuv_fixed<uint8_t>, 16>("ucc_bgra_to_vuya_fixed" KERNEL_SUFFIX),
    pair_row<FORMAT_ARGB, FORMAT_VUYA, rgb_to_yuv_fixed<uint8_t>, 16>("ucc_argb_to_vuya_fixed" KERNEL_SUFFIX),
    pair_row<FORMAT_BGRA, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>, 16>("ucc_bgra_to_yv24_fixed" KERNEL_SUFFIX,
                                                                      "ucc_bgrx_to_yv24_fixed_c"),
    pair_row<FORMAT_ARGB, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>, 16>("ucc_argb_to_yv24_fixed" KERNEL_SUFFIX),
    pair_row<FORMAT_RGBA, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>, 16>("ucc_rgba_to_yv24_fixed" KERNEL_SUFFIX),
    pair_row<FORMAT_BGR4, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>, 16>("ucc_bgr4_to_yv24_fixed" KERNEL_SUFFIX,
                                                                      "ucc_bgrx_to_yv24_fixed_c"),
    pair_row<FORMAT_RGB3, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>, 16>("ucc_rgb3_to_yv24_fixed" KERNEL_SUFFIX),
    pair_row<FORMAT_BGR3, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>, 16>("ucc_bgr3_to_yv24_fixed" KERNEL_SUFFIX),
    pair_row<FORMAT_R555, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>, 16>("ucc_r555_to_yv24_fixed" KERNEL_SUFFIX),
    pair_row<FORMAT_R565, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>, 16>("ucc_r565_to_yv24_fixed" KERNEL_SUFFIX),
    pair_row<FORMAT_R24P, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>, 16>("ucc_r24p_to_yv24_fixed" KERNEL_SUFFIX),
    pair_row<FORMAT_DPX10, FORMAT_W410, rgb_to_yuv_fixed<uint16_t>, 4>("ucc_dpx10_to_w410_fixed" KERNEL_SUFFIX),
    at_every_depth(
        pair_row<FORMAT_R48P, FORMAT_W416, rgb_to_yuv_fixed<uint16_t>, 4>("ucc_rxxp_to_w4xx_fixed" KERNEL_SUFFIX)),

    pair_row<FORMAT_BGRA, FORMAT_AYUV, rgb_to_yuv_float<uint8_t>, 4>("ucc_bgra_to_ayuv_float" KERNEL_SUFFIX),
    pair_row<FORMAT_ARGB, FORMAT_AYUV, rgb_to_yuv_float<uint8_t>, 4>("ucc_argb_to_ayuv_float" KERNEL_SUFFIX),
    pair_row<FORMAT_BGRA, FORMAT_VUYA, rgb_to_yuv_float<uint8_t>, 4>("ucc_bgra_to_vuya_float" KERNEL_SUFFIX),
    pair_row<FORMAT_ARGB, FORMAT_VUYA, rgb_to_yuv_float<uint8_t>, 4>("ucc_argb_to_vuya_float" KERNEL_SUFFIX),
    pair_row<FORMAT_BGRA, FORMAT_YV24, rgb_to_yuv_float<uint8_t>, 4>("ucc_bgra_to_yv24_float" KERNEL_SUFFIX,
                                                                     "ucc_bgrx_to_yv24_float_c"),
    pair_row<FORMAT_ARGB, FORMAT_YV24, rgb_to_yuv_float<uint8_t>, 4>("ucc_argb_to_yv24_float" KERNEL_SUFFIX),
    pair_row<FORMAT_RGBA, FORMAT_YV24, rgb_to_yuv_float<uint8_t>, 4>("ucc_rgba_to_yv24_float" KERNEL_SUFFIX),
    pair_row<FORMAT_BGR4, FORMAT_YV24, rgb_to_yuv_float<uint8_t>, 4>("ucc_bgr4_to_yv24_float" KERNEL_SUFFIX,
                                                                     "ucc_bgrx_to_yv24_float_c"),
    pair_row<FORMAT_RGB3, FORMAT_YV24, rgb_to_yuv_float<uint8_t>, 4>("ucc_rgb3_to_yv24_float" KERNEL_SUFFIX),
    pair_row<FORMAT_BGR3, FORMAT_YV24, rgb_to_yuv_float<uint8_t>, 4>("ucc_bgr3_to_yv24_float" KERNEL_SUFFIX),
    pair_row<FORMAT_R555, FORMAT_YV24, rgb_to_yuv_float<uint8_t>, 4>("ucc_r555_to_yv24_float" KERNEL_SUFFIX),
    pair_row<FORMAT_R565, FORMAT_YV24, rgb_to_yuv_float<uint8_t>, 4>("ucc_r565_to_yv24_float" KERNEL_SUFFIX),
    pair_row<FORMAT_R24P, FORMAT_YV24, rgb_to_yuv_float<uint8_t>, 4>("ucc_r24p_to_yv24_float" KERNEL_SUFFIX),
    pair_row<FORMAT_B32F, FORMAT_YV24, rgb32f_to_yuv, 4>("ucc_bgra32f_to_yv24_float" KERNEL_SUFFIX),
    pair_row<FORMAT_DPX10, FORMAT_W410, rgb_to_yuv_float<uint16_t>, 4>("ucc_dpx10_to_w410_float" KERNEL_SUFFIX),
    at_every_depth(
        pair_row<FORMAT_R48P, FORMAT_W416, rgb_to_yuv_float<uint16_t>, 4>("ucc_rxxp_to_w4xx_float" KERNEL_SUFFIX)));

}  // namespace mp2vdec::inline MP2VDEC_TIER
