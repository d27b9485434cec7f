// The stage that maps one plane linearly from one range of codes, and one depth, to another.
#pragma once

#include "colour/stages/stage.h"

namespace mp2vdec {

struct ucc_levels_desc_t {
    ucc_levels_t in;
    uint32_t in_depth = 8;
    ucc_levels_t out;
    uint32_t out_depth = 8;
};

// out = min(((max(in - in_min, 0) * ratio + round) >> shift) + out_min, out_max)
struct ucc_coefs_levels_t {
    uint16_t in_min, out_min, out_max;
    uint16_t ratio, round, shift;
};

// A range counts its codes, so 256 codes become 65536 by a factor of exactly 256, and 255 becomes 65280.
ucc_coefs_levels_t ucc_coefs_levels(const ucc_levels_desc_t& desc);

void ucc_stage_levels_setup(ucc_stage_t& stage, const ucc_levels_desc_t& desc);

void register_levels_kernels(ucc_kernel_matrix_t& matrix);

}  // namespace mp2vdec
