// The stage that takes three 4:4:4 planes from one colour description to another within their family.
#pragma once

#include <mp2vdec/colour.h>

#include <array>

#include "colour/format/fixed_point.h"
#include "colour/format/status.h"
#include "colour/stages/stage.h"

namespace mp2vdec {

struct ucc_matrix_desc_t {
    colour_family_e family = FAMILY_YUV;  // of the planes, which are Y, V, U, or else R, G, B
    ucc_color_description_t source{};
    ucc_color_description_t destination{};
    uint32_t depth = 8;
    std::array<ucc_levels_t, MAX_PLANES> clip;
    bool use_float = false;
};

// The block of every kernel, in the order of the planes.
struct ucc_coefs_matrix_t {
    std::array<int32_t, MAX_PLANES> offset;  // the plane's code for zero
    std::array<ucc_levels_t, MAX_PLANES> clip;
    matrix3_t coef;
    ucc_fixed_matrix_t fixed;  // in fixed point only
};

extern const ucc_kernel_table_t MATRIX_SSE41_KERNELS;

// UCC_INVALID when the two descriptions give no usable matrix.
ucc_status_e ucc_stage_matrix_setup(ucc_stage_t& stage, const ucc_matrix_desc_t& desc);

void register_matrix_kernels(ucc_kernel_matrix_t& matrix);

}  // namespace mp2vdec
