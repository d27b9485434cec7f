// The portable kernels from YUV to RGB.
#include "colour/kernels/rows.h"
#include "colour/kernels/yuvrgb/planar_words.h"
#include "colour/kernels/yuvrgb/steps.h"
#include "colour/kernels/yuvrgb/tables.h"

namespace mp2vdec {
namespace {

constexpr std::array FIXED_POINT{
    convert_c_row<FORMAT_AYUV, FORMAT_BGRA, yuv_to_rgb_fixed<uint8_t>>("ucc_ayuv_to_bgra_fixed_c"),
    convert_c_row<FORMAT_AYUV, FORMAT_ARGB, yuv_to_rgb_fixed<uint8_t>>("ucc_ayuv_to_argb_fixed_c"),
    convert_c_row<FORMAT_VUYA, FORMAT_BGRA, yuv_to_rgb_fixed<uint8_t>>("ucc_vuya_to_bgra_fixed_c"),
    convert_c_row<FORMAT_VUYA, FORMAT_ARGB, yuv_to_rgb_fixed<uint8_t>>("ucc_vuya_to_argb_fixed_c"),
    convert_c_row<FORMAT_YV24, FORMAT_BGRA, yuv_to_rgb_fixed<uint8_t>>("ucc_yv24_to_bgra_fixed_c"),
    convert_c_row<FORMAT_YV24, FORMAT_ARGB, yuv_to_rgb_fixed<uint8_t>>("ucc_yv24_to_argb_fixed_c"),
    convert_c_row<FORMAT_YV24, FORMAT_RGBA, yuv_to_rgb_fixed<uint8_t>>("ucc_yv24_to_rgba_fixed_c"),
    convert_c_row<FORMAT_YV24, FORMAT_BGR4, yuv_to_rgb_fixed<uint8_t>>("ucc_yv24_to_bgr4_fixed_c"),
    convert_c_row<FORMAT_YV24, FORMAT_RGB3, yuv_to_rgb_fixed<uint8_t>>("ucc_yv24_to_rgb3_fixed_c"),
    convert_c_row<FORMAT_YV24, FORMAT_BGR3, yuv_to_rgb_fixed<uint8_t>>("ucc_yv24_to_bgr3_fixed_c"),
    convert_c_row<FORMAT_YV24, FORMAT_R555, yuv_to_rgb_fixed<uint8_t>>("ucc_yv24_to_r555_fixed_c"),
    convert_c_row<FORMAT_YV24, FORMAT_R565, yuv_to_rgb_fixed<uint8_t>>("ucc_yv24_to_r565_fixed_c"),
    convert_c_row<FORMAT_YV24, FORMAT_R24P, yuv_to_rgb_fixed<uint8_t>>("ucc_yv24_to_r24p_fixed_c"),
    convert_c_row<FORMAT_W410, FORMAT_DPX10, yuv_to_rgb_fixed<uint16_t>>("ucc_w410_to_dpx10_fixed_c"),
};

constexpr std::array FLOATING_POINT{
    convert_c_row<FORMAT_AYUV, FORMAT_BGRA, yuv_to_rgb_float>("ucc_ayuv_to_bgra_float_c"),
    convert_c_row<FORMAT_AYUV, FORMAT_ARGB, yuv_to_rgb_float>("ucc_ayuv_to_argb_float_c"),
    convert_c_row<FORMAT_VUYA, FORMAT_BGRA, yuv_to_rgb_float>("ucc_vuya_to_bgra_float_c"),
    convert_c_row<FORMAT_VUYA, FORMAT_ARGB, yuv_to_rgb_float>("ucc_vuya_to_argb_float_c"),
    convert_c_row<FORMAT_YV24, FORMAT_BGRA, yuv_to_rgb_float>("ucc_yv24_to_bgra_float_c"),
    convert_c_row<FORMAT_YV24, FORMAT_ARGB, yuv_to_rgb_float>("ucc_yv24_to_argb_float_c"),
    convert_c_row<FORMAT_YV24, FORMAT_RGBA, yuv_to_rgb_float>("ucc_yv24_to_rgba_float_c"),
    convert_c_row<FORMAT_YV24, FORMAT_BGR4, yuv_to_rgb_float>("ucc_yv24_to_bgr4_float_c"),
    convert_c_row<FORMAT_YV24, FORMAT_RGB3, yuv_to_rgb_float>("ucc_yv24_to_rgb3_float_c"),
    convert_c_row<FORMAT_YV24, FORMAT_BGR3, yuv_to_rgb_float>("ucc_yv24_to_bgr3_float_c"),
    convert_c_row<FORMAT_YV24, FORMAT_R555, yuv_to_rgb_float>("ucc_yv24_to_r555_float_c"),
    convert_c_row<FORMAT_YV24, FORMAT_R565, yuv_to_rgb_float>("ucc_yv24_to_r565_float_c"),
    convert_c_row<FORMAT_YV24, FORMAT_R24P, yuv_to_rgb_float>("ucc_yv24_to_r24p_float_c"),
    convert_c_row<FORMAT_YV24, FORMAT_B32F, yuv_to_rgb32f>("ucc_yv24_to_bgra32f_float_c"),
    convert_c_row<FORMAT_W410, FORMAT_DPX10, yuv_to_rgb_float>("ucc_w410_to_dpx10_float_c"),
};

constexpr auto PLANAR_WORDS = join(
    at_every_depth(convert_c_row<FORMAT_W416, FORMAT_R48P, yuv_to_rgb_fixed<uint16_t>>("ucc_w4xx_to_rxxp_fixed_c")),
    at_every_depth(convert_c_row<FORMAT_W416, FORMAT_R48P, yuv_to_rgb_float>("ucc_w4xx_to_rxxp_float_c")));

constexpr auto ROWS = join(FIXED_POINT, FLOATING_POINT, PLANAR_WORDS);

}  // namespace

void ucc_w4xx_to_rxxp_fixed_c(uint8_t* const* destination, const uint8_t* const* source, uint32_t width,
                              const void* block) {
    convert_c<LAYOUT<FORMAT_W416>, LAYOUT<FORMAT_R48P>, yuv_to_rgb_fixed<uint16_t>>(destination, source, width, block);
}

constinit const ucc_kernel_table_t YUV_TO_RGB_KERNELS = ROWS;

}  // namespace mp2vdec
