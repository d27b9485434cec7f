// The portable kernels from RGB to YUV.
#include "colour/kernels/yuvrgb/planar_words.h"
#include "colour/kernels/yuvrgb/rgb_to_yuv_pairs.h"
#include "colour/kernels/yuvrgb/tables.h"

namespace mp2vdec {

// Compiles the RGB to YUV pairs with the portable steps, as a table of rows and as one deep planar
// kernel that can be called directly.
void ucc_rxxp_to_w4xx_fixed_c(uint8_t* const* destination, const uint8_t* const* source, uint32_t width,
                              const void* block) {
    // The depth comes from the block's clip limits and chroma offset.
    convert_c<LAYOUT<FORMAT_R48P>, LAYOUT<FORMAT_W416>, rgb_to_yuv_fixed<uint16_t>>(destination, source, width, block);
}

constinit const ucc_kernel_table_t RGB_TO_YUV_KERNELS = RGB_TO_YUV_ROWS;

}  // namespace mp2vdec
