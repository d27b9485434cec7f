// The kernels from RGB and YUV 4:4:4 to CIE XYZ, one row for each pair of formats, which the file of every tier
// compiles (see rows.h). There are no 32-byte kernels.
#pragma once

#ifdef __SSE4_1__
#include "colour/kernels/xyz/simd_form.h"
#else
#include "colour/kernels/xyz/portable_form.h"
#endif
#include "colour/kernels/rows.h"
#include "colour/kernels/xyz/to_xyz_steps.h"

namespace mp2vdec::inline MP2VDEC_TIER {

// The step of each row is that of its 16-byte kernel, in pixels. The portable kernel from BGRA and BGR4 serves both.
inline constexpr auto TO_XYZ_ROWS =
    join(xyz_pair<FORMAT_BGR3, FORMAT_XYZ8, rgb_to_xyz_float, 4>("ucc_bgr3_to_xyz8_float" KERNEL_SUFFIX),
         xyz_pair<FORMAT_R24P, FORMAT_XYZ8, rgb_to_xyz_float, 4>("ucc_r24p_to_xyz8_float" KERNEL_SUFFIX),
         xyz_pair<FORMAT_R24P, FORMAT_PLXYZ8, rgb_to_xyz_float, 4>("ucc_r24p_to_plxyz8_float" KERNEL_SUFFIX),
         xyz_pair<FORMAT_BGRA, FORMAT_PLXYZ8, rgb_to_xyz_float, 4>("ucc_bgra_to_plxyz8_float" KERNEL_SUFFIX,
                                                                   "ucc_bgrx_to_plxyz8_float_c"),
         xyz_pair<FORMAT_BGR4, FORMAT_PLXYZ8, rgb_to_xyz_float, 4>("ucc_bgr4_to_plxyz8_float" KERNEL_SUFFIX,
                                                                   "ucc_bgrx_to_plxyz8_float_c"),
         xyz_pair<FORMAT_ARGB, FORMAT_PLXYZ8, rgb_to_xyz_float, 4>("ucc_argb_to_plxyz8_float" KERNEL_SUFFIX),
         xyz_pair<FORMAT_RGB3, FORMAT_PLXYZ8, rgb_to_xyz_float, 4>("ucc_rgb3_to_plxyz8_float" KERNEL_SUFFIX),
         xyz_pair<FORMAT_BGR3, FORMAT_PLXYZ8, rgb_to_xyz_float, 4>("ucc_bgr3_to_plxyz8_float" KERNEL_SUFFIX),
         xyz_pair<FORMAT_R555, FORMAT_PLXYZ8, rgb_to_xyz_float, 4>("ucc_r555_to_plxyz8_float" KERNEL_SUFFIX),
         xyz_pair<FORMAT_R565, FORMAT_PLXYZ8, rgb_to_xyz_float, 4>("ucc_r565_to_plxyz8_float" KERNEL_SUFFIX),
         xyz_pair<FORMAT_B32F, FORMAT_PLXYZ8, rgb32f_to_xyz_float, 4>("ucc_bgra32f_to_plxyz8_float" KERNEL_SUFFIX),
         at_every_depth(
             xyz_pair<FORMAT_R48P, FORMAT_PLXYZ16, rgb_to_xyz_float, 4>("ucc_rxxp_to_plxyzxx_float" KERNEL_SUFFIX)),

         xyz_pair<FORMAT_BGR3, FORMAT_XYZ8, rgb_to_xyz_fixed, 8>("ucc_bgr3_to_xyz8_fixed" KERNEL_SUFFIX),
         xyz_pair<FORMAT_R24P, FORMAT_XYZ8, rgb_to_xyz_fixed, 8>("ucc_r24p_to_xyz8_fixed" KERNEL_SUFFIX),
         xyz_pair<FORMAT_R24P, FORMAT_PLXYZ8, rgb_to_xyz_fixed, 8>("ucc_r24p_to_plxyz8_fixed" KERNEL_SUFFIX),
         xyz_pair<FORMAT_BGRA, FORMAT_PLXYZ8, rgb_to_xyz_fixed, 8>("ucc_bgra_to_plxyz8_fixed" KERNEL_SUFFIX,
                                                                   "ucc_bgrx_to_plxyz8_fixed_c"),
         xyz_pair<FORMAT_BGR4, FORMAT_PLXYZ8, rgb_to_xyz_fixed, 8>("ucc_bgr4_to_plxyz8_fixed" KERNEL_SUFFIX,
                                                                   "ucc_bgrx_to_plxyz8_fixed_c"),
         xyz_pair<FORMAT_ARGB, FORMAT_PLXYZ8, rgb_to_xyz_fixed, 8>("ucc_argb_to_plxyz8_fixed" KERNEL_SUFFIX),
         xyz_pair<FORMAT_RGB3, FORMAT_PLXYZ8, rgb_to_xyz_fixed, 8>("ucc_rgb3_to_plxyz8_fixed" KERNEL_SUFFIX),
         xyz_pair<FORMAT_BGR3, FORMAT_PLXYZ8, rgb_to_xyz_fixed, 8>("ucc_bgr3_to_plxyz8_fixed" KERNEL_SUFFIX),
         xyz_pair<FORMAT_R555, FORMAT_PLXYZ8, rgb_to_xyz_fixed, 8>("ucc_r555_to_plxyz8_fixed" KERNEL_SUFFIX),
         xyz_pair<FORMAT_R565, FORMAT_PLXYZ8, rgb_to_xyz_fixed, 8>("ucc_r565_to_plxyz8_fixed" KERNEL_SUFFIX),
         xyz_pair<FORMAT_B32F, FORMAT_PLXYZ8, rgb32f_to_xyz_fixed, 8>("ucc_bgra32f_to_plxyz8_fixed" KERNEL_SUFFIX),
         at_every_depth(
             xyz_pair<FORMAT_R48P, FORMAT_PLXYZ16, rgb_to_xyz_fixed, 8>("ucc_rxxp_to_plxyzxx_fixed" KERNEL_SUFFIX)),

         xyz_pair<FORMAT_VUYA, FORMAT_XYZ8, yuv_to_xyz_float, 4>("ucc_vuya_to_xyz8_float" KERNEL_SUFFIX),
         xyz_pair<FORMAT_YV24, FORMAT_XYZ8, yuv_to_xyz_float, 4>("ucc_yv24_to_xyz8_float" KERNEL_SUFFIX),
         xyz_pair<FORMAT_YV24, FORMAT_PLXYZ8, yuv_to_xyz_float, 4>("ucc_yv24_to_plxyz8_float" KERNEL_SUFFIX),
         xyz_pair<FORMAT_VUYA, FORMAT_PLXYZ8, yuv_to_xyz_float, 4>("ucc_vuya_to_plxyz8_float" KERNEL_SUFFIX),
         xyz_pair<FORMAT_AYUV, FORMAT_PLXYZ8, yuv_to_xyz_float, 4>("ucc_ayuv_to_plxyz8_float" KERNEL_SUFFIX),
         xyz_pair<FORMAT_Y32F, FORMAT_PLXYZ8, yuv32f_to_xyz_float, 4>("ucc_vuya32f_to_plxyz8_float" KERNEL_SUFFIX),
         at_every_depth(
             xyz_pair<FORMAT_W416, FORMAT_PLXYZ16, yuv_to_xyz_float, 4>("ucc_w4xx_to_plxyzxx_float" KERNEL_SUFFIX)),

         xyz_pair<FORMAT_VUYA, FORMAT_XYZ8, yuv_to_xyz_fixed, 16>("ucc_vuya_to_xyz8_fixed" KERNEL_SUFFIX),
         xyz_pair<FORMAT_YV24, FORMAT_XYZ8, yuv_to_xyz_fixed, 16>("ucc_yv24_to_xyz8_fixed" KERNEL_SUFFIX),
         xyz_pair<FORMAT_YV24, FORMAT_PLXYZ8, yuv_to_xyz_fixed, 16>("ucc_yv24_to_plxyz8_fixed" KERNEL_SUFFIX),
         xyz_pair<FORMAT_VUYA, FORMAT_PLXYZ8, yuv_to_xyz_fixed, 16>("ucc_vuya_to_plxyz8_fixed" KERNEL_SUFFIX),
         xyz_pair<FORMAT_AYUV, FORMAT_PLXYZ8, yuv_to_xyz_fixed, 16>("ucc_ayuv_to_plxyz8_fixed" KERNEL_SUFFIX),
         xyz_pair<FORMAT_Y32F, FORMAT_PLXYZ8, yuv32f_to_xyz_fixed, 16>("ucc_vuya32f_to_plxyz8_fixed" KERNEL_SUFFIX));

}  // namespace mp2vdec::inline MP2VDEC_TIER
