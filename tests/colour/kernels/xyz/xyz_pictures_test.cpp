// Whole conversions to and from CIE XYZ, in which the planner chooses the cells and the range that they run in.
#include <gtest/gtest.h>

#include <algorithm>

#include "colour/kernels/cell_runner.h"
#include "support/test_picture.h"

namespace mp2vdec::test {
namespace {

using colour_t = std::array<double, 3>;

// The width is not a multiple of 16, so a 16-pixel step leaves a remainder in each line. Both
// sizes are even, as the subsampled chroma of FORMAT_YV12 needs.
constexpr uint32_t WIDTH = 20, HEIGHT = 16;

// sRGB colours and their 8-bit X'Y'Z' at 48 cd/m², worked out from IEC 61966-2-1 and SMPTE ST 428-1.
constexpr struct {
    colour_t rgb, xyz;
} COLOURS[] = {{{0, 0, 0}, {0, 0, 0}}, {{255, 255, 255}, {242, 247, 255}}, {{200, 120, 160}, {168, 152, 168}}};

// Works for planar formats with three full-size planes of one byte per sample, as each line is
// filled with the colour cut to 8 bits.
test_picture flat_picture(ucc_format_e planar_format, const colour_t& colour) {
    test_picture picture(planar_format, WIDTH, HEIGHT);
    for (uint32_t plane = 0; plane < colour.size(); ++plane)
        for (uint32_t y = 0; y < HEIGHT; ++y) std::ranges::fill(picture.line(plane, y), uint8_t(colour[plane]));
    return picture;
}

test_picture converted(const test_master& master, const test_picture& source, ucc_format_e format,
                       signal_range_e range = UCC_RANGE_FULL, const ucc_settings_t& settings = {.slice_count = 1}) {
    test_picture result(format, WIDTH, HEIGHT);
    // The range belongs to the picture and must be set before the call, which reads it as part of
    // the request. It stays with the result, so a later conversion from this picture starts from
    // the right range.
    result.frame.colour.range = range;
    EXPECT_EQ(master.convert(result, source, settings), UCC_OK);
    return result;
}

// Looks at all samples of the first and the last line only, which is enough to reach both ends of
// a picture that is converted in slices.
void expect_flat(const test_picture& planar, const colour_t& colour, double tolerance) {
    for (uint32_t plane = 0; plane < colour.size(); ++plane)
        for (const uint32_t y : {0u, HEIGHT - 1})
            for (const uint8_t sample : planar.line(plane, y)) ASSERT_NEAR(sample, colour[plane], tolerance);
}

// A level stage can be a code out, and near black X'Y'Z' makes several of that.
TEST(XyzPictures, KeepTheirColoursBetweenAnyTwoRanges) {
    // The repacker prepares the sources and unpacks the results, so that the master under test is
    // used for nothing but the conversion to or from XYZ.
    const test_master master, repacker;
    for (const auto& [other, xyz] : {std::pair{FORMAT_BGR3, FORMAT_XYZ8},
                                     {FORMAT_YV12, FORMAT_PLXYZ8},
                                     {FORMAT_VUYA, FORMAT_XYZ8},
                                     {FORMAT_B32F, FORMAT_PLXYZ8},
                                     {FORMAT_Y32F, FORMAT_PLXYZ8},
                                     {FORMAT_DPX10, FORMAT_PLXYZ10},
                                     {FORMAT_V210, FORMAT_XYZ12}}) {
        for (const signal_range_e other_range : {UCC_RANGE_FULL, UCC_RANGE_SHORT}) {
            for (const signal_range_e xyz_range : {UCC_RANGE_FULL, UCC_RANGE_SHORT}) {
                SCOPED_TRACE(testing::Message()
                             << cell_name(other, xyz) << ", ranges " << other_range << ", " << xyz_range);
                // The colour goes from full-range planar RGB to the other format and range, then
                // to XYZ in its own range, and finally back to full-range 8-bit XYZ. This allows
                // one table of colours to serve all four combinations of ranges.
                for (const auto& colour : COLOURS) {
                    const auto source = converted(repacker, flat_picture(FORMAT_R24P, colour.rgb), other, other_range);
                    const auto result = converted(master, source, xyz, xyz_range);
                    expect_flat(converted(repacker, result, FORMAT_PLXYZ8), colour.xyz, 5);
                }
                for (const auto& colour : COLOURS) {
                    const auto source = converted(repacker, flat_picture(FORMAT_PLXYZ8, colour.xyz), xyz, xyz_range);
                    const auto result = converted(master, source, other, other_range);
                    expect_flat(converted(repacker, result, FORMAT_R24P), colour.rgb, 4);
                }
            }
        }
    }
}

// Black and white are those of short range; samples beyond them reach CIE XYZ as black and white.
TEST(XyzPictures, HaveTheBlackAndWhiteOfShortRangeWithoutClipping) {
    const test_master master;
    for (const bool floating_point : {false, true}) {
        const ucc_settings_t settings{.flags = floating_point ? UCC_FLAG_FLOAT : 0u, .slice_count = 1};
        // White at 235 has an X of 16 + 219 * 0.9483, which is 223.7 and rounds to 224. The last
        // two pairs lie beyond black and white and must give the same XYZ as the first two.
        for (const auto& [rgb, xyz] : {std::pair<colour_t, colour_t>{{16, 16, 16}, {16, 16, 16}},
                                       {{235, 235, 235}, {224, 228, 235}},
                                       {{4, 8, 0}, {16, 16, 16}},
                                       {{255, 250, 240}, {224, 228, 235}}}) {
            SCOPED_TRACE(testing::Message() << rgb[0] << ", " << floating_point);
            test_picture source = flat_picture(FORMAT_R24P, rgb);
            source.frame.colour.range = UCC_RANGE_SHORT_NON_CLIPPED;
            const test_picture result = converted(master, source, FORMAT_PLXYZ8, UCC_RANGE_SHORT_NON_CLIPPED, settings);
            expect_flat(result, xyz, 0);
            // What was beyond black or white is lost in XYZ, so the way back can only return the
            // clamped colour: (4, 8, 0) comes back as 16 in all components.
            expect_flat(
                converted(master, result, FORMAT_R24P, UCC_RANGE_SHORT_NON_CLIPPED, settings),
                {std::clamp(rgb[0], 16.0, 235.0), std::clamp(rgb[1], 16.0, 235.0), std::clamp(rgb[2], 16.0, 235.0)}, 1);
        }
    }
}

TEST(XyzPictures, FollowTheSettingsOfEachCallInEverySlice) {
    // One master serves all four calls, so a luminance, curve or flag that lingered from an
    // earlier call would show up in the next.
    const test_master master;
    const test_picture white = flat_picture(FORMAT_R24P, {255, 255, 255});
    const test_picture dark = flat_picture(FORMAT_R24P, {20, 20, 20});
    // The settings are taken by value, so setting the slice count changes only this call's copy.
    // With two slices, the lines that expect_flat reads lie in different ones, and both must have
    // followed the settings.
    const auto to_xyz = [&](const test_picture& source, ucc_settings_t settings) {
        settings.slice_count = 2;
        return converted(master, source, FORMAT_PLXYZ8, UCC_RANGE_FULL, settings);
    };
    expect_flat(to_xyz(white, {}), {242, 247, 255}, 0);
    expect_flat(to_xyz(white, {.has_reference_luminance = true, .reference_luminance = 53}), {251, 255, 255}, 0);
    // The expected values are unrounded, and a tolerance of half a code accepts just the nearest
    // one. For Y, the code 20 is a light of 0.0070 on the sRGB curve, which gives 36.57; with a
    // gamma of 2.2 it is 0.0037, which gives 28.61.
    expect_flat(to_xyz(dark, {.flags = UCC_FLAG_FLOAT}), {35.86, 36.57, 37.78}, 0.5);
    expect_flat(to_xyz(dark, {.flags = UCC_FLAG_FLOAT, .companding = COMPANDING_GAMMA_2_2}), {28.06, 28.61, 29.56},
                0.5);
}

}  // namespace
}  // namespace mp2vdec::test
