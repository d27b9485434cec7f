/*
 * Spoils a valid conversion request in one respect at a time and checks the status and the exact
 * messages that come back. A refused request is tried again in adjusting mode, which must either
 * refuse it still or correct it in place so that a further check accepts it. Other tests cover
 * values that are let through because nothing will use them, colour descriptions whose matrices
 * cannot be inverted, and automatic codes filled in from the other frame. The messages are
 * gathered by a counting host, whose lists request_t empties before each validation.
 */
#include "colour/core/validation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "colour/core/validate_colour.h"
#include "support/counting_host.h"
#include "support/test_picture.h"

namespace mp2vdec::test {
namespace {

using texts_t = std::vector<std::string>;

// A valid conversion from 10-bit 4:2:0 to 10-bit RGB, for a case to spoil.
struct request_t {
    test_picture to{FORMAT_R30P, 96, 16};
    test_picture from{FORMAT_W010, 96, 16};
    // The references name the frames inside the two pictures, so a change through them reaches
    // validate().
    ucc_frame_t& destination = to.frame;
    ucc_frame_t& source = from.frame;
    ucc_color_description_t& colour = source.colour;
    // Small enough to fit the 96x16 frame with room to move: x may go up to 96 - 8 = 88 and y up
    // to 16 - 8 = 8. The luma pointer is borrowed from the source, so source must be declared
    // before it.
    ucc_overlay_t overlay{.luma = source.plane[0], .width = 8, .height = 8};
    // Points at the member above, so a case can spoil the overlay without touching the settings.
    ucc_settings_t settings{.overlays = &overlay};
    counting_host host;

    // Sets the flag that makes the metadata count, then hands it out to be spoiled.
    ucc_mastering_display_t& display() {
        colour.has_mastering_display = 1;
        return colour.mastering_display;
    }
    // Light levels matter for an HDR source, hence the PQ transfer. Without it the same bad level
    // passes, as PassesWhatNoStageWillRead shows.
    ucc_color_description_t& hdr_light_levels() {
        colour.transfer = UCC_TRANSFER_PQ;
        colour.has_light_levels = 1;
        return colour;
    }
    // Assigns to the same object, so the destination reference stays good. Anything a case sets on
    // the destination has to come after this call, or it is lost.
    void to_format(ucc_format_e format) { to = test_picture(format, 96, 16); }

    // Passes the frames and settings by address, so in adjusting mode the corrections land in this
    // request and the next call sees them.
    ucc_status_e validate(const ucc_validation_mode_t& mode = {}) {
        // Without this the messages of earlier calls would add up and the exact comparisons would
        // fail.
        host.errors = host.warnings = {};
        return ucc_validate_settings(host.callbacks(), &destination, &source, &settings, mode);
    }
};

using spoil_t = void (*)(request_t&);

TEST(Validation, RefusesWhatItCannotCorrect) {
    // Follows the particular message when a frame fails the basic checks. Errors in colour,
    // overlay or settings come without it.
    constexpr const char* BAD_FRAME = "Passed frame is not valid.";
    // Each row pairs a change with all the messages it must cause, in order. Strides are judged by
    // their size without the sign: a W010 line takes 96 * 2 = 192 bytes, so -191 is too short, and
    // a chroma line of 48 samples takes 96, so 95 is too short. A height of 15 does not suit
    // 4:2:0. A source without a format is refused without a message.
    const std::pair<spoil_t, texts_t> CASES[] = {
        {[](auto& r) { r.source.format = FORMAT_NONE; }, {}},
        {[](auto& r) { r.source.width = 0; }, {"Width of frame must be greater than 0.", BAD_FRAME}},
        {[](auto& r) { r.destination.height = 0; }, {"Height of frame must be greater than 0.", BAD_FRAME}},
        {[](auto& r) { r.to_format(FORMAT_V210), r.destination.width = 95; },
         {"Width of frame with V210 pixel format must be multiple of 2, but width is equal to 95.", BAD_FRAME}},
        {[](auto& r) { r.to_format(FORMAT_V210), r.destination.stride[0] = 5160; },
         {"Buffer stride for V210 pixel format must be multiple of 128(bytes), but a stride of 5160(bytes) was given.",
          BAD_FRAME}},
        {[](auto& r) { r.source.stride[2] = 0; }, {"Zero plane[2] stride was given.", BAD_FRAME}},
        {[](auto& r) { r.source.plane[1] = nullptr; }, {"Null plane[1] pointer was given.", BAD_FRAME}},
        {[](auto& r) { r.source.height = 15; },
         {"Either resolution or FOURCC of passed frame buffer is invalid.", BAD_FRAME}},
        {[](auto& r) { r.source.stride[0] = -191; }, {"Stride size is not enough.", BAD_FRAME}},
        {[](auto& r) { r.source.stride[2] = 95; }, {"Stride size is not enough.", BAD_FRAME}},
        {[](auto& r) { r.source.luma_phase[3] = 0.6f; },
         {"Phase shift for luma is out of range [-0.5, 0.5].", BAD_FRAME}},
        {[](auto& r) { r.source.chroma_phase[0] = NAN; },
         {"Phase shift for chroma is out of range [-0.5, 0.5].", BAD_FRAME}},
        {[](auto& r) { r.source.progressive = 2; }, {"Invalid progressive flag value: 2"}},
        {[](auto& r) { r.destination.progressive = 0; },
         {"Progressive to interlaced frame conversion is not supported."}},
        {[](auto& r) { r.colour.range = 4; }, {"The signal range 'Unknown' (4) is invalid."}},
        {[](auto& r) { r.colour.range = UCC_RANGE_SHORT_NON_CLIPPED; },
         {"When one of the signal ranges (src or dst) is equal to SHORT_NON_CLIPPED, the other one must be "
          "SHORT_NON_CLIPPED or AUTO."}},
        {[](auto& r) { r.destination.colour.transfer = UCC_TRANSFER_HLG; },
         {"The source 'Rec. ITU-R BT.709' (1) and the destination 'Rec. ITU-R BT.2100 (HLG)' (18) transfer "
          "characteristics are incompatible."}},
        {[](auto& r) { r.source.format = FORMAT_YV12, r.colour.transfer = UCC_TRANSFER_PQ; },
         {"HDR conversion is not available if source frame bit depth is less than 10-bit."}},
        {[](auto& r) { r.to_format(FORMAT_R24P), r.destination.colour.transfer = UCC_TRANSFER_PQ; },
         {"HDR conversion is not available if destination frame bit depth is less than 10-bit."}},
        {[](auto& r) { r.overlay.luma = nullptr; }, {"Overlay configuration must have luma plane."}},
        {[](auto& r) { r.overlay.type = ucc_overlay_type_e{2}; },
         {"Unacceptable type of overlay. Overlay may be either OVERLAY_LOGO or OVERLAY_OSD."}},
        {[](auto& r) { r.overlay.height = 0; }, {"Overlay luma plane height cannot be 0."}},
        {[](auto& r) { r.overlay.width = 0; }, {"Overlay luma plane width cannot be 0."}},
        {[](auto& r) { r.overlay.width = 97; }, {"Overlay width more than width of frame."}},
        {[](auto& r) {
             // Leaves 96 - 48 - 2 = 46 visible pixels, which is not a multiple of 48.
             r.to_format(FORMAT_V210), r.settings.stripes = {48, 0, 2, 0};
         },
         {"Visible frame width must be multiple of 48 for v210 colorspace."}},
    };
    for (const auto& [spoil, errors] : CASES) {
        request_t request;
        // Shows that the request was good beforehand, so the errors below come from the change
        // alone.
        ASSERT_EQ(request.validate(), UCC_OK);
        spoil(request);
        EXPECT_EQ(request.validate(), UCC_INVALID);
        EXPECT_EQ(request.host.errors, errors);
        // Adjusting must not help here, as there is no sensible value to put in place of the bad
        // one.
        EXPECT_EQ(request.validate({.adjust = true}), UCC_INVALID) << testing::PrintToString(errors);
    }
}

// The counterpart of the test above: these values have a natural substitute. Out of adjusting mode
// they are refused with one error, and in that mode they are replaced with a warning.
TEST(Validation, RefusesOrElseCorrectsAWrongValue) {
    struct {
        spoil_t spoil;
        const char* error;
        // The last warning tells what the value became; others may come before it. The substitute
        // depends on the value: a brightness of 101 goes back to 0, a scaling speed of 11 is cut
        // to 10, and a stripe is rounded down to the step of its format, as 50 to 48 for V210 or 6
        // to 4 for YVU9. A mastering display coordinate is replaced by a default rather than by
        // the nearest limit, so 50001 becomes 2300.
        const char* last_warning;
    } const CASES[] = {
        {[](auto& r) { r.settings.brightness = 101; }, "Brightness change coefficient is out of range.",
         "Brightness change coefficient was adjusted to 0 value."},
        {[](auto& r) { r.settings.sharpness = -101; }, "Sharpness change coefficient is out of range.",
         "Sharpness change coefficient was adjusted to 0 value."},
        {[](auto& r) { r.settings.deinterlacing = ucc_deinterlace_e{4}; },
         "Wrong deinterlacing method index: 4 is given.", "Adjusted to None."},
        {[](auto& r) { r.settings.filter = ucc_resample_filter_e{6}; }, "Wrong resampling filter type: 6 is given.",
         "Adjusted to Catmull-Rom type: 0."},
        {[](auto& r) { r.settings.companding = ucc_companding_e{2}; }, "Wrong sRGB companding type: 2 is given.",
         "Adjusted to default: 0."},
        {[](auto& r) { r.settings.has_reference_luminance = true, r.settings.reference_luminance = 53.5; },
         "Reference luminance ranges from 43.0 to 53.0. 53.500000 is given.",
         "Reference luminance was adjusted to default value 48.000000."},
        {[](auto& r) { r.settings.scaling_speed = 11; }, "Scaling speed level must be in range [0..10], 11 is given.",
         "Scaling speed level is adjusted to: 10."},
        {[](auto& r) { r.overlay.height = 17; }, "Overlay height more than height of frame.",
         "Overlay height was adjusted from 17 to 16."},
        {[](auto& r) { r.overlay.x = 89; }, "Overlay x-position is out of range.",
         "Overlay x-position was adjusted from 89 to 88."},
        {[](auto& r) { r.overlay.y = 9; }, "Overlay y-position is out of range.",
         "Overlay y-position was adjusted from 9 to 8."},
        {[](auto& r) {
             // The sum of the two wraps round to 0 in 32 bits, so a plain 32-bit sum compared with
             // the width would let them through.
             r.settings.stripes = {0x8000'0000, 0, 0x8000'0000, 0};
         },
         "Frame width less than sum of left and right black stipes.", "Left and right black stripes were disabled."},
        {[](auto& r) {
             // Together as high as the frame, 8 + 8 = 16, which leaves no visible line. Equality
             // is refused too, not just a larger sum.
             r.settings.stripes = {0, 8, 0, 8};
         },
         "Frame height less than sum of top and bottom black stipes.", "Top and bottom black stripes were disabled."},
        {[](auto& r) { r.to_format(FORMAT_V210), r.settings.stripes.left = 50; },
         "Left black stripes count should be a multiply of 48.",
         "Left black stripes count was adjusted from 50 to 48."},
        {[](auto& r) { r.to_format(FORMAT_YV12), r.settings.stripes.right = 3; },
         "Right black stripes count should be a multiply of 2.", "Right black stripes count was adjusted from 3 to 2."},
        {[](auto& r) { r.to_format(FORMAT_YVU9), r.settings.stripes.top = 6; },
         "Top black stripes count should be a multiply of 4.", "Top black stripes count was adjusted from 6 to 4."},
        {[](auto& r) { r.to_format(FORMAT_NV12), r.settings.stripes.bottom = 1; },
         "Bottom black stripes count should be a multiply of 2.",
         "Bottom black stripes count was adjusted from 1 to 0."},
        {[](auto& r) { r.colour.primaries = 3; }, "The source color primaries 'Unknown' (3) is invalid.",
         "The source color primaries value was adjusted from 'Unknown' (3) to 'Automatic' (-1)."},
        {[](auto& r) { r.destination.colour.matrix = 15; },
         "The destination matrix coefficients 'Unknown' (15) is invalid.",
         "The destination matrix coefficients value was adjusted from 'Unknown' (15) to 'Automatic' (-1)."},
        {[](auto& r) { r.colour.transfer = 0; }, "The source transfer characteristics 'Unknown' (0) is invalid.",
         "The source transfer characteristics value was adjusted from 'Unknown' (0) to 'Automatic' (-1)."},
        {[](auto& r) { r.colour.matrix = UCC_MATRIX_CUSTOM, r.colour.kyr = NAN, r.colour.kyb = 0.114f; },
         "The source custom matrix coefficients are invalid: Kyr = nan, Kyb = 0.114. Valid range for both values: "
         "[0.0, 1.0].",
         "The source matrix coefficients value was adjusted from 'Custom' (256) to 'Automatic' (-1)."},
        {[](auto& r) { r.hdr_light_levels().max_content_light_level = 20000; },
         "The source maximum content light level is out of range: 20000. Valid range: [0, 10000].",
         "The source maximum content light level was adjusted from 20000 to 10000."},
        {[](auto& r) { r.hdr_light_levels().max_average_light_level = 10001; },
         "The source maximum picture-average light level is out of range: 10001. Valid range: [0, 10000].",
         "The source maximum picture-average light level was adjusted from 10001 to 10000."},
        {[](auto& r) { r.display().primary_y[1] = 50001; },
         "The source mastering display primaries's blue color's Y coordinate is out of range: 50001. Valid range: "
         "[0, 50000].",
         "The source mastering display primaries's blue color's Y coordinate was adjusted from 50001 to 2300."},
        {[](auto& r) { r.display().white_point_x = 60000; },
         "The source mastering display metadata's white point's X coordinate is out of range: 60000. Valid range: "
         "[0, 50000].",
         "The source mastering display metadata's white point's X coordinate was adjusted from 60000 to 15635."},
        {[](auto& r) { r.display().max_luminance = -5; },
         "The source nominal maximum mastering display luminance is out of range: -5. Valid range: [0, 100000000].",
         "The source nominal maximum mastering display luminance was adjusted from -5 to 0."},
        {[](auto& r) { r.display().min_luminance = 500; },
         "The source nominal minimum mastering display luminance (500) is greater than the nominal maximum mastering "
         "display luminance (0).",
         "The nominal luminance range of the source mastering display metadata was adjusted from [500, 0] to "
         "[0, 65535]."},
        {[](auto& r) { r.colour.primaries = UCC_PRIMARIES_UNSPECIFIED; },
         "The source color primaries 'Unspecified' (2) is unsupported.",
         "The source color primaries value was adjusted from 'Unspecified' (2) to 'Rec. ITU-R BT.709' (1) (taken from "
         "destination)."},
        {[](auto& r) { r.colour.transfer = UCC_TRANSFER_LINEAR, r.destination.colour.transfer = UCC_TRANSFER_LOG_100; },
         "Conversion of 'Linear' (8) transfer characteristics to 'Logarithmic' (9) transfer characteristics is "
         "unsupported.",
         "Both the source and the destination transfer characteristics were adjusted to 'Automatic' (-1)."},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.error);
        request_t request;
        c.spoil(request);
        EXPECT_EQ(request.validate(), UCC_INVALID);
        EXPECT_EQ(request.host.errors, texts_t{c.error});
        // Outside adjusting mode the error must come alone, without a warning that something was
        // changed.
        EXPECT_EQ(request.host.warnings, texts_t{});

        // The request still holds the bad value here, since the call above changed nothing.
        ASSERT_EQ(request.validate({.adjust = true}), UCC_ADJUSTED);
        EXPECT_EQ(request.host.warnings.back(), c.last_warning);
        // Runs without adjusting, so it passes only if the substitute was written into the request
        // and is itself valid.
        EXPECT_EQ(request.validate(), UCC_OK);
    }
}

// Values that would be refused elsewhere must pass where nothing depends on them. Equal primaries
// need no conversion even if their code is unknown, a light level has no effect without an HDR
// transfer, and a reference luminance of 100 is ignored while has_reference_luminance is not set.
TEST(Validation, PassesWhatNoStageWillRead) {
    // The last row is a limit case rather than a stray value: 96 pixels of V210 are 16 groups of
    // 16 bytes, so a stride of -256 is just enough and a multiple of 128, and the minus sign is
    // allowed.
    const spoil_t CASES[] = {
        [](auto& r) { r.to_format(FORMAT_P010), r.colour.primaries = r.destination.colour.primaries = 3; },
        [](auto& r) { r.colour.matrix = r.destination.colour.matrix = UCC_MATRIX_UNSPECIFIED; },
        [](auto& r) { r.colour.has_light_levels = 1, r.colour.max_content_light_level = 20000; },
        [](auto& r) { r.settings.reference_luminance = 100; },
        [](auto& r) { r.source.format = FORMAT_YV12, r.destination.colour.transfer = UCC_TRANSFER_PQ; },
        [](auto& r) { r.to_format(FORMAT_V210), r.destination.stride[0] = -256; },
    };
    for (const spoil_t spoil : CASES) {
        request_t request;
        spoil(request);
        EXPECT_EQ(request.validate(), UCC_OK) << testing::PrintToString(request.host.errors);
    }
}

// Sets the code and the weights together, so that the weights count as custom ones.
void custom_weights(ucc_color_description_t& colour, float kyr, float kyb) {
    colour.matrix = UCC_MATRIX_CUSTOM, colour.kyr = kyr, colour.kyb = kyb;
}

void custom_primaries(ucc_color_description_t& colour, const ucc_chromaticities_t& chromaticities) {
    colour.primaries = UCC_PRIMARIES_CUSTOM, colour.chromaticities = chromaticities;
}

// Descriptions that pass every check, but from which a stage can make no coefficients. Most primaries are binary
// fractions, so that a singular matrix stays exactly singular; those in decimals are singular only as written.
TEST(Validation, SaysWhichDescriptionCannotBeInverted) {
    // The second message, which ucc_master_convert adds when it gives up.
    constexpr const char* INTERRUPTED = "Frame conversion was interrupted due to invalid input frames or settings.";
    // These rows go through a whole conversion rather than through ucc_validate_settings, because
    // the trouble shows when the coefficients are made. Whether a description must be invertible
    // depends on the path, so the same numbers can fail on one side and pass on the other.
    struct {
        ucc_format_e to, from;
        // Takes the destination first, in the order of the to and from fields.
        void (*spoil)(ucc_color_description_t& destination, ucc_color_description_t& source);
        // Matters for the last two rows. Weights of 0.5 and 0.497 leave green 0.003, and dividing
        // by that gives factors of more than a hundred. These are refused in fixed point, but with
        // UCC_FLAG_FLOAT the same description is converted.
        uint32_t flags;
        const char* error;  // null where the conversion goes ahead
    } const CASES[] = {
        // Luma without green: green cannot be had back from Y, Cb and Cr.
        {FORMAT_BGRA, FORMAT_YV12, [](auto&, auto& from) { custom_weights(from, 0.5f, 0.5f); }, 0,
         "The source custom matrix coefficients cannot be inverted: Kyr = 0.500, Kyb = 0.500. Kyr + Kyb must not be "
         "1.0."},
        {FORMAT_YV12, FORMAT_YV12, [](auto&, auto& from) { custom_weights(from, 0.25f, 0.75f); }, 0,
         "The source custom matrix coefficients cannot be inverted: Kyr = 0.250, Kyb = 0.750. Kyr + Kyb must not be "
         "1.0."},
        // From R'G'B' only the luma weights are needed, not their inverse.
        {FORMAT_BGRA, FORMAT_YV12, [](auto& to, auto&) { custom_weights(to, 0.5f, 0.5f); }, 0, nullptr},
        // A PQ picture is turned to R'G'B' to be tone-mapped.
        {FORMAT_YV12, FORMAT_W010,
         [](auto&, auto& from) { from.transfer = UCC_TRANSFER_PQ, custom_weights(from, 0.5f, 0.5f); }, 0,
         "The source custom matrix coefficients cannot be inverted: Kyr = 0.500, Kyb = 0.500. Kyr + Kyb must not be "
         "1.0."},
        {FORMAT_BGRA, FORMAT_YV12,
         [](auto& to, auto&) {
             // Red, green and blue all have y = 0.25, so they span no triangle.
             custom_primaries(to, {{0.75f, 0.25f}, {0.5f, 0.25f}, {0.25f, 0.25f}, {0.3127f, 0.329f}});
         },
         0,
         "The destination custom color primaries cannot be inverted: red (0.750, 0.250), green (0.500, 0.250) and "
         "blue (0.250, 0.250) must be points that do not lie on one line."},
        {FORMAT_YV12, FORMAT_BGRA,
         [](auto&, auto& from) {
             // The primaries are sound, but white has y = 0, and turning x and y into XYZ divides
             // by y.
             custom_primaries(from, {{0.64f, 0.33f}, {0.3f, 0.6f}, {0.15f, 0.06f}, {0.3127f, 0}});
         },
         0,
         "The source custom white point (0.313, 0.000) cannot be inverted: it must be a point with y other than 0 "
         "that does not lie on a line through two primaries."},
        // White half way from red to blue has no share of green. Only the destination's primaries are inverted.
        {FORMAT_BGRA, FORMAT_YV12,
         [](auto& to, auto&) {
             custom_primaries(to, {{0.75f, 0.25f}, {0.25f, 0.75f}, {0.25f, 0.25f}, {0.5f, 0.25f}});
         },
         0,
         "The destination custom white point (0.500, 0.250) cannot be inverted: it must be a point with y other than 0 "
         "that does not lie on a line through two primaries."},
        {FORMAT_YV12, FORMAT_BGRA,
         [](auto&, auto& from) {
             // The same numbers as in the row before, now on the source.
             custom_primaries(from, {{0.75f, 0.25f}, {0.25f, 0.75f}, {0.25f, 0.25f}, {0.5f, 0.25f}});
         },
         0, nullptr},
        // Singular as written in decimals, though not once rounded to single precision.
        {FORMAT_BGRA, FORMAT_YV12, [](auto&, auto& from) { custom_weights(from, 0.6f, 0.4f); }, 0,
         "The source custom matrix coefficients cannot be inverted: Kyr = 0.600, Kyb = 0.400. Kyr + Kyb must not be "
         "1.0."},
        {FORMAT_BGRA, FORMAT_YV12,
         [](auto&, auto& from) {
             // All three lie on the line y = 0.3.
             custom_primaries(from, {{0.6f, 0.3f}, {0.4f, 0.3f}, {0.2f, 0.3f}, {0.3127f, 0.329f}});
         },
         0,
         "The source custom color primaries cannot be inverted: red (0.600, 0.300), green (0.400, 0.300) and blue "
         "(0.200, 0.300) must be points that do not lie on one line."},
        {FORMAT_BGRA, FORMAT_YV12,
         [](auto& to, auto&) {
             // White is again half way from red to blue: (0.7 + 0.1) / 2 = 0.4 and (0.3 + 0.1) / 2
             // = 0.2.
             custom_primaries(to, {{0.7f, 0.3f}, {0.2f, 0.7f}, {0.1f, 0.1f}, {0.4f, 0.2f}});
         },
         0,
         "The destination custom white point (0.400, 0.200) cannot be inverted: it must be a point with y other than 0 "
         "that does not lie on a line through two primaries."},
        // Little green: the weights that find it again are finite, but too large for fixed point.
        {FORMAT_BGRA, FORMAT_YV12, [](auto&, auto& from) { custom_weights(from, 0.5f, 0.497f); }, 0,
         "The source and the destination color descriptions give color weights that are not finite, or too large "
         "for fixed-point arithmetic."},
        {FORMAT_BGRA, FORMAT_YV12, [](auto&, auto& from) { custom_weights(from, 0.5f, 0.497f); }, UCC_FLAG_FLOAT,
         nullptr},
    };
    for (const auto& c : CASES) {
        counting_host host;
        const test_master master(host.callbacks());
        const test_picture to(c.to, 64, 16), from(c.from, 64, 16);
        // Copies, so that the descriptions can be spoiled while the pictures stay const. The
        // copies still point at the pictures' memory.
        ucc_frame_t destination = to.frame, source = from.frame;
        c.spoil(destination.colour, source.colour);
        // With two slices, the exact list below also shows that the error is reported once and not
        // once for each slice.
        const ucc_settings_t settings{.flags = c.flags, .slice_count = 2};
        const ucc_status_e status = ucc_master_convert(master.get(), &destination, &source, &settings);
        EXPECT_EQ(status, c.error ? UCC_INVALID : UCC_OK) << c.to << " from " << c.from;
        const texts_t errors = c.error ? texts_t{c.error, INTERRUPTED} : texts_t{};
        EXPECT_EQ(host.errors, errors);
    }
}

// Wide primaries in 8 bits are a matter of quality, so by default they bring a warning and the
// conversion may go ahead. With strict_depth the same text becomes an error.
TEST(Validation, WarnsOfTooFewBitsUnlessStrict) {
    const texts_t text{
        "Color primaries (9), transfer characteristics (1) and matrix coefficients (1) are not compatible with bit "
        "depth (8)."};
    request_t request;
    request.to_format(FORMAT_YUY2);
    // Both sides get the same primaries, so that no other message about them joins in.
    request.colour.primaries = request.destination.colour.primaries = UCC_PRIMARIES_BT2020;
    EXPECT_EQ(request.validate(), UCC_OK);
    EXPECT_EQ(request.host.warnings, text);
    EXPECT_EQ(request.validate({.strict_depth = true}), UCC_INVALID);
    EXPECT_EQ(request.host.errors, text);
}

// Frames and settings may be checked one at a time, and each call then looks at what it was given.
TEST(Validation, TakesEachRecordOnItsOwn) {
    request_t request;
    const ucc_callbacks_t* const callbacks = request.host.callbacks();
    // Null planes are accepted while planes_required is off. Further down, the same source is
    // refused without that mode.
    request.source.plane = {};
    request.overlay.width = 0;
    EXPECT_EQ(ucc_validate_settings(callbacks, nullptr, &request.source, nullptr, {.planes_required = false}), UCC_OK);
    // Passes although the overlay has no width, since there is no frame here to check it against.
    EXPECT_EQ(ucc_validate_settings(callbacks, nullptr, nullptr, &request.settings), UCC_OK);
    // Validation must also work with nobody to report to. The host gets nothing from this call, so
    // it is missing from the list at the end.
    EXPECT_EQ(ucc_validate_settings(nullptr, nullptr, &request.source, nullptr), UCC_INVALID);

    request.destination.format = FORMAT_NONE;
    EXPECT_EQ(ucc_validate_settings(callbacks, &request.destination, nullptr, nullptr), UCC_INVALID);
    EXPECT_EQ(ucc_validate_settings(callbacks, nullptr, nullptr, nullptr), UCC_INVALID);
    // The calls here go past request_t::validate, so the host was not cleared and holds the
    // messages of the last two calls in order.
    EXPECT_EQ(request.host.errors,
              (texts_t{"Frame pixel format is not valid.", "Either config or frame must be given."}));
}

// A code of -1 means automatic. It is taken from the other frame if that one states it, in either
// direction: the primaries come from the destination and the matrix from the source. The transfer
// is automatic on both sides and falls back to BT.709.
TEST(Validation, ResolvesAutomaticCodesFromTheOtherFrame) {
    request_t request;
    ucc_color_description_t& destination = request.destination.colour;
    request.colour.matrix = UCC_MATRIX_CUSTOM;
    // Custom weights belong to the matrix code, so they have to be handed on with it.
    request.colour.kyr = 0.25f;
    request.colour.primaries = request.colour.transfer = destination.transfer = destination.matrix = -1;
    destination.primaries = UCC_PRIMARIES_FILM;
    ASSERT_EQ(request.validate(), UCC_OK);
    // The list copies both descriptions after validation, so the copies hold the resolved codes.
    for (const ucc_color_description_t& colour : {request.colour, destination}) {
        EXPECT_EQ(colour.primaries, UCC_PRIMARIES_FILM);
        EXPECT_EQ(colour.transfer, UCC_TRANSFER_BT709);
        EXPECT_EQ(colour.kyr, 0.25f);
    }
}

TEST(Validation, PrintsWeightsWithThreeDecimals) {
    const std::pair<float, const char*> CASES[] = {{0.5f, "0.500"},      {1.0625f, "1.063"}, {-2.25f, "-2.250"},
                                                   {-0.9996f, "-1.000"}, {-0.25f, "-0.250"}, {-INFINITY, "inf"}};
    for (const auto& [value, text] : CASES) EXPECT_STREQ(ucc_float_to_text(value).data(), text);
}

}  // namespace
}  // namespace mp2vdec::test
