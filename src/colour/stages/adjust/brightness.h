// The stage that adds an offset to the luma plane.
#pragma once

#include "colour/stages/stage.h"

namespace mp2vdec {

struct ucc_brightness_desc_t {
    int32_t brightness = 0;  // the settings' value; 100 adds half of full scale
    uint32_t depth = 8;
};

struct ucc_params_brightness_t {
    int32_t offset;
    int32_t max;
};

extern const ucc_kernel_table_t BRIGHTNESS_SSE41_KERNELS;

void ucc_stage_brightness_setup(ucc_stage_t& stage, const ucc_brightness_desc_t& desc);

void register_brightness_kernels(ucc_kernel_matrix_t& matrix);

}  // namespace mp2vdec
