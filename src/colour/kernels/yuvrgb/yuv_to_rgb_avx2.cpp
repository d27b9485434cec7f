// The 32-byte kernels from YUV to the RGB formats that hosts most often ask for, each with its step in pixels.
#include "colour/kernels/rows.h"
#include "colour/kernels/yuvrgb/simd_steps.h"
#include "colour/kernels/yuvrgb/tables.h"

namespace mp2vdec {
namespace {

constexpr std::array BYTES{
    convert_row<FORMAT_YV24, FORMAT_BGRA, yuv_to_rgb_fixed<uint8_t>, 32>("ucc_yv24_to_bgra_fixed_avx2"),
    convert_row<FORMAT_YV24, FORMAT_BGR4, yuv_to_rgb_fixed<uint8_t>, 32>("ucc_yv24_to_bgr4_fixed_avx2"),
    convert_row<FORMAT_YV24, FORMAT_BGR3, yuv_to_rgb_fixed<uint8_t>, 32>("ucc_yv24_to_bgr3_fixed_avx2"),
    convert_row<FORMAT_YV24, FORMAT_R24P, yuv_to_rgb_fixed<uint8_t>, 32>("ucc_yv24_to_r24p_fixed_avx2"),
};

constexpr auto ROWS = join(BYTES, at_every_depth(convert_row<FORMAT_W416, FORMAT_R48P, yuv_to_rgb_fixed<uint16_t>, 16>(
                                      "ucc_w4xx_to_rxxp_fixed_avx2")));

}  // namespace

constinit const ucc_kernel_table_t YUV_TO_RGB_AVX2_KERNELS = ROWS;

}  // namespace mp2vdec
