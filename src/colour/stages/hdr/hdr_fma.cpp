#include "colour/stages/hdr/hdr_simd.h"

namespace mp2vdec {

constinit const ucc_kernel_table_t HDR_FMA_KERNELS = HDR_ROWS;

}  // namespace mp2vdec
