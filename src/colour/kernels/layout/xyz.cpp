// The portable kernels between packed and planar XYZ.
#include "colour/kernels/layout/tables.h"
#include "colour/kernels/portable.h"

namespace mp2vdec {
namespace {

constexpr std::array ROWS{
    repack_c_row<FORMAT_XYZ8, FORMAT_PLXYZ8>("ucc_xyz8_to_plxyz8_c"),
    repack_c_row<FORMAT_PLXYZ8, FORMAT_XYZ8>("ucc_plxyz8_to_xyz8_c"),
    repack_c_row<FORMAT_XYZ12, FORMAT_PLXYZ12>("ucc_xyz12_to_plxyz12_c"),
    repack_c_row<FORMAT_PLXYZ12, FORMAT_XYZ12>("ucc_plxyz12_to_xyz12_c"),
};

}  // namespace

constinit const ucc_kernel_table_t XYZ_LAYOUT_KERNELS = ROWS;

}  // namespace mp2vdec
