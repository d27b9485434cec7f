#include "colour/core/conversion_matrix.h"

#include "colour/kernels/layout/tables.h"
#include "colour/kernels/xyz/tables.h"
#include "colour/kernels/yuvrgb/tables.h"
#include "colour/stages/copy.h"

namespace mp2vdec {
namespace {

const ucc_kernel_matrix_t& ucc_register_kernels() {
    static constinit ucc_kernel_matrix_t matrix;
    register_layout_kernels(matrix);
    register_yuv_rgb_kernels(matrix);
    register_xyz_kernels(matrix);
    register_copy_kernels(matrix);
    return matrix;
}

}  // namespace

const ucc_kernel_matrix_t& ucc_conversion_matrix() {
    static const ucc_kernel_matrix_t& matrix = ucc_register_kernels();
    return matrix;
}

}  // namespace mp2vdec
