// The 16-byte kernels from RGB to YUV, each with its step in pixels.
#include "colour/kernels/rows.h"
#include "colour/kernels/yuvrgb/simd_steps.h"
#include "colour/kernels/yuvrgb/tables.h"

namespace mp2vdec {
namespace {

constexpr std::array FIXED_POINT{
    convert_row<FORMAT_BGRA, FORMAT_AYUV, rgb_to_yuv_fixed<uint8_t>, 16>("ucc_bgra_to_ayuv_fixed"),
    convert_row<FORMAT_ARGB, FORMAT_AYUV, rgb_to_yuv_fixed<uint8_t>, 16>("ucc_argb_to_ayuv_fixed"),
    convert_row<FORMAT_BGRA, FORMAT_VUYA, rgb_to_yuv_fixed<uint8_t>, 16>("ucc_bgra_to_vuya_fixed"),
    convert_row<FORMAT_ARGB, FORMAT_VUYA, rgb_to_yuv_fixed<uint8_t>, 16>("ucc_argb_to_vuya_fixed"),
    convert_row<FORMAT_BGRA, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>, 16>("ucc_bgra_to_yv24_fixed"),
    convert_row<FORMAT_ARGB, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>, 16>("ucc_argb_to_yv24_fixed"),
    convert_row<FORMAT_RGBA, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>, 16>("ucc_rgba_to_yv24_fixed"),
    convert_row<FORMAT_BGR4, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>, 16>("ucc_bgr4_to_yv24_fixed"),
    convert_row<FORMAT_RGB3, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>, 16>("ucc_rgb3_to_yv24_fixed"),
    convert_row<FORMAT_BGR3, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>, 16>("ucc_bgr3_to_yv24_fixed"),
    convert_row<FORMAT_R555, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>, 16>("ucc_r555_to_yv24_fixed"),
    convert_row<FORMAT_R565, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>, 16>("ucc_r565_to_yv24_fixed"),
    convert_row<FORMAT_R24P, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>, 16>("ucc_r24p_to_yv24_fixed"),
    convert_row<FORMAT_DPX10, FORMAT_W410, rgb_to_yuv_fixed<uint16_t>, 4>("ucc_dpx10_to_w410_fixed"),
};

constexpr std::array FLOATING_POINT{
    convert_row<FORMAT_BGRA, FORMAT_AYUV, rgb_to_yuv_float<uint8_t>, 4>("ucc_bgra_to_ayuv_float"),
    convert_row<FORMAT_ARGB, FORMAT_AYUV, rgb_to_yuv_float<uint8_t>, 4>("ucc_argb_to_ayuv_float"),
    convert_row<FORMAT_BGRA, FORMAT_VUYA, rgb_to_yuv_float<uint8_t>, 4>("ucc_bgra_to_vuya_float"),
    convert_row<FORMAT_ARGB, FORMAT_VUYA, rgb_to_yuv_float<uint8_t>, 4>("ucc_argb_to_vuya_float"),
    convert_row<FORMAT_BGRA, FORMAT_YV24, rgb_to_yuv_float<uint8_t>, 4>("ucc_bgra_to_yv24_float"),
    convert_row<FORMAT_ARGB, FORMAT_YV24, rgb_to_yuv_float<uint8_t>, 4>("ucc_argb_to_yv24_float"),
    convert_row<FORMAT_RGBA, FORMAT_YV24, rgb_to_yuv_float<uint8_t>, 4>("ucc_rgba_to_yv24_float"),
    convert_row<FORMAT_BGR4, FORMAT_YV24, rgb_to_yuv_float<uint8_t>, 4>("ucc_bgr4_to_yv24_float"),
    convert_row<FORMAT_RGB3, FORMAT_YV24, rgb_to_yuv_float<uint8_t>, 4>("ucc_rgb3_to_yv24_float"),
    convert_row<FORMAT_BGR3, FORMAT_YV24, rgb_to_yuv_float<uint8_t>, 4>("ucc_bgr3_to_yv24_float"),
    convert_row<FORMAT_R555, FORMAT_YV24, rgb_to_yuv_float<uint8_t>, 4>("ucc_r555_to_yv24_float"),
    convert_row<FORMAT_R565, FORMAT_YV24, rgb_to_yuv_float<uint8_t>, 4>("ucc_r565_to_yv24_float"),
    convert_row<FORMAT_R24P, FORMAT_YV24, rgb_to_yuv_float<uint8_t>, 4>("ucc_r24p_to_yv24_float"),
    convert_row<FORMAT_B32F, FORMAT_YV24, rgb32f_to_yuv, 4>("ucc_bgra32f_to_yv24_float"),
    convert_row<FORMAT_DPX10, FORMAT_W410, rgb_to_yuv_float<uint16_t>, 4>("ucc_dpx10_to_w410_float"),
};

constexpr auto PLANAR_WORDS = join(
    at_every_depth(convert_row<FORMAT_R48P, FORMAT_W416, rgb_to_yuv_fixed<uint16_t>, 4>("ucc_rxxp_to_w4xx_fixed")),
    at_every_depth(convert_row<FORMAT_R48P, FORMAT_W416, rgb_to_yuv_float<uint16_t>, 4>("ucc_rxxp_to_w4xx_float")));

constexpr auto ROWS = join(FIXED_POINT, FLOATING_POINT, PLANAR_WORDS);

}  // namespace

constinit const ucc_kernel_table_t RGB_TO_YUV_SSE41_KERNELS = ROWS;

}  // namespace mp2vdec
