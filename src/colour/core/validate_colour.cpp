/*
 * Checks the colour descriptions of a conversion and, where the report allows corrections,
 * replaces bad values and says so. One group of checks looks at a single description, and another
 * compares source and destination. Between them stands the step that fills in automatic codes from
 * the other side or with BT.709. Corrections can themselves write the automatic code, and
 * `ucc_resolve_auto_color` is what turns it into a real one. The checks stop at the first value
 * that is neither valid nor corrected, and corrections made before that remain in the description.
 */
#include "colour/core/validate_colour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "colour/format/colour_description.h"
#include "colour/stages/hdr/hdr_mode.h"

namespace mp2vdec {
namespace {

// Primaries, matrix coefficients and transfer characteristics agree on these codes.
constexpr int32_t AUTOMATIC = UCC_PRIMARIES_AUTO;
constexpr int32_t BT709 = UCC_PRIMARIES_BT709;

constexpr uint32_t MAX_LIGHT_LEVEL = 10'000;
// Coordinates are in steps of 1/50,000: 35400 in the fallback display is 0.708, the x of the
// BT.2020 red primary.
constexpr uint32_t MAX_COORDINATE = 50'000;
constexpr int32_t MAX_LUMINANCE = 100'000'000;
constexpr int64_t FALLBACK_MAX_LUMINANCE = 65'535;

// What replaces a coordinate that is out of range: ITU-R BT.2020.
constexpr ucc_mastering_display_t FALLBACK_DISPLAY{{8500, 6550, 35400}, {39850, 2300, 14600}, 15635, 16450, 0, 0};

// Lets the same code handle primaries, matrix and transfer. The texts are printf formats picked at
// run time, so their placeholders must keep the order of the arguments: side, name and code for
// `invalid_text`, and side, old name and code, new name and code for `adjusted_text`.
struct code_field_t {
    int32_t ucc_color_description_t::*member;
    colour_code_t (*look_up)(int32_t);
    const char* what;
    const char* invalid_text;
    const char* adjusted_text;
};

constexpr code_field_t PRIMARIES{&ucc_color_description_t::primaries, color_primaries_code, "color primaries",
                                 "The %s color primaries '%s' (%d) is invalid.",
                                 "The %s color primaries value was adjusted from '%s' (%d) to '%s' (%d)."};
constexpr code_field_t MATRIX{&ucc_color_description_t::matrix, matrix_coefficients_code, "matrix coefficients",
                              "The %s matrix coefficients '%s' (%d) is invalid.",
                              "The %s matrix coefficients value was adjusted from '%s' (%d) to '%s' (%d)."};
constexpr code_field_t TRANSFER{&ucc_color_description_t::transfer, transfer_characteristics_code,
                                "transfer characteristics", "The %s transfer characteristics '%s' (%d) is invalid.",
                                "The %s transfer characteristics value was adjusted from '%s' (%d) to '%s' (%d)."};

// The checks of one description.
class description_check_t {
public:
    description_check_t(ucc_report_t& report, ucc_color_description_t& colour, const char* which)
        : report_(report), colour_(colour), which_(which) {}

    // True means that the description can be used, either because the code was valid or because it
    // has been replaced with the automatic one. The other checks of this class answer in the same
    // way.
    bool code(const code_field_t& field) {
        const colour_code_t given = field.look_up(colour_.*field.member);
        if (given.valid) return true;
        if (!report_.may_correct(field.invalid_text, which_, given.name, given.code)) return false;
        make_automatic(field);
        return true;
    }

    bool custom_weights() {
        // NaN fails both comparisons and so counts as out of range.
        const auto in_range = [](float weight) { return weight >= 0 && weight <= 1; };
        // The weights matter only with the custom matrix. Their sum is not tested here: 0.5 and
        // 0.5 pass, although they add up to 1.
        if (colour_.matrix != UCC_MATRIX_CUSTOM || (in_range(colour_.kyr) && in_range(colour_.kyb))) return true;
        if (!report_.may_correct("The %s custom matrix coefficients are invalid: Kyr = %s, Kyb = %s. "
                                 "Valid range for both values: [0.0, 1.0].",
                                 which_, ucc_float_to_text(colour_.kyr).data(),
                                 ucc_float_to_text(colour_.kyb).data())) {
            return false;
        }
        // Only the code changes. The bad weights stay behind, but are not looked at once the
        // matrix is no longer custom.
        make_automatic(MATRIX);
        return true;
    }

    bool light_levels() {
        return !colour_.has_light_levels ||
               (light_level(colour_.max_content_light_level,
                            "The %s maximum content light level is out of range: %i. Valid range: [%i, %i].",
                            "The %s maximum content light level was adjusted from %i to %i.") &&
                light_level(colour_.max_average_light_level,
                            "The %s maximum picture-average light level is out of range: %i. Valid range: [%i, %i].",
                            "The %s maximum picture-average light level was adjusted from %i to %i."));
    }

    bool ucc_validate_mastering_display() {
        if (!colour_.has_mastering_display) return true;
        ucc_mastering_display_t& display = colour_.mastering_display;
        // In the order of the primaries in the metadata and in `FALLBACK_DISPLAY`, so that index 2
        // is red in all three. Each coordinate is replaced on its own: a red x of 60000 becomes
        // 35400 while its y stays.
        constexpr const char* NAMES[] = {"green", "blue", "red"};
        for (size_t i = 0; i < std::size(NAMES); ++i) {
            if (!primary(display.primary_x[i], FALLBACK_DISPLAY.primary_x[i], NAMES[i], "X") ||
                !primary(display.primary_y[i], FALLBACK_DISPLAY.primary_y[i], NAMES[i], "Y")) {
                return false;
            }
        }
        // The luminances are compared last, after both have been brought into range, because that
        // can settle their order: 200,000,000 and 100,000,000 are both 100,000,000 by then, and
        // pass.
        return white_point(display.white_point_x, FALLBACK_DISPLAY.white_point_x, "X") &&
               white_point(display.white_point_y, FALLBACK_DISPLAY.white_point_y, "Y") &&
               luminance(display.min_luminance, "minimum") && luminance(display.max_luminance, "maximum") &&
               luminance_order(display);
    }

    bool range() {
        const colour_code_t given = signal_range_code(colour_.range);
        // There is no correction for the range: an invalid one goes straight to `fail`, in adjust
        // mode too.
        return given.valid || report_.fail("The signal range '%s' (%d) is invalid.", given.name, given.code);
    }

private:
    void make_automatic(const code_field_t& field) {
        int32_t& value = colour_.*field.member;
        // Has to come before the assignment, since the message shows the old code and its name.
        report_.corrected(field.adjusted_text, which_, field.look_up(value).name, value, field.look_up(AUTOMATIC).name,
                          AUTOMATIC);
        value = AUTOMATIC;
    }

    bool light_level(uint32_t& level, const char* error_text, const char* adjusted_text) {
        // The level is unsigned, so the upper limit is the only one to test; the 0 in the message
        // is for the reader. A level of 12000 becomes 10000.
        if (level <= MAX_LIGHT_LEVEL) return true;
        if (!report_.may_correct(error_text, which_, level, 0, MAX_LIGHT_LEVEL)) return false;
        report_.corrected(adjusted_text, which_, level, MAX_LIGHT_LEVEL);
        level = MAX_LIGHT_LEVEL;
        return true;
    }

    // `words` fill the placeholders between the side and the value in both texts: a name and an
    // axis for a primary, the axis alone for the white point.
    template <class... Words>
    bool coordinate(uint32_t& value, uint32_t fallback, const char* error_text, const char* adjusted_text,
                    Words... words) {
        if (value <= MAX_COORDINATE) return true;
        if (!report_.may_correct(error_text, which_, words..., value, 0, MAX_COORDINATE)) return false;
        report_.corrected(adjusted_text, which_, words..., value, fallback);
        value = fallback;
        return true;
    }

    bool primary(uint32_t& value, uint32_t fallback, const char* name, const char* axis) {
        return coordinate(
            value, fallback,
            "The %s mastering display primaries's %s color's %s coordinate is out of range: %i. Valid range: [%d, %d].",
            "The %s mastering display primaries's %s color's %s coordinate was adjusted from %i to %i.", name, axis);
    }

    bool white_point(uint32_t& value, uint32_t fallback, const char* axis) {
        return coordinate(value, fallback,
                          "The %s mastering display metadata's white point's %s coordinate is out of range: %i. "
                          "Valid range: [%d, %d].",
                          "The %s mastering display metadata's white point's %s coordinate was adjusted from %d to %d.",
                          axis);
    }

    bool luminance(int64_t& value, const char* end) {
        // The formats use %lli, which takes a long long, and int64_t may be another type of the
        // same size. The value is signed, so it can also be too low: -5 becomes 0.
        const long long given = value;
        const long long clamped = std::clamp<long long>(given, 0, MAX_LUMINANCE);
        if (given == clamped) return true;
        if (!report_.may_correct(
                "The %s nominal %s mastering display luminance is out of range: %lli. Valid range: [%d, %d].", which_,
                end, given, 0, MAX_LUMINANCE)) {
            return false;
        }
        report_.corrected("The %s nominal %s mastering display luminance was adjusted from %lli to %lli.", which_, end,
                          given, clamped);
        value = clamped;
        return true;
    }

    bool luminance_order(ucc_mastering_display_t& display) {
        const long long min = display.min_luminance;
        const long long max = display.max_luminance;
        if (min <= max) return true;
        if (!report_.may_correct("The %s nominal minimum mastering display luminance (%lli) is greater than the "
                                 "nominal maximum mastering display luminance (%lli).",
                                 which_, min, max)) {
            return false;
        }
        // The minimum always becomes 0, and the maximum is kept unless it is 0 as well: [500, 200]
        // becomes [0, 200], and [500, 0] becomes [0, 65535]. Neither value can be negative here,
        // because `luminance` has already clamped both.
        const long long new_max = max != 0 ? max : FALLBACK_MAX_LUMINANCE;
        report_.corrected(
            "The nominal luminance range of the %s mastering display metadata was adjusted from "
            "[%lli, %lli] to [%lli, %lli].",
            which_, min, max, 0LL, new_max);
        display.min_luminance = 0;
        display.max_luminance = new_max;
        return true;
    }

    ucc_report_t& report_;
    ucc_color_description_t& colour_;
    const char* which_;
};

void take_automatic_codes(ucc_color_description_t& colour, const ucc_color_description_t& other) {
    // If the other side is automatic too, there is nothing to take and BT.709 is used.
    const auto take = [](int32_t code) { return code == AUTOMATIC ? BT709 : code; };
    if (colour.primaries == AUTOMATIC) {
        colour.primaries = take(other.primaries);
        // A custom code means nothing without its numbers, so the chromaticities come along; the
        // same goes for the weights of a custom matrix below.
        if (colour.primaries == UCC_PRIMARIES_CUSTOM) colour.chromaticities = other.chromaticities;
    }
    if (colour.transfer == AUTOMATIC) colour.transfer = take(other.transfer);
    if (colour.matrix == AUTOMATIC) {
        colour.matrix = take(other.matrix);
        if (colour.matrix == UCC_MATRIX_CUSTOM) {
            colour.kyr = other.kyr;
            colour.kyb = other.kyb;
        }
    }
}

// An unsupported code is only a warning where adjust mode goes on to replace it.
template <class... Arguments>
bool may_replace(const ucc_report_t& report, const char* format, Arguments... arguments) {
    if (!report.adjusts()) return report.fail(format, arguments...);
    report.warn(format, arguments...);
    return true;
}

bool ucc_check_enum_pair(ucc_report_t& report, const code_field_t& field, int32_t& destination, int32_t& source) {
    const colour_code_t from = field.look_up(source);
    const colour_code_t to = field.look_up(destination);
    // Equal codes pass even when they are unsupported.
    if (source == destination || (!from.unsupported && !to.unsupported)) return true;

    if (from.unsupported && to.unsupported) {
        if (!may_replace(report, "Conversion of '%s' (%d) %s to '%s' (%d) %s is unsupported.", from.name, from.code,
                         field.what, to.name, to.code, field.what)) {
            return false;
        }
        report.corrected("Both the source and the destination %s were adjusted to '%s' (%d).", field.what,
                         field.look_up(AUTOMATIC).name, AUTOMATIC);
        // Neither side has a code worth keeping, so both become automatic.
        source = destination = AUTOMATIC;
        return true;
    }

    // Exactly one side is unsupported from here on, so one test of `from` settles both references.
    const colour_code_t& bad = from.unsupported ? from : to;
    const colour_code_t& good = from.unsupported ? to : from;
    const char* const bad_side = from.unsupported ? "source" : "destination";
    const char* const good_side = from.unsupported ? "destination" : "source";
    if (!may_replace(report, "The %s %s '%s' (%d) is unsupported.", bad_side, field.what, bad.name, bad.code)) {
        return false;
    }
    report.corrected("The %s %s value was adjusted from '%s' (%d) to '%s' (%d) (taken from %s).", bad_side, field.what,
                     bad.name, bad.code, good.name, good.code, good_side);
    // Both sides get the supported code, so they now agree on this field: an unsupported source
    // beside a BT.709 destination becomes BT.709.
    source = destination = good.code;
    return true;
}

}  // namespace

bool ucc_validate_color_description(ucc_report_t& report, ucc_color_description_t& colour, bool check_light_levels,
                                    const char* which) {
    description_check_t check(report, colour, which);
    // Stops at the first check that fails. The matrix code is checked before the weights, which
    // are only tested while that code is custom.
    return check.code(PRIMARIES) && check.code(MATRIX) && check.custom_weights() && check.code(TRANSFER) &&
           (!check_light_levels || check.light_levels()) && check.ucc_validate_mastering_display() && check.range();
}

void ucc_resolve_auto_color(ucc_color_description_t& destination, ucc_color_description_t& source) {
    // The order decides nothing but who asks first. If only one side is automatic, it takes the
    // other's code; if both are, the destination becomes BT.709 and the source then copies it.
    // After the two calls no code is automatic.
    take_automatic_codes(destination, source);
    take_automatic_codes(source, destination);
}

bool ucc_validate_color_enums(ucc_report_t& report, ucc_color_description_t& destination,
                              ucc_color_description_t& source) {
    for (const code_field_t& field : {PRIMARIES, MATRIX, TRANSFER}) {
        if (!ucc_check_enum_pair(report, field, destination.*field.member, source.*field.member)) return false;
    }
    // Compared after the loop, because the loop may have changed the transfer codes. This has no
    // correction: an incompatible pair goes to `fail`.
    return ucc_hdr_mode(source.transfer, destination.transfer) != HDR_MODE_INCOMPATIBLE ||
           report.fail("The source '%s' (%d) and the destination '%s' (%d) transfer characteristics are incompatible.",
                       transfer_characteristics_code(source.transfer).name, source.transfer,
                       transfer_characteristics_code(destination.transfer).name, destination.transfer);
}

std::array<char, 48> ucc_float_to_text(float value) {
    if (std::isnan(value)) return {"nan"};
    if (std::isinf(value)) return {"inf"};
    // Rounding to whole thousandths before splitting lets a carry reach the integer part: 0.9996
    // gives 1000 and prints as 1.000, while 0.2126 prints as 0.213.
    const double thousandths = std::round(std::fabs(double{value}) * 1000);
    std::array<char, 48> text;
    // The two parts are printed as whole numbers with a literal point between them, so the
    // locale's decimal sign plays no part. The largest float has 39 digits before the point; with
    // sign, point, three decimals and the final zero that is 45 of the 48 characters.
    std::snprintf(text.data(), text.size(), "%s%.0f.%03d", value < 0 ? "-" : "", std::floor(thousandths / 1000),
                  static_cast<int>(std::fmod(thousandths, 1000)));
    return text;
}

}  // namespace mp2vdec
