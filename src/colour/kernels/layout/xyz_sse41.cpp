// The 16-byte kernels between packed and planar XYZ, each with its step in pixels.
#include "colour/kernels/layout/tables.h"
#include "colour/kernels/simd.h"

namespace mp2vdec {
namespace {

constexpr std::array ROWS{
    repack_row<FORMAT_XYZ8, FORMAT_PLXYZ8, 8>("ucc_xyz8_to_plxyz8"),
    repack_row<FORMAT_PLXYZ8, FORMAT_XYZ8, 16>("ucc_plxyz8_to_xyz8"),
    repack_row<FORMAT_XYZ12, FORMAT_PLXYZ12, 4>("ucc_xyz12_to_plxyz12"),
    repack_row<FORMAT_PLXYZ12, FORMAT_XYZ12, 4>("ucc_plxyz12_to_xyz12"),
};

}  // namespace

constinit const ucc_kernel_table_t XYZ_LAYOUT_SSE41_KERNELS = ROWS;

}  // namespace mp2vdec
