// The stage that moves each luma sample away from the mean of its eight neighbours, or towards it.
#pragma once

#include <array>

#include "colour/stages/resample/padded_line.h"
#include "colour/stages/stage.h"

namespace mp2vdec {

struct ucc_sharpen_desc_t {
    int32_t sharpness = 0;  // the settings' value; a negative one softens
    uint32_t depth = 8;
    uint32_t width = 0;  // in samples
};

// out = in + (((9 * in - the sum of the 3 x 3 samples) * strength) >> SHIFT), within 0 and max
struct ucc_coefs_sharpen_t {
    static constexpr uint32_t SHIFT = 8;

    int32_t strength;
    int32_t max;
    std::array<padded_line_t, 3> rows;

    // Padded copies of the lines above, at and below the output.
    std::array<const uint8_t*, 3> fill(const uint8_t* const* window, uint32_t width) const;
};

extern const ucc_kernel_table_t SHARPNESS_SSE41_KERNELS;

void ucc_stage_sharpen_setup(ucc_stage_t& stage, const ucc_sharpen_desc_t& desc);

void register_sharpness_kernels(ucc_kernel_matrix_t& matrix);

}  // namespace mp2vdec
