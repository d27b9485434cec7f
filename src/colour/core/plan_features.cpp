/*
 * Compares the two ends of a conversion and turns their differences and the settings into a word
 * of feature bits that the planner reads. Work on the picture itself is collected first, because
 * its result decides whether packed pictures have to be taken apart into planes. The last steps
 * simplify the word: unpacking followed by packing becomes one direct kernel where the conversion
 * matrix has one, and a direct conversion becomes a copy where the formats store the same bytes.
 */
#include "colour/core/plan_features.h"

#include "colour/core/conversion_matrix.h"
#include "colour/format/colour_description.h"
#include "colour/stages/hdr/hdr_mode.h"

namespace mp2vdec {
namespace {

// Black tells: it is 0 at full range, and at short range it differs from depth to depth.
bool ucc_levels_differ(const ucc_format_info_t& a, const ucc_format_info_t& b) {
    return a.planes[0].levels.low != b.planes[0].levels.low;
}

bool depths_differ(const ucc_format_info_t& a, const ucc_format_info_t& b) {
    // A float side has no bit depth to match; the planner picks a depth when it unpacks such a
    // source.
    return !a.is_float && !b.is_float && a.planes[0].depth != b.planes[0].depth;
}

bool samplings_differ(const ucc_format_info_t& a, const ucc_format_info_t& b) {
    return a.planes[0].sampling != b.planes[0].sampling || a.planes[1].sampling != b.planes[1].sampling;
}

bool colours_differ(const ucc_color_description_t& a, const ucc_color_description_t& b) {
    return a.primaries != b.primaries || a.chromaticities != b.chromaticities || a.matrix != b.matrix ||
           a.kyr != b.kyr || a.kyb != b.kyb;
}

// The features that need the picture in planes.
uint32_t processing_features(const ucc_conversion_t& conversion) {
    const ucc_format_info_t& from = conversion.source_info;
    const ucc_format_info_t& to = conversion.destination_info;
    const ucc_color_description_t& from_colour = conversion.source.colour;
    const ucc_color_description_t& to_colour = conversion.destination.colour;
    const ucc_settings_t& settings = conversion.settings;

    uint32_t features = 0;
    if (colours_differ(from_colour, to_colour) && (from.family != FAMILY_XYZ || to.family != FAMILY_XYZ)) {
        features |= PLAN_COLOR_MATRIX;
    }
    if (settings.brightness != 0) features |= PLAN_BRIGHTNESS;
    if (settings.sharpness != 0) features |= PLAN_SHARPNESS;
    if (settings.overlays) features |= PLAN_OVERLAY;
    if (from.planes[0].width != to.planes[0].width || from.planes[0].height != to.planes[0].height) {
        features |= PLAN_SCALE;
    }
    if (settings.deinterlacing != DEINTERLACE_NONE) features |= PLAN_DEINTERLACE;
    if (ucc_hdr_mode(from_colour.transfer, to_colour.transfer) != HDR_MODE_NONE) features |= PLAN_HDR;
    if (ucc_levels_differ(from, to) || depths_differ(from, to)) features |= PLAN_LEVELS;
    if (samplings_differ(from, to)) features |= PLAN_CHROMA;
    return features;
}

uint32_t layout_features(const ucc_format_info_t& from, const ucc_format_info_t& to, bool processed) {
    // Two packed ends with nothing to process need no planes: one kernel does it, or, for equal
    // formats, no bit is set and the planner falls back to copying.
    if (from.interleaved && to.interleaved && !processed) return from.format != to.format ? PLAN_DIRECT : 0u;
    return (from.interleaved ? PLAN_UNPACK : 0u) | (to.interleaved ? PLAN_PACK : 0u);
}

}  // namespace

uint32_t ucc_plan_features(const ucc_conversion_t& conversion) {
    const ucc_format_info_t& from = conversion.source_info;
    const ucc_format_info_t& to = conversion.destination_info;

    uint32_t features = processing_features(conversion);
    features |= layout_features(from, to, features != 0);
    // The kernel that changes the family changes the colours as well.
    if (from.family != to.family) features &= ~PLAN_COLOR_MATRIX;
    // Added after the layout was chosen, so a swap alone does not cause unpacking. It does keep
    // REPACK from matching below, as both tests want the exact word.
    if (conversion.settings.flags & UCC_FLAG_SWAP_FIELDS) features |= PLAN_FIELD_SWAP;

    // A kernel between the two formats also sees to a change of depth at full range.
    constexpr uint32_t REPACK = PLAN_UNPACK | PLAN_PACK;
    const ucc_kernel_cell_t& cell = ucc_conversion_matrix()[format_cell(from.format, to.format)];
    // A packed YUV source and a packed RGB destination of equal size, sampling and levels have
    // only REPACK left here once the matrix bit is gone, and an existing kernel makes that
    // PLAN_DIRECT.
    if (cell.exists && (features == REPACK || (features == (REPACK | PLAN_LEVELS) && !ucc_levels_differ(from, to)))) {
        features = PLAN_DIRECT;
    }
    if ((features & PLAN_DIRECT) && (cell.plain_copy || !cell.exists)) {
        features = (features & PLAN_FIELD_SWAP) | (cell.plain_copy ? PLAN_COPY : REPACK);
    }
    return features;
}

}  // namespace mp2vdec
