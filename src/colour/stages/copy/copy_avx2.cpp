/*
 * Exports the byte-copy rows compiled for the AVX2 tier.
 */
#include "colour/stages/copy/copy_simd.h"

namespace mp2vdec {

constinit const ucc_kernel_table_t COPY_AVX2_KERNELS = COPY_ROWS;

}  // namespace mp2vdec
