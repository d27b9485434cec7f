// The stages that change one plane's sampling in one direction. The vertical one also deinterlaces.
#pragma once

#include "colour/format/settings.h"
#include "colour/stages/resample/filters.h"
#include "colour/stages/stage.h"

namespace mp2vdec {

struct ucc_chroma_desc_t {
    uint32_t input_factor = 1;  // the plane's sampling in the filtered direction: 1, 2 or 4
    uint32_t output_factor = 1;
    uint32_t input_width = 0;  // in samples
    uint32_t depth = 8;
    ucc_levels_t clip;
    ucc_filter_fn_t filter = ucc_filter_catmull_rom;

    bool use_frame_phases = false;  // these two, in place of centre siting
    float source_phase = 0;
    float destination_phase = 0;

    // For the vertical stage. Neither applies to a plane that an earlier stage has deinterlaced.
    ucc_deinterlace_e deinterlacing = DEINTERLACE_NONE;
    bool interlaced = false;  // without deinterlacing, each field is resampled on its own
};

void ucc_stage_chroma_vert_setup(ucc_stage_t& stage, const ucc_chroma_desc_t& desc);

// The two factors differ.
void ucc_stage_chroma_horz_setup(ucc_stage_t& stage, const ucc_chroma_desc_t& desc);

void register_chroma_kernels(ucc_kernel_matrix_t& matrix);

}  // namespace mp2vdec
