// The stage that draws the settings' overlays into one plane of a YUV picture.
#pragma once

#include "colour/format/settings.h"
#include "colour/stages/stage.h"

namespace mp2vdec {

struct ucc_overlay_desc_t {
    const ucc_overlay_t* overlays = nullptr;  // read anew for every line; each lies within the picture
    uint32_t depth = 8;
    bool luma = true;  // chroma turns neutral wherever an overlay is not transparent
    ucc_sampling_t sampling;
};

void ucc_stage_overlay_setup(ucc_stage_t& stage, const ucc_overlay_desc_t& desc);

void register_overlay_kernels(ucc_kernel_matrix_t& matrix);

}  // namespace mp2vdec
