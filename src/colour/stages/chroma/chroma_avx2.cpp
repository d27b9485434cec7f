/*
 * Exports the chroma rows compiled for the AVX2 tier.
 */
#include "colour/stages/chroma/chroma_simd.h"

namespace mp2vdec {

constinit const ucc_kernel_table_t CHROMA_AVX2_KERNELS = CHROMA_ROWS;

}  // namespace mp2vdec
