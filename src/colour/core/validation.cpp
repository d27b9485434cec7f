/*
 * Runs a whole request, made of up to two frames and the settings, through the checks in order and
 * turns the outcome into one status. Colour comes first, because it can resolve Automatic codes
 * that the depth check of each frame and the pair check then read. The frames follow, source
 * before destination, then the settings, and last the checks that need both frames. One report
 * serves the whole run and carries the leave to correct. The first failure ends the run, and
 * changes made until then stay in the caller's records.
 */
#include "colour/core/validation.h"

#include "colour/core/validate_colour.h"
#include "colour/core/validate_frame.h"
#include "colour/core/validate_settings.h"
#include "colour/format/colour_description.h"
#include "colour/format/fourcc.h"
#include "colour/stages/hdr/hdr_mode.h"

namespace mp2vdec {
namespace {

constexpr uint32_t MIN_HDR_DEPTH = 10;

bool same_description(const ucc_color_description_t& a, const ucc_color_description_t& b) {
    // The range is not compared, so descriptions that differ only in range count as the same.
    // Chromaticities and coefficients matter only when the code is the custom one; otherwise
    // leftover values there are ignored.
    return a.primaries == b.primaries && a.transfer == b.transfer && a.matrix == b.matrix &&
           (a.primaries != UCC_PRIMARIES_CUSTOM || a.chromaticities == b.chromaticities) &&
           (a.matrix != UCC_MATRIX_CUSTOM || (a.kyr == b.kyr && a.kyb == b.kyb));
}

// Brightness, sharpness and overlays work on YUV, so they take any other picture there and back.
bool changes_family(colour_family_e destination, colour_family_e source, const ucc_settings_t* settings) {
    return source != destination || (source != FAMILY_YUV && settings && settings->works_on_luma());
}

bool check_ranges(const ucc_report_t& report, uint32_t a, uint32_t b) {
    return (a == UCC_RANGE_SHORT_NON_CLIPPED) == (b == UCC_RANGE_SHORT_NON_CLIPPED) || a == UCC_RANGE_AUTO ||
           b == UCC_RANGE_AUTO ||
           report.fail(
               "When one of the signal ranges (src or dst) is equal to SHORT_NON_CLIPPED, "
               "the other one must be SHORT_NON_CLIPPED or AUTO.");
}

bool check_descriptions(ucc_report_t& report, ucc_frame_t& destination, ucc_frame_t& source,
                        const ucc_settings_t* settings) {
    const auto to = ucc_format_info_get(destination.format, true);
    const auto from = ucc_format_info_get(source.format, true);
    if (!to || !from || !check_ranges(report, destination.colour.range, source.colour.range)) return false;

    // A description that no stage reads passes, whatever it holds.
    if (!changes_family(to->family, from->family, settings) && same_description(destination.colour, source.colour)) {
        return true;
    }
    // The mode is taken from the codes as given, before Automatic ones are resolved. It decides
    // whether light levels are checked, whereas check_colour asks for them in any case when there
    // is just one frame.
    const bool hdr = ucc_hdr_mode(source.colour.transfer, destination.colour.transfer) != HDR_MODE_NONE;
    if (!ucc_validate_color_description(report, source.colour, hdr, "source") ||
        !ucc_validate_color_description(report, destination.colour, hdr, "destination")) {
        return false;
    }
    // Both descriptions have to pass before codes are taken from one into the other, or a bad code
    // could spread.
    ucc_resolve_auto_color(destination.colour, source.colour);
    return true;
}

bool check_colour(ucc_report_t& report, ucc_frame_t* destination, ucc_frame_t* source, const ucc_settings_t* settings) {
    if (destination && source) return check_descriptions(report, *destination, *source, settings);
    if (source) return ucc_validate_color_description(report, source->colour, true, "source");
    // With neither frame there is no colour to check, so settings alone pass.
    return !destination || ucc_validate_color_description(report, destination->colour, true, "destination");
}

bool check_settings(ucc_report_t& report, const ucc_frame_t* destination, const ucc_frame_t* source,
                    ucc_settings_t& settings) {
    // Overlays without a source and stripes without a destination go unchecked, as there is no
    // frame to measure them against.
    return ucc_validate_processing_settings(report, settings) &&
           (!source || ucc_validate_overlays(report, settings.overlays, *source)) &&
           (!destination || !settings.stripes.any() ||
            ucc_validate_black_stripes(report, settings.stripes, *destination));
}

bool check_pair(ucc_report_t& report, ucc_frame_t& destination, ucc_frame_t& source) {
    // Only this direction is refused; an interlaced source may go to a progressive destination.
    if (source.progressive && !destination.progressive) {
        return report.fail("Progressive to interlaced frame conversion is not supported.");
    }
    if (!ucc_validate_color_enums(report, destination.colour, source.colour)) return false;

    const ucc_hdr_mode_e mode = ucc_hdr_mode(source.colour.transfer, destination.colour.transfer);
    if (mode == HDR_MODE_NONE) return true;
    // The SDR side of a conversion is free of the depth demand: an 8-bit SDR source to a 10-bit PQ
    // destination passes, while an 8-bit PQ source to SDR fails. Any HDR mode other than these two
    // needs 10 bits on both sides.
    if (mode != HDR_MODE_SDR_TO_PQ && ucc_find_format(source.format)->depth < MIN_HDR_DEPTH) {
        return report.fail("HDR conversion is not available if source frame bit depth is less than 10-bit.");
    }
    if (mode != HDR_MODE_PQ_TO_SDR && ucc_find_format(destination.format)->depth < MIN_HDR_DEPTH) {
        return report.fail("HDR conversion is not available if destination frame bit depth is less than 10-bit.");
    }
    return true;
}

}  // namespace

ucc_status_e ucc_validate_settings(const ucc_callbacks_t* callbacks, ucc_frame_t* destination, ucc_frame_t* source,
                                   ucc_settings_t* settings, const ucc_validation_mode_t& mode) {
    ucc_report_t report(callbacks, mode.adjust);
    if (!destination && !source && !settings) {
        return report.status(report.fail("Either config or frame must be given."));
    }

    const auto check_frame = [&](const ucc_frame_t* frame) {
        return !frame || ucc_validate_frame(report, *frame, mode.strict_depth, mode.planes_required);
    };
    return report.status(check_colour(report, destination, source, settings) && check_frame(source) &&
                         check_frame(destination) &&
                         (!settings || check_settings(report, destination, source, *settings)) &&
                         (!destination || !source || check_pair(report, *destination, *source)));
}

}  // namespace mp2vdec
