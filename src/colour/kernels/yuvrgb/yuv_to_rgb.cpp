// The portable kernels from YUV to RGB.
#include "colour/kernels/yuvrgb/planar_words.h"
#include "colour/kernels/yuvrgb/tables.h"
#include "colour/kernels/yuvrgb/yuv_to_rgb_pairs.h"

namespace mp2vdec {

// Compiles the YUV to RGB pairs with the portable steps, again as a table and one direct kernel.
void ucc_w4xx_to_rxxp_fixed_c(uint8_t* const* destination, const uint8_t* const* source, uint32_t width,
                              const void* block) {
    // The void pointer hides the block's type: the SIMD steps take ucc_params_yuv_to_rgb_fixed_t
    // instead.
    convert_c<LAYOUT<FORMAT_W416>, LAYOUT<FORMAT_R48P>, yuv_to_rgb_fixed<uint16_t>>(destination, source, width, block);
}

// Constant initialisation fills this before any dynamic initialiser can read it.
constinit const ucc_kernel_table_t YUV_TO_RGB_KERNELS = YUV_TO_RGB_ROWS;

}  // namespace mp2vdec
