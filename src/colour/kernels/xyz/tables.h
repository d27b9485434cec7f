// The kernels of the 67 cells between CIE XYZ and RGB or YUV 4:4:4.
#pragma once

#include "colour/format/kernel.h"

namespace mp2vdec {

extern const ucc_kernel_table_t TO_XYZ_KERNELS, TO_XYZ_SSE41_KERNELS;
extern const ucc_kernel_table_t FROM_XYZ_KERNELS, FROM_XYZ_SSE41_KERNELS;

inline void register_xyz_kernels(ucc_kernel_matrix_t& matrix) {
    for (const ucc_kernel_table_t table :
         {TO_XYZ_KERNELS, TO_XYZ_SSE41_KERNELS, FROM_XYZ_KERNELS, FROM_XYZ_SSE41_KERNELS})
        matrix.add(table);
}

}  // namespace mp2vdec
