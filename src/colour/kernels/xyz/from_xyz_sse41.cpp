// The 16-byte kernels from CIE XYZ.
#include "colour/kernels/xyz/from_xyz_pairs.h"
#include "colour/kernels/xyz/tables.h"

namespace mp2vdec {

constinit const ucc_kernel_table_t FROM_XYZ_SSE41_KERNELS = FROM_XYZ_ROWS;

}  // namespace mp2vdec
