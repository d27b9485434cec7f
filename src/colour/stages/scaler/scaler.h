// The stages that resize one plane in one direction.
#pragma once

#include "colour/stages/stage.h"

namespace mp2vdec {

struct ucc_scale_desc_t {
    uint32_t in_size = 1;  // the plane's samples or lines in the scaled direction, at least 1
    uint32_t out_size = 1;
    uint32_t depth = 8;
    ucc_levels_t clip;
    bool per_field = false;  // for the vertical stage: each field is scaled on its own
};

void ucc_stage_scale_horz_setup(ucc_stage_t& stage, const ucc_scale_desc_t& desc);
void ucc_stage_scale_vert_setup(ucc_stage_t& stage, const ucc_scale_desc_t& desc);

void register_scaler_kernels(ucc_kernel_matrix_t& matrix);

}  // namespace mp2vdec
