/*
 * Checks the processing settings, the overlays and the black stripes, and puts many wrong values
 * right in place where the report allows it. The correcting helpers share one pattern: a good
 * value passes untouched, a bad one is put to report.may_correct, and a refusal there ends
 * validation with false. Overlays are measured against the source frame and stripes against the
 * destination. The first failure stops the rest, and corrections made before it stay in the
 * records. Some steps subtract values that earlier ones have bounded, so the order matters.
 */
#include "colour/core/validate_settings.h"

#include "colour/format/fourcc.h"

namespace mp2vdec {
namespace {

constexpr float MIN_REFERENCE_LUMINANCE = 43;
constexpr float MAX_REFERENCE_LUMINANCE = 53;

// A value out of range goes back to 0, not to the nearest limit: MAX_ADJUSTMENT + 1 becomes 0. The
// reset comes before the message so that the text shows the new value.
bool check_adjustment(ucc_report_t& report, int32_t& value, const char* error_text, const char* adjusted_text) {
    if (value >= -MAX_ADJUSTMENT && value <= MAX_ADJUSTMENT) return true;
    if (!report.may_correct(error_text)) return false;
    value = 0;
    report.corrected(adjusted_text, value);
    return true;
}

// The first member of each enumeration is its default.
template <class Enum>
bool check_choice(ucc_report_t& report, Enum& value, Enum last, const char* error_text, const char* adjusted_text) {
    // Only the upper end is tested, so the enumerators have to run without gaps from 0 up to
    // `last` for this to catch each wrong index.
    if (value <= last) return true;
    if (!report.may_correct(error_text, static_cast<uint32_t>(value))) return false;
    value = Enum{};
    report.corrected(adjusted_text, 0);
    return true;
}

bool check_reference_luminance(ucc_report_t& report, ucc_settings_t& settings) {
    constexpr const char* TEXT = "Reference luminance ranges from 43.0 to 53.0. %f is given.";
    const double given = settings.reference_luminance;
    // A luminance that is not marked as given passes unread. A NaN fails both comparisons and so
    // counts as out of range.
    if (!settings.has_reference_luminance || (given >= MIN_REFERENCE_LUMINANCE && given <= MAX_REFERENCE_LUMINANCE)) {
        return true;
    }
    if (!report.may_correct(TEXT, given)) return false;
    report.warn(TEXT, given);
    report.corrected("Reference luminance was adjusted to default value %f.", double{DEFAULT_REFERENCE_LUMINANCE});
    // The flag is cleared along with the value, so a second check of the same record passes at
    // once.
    settings.has_reference_luminance = false;
    settings.reference_luminance = DEFAULT_REFERENCE_LUMINANCE;
    return true;
}

bool check_scaling_speed(ucc_report_t& report, uint32_t& speed) {
    constexpr const char* TEXT = "Scaling speed level must be in range [0..%d], %d is given.";
    if (speed <= MAX_SCALING_SPEED) return true;
    if (!report.may_correct(TEXT, MAX_SCALING_SPEED, speed)) return false;
    // Too high a speed is cut to the limit rather than reset. The warning has to come before the
    // assignment, or it would quote the new value.
    report.warn(TEXT, MAX_SCALING_SPEED, speed);
    speed = MAX_SCALING_SPEED;
    report.corrected("Scaling speed level is adjusted to: %d.", speed);
    return true;
}

bool check_at_most(ucc_report_t& report, uint32_t& value, uint32_t limit, const char* error_text,
                   const char* adjusted_text) {
    if (value <= limit) return true;
    if (!report.may_correct(error_text)) return false;
    // Reported before the assignment, while `value` still holds the old number that the text
    // quotes.
    report.corrected(adjusted_text, value, limit);
    value = limit;
    return true;
}

bool ucc_validate_overlay(ucc_report_t& report, ucc_overlay_t& overlay, const ucc_frame_t& source) {
    if (!overlay.luma) return report.fail("Overlay configuration must have luma plane.");
    if (overlay.type > OVERLAY_OSD) {
        return report.fail("Unacceptable type of overlay. Overlay may be either OVERLAY_LOGO or OVERLAY_OSD.");
    }
    if (overlay.height == 0) return report.fail("Overlay luma plane height cannot be 0.");
    if (overlay.width == 0) return report.fail("Overlay luma plane width cannot be 0.");
    // An overlay wider than the source fails with or without leave to correct, which also keeps
    // source.width - overlay.width below from wrapping.
    if (overlay.width > source.width) {
        // The width is also the pitch of the overlay's rows.
        return report.may_correct("Overlay width more than width of frame.") &&
               report.fail("Unable to adjust overlay width.");
    }
    // The height is cut before the y-position is checked, because the y limit is the room that the
    // overlay leaves. In a source of 1080 lines, an overlay of 1200 lines at y = 5 is cut to 1080;
    // the limit is then 1080 - 1080 = 0 and y becomes 0. In the other order the unsigned
    // subtraction would wrap.
    return check_at_most(report, overlay.height, source.height, "Overlay height more than height of frame.",
                         "Overlay height was adjusted from %d to %d.") &&
           check_at_most(report, overlay.x, source.width - overlay.width, "Overlay x-position is out of range.",
                         "Overlay x-position was adjusted from %d to %d.") &&
           check_at_most(report, overlay.y, source.height - overlay.height, "Overlay y-position is out of range.",
                         "Overlay y-position was adjusted from %d to %d.");
}

bool check_room(ucc_report_t& report, uint32_t size, uint32_t& before, uint32_t& after, const char* error_text,
                const char* adjusted_text) {
    // At least one pixel or line has to stay visible, so a sum equal to the size is refused too:
    // 960 + 960 in a width of 1920 clears both stripes. The sum is taken in 64 bits because two
    // large 32-bit counts could wrap to a small one.
    if (size > uint64_t{before} + after) return true;
    if (!report.may_correct(error_text)) return false;
    report.corrected(adjusted_text);
    before = after = 0;
    return true;
}

bool check_unit(ucc_report_t& report, uint32_t& stripe, uint32_t unit, const char* error_text,
                const char* adjusted_text) {
    // A stripe is cut down, never widened: 7 with a unit of 2 becomes 6. The room that check_room
    // has established therefore stays enough.
    const uint32_t excess = stripe % unit;
    if (excess == 0) return true;
    if (!report.may_correct(error_text, unit)) return false;
    report.corrected(adjusted_text, stripe, stripe - excess);
    stripe -= excess;
    return true;
}

bool check_stripe_units(ucc_report_t& report, ucc_stripes_t& stripes, uint32_t width,
                        const ucc_format_descriptor_t& format) {
    const bool v210 = format.format == FORMAT_V210;
    if (!check_unit(report, stripes.left, v210 ? V210_UNIT_PIXELS : format.pixel_group,
                    "Left black stripes count should be a multiply of %d.",
                    "Left black stripes count was adjusted from %d to %d.")) {
        return false;
    }
    // The left stripe is a whole number of units by now, so testing the width without the right
    // stripe settles the visible width as well. A misfit here is not corrected but fails outright.
    if (v210 && (width - stripes.right) % V210_UNIT_PIXELS != 0) {
        return report.fail("Visible frame width must be multiple of %d for v210 colorspace.", V210_UNIT_PIXELS);
    }
    // Top and bottom stripes go by the line group of the layout: with a group of 2, a top stripe
    // of 5 becomes 4.
    const uint32_t lines = ucc_line_group(format.layout);
    return check_unit(report, stripes.right, v210 ? 2 : format.pixel_group,
                      "Right black stripes count should be a multiply of %d.",
                      "Right black stripes count was adjusted from %d to %d.") &&
           check_unit(report, stripes.top, lines, "Top black stripes count should be a multiply of %d.",
                      "Top black stripes count was adjusted from %d to %d.") &&
           check_unit(report, stripes.bottom, lines, "Bottom black stripes count should be a multiply of %d.",
                      "Bottom black stripes count was adjusted from %d to %d.");
}

// The stripes are whole units by now, so no further adjustment could make the size fit.
bool check_visible_size(const ucc_report_t& report, uint32_t width, uint32_t height,
                        const ucc_format_descriptor_t& format) {
    if (ucc_check_frame_size(width, height, format.fourcc)) return true;
    // Leave to correct changes only the messages here; both branches end in failure.
    if (!report.may_correct("Visible frame size %ux%u is not valid for %s colorspace.", width, height, format.name)) {
        return false;
    }
    report.warn("Trying to resolve with frame black stripes adjustment.");
    return report.fail("Black stripes adjustment failed.");
}

}  // namespace

bool ucc_validate_processing_settings(ucc_report_t& report, ucc_settings_t& settings) {
    return check_adjustment(report, settings.brightness, "Brightness change coefficient is out of range.",
                            "Brightness change coefficient was adjusted to %d value.") &&
           check_adjustment(report, settings.sharpness, "Sharpness change coefficient is out of range.",
                            "Sharpness change coefficient was adjusted to %d value.") &&
           check_choice(report, settings.deinterlacing, DEINTERLACE_BOTTOM_FIELD,
                        "Wrong deinterlacing method index: %d is given.", "Adjusted to None.") &&
           check_choice(report, settings.filter, FILTER_GAUSS_0_5625, "Wrong resampling filter type: %d is given.",
                        "Adjusted to Catmull-Rom type: %d.") &&
           check_choice(report, settings.companding, COMPANDING_GAMMA_2_2, "Wrong sRGB companding type: %d is given.",
                        "Adjusted to default: %d.") &&
           check_reference_luminance(report, settings) && check_scaling_speed(report, settings.scaling_speed);
}

bool ucc_validate_overlays(ucc_report_t& report, ucc_overlay_t* overlays, const ucc_frame_t& source) {
    // The list has to end in a null pointer. Overlays ahead of a failing one may already have been
    // adjusted.
    for (ucc_overlay_t* overlay = overlays; overlay; overlay = overlay->next) {
        if (!ucc_validate_overlay(report, *overlay, source)) return false;
    }
    return true;
}

bool ucc_validate_black_stripes(ucc_report_t& report, ucc_stripes_t& stripes, const ucc_frame_t& destination) {
    // Room is checked first, so that the subtractions for the visible size below cannot wrap.
    if (!check_room(report, destination.width, stripes.left, stripes.right,
                    "Frame width less than sum of left and right black stipes.",
                    "Left and right black stripes were disabled.") ||
        !check_room(report, destination.height, stripes.top, stripes.bottom,
                    "Frame height less than sum of top and bottom black stipes.",
                    "Top and bottom black stripes were disabled.")) {
        return false;
    }
    const ucc_format_descriptor_t* const format = ucc_find_format(destination.format);
    if (!format) return report.fail("FOURCC is unknown.");
    return check_stripe_units(report, stripes, destination.width, *format) &&
           check_visible_size(report, destination.width - stripes.left - stripes.right,
                              destination.height - stripes.top - stripes.bottom, *format);
}

}  // namespace mp2vdec
