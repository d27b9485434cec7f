// The 16-byte kernels to CIE XYZ.
#include "colour/kernels/xyz/tables.h"
#include "colour/kernels/xyz/to_xyz_pairs.h"

namespace mp2vdec {

constinit const ucc_kernel_table_t TO_XYZ_SSE41_KERNELS = TO_XYZ_ROWS;

}  // namespace mp2vdec
