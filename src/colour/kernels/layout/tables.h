// The kernels that move samples between the layouts of one colour family.
#pragma once

#include "colour/format/kernel.h"

namespace mp2vdec {

// Declares the tables of layout kernels and adds them to a matrix in one call. The extern
// declarations matter to the defining sources too: a const at namespace scope has internal linkage
// unless such a declaration comes before it.
extern const ucc_kernel_table_t YUV_LAYOUT_KERNELS, YUV_LAYOUT_SSE41_KERNELS, YUV_LAYOUT_AVX2_KERNELS;
extern const ucc_kernel_table_t V210_KERNELS, LUMA_ONLY_KERNELS;
extern const ucc_kernel_table_t RGB_LAYOUT_KERNELS, RGB_LAYOUT_SSE41_KERNELS;
extern const ucc_kernel_table_t XYZ_LAYOUT_KERNELS, XYZ_LAYOUT_SSE41_KERNELS;

// A new table must be named in this list as well as declared above, or this function leaves its
// kernels out of the matrix.
inline void register_layout_kernels(ucc_kernel_matrix_t& matrix) {
    for (const ucc_kernel_table_t table :
         {YUV_LAYOUT_KERNELS, YUV_LAYOUT_SSE41_KERNELS, YUV_LAYOUT_AVX2_KERNELS, V210_KERNELS, LUMA_ONLY_KERNELS,
          RGB_LAYOUT_KERNELS, RGB_LAYOUT_SSE41_KERNELS, XYZ_LAYOUT_KERNELS, XYZ_LAYOUT_SSE41_KERNELS})
        matrix.add(table);
}

}  // namespace mp2vdec
