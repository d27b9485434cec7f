// The process's one catalogue of line kernels.
#pragma once

#include "colour/format/kernel.h"

namespace mp2vdec {

// Filled on first use and never written again. It holds every kernel, whatever the processor can run.
const ucc_kernel_matrix_t& ucc_conversion_matrix();

}  // namespace mp2vdec
