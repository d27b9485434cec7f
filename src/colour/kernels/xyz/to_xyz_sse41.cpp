// The 16-byte kernels to CIE XYZ.
#include "colour/kernels/rows.h"
#include "colour/kernels/xyz/simd_form.h"
#include "colour/kernels/xyz/tables.h"
#include "colour/kernels/xyz/to_xyz_steps.h"

namespace mp2vdec {
namespace {

constexpr std::array RGB_FLOAT{
    xyz_row<FORMAT_BGR3, FORMAT_XYZ8, rgb_to_xyz_float, 4>("ucc_bgr3_to_xyz8_float"),
    xyz_row<FORMAT_R24P, FORMAT_XYZ8, rgb_to_xyz_float, 4>("ucc_r24p_to_xyz8_float"),
    xyz_row<FORMAT_R24P, FORMAT_PLXYZ8, rgb_to_xyz_float, 4>("ucc_r24p_to_plxyz8_float"),
    xyz_row<FORMAT_BGRA, FORMAT_PLXYZ8, rgb_to_xyz_float, 4>("ucc_bgra_to_plxyz8_float"),
    xyz_row<FORMAT_BGR4, FORMAT_PLXYZ8, rgb_to_xyz_float, 4>("ucc_bgr4_to_plxyz8_float"),
    xyz_row<FORMAT_ARGB, FORMAT_PLXYZ8, rgb_to_xyz_float, 4>("ucc_argb_to_plxyz8_float"),
    xyz_row<FORMAT_RGB3, FORMAT_PLXYZ8, rgb_to_xyz_float, 4>("ucc_rgb3_to_plxyz8_float"),
    xyz_row<FORMAT_BGR3, FORMAT_PLXYZ8, rgb_to_xyz_float, 4>("ucc_bgr3_to_plxyz8_float"),
    xyz_row<FORMAT_R555, FORMAT_PLXYZ8, rgb_to_xyz_float, 4>("ucc_r555_to_plxyz8_float"),
    xyz_row<FORMAT_R565, FORMAT_PLXYZ8, rgb_to_xyz_float, 4>("ucc_r565_to_plxyz8_float"),
    xyz_row<FORMAT_B32F, FORMAT_PLXYZ8, rgb32f_to_xyz_float, 4>("ucc_bgra32f_to_plxyz8_float"),
};

constexpr std::array RGB_FIXED{
    xyz_row<FORMAT_BGR3, FORMAT_XYZ8, rgb_to_xyz_fixed, 8>("ucc_bgr3_to_xyz8_fixed"),
    xyz_row<FORMAT_R24P, FORMAT_XYZ8, rgb_to_xyz_fixed, 8>("ucc_r24p_to_xyz8_fixed"),
    xyz_row<FORMAT_R24P, FORMAT_PLXYZ8, rgb_to_xyz_fixed, 8>("ucc_r24p_to_plxyz8_fixed"),
    xyz_row<FORMAT_BGRA, FORMAT_PLXYZ8, rgb_to_xyz_fixed, 8>("ucc_bgra_to_plxyz8_fixed"),
    xyz_row<FORMAT_BGR4, FORMAT_PLXYZ8, rgb_to_xyz_fixed, 8>("ucc_bgr4_to_plxyz8_fixed"),
    xyz_row<FORMAT_ARGB, FORMAT_PLXYZ8, rgb_to_xyz_fixed, 8>("ucc_argb_to_plxyz8_fixed"),
    xyz_row<FORMAT_RGB3, FORMAT_PLXYZ8, rgb_to_xyz_fixed, 8>("ucc_rgb3_to_plxyz8_fixed"),
    xyz_row<FORMAT_BGR3, FORMAT_PLXYZ8, rgb_to_xyz_fixed, 8>("ucc_bgr3_to_plxyz8_fixed"),
    xyz_row<FORMAT_R555, FORMAT_PLXYZ8, rgb_to_xyz_fixed, 8>("ucc_r555_to_plxyz8_fixed"),
    xyz_row<FORMAT_R565, FORMAT_PLXYZ8, rgb_to_xyz_fixed, 8>("ucc_r565_to_plxyz8_fixed"),
    xyz_row<FORMAT_B32F, FORMAT_PLXYZ8, rgb32f_to_xyz_fixed, 8>("ucc_bgra32f_to_plxyz8_fixed"),
};

constexpr std::array YUV_FLOAT{
    xyz_row<FORMAT_VUYA, FORMAT_XYZ8, yuv_to_xyz_float, 4>("ucc_vuya_to_xyz8_float"),
    xyz_row<FORMAT_YV24, FORMAT_XYZ8, yuv_to_xyz_float, 4>("ucc_yv24_to_xyz8_float"),
    xyz_row<FORMAT_YV24, FORMAT_PLXYZ8, yuv_to_xyz_float, 4>("ucc_yv24_to_plxyz8_float"),
    xyz_row<FORMAT_VUYA, FORMAT_PLXYZ8, yuv_to_xyz_float, 4>("ucc_vuya_to_plxyz8_float"),
    xyz_row<FORMAT_AYUV, FORMAT_PLXYZ8, yuv_to_xyz_float, 4>("ucc_ayuv_to_plxyz8_float"),
    xyz_row<FORMAT_Y32F, FORMAT_PLXYZ8, yuv32f_to_xyz_float, 4>("ucc_vuya32f_to_plxyz8_float"),
};

constexpr std::array YUV_FIXED{
    xyz_row<FORMAT_VUYA, FORMAT_XYZ8, yuv_to_xyz_fixed, 16>("ucc_vuya_to_xyz8_fixed"),
    xyz_row<FORMAT_YV24, FORMAT_XYZ8, yuv_to_xyz_fixed, 16>("ucc_yv24_to_xyz8_fixed"),
    xyz_row<FORMAT_YV24, FORMAT_PLXYZ8, yuv_to_xyz_fixed, 16>("ucc_yv24_to_plxyz8_fixed"),
    xyz_row<FORMAT_VUYA, FORMAT_PLXYZ8, yuv_to_xyz_fixed, 16>("ucc_vuya_to_plxyz8_fixed"),
    xyz_row<FORMAT_AYUV, FORMAT_PLXYZ8, yuv_to_xyz_fixed, 16>("ucc_ayuv_to_plxyz8_fixed"),
    xyz_row<FORMAT_Y32F, FORMAT_PLXYZ8, yuv32f_to_xyz_fixed, 16>("ucc_vuya32f_to_plxyz8_fixed"),
};

constexpr auto DEEP =
    join(at_every_depth(xyz_row<FORMAT_R48P, FORMAT_PLXYZ16, rgb_to_xyz_float, 4>("ucc_rxxp_to_plxyzxx_float")),
         at_every_depth(xyz_row<FORMAT_R48P, FORMAT_PLXYZ16, rgb_to_xyz_fixed, 8>("ucc_rxxp_to_plxyzxx_fixed")),
         at_every_depth(xyz_row<FORMAT_W416, FORMAT_PLXYZ16, yuv_to_xyz_float, 4>("ucc_w4xx_to_plxyzxx_float")));

constexpr auto ROWS = join(RGB_FLOAT, RGB_FIXED, YUV_FLOAT, YUV_FIXED, DEEP);

}  // namespace

constinit const ucc_kernel_table_t TO_XYZ_SSE41_KERNELS = ROWS;

}  // namespace mp2vdec
