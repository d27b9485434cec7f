// What the coefficient builders are told about one change of format.
#pragma once

#include <array>
#include <cstdint>

#include <mp2vdec/colour.h>

#include "colour/format/pixel_format.h"
#include "colour/format/settings.h"

namespace mp2vdec {

// The input or the output of a stage.
struct ucc_conversion_side_t {
    ucc_format_e format = FORMAT_NONE;
    colour_family_e family = FAMILY_YUV;
    ucc_color_description_t colour{};  // no code is Automatic, and chromaticities and weights are filled in

    // [0] is luma, R or X; [1] and [2] are chroma in YUV. When the output is a floating-point format, the
    // destination holds the source's levels.
    std::array<ucc_levels_t, MAX_PLANES> levels;
};

struct ucc_conversion_desc_t {
    ucc_conversion_side_t source;
    ucc_conversion_side_t destination;
    uint32_t depth = 8;           // of the output; of the input when the output is a floating-point format
    bool floating_point = false;  // the arithmetic, as the settings ask or the cell demands
    ucc_companding_e companding = COMPANDING_SRGB;
    float reference_luminance = DEFAULT_REFERENCE_LUMINANCE;
};

}  // namespace mp2vdec
