// The portable kernels from RGB to YUV.
#include "colour/kernels/rows.h"
#include "colour/kernels/yuvrgb/planar_words.h"
#include "colour/kernels/yuvrgb/steps.h"
#include "colour/kernels/yuvrgb/tables.h"

namespace mp2vdec {
namespace {

constexpr std::array FIXED_POINT{
    convert_c_row<FORMAT_BGRA, FORMAT_AYUV, rgb_to_yuv_fixed<uint8_t>>("ucc_bgra_to_ayuv_fixed_c"),
    convert_c_row<FORMAT_ARGB, FORMAT_AYUV, rgb_to_yuv_fixed<uint8_t>>("ucc_argb_to_ayuv_fixed_c"),
    convert_c_row<FORMAT_BGRA, FORMAT_VUYA, rgb_to_yuv_fixed<uint8_t>>("ucc_bgra_to_vuya_fixed_c"),
    convert_c_row<FORMAT_ARGB, FORMAT_VUYA, rgb_to_yuv_fixed<uint8_t>>("ucc_argb_to_vuya_fixed_c"),
    convert_c_row<FORMAT_BGRA, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>>("ucc_bgrx_to_yv24_fixed_c"),
    convert_c_row<FORMAT_ARGB, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>>("ucc_argb_to_yv24_fixed_c"),
    convert_c_row<FORMAT_RGBA, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>>("ucc_rgba_to_yv24_fixed_c"),
    convert_c_row<FORMAT_BGR4, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>>("ucc_bgrx_to_yv24_fixed_c"),
    convert_c_row<FORMAT_RGB3, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>>("ucc_rgb3_to_yv24_fixed_c"),
    convert_c_row<FORMAT_BGR3, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>>("ucc_bgr3_to_yv24_fixed_c"),
    convert_c_row<FORMAT_R555, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>>("ucc_r555_to_yv24_fixed_c"),
    convert_c_row<FORMAT_R565, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>>("ucc_r565_to_yv24_fixed_c"),
    convert_c_row<FORMAT_R24P, FORMAT_YV24, rgb_to_yuv_fixed<uint8_t>>("ucc_r24p_to_yv24_fixed_c"),
    convert_c_row<FORMAT_DPX10, FORMAT_W410, rgb_to_yuv_fixed<uint16_t>>("ucc_dpx10_to_w410_fixed_c"),
};

constexpr std::array FLOATING_POINT{
    convert_c_row<FORMAT_BGRA, FORMAT_AYUV, rgb_to_yuv_float<uint8_t>>("ucc_bgra_to_ayuv_float_c"),
    convert_c_row<FORMAT_ARGB, FORMAT_AYUV, rgb_to_yuv_float<uint8_t>>("ucc_argb_to_ayuv_float_c"),
    convert_c_row<FORMAT_BGRA, FORMAT_VUYA, rgb_to_yuv_float<uint8_t>>("ucc_bgra_to_vuya_float_c"),
    convert_c_row<FORMAT_ARGB, FORMAT_VUYA, rgb_to_yuv_float<uint8_t>>("ucc_argb_to_vuya_float_c"),
    convert_c_row<FORMAT_BGRA, FORMAT_YV24, rgb_to_yuv_float<uint8_t>>("ucc_bgrx_to_yv24_float_c"),
    convert_c_row<FORMAT_ARGB, FORMAT_YV24, rgb_to_yuv_float<uint8_t>>("ucc_argb_to_yv24_float_c"),
    convert_c_row<FORMAT_RGBA, FORMAT_YV24, rgb_to_yuv_float<uint8_t>>("ucc_rgba_to_yv24_float_c"),
    convert_c_row<FORMAT_BGR4, FORMAT_YV24, rgb_to_yuv_float<uint8_t>>("ucc_bgrx_to_yv24_float_c"),
    convert_c_row<FORMAT_RGB3, FORMAT_YV24, rgb_to_yuv_float<uint8_t>>("ucc_rgb3_to_yv24_float_c"),
    convert_c_row<FORMAT_BGR3, FORMAT_YV24, rgb_to_yuv_float<uint8_t>>("ucc_bgr3_to_yv24_float_c"),
    convert_c_row<FORMAT_R555, FORMAT_YV24, rgb_to_yuv_float<uint8_t>>("ucc_r555_to_yv24_float_c"),
    convert_c_row<FORMAT_R565, FORMAT_YV24, rgb_to_yuv_float<uint8_t>>("ucc_r565_to_yv24_float_c"),
    convert_c_row<FORMAT_R24P, FORMAT_YV24, rgb_to_yuv_float<uint8_t>>("ucc_r24p_to_yv24_float_c"),
    convert_c_row<FORMAT_B32F, FORMAT_YV24, rgb32f_to_yuv>("ucc_bgra32f_to_yv24_float_c"),
    convert_c_row<FORMAT_DPX10, FORMAT_W410, rgb_to_yuv_float<uint16_t>>("ucc_dpx10_to_w410_float_c"),
};

constexpr auto PLANAR_WORDS = join(
    at_every_depth(convert_c_row<FORMAT_R48P, FORMAT_W416, rgb_to_yuv_fixed<uint16_t>>("ucc_rxxp_to_w4xx_fixed_c")),
    at_every_depth(convert_c_row<FORMAT_R48P, FORMAT_W416, rgb_to_yuv_float<uint16_t>>("ucc_rxxp_to_w4xx_float_c")));

constexpr auto ROWS = join(FIXED_POINT, FLOATING_POINT, PLANAR_WORDS);

}  // namespace

void ucc_rxxp_to_w4xx_fixed_c(uint8_t* const* destination, const uint8_t* const* source, uint32_t width,
                              const void* block) {
    convert_c<LAYOUT<FORMAT_R48P>, LAYOUT<FORMAT_W416>, rgb_to_yuv_fixed<uint16_t>>(destination, source, width, block);
}

constinit const ucc_kernel_table_t RGB_TO_YUV_KERNELS = ROWS;

}  // namespace mp2vdec
