// The 16-byte kernels from RGB to YUV.
#include "colour/kernels/yuvrgb/rgb_to_yuv_pairs.h"
#include "colour/kernels/yuvrgb/tables.h"

namespace mp2vdec {

constinit const ucc_kernel_table_t RGB_TO_YUV_SSE41_KERNELS = RGB_TO_YUV_ROWS;

}  // namespace mp2vdec
