// The 16-byte kernels from YUV to RGB.
#include "colour/kernels/yuvrgb/tables.h"
#include "colour/kernels/yuvrgb/yuv_to_rgb_pairs.h"

namespace mp2vdec {

constinit const ucc_kernel_table_t YUV_TO_RGB_SSE41_KERNELS = YUV_TO_RGB_ROWS;

}  // namespace mp2vdec
