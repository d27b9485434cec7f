// The stages that move whole lines of one plane, byte for byte.
#pragma once

#include "colour/format/kernel.h"
#include "colour/stages/stage.h"

namespace mp2vdec {

void ucc_stage_copy_setup(ucc_stage_t& stage);

// Exchanges the two lines of every pair. An odd last line has no partner and stays.
void ucc_stage_field_swap_setup(ucc_stage_t& stage);

// The auxiliary cell of these stages, and the format cells that are plain copies.
void register_copy_kernels(ucc_kernel_matrix_t& matrix);

}  // namespace mp2vdec
