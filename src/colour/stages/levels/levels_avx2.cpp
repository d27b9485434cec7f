/*
 * Defines the table of level kernels compiled for the AVX2 tier.
 */
#include "colour/stages/levels/levels_simd.h"

namespace mp2vdec {

constinit const ucc_kernel_table_t LEVELS_AVX2_KERNELS = LEVELS_ROWS;

}  // namespace mp2vdec
