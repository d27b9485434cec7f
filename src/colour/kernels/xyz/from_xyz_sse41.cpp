// The 16-byte kernels from CIE XYZ.
#include "colour/kernels/rows.h"
#include "colour/kernels/xyz/from_xyz_steps.h"
#include "colour/kernels/xyz/simd_form.h"
#include "colour/kernels/xyz/tables.h"

namespace mp2vdec {
namespace {

constexpr std::array RGB_FLOAT{
    xyz_row<FORMAT_XYZ8, FORMAT_R24P, xyz_to_rgb, 4>("ucc_xyz8_to_r24p_float"),
    xyz_row<FORMAT_XYZ8, FORMAT_BGRA, xyz_to_rgb, 4>("ucc_xyz8_to_bgra_float"),
    xyz_row<FORMAT_XYZ8, FORMAT_BGR4, xyz_to_rgb, 4>("ucc_xyz8_to_bgr4_float"),
    xyz_row<FORMAT_XYZ8, FORMAT_BGR3, xyz_to_rgb, 4>("ucc_xyz8_to_bgr3_float"),
    xyz_row<FORMAT_PLXYZ8, FORMAT_R24P, xyz_to_rgb, 4>("ucc_plxyz8_to_r24p_float"),
    xyz_row<FORMAT_PLXYZ8, FORMAT_BGRA, xyz_to_rgb, 4>("ucc_plxyz8_to_bgra_float"),
    xyz_row<FORMAT_PLXYZ8, FORMAT_BGR4, xyz_to_rgb, 4>("ucc_plxyz8_to_bgr4_float"),
    xyz_row<FORMAT_PLXYZ8, FORMAT_ARGB, xyz_to_rgb, 4>("ucc_plxyz8_to_argb_float"),
    xyz_row<FORMAT_PLXYZ8, FORMAT_BGR3, xyz_to_rgb, 4>("ucc_plxyz8_to_bgr3_float"),
    xyz_row<FORMAT_PLXYZ8, FORMAT_R555, xyz_to_rgb, 4>("ucc_plxyz8_to_r555_float"),
    xyz_row<FORMAT_PLXYZ8, FORMAT_R565, xyz_to_rgb, 4>("ucc_plxyz8_to_r565_float"),
    xyz_row<FORMAT_PLXYZ8, FORMAT_B32F, xyz_to_rgb32f, 4>("ucc_plxyz8_to_bgra32f_float"),
    xyz_row<FORMAT_PLXYZ10, FORMAT_DPX10, xyz_to_rgb, 4>("ucc_plxyz10_to_dpx10_float"),
};

constexpr std::array YUV_FLOAT{
    xyz_row<FORMAT_XYZ8, FORMAT_YV24, xyz_to_yuv_float, 4>("ucc_xyz8_to_yv24_float"),
    xyz_row<FORMAT_PLXYZ8, FORMAT_YV24, xyz_to_yuv_float, 4>("ucc_plxyz8_to_yv24_float"),
    xyz_row<FORMAT_PLXYZ8, FORMAT_VUYA, xyz_to_yuv_float, 4>("ucc_plxyz8_to_vuya_float"),
    xyz_row<FORMAT_PLXYZ8, FORMAT_AYUV, xyz_to_yuv_float, 4>("ucc_plxyz8_to_ayuv_float"),
    xyz_row<FORMAT_PLXYZ8, FORMAT_Y32F, xyz_to_yuv32f_float, 4>("ucc_plxyz8_to_vuya32f_float"),
};

constexpr std::array YUV_FIXED{
    xyz_row<FORMAT_XYZ8, FORMAT_YV24, xyz_to_yuv_fixed, 16>("ucc_xyz8_to_yv24_fixed"),
    xyz_row<FORMAT_PLXYZ8, FORMAT_YV24, xyz_to_yuv_fixed, 16>("ucc_plxyz8_to_yv24_fixed"),
    xyz_row<FORMAT_PLXYZ8, FORMAT_VUYA, xyz_to_yuv_fixed, 16>("ucc_plxyz8_to_vuya_fixed"),
    xyz_row<FORMAT_PLXYZ8, FORMAT_AYUV, xyz_to_yuv_fixed, 16>("ucc_plxyz8_to_ayuv_fixed"),
    xyz_row<FORMAT_PLXYZ8, FORMAT_Y32F, xyz_to_yuv32f_fixed, 16>("ucc_plxyz8_to_vuya32f_fixed"),
};

constexpr auto DEEP =
    join(at_every_depth(xyz_row<FORMAT_PLXYZ16, FORMAT_R48P, xyz_to_rgb, 4>("ucc_plxyzxx_to_rxxp_float")),
         at_every_depth(xyz_row<FORMAT_PLXYZ16, FORMAT_W416, xyz_to_deep_yuv_float, 4>("ucc_plxyzxx_to_w4xx_float")));

constexpr auto ROWS = join(RGB_FLOAT, YUV_FLOAT, YUV_FIXED, DEEP);

}  // namespace

constinit const ucc_kernel_table_t FROM_XYZ_SSE41_KERNELS = ROWS;

}  // namespace mp2vdec
