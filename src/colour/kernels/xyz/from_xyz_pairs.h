// The kernels from CIE XYZ to RGB and YUV 4:4:4, one row for each pair of formats, which the file of every tier
// compiles (see rows.h). There are no 32-byte kernels, and to RGB and to the deep YUV formats only floating point.
#pragma once

#ifdef __SSE4_1__
#include "colour/kernels/xyz/simd_form.h"
#else
#include "colour/kernels/xyz/portable_form.h"
#endif
#include "colour/kernels/rows.h"
#include "colour/kernels/xyz/from_xyz_steps.h"

namespace mp2vdec::inline MP2VDEC_TIER {

// The step of each row is that of its 16-byte kernel, in pixels.
inline constexpr auto FROM_XYZ_ROWS = join(
    xyz_pair<FORMAT_XYZ8, FORMAT_R24P, xyz_to_rgb, 4>("ucc_xyz8_to_r24p_float" KERNEL_SUFFIX),
    xyz_pair<FORMAT_XYZ8, FORMAT_BGRA, xyz_to_rgb, 4>("ucc_xyz8_to_bgra_float" KERNEL_SUFFIX),
    xyz_pair<FORMAT_XYZ8, FORMAT_BGR4, xyz_to_rgb, 4>("ucc_xyz8_to_bgr4_float" KERNEL_SUFFIX),
    xyz_pair<FORMAT_XYZ8, FORMAT_BGR3, xyz_to_rgb, 4>("ucc_xyz8_to_bgr3_float" KERNEL_SUFFIX),
    xyz_pair<FORMAT_PLXYZ8, FORMAT_R24P, xyz_to_rgb, 4>("ucc_plxyz8_to_r24p_float" KERNEL_SUFFIX),
    xyz_pair<FORMAT_PLXYZ8, FORMAT_BGRA, xyz_to_rgb, 4>("ucc_plxyz8_to_bgra_float" KERNEL_SUFFIX),
    xyz_pair<FORMAT_PLXYZ8, FORMAT_BGR4, xyz_to_rgb, 4>("ucc_plxyz8_to_bgr4_float" KERNEL_SUFFIX),
    xyz_pair<FORMAT_PLXYZ8, FORMAT_ARGB, xyz_to_rgb, 4>("ucc_plxyz8_to_argb_float" KERNEL_SUFFIX),
    xyz_pair<FORMAT_PLXYZ8, FORMAT_BGR3, xyz_to_rgb, 4>("ucc_plxyz8_to_bgr3_float" KERNEL_SUFFIX),
    xyz_pair<FORMAT_PLXYZ8, FORMAT_R555, xyz_to_rgb, 4>("ucc_plxyz8_to_r555_float" KERNEL_SUFFIX),
    xyz_pair<FORMAT_PLXYZ8, FORMAT_R565, xyz_to_rgb, 4>("ucc_plxyz8_to_r565_float" KERNEL_SUFFIX),
    xyz_pair<FORMAT_PLXYZ8, FORMAT_B32F, xyz_to_rgb32f, 4>("ucc_plxyz8_to_bgra32f_float" KERNEL_SUFFIX),
    xyz_pair<FORMAT_PLXYZ10, FORMAT_DPX10, xyz_to_rgb, 4>("ucc_plxyz10_to_dpx10_float" KERNEL_SUFFIX),
    at_every_depth(xyz_pair<FORMAT_PLXYZ16, FORMAT_R48P, xyz_to_rgb, 4>("ucc_plxyzxx_to_rxxp_float" KERNEL_SUFFIX)),

    xyz_pair<FORMAT_XYZ8, FORMAT_YV24, xyz_to_yuv_float, 4>("ucc_xyz8_to_yv24_float" KERNEL_SUFFIX),
    xyz_pair<FORMAT_PLXYZ8, FORMAT_YV24, xyz_to_yuv_float, 4>("ucc_plxyz8_to_yv24_float" KERNEL_SUFFIX),
    xyz_pair<FORMAT_PLXYZ8, FORMAT_VUYA, xyz_to_yuv_float, 4>("ucc_plxyz8_to_vuya_float" KERNEL_SUFFIX),
    xyz_pair<FORMAT_PLXYZ8, FORMAT_AYUV, xyz_to_yuv_float, 4>("ucc_plxyz8_to_ayuv_float" KERNEL_SUFFIX),
    xyz_pair<FORMAT_PLXYZ8, FORMAT_Y32F, xyz_to_yuv32f_float, 4>("ucc_plxyz8_to_vuya32f_float" KERNEL_SUFFIX),
    at_every_depth(
        xyz_pair<FORMAT_PLXYZ16, FORMAT_W416, xyz_to_deep_yuv_float, 4>("ucc_plxyzxx_to_w4xx_float" KERNEL_SUFFIX)),

    xyz_pair<FORMAT_XYZ8, FORMAT_YV24, xyz_to_yuv_fixed, 16>("ucc_xyz8_to_yv24_fixed" KERNEL_SUFFIX),
    xyz_pair<FORMAT_PLXYZ8, FORMAT_YV24, xyz_to_yuv_fixed, 16>("ucc_plxyz8_to_yv24_fixed" KERNEL_SUFFIX),
    xyz_pair<FORMAT_PLXYZ8, FORMAT_VUYA, xyz_to_yuv_fixed, 16>("ucc_plxyz8_to_vuya_fixed" KERNEL_SUFFIX),
    xyz_pair<FORMAT_PLXYZ8, FORMAT_AYUV, xyz_to_yuv_fixed, 16>("ucc_plxyz8_to_ayuv_fixed" KERNEL_SUFFIX),
    xyz_pair<FORMAT_PLXYZ8, FORMAT_Y32F, xyz_to_yuv32f_fixed, 16>("ucc_plxyz8_to_vuya32f_fixed" KERNEL_SUFFIX));

}  // namespace mp2vdec::inline MP2VDEC_TIER
