// The 16-byte kernels from YUV to RGB, each with its step in pixels.
#include "colour/kernels/rows.h"
#include "colour/kernels/yuvrgb/simd_steps.h"
#include "colour/kernels/yuvrgb/tables.h"

namespace mp2vdec {
namespace {

constexpr std::array FIXED_POINT{
    convert_row<FORMAT_AYUV, FORMAT_BGRA, yuv_to_rgb_fixed<uint8_t>, 16>("ucc_ayuv_to_bgra_fixed"),
    convert_row<FORMAT_AYUV, FORMAT_ARGB, yuv_to_rgb_fixed<uint8_t>, 16>("ucc_ayuv_to_argb_fixed"),
    convert_row<FORMAT_VUYA, FORMAT_BGRA, yuv_to_rgb_fixed<uint8_t>, 16>("ucc_vuya_to_bgra_fixed"),
    convert_row<FORMAT_VUYA, FORMAT_ARGB, yuv_to_rgb_fixed<uint8_t>, 16>("ucc_vuya_to_argb_fixed"),
    convert_row<FORMAT_YV24, FORMAT_BGRA, yuv_to_rgb_fixed<uint8_t>, 16>("ucc_yv24_to_bgra_fixed"),
    convert_row<FORMAT_YV24, FORMAT_ARGB, yuv_to_rgb_fixed<uint8_t>, 16>("ucc_yv24_to_argb_fixed"),
    convert_row<FORMAT_YV24, FORMAT_RGBA, yuv_to_rgb_fixed<uint8_t>, 16>("ucc_yv24_to_rgba_fixed"),
    convert_row<FORMAT_YV24, FORMAT_BGR4, yuv_to_rgb_fixed<uint8_t>, 16>("ucc_yv24_to_bgr4_fixed"),
    convert_row<FORMAT_YV24, FORMAT_RGB3, yuv_to_rgb_fixed<uint8_t>, 16>("ucc_yv24_to_rgb3_fixed"),
    convert_row<FORMAT_YV24, FORMAT_BGR3, yuv_to_rgb_fixed<uint8_t>, 16>("ucc_yv24_to_bgr3_fixed"),
    convert_row<FORMAT_YV24, FORMAT_R555, yuv_to_rgb_fixed<uint8_t>, 16>("ucc_yv24_to_r555_fixed"),
    convert_row<FORMAT_YV24, FORMAT_R565, yuv_to_rgb_fixed<uint8_t>, 16>("ucc_yv24_to_r565_fixed"),
    convert_row<FORMAT_YV24, FORMAT_R24P, yuv_to_rgb_fixed<uint8_t>, 16>("ucc_yv24_to_r24p_fixed"),
    convert_row<FORMAT_W410, FORMAT_DPX10, yuv_to_rgb_fixed<uint16_t>, 8>("ucc_w410_to_dpx10_fixed"),
};

constexpr std::array FLOATING_POINT{
    convert_row<FORMAT_AYUV, FORMAT_BGRA, yuv_to_rgb_float, 4>("ucc_ayuv_to_bgra_float"),
    convert_row<FORMAT_AYUV, FORMAT_ARGB, yuv_to_rgb_float, 4>("ucc_ayuv_to_argb_float"),
    convert_row<FORMAT_VUYA, FORMAT_BGRA, yuv_to_rgb_float, 4>("ucc_vuya_to_bgra_float"),
    convert_row<FORMAT_VUYA, FORMAT_ARGB, yuv_to_rgb_float, 4>("ucc_vuya_to_argb_float"),
    convert_row<FORMAT_YV24, FORMAT_BGRA, yuv_to_rgb_float, 4>("ucc_yv24_to_bgra_float"),
    convert_row<FORMAT_YV24, FORMAT_ARGB, yuv_to_rgb_float, 4>("ucc_yv24_to_argb_float"),
    convert_row<FORMAT_YV24, FORMAT_RGBA, yuv_to_rgb_float, 4>("ucc_yv24_to_rgba_float"),
    convert_row<FORMAT_YV24, FORMAT_BGR4, yuv_to_rgb_float, 4>("ucc_yv24_to_bgr4_float"),
    convert_row<FORMAT_YV24, FORMAT_RGB3, yuv_to_rgb_float, 4>("ucc_yv24_to_rgb3_float"),
    convert_row<FORMAT_YV24, FORMAT_BGR3, yuv_to_rgb_float, 4>("ucc_yv24_to_bgr3_float"),
    convert_row<FORMAT_YV24, FORMAT_R555, yuv_to_rgb_float, 4>("ucc_yv24_to_r555_float"),
    convert_row<FORMAT_YV24, FORMAT_R565, yuv_to_rgb_float, 4>("ucc_yv24_to_r565_float"),
    convert_row<FORMAT_YV24, FORMAT_R24P, yuv_to_rgb_float, 4>("ucc_yv24_to_r24p_float"),
    convert_row<FORMAT_YV24, FORMAT_B32F, yuv_to_rgb32f, 4>("ucc_yv24_to_bgra32f_float"),
    convert_row<FORMAT_W410, FORMAT_DPX10, yuv_to_rgb_float, 4>("ucc_w410_to_dpx10_float"),
};

constexpr auto PLANAR_WORDS =
    join(at_every_depth(convert_row<FORMAT_W416, FORMAT_R48P, yuv_to_rgb_fixed<uint16_t>, 8>("ucc_w4xx_to_rxxp_fixed")),
         at_every_depth(convert_row<FORMAT_W416, FORMAT_R48P, yuv_to_rgb_float, 4>("ucc_w4xx_to_rxxp_float")));

constexpr auto ROWS = join(FIXED_POINT, FLOATING_POINT, PLANAR_WORDS);

}  // namespace

constinit const ucc_kernel_table_t YUV_TO_RGB_SSE41_KERNELS = ROWS;

}  // namespace mp2vdec
