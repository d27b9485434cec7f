// The stage that moves each luma sample away from the mean of its eight neighbours, or towards it.
#pragma once

#include "colour/stages/stage.h"

namespace mp2vdec {

struct ucc_sharpen_desc_t {
    int32_t sharpness = 0;  // the settings' value; a negative one softens
    uint32_t depth = 8;
    uint32_t width = 0;  // in samples
};

void ucc_stage_sharpen_setup(ucc_stage_t& stage, const ucc_sharpen_desc_t& desc);

void register_sharpness_kernels(ucc_kernel_matrix_t& matrix);

}  // namespace mp2vdec
