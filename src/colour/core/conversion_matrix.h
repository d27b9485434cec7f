// The process's one catalogue of line kernels.
#pragma once

#include "colour/format/kernel.h"

namespace mp2vdec {

// Filled on first use and never written again. It holds every kernel, whatever the processor can run.
const ucc_kernel_matrix_t& ucc_conversion_matrix();

// Whether one kernel converts between the two. Either may be FORMAT_NONE.
inline bool ucc_can_convert(ucc_format_e source, ucc_format_e destination) {
    return source != FORMAT_NONE && destination != FORMAT_NONE &&
           ucc_conversion_matrix()[format_cell(source, destination)].exists;
}

}  // namespace mp2vdec
