// The stage that converts full-range 16-bit 4:4:4 YUV between PQ, HLG and SDR, by way of RGB.
#pragma once

#include "colour/format/conversion_desc.h"
#include "colour/format/status.h"
#include "colour/stages/hdr/hdr_context.h"
#include "colour/stages/stage.h"

namespace mp2vdec {

// Both sides of `desc` describe such planes; their transfer characteristics give the mode. The context is the engine
// instance's, which outlives its stages. UCC_INVALID when the colour descriptions give no mode or no coefficients.
//
// Both ways between YUV and RGB take their weights from `desc` as it is, so a change of primaries enters both.
ucc_status_e ucc_stage_hdr_setup(ucc_stage_t& stage, const ucc_conversion_desc_t& desc, ucc_hdr_context_t& context);

// The luminance range that a picture's content light level, or else its mastering display, declares.
ucc_hdr_display_t source_display_of(const ucc_color_description_t& colour);

void register_hdr_kernels(ucc_kernel_matrix_t& matrix);

}  // namespace mp2vdec
