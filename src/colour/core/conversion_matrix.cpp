/*
 * Builds the table of kernels by handing one matrix to the register function of every kernel group
 * in turn, then gives out a constant reference to it. Callers share that single matrix.
 */
#include "colour/core/conversion_matrix.h"

#include "colour/kernels/layout/tables.h"
#include "colour/kernels/xyz/tables.h"
#include "colour/kernels/yuvrgb/tables.h"
#include "colour/stages/adjust/brightness.h"
#include "colour/stages/adjust/sharpness.h"
#include "colour/stages/chroma/chroma.h"
#include "colour/stages/copy/copy.h"
#include "colour/stages/hdr/hdr.h"
#include "colour/stages/levels/levels.h"
#include "colour/stages/matrix/matrix.h"
#include "colour/stages/overlay/overlay.h"
#include "colour/stages/scaler/scaler.h"

namespace mp2vdec {
namespace {

const ucc_kernel_matrix_t& ucc_register_kernels() {
    // Static storage keeps the matrix alive after the return, and constinit means that it needs no
    // constructor at run time.
    static constinit ucc_kernel_matrix_t matrix;
    register_layout_kernels(matrix);
    register_yuv_rgb_kernels(matrix);
    register_xyz_kernels(matrix);
    register_levels_kernels(matrix);
    register_chroma_kernels(matrix);
    register_scaler_kernels(matrix);
    register_copy_kernels(matrix);
    register_matrix_kernels(matrix);
    register_hdr_kernels(matrix);
    register_brightness_kernels(matrix);
    register_sharpness_kernels(matrix);
    register_overlay_kernels(matrix);
    return matrix;
}

}  // namespace

const ucc_kernel_matrix_t& ucc_conversion_matrix() {
    // The language runs this initialiser once, even if several threads arrive together; the others
    // wait until the matrix is filled.
    static const ucc_kernel_matrix_t& matrix = ucc_register_kernels();
    return matrix;
}

}  // namespace mp2vdec
