#include "colour/stages/scaler/scaler_simd.h"

namespace mp2vdec {

constinit const ucc_kernel_table_t SCALER_SSE41_KERNELS = SCALER_ROWS;

}  // namespace mp2vdec
