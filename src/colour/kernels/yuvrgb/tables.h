// The kernels between YUV 4:4:4 and RGB.
#pragma once

#include "colour/format/kernel.h"

namespace mp2vdec {

// Declares each tier's constant kernel tables and gathers them into one matrix.
extern const ucc_kernel_table_t YUV_TO_RGB_KERNELS, YUV_TO_RGB_SSE41_KERNELS, YUV_TO_RGB_AVX2_KERNELS;
extern const ucc_kernel_table_t RGB_TO_YUV_KERNELS, RGB_TO_YUV_SSE41_KERNELS;

// No processor check is made here: the SSE4.1 and AVX2 tables are added along with the portable
// ones.
inline void register_yuv_rgb_kernels(ucc_kernel_matrix_t& matrix) {
    for (const ucc_kernel_table_t table : {YUV_TO_RGB_KERNELS, YUV_TO_RGB_SSE41_KERNELS, YUV_TO_RGB_AVX2_KERNELS,
                                           RGB_TO_YUV_KERNELS, RGB_TO_YUV_SSE41_KERNELS})
        matrix.add(table);
}

}  // namespace mp2vdec
