// The matrices between primaries, CIE XYZ and Y'CbCr. The colour descriptions must have their chromaticities and luma
// weights filled in. Degenerate ones (primaries on one line, Kr + Kb = 1) give entries that are not finite.
#pragma once

#include "colour/format/conversion_desc.h"
#include "colour/format/matrix3.h"

#include <mp2vdec/colour.h>

namespace mp2vdec {

// The normalised primary matrix of SMPTE RP 177.
matrix3_t ucc_rgb_to_xyz_matrix(const ucc_chromaticities_t& chromaticities);

// R, G, B to R, G, B. Each row sums to 1, so white stays white whatever the two white points are.
matrix3_t ucc_rgb_gamut_matrix(const ucc_color_description_t& source, const ucc_color_description_t& destination);

// Y, Cb, Cr to Y, Cb, Cr, with chroma centred on 0.
matrix3_t ucc_yuv_gamut_matrix(const ucc_color_description_t& source, const ucc_color_description_t& destination);

// The weights of ucc_coefs_rgb_to_yuv_t. A change of primaries reaches the luma weights only.
struct rgb_to_yuv_weights_t {
    float r_y, g_y, b_y, u, v;
};

rgb_to_yuv_weights_t ucc_rgb_to_yuv_matrix(const ucc_conversion_desc_t& desc);

// The weights of ucc_coefs_yuv_to_rgb_t. A change of primaries reaches these four only: luma always has weight 1.
struct yuv_to_rgb_weights_t {
    float v_r, u_g, v_g, u_b;
};

yuv_to_rgb_weights_t ucc_yuv_to_rgb_matrix(const ucc_conversion_desc_t& desc);

// What keeps a description's matrices from being inverted.
enum ucc_colour_fault_e : uint8_t {
    COLOUR_FAULT_NONE,
    COLOUR_FAULT_WEIGHTS,      // Kr + Kb = 1 leaves no green in luma to find again
    COLOUR_FAULT_PRIMARIES,    // on one line, or not numbers
    COLOUR_FAULT_WHITE_POINT,  // with y = 0, on a line through two primaries, or not numbers
};

struct ucc_colour_fault_t {
    ucc_colour_fault_e fault = COLOUR_FAULT_NONE;
    bool of_output = false;  // else of the input
};

// The first fault among the matrices that a stage from `input`'s colours to `output`'s inverts: the Y'CbCr matrix of
// a YUV input, the matrix of the input's primaries, and that of the output's primaries. A matrix that is singular as
// its values are written counts, even where rounding has left it an inverse.
ucc_colour_fault_t ucc_find_colour_fault(const ucc_color_description_t& input, const ucc_color_description_t& output,
                                         bool yuv_input);

}  // namespace mp2vdec
