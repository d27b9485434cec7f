// The kernels to and from the two floating-point formats.
#include <gtest/gtest.h>

#include <limits>

#include "colour/kernels/cell_runner.h"

namespace mp2vdec::test {
namespace {

// Each hand-written case is a single pixel repeated this often; the round trips set their own
// count.
constexpr uint32_t PIXELS = 8;
constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

// Floats in memory order, V, U, Y or B, G, R; samples in the order of the planes, Y, V, U or R, G, B.
struct float_case_t {
    ucc_format_e float_format, planar_format;
    bool full_range;
    // The order differs from that of the samples: floats[0] is V or B, while samples[0] is Y or R.
    // A Y32F case with floats {-0.5, 0, 219/220} thus pairs with samples {235, 0, 128}.
    std::array<float, 3> floats;
    std::array<int32_t, 3> samples;

    // Alpha goes last in each pixel. Kernels that read floats get NaN there, so alpha must not
    // enter their arithmetic; kernels that write floats must store 1.0.
    line_t float_line(float alpha) const {
        return repeated({plane_of<float>({floats[0], floats[1], floats[2], alpha})}, PIXELS);
    }

    line_t sample_line() const {
        // The depth of the first plane serves all three, so the planar format must have equal
        // depths.
        const uint32_t depth = ucc_format_info_get(planar_format, true)->planes[0].depth;
        return repeated(planar_line({{{samples[0]}, {samples[1]}, {samples[2]}}}, depth), PIXELS);
    }
};

void expect_from_floats(const std::vector<float_case_t>& cases) {
    for (const float_case_t& one : cases) {
        const cell_runner cell(one.float_format, one.planar_format, {.full_range = one.full_range});
        for (const entry_t& entry : cell.entries())
            EXPECT_EQ(cell.run(entry, one.float_line(NOT_A_NUMBER), PIXELS), one.sample_line())
                << cell_name(one.float_format, one.planar_format) << ", " << entry.name << ", " << one.floats[0];
    }
}

// Short-range YUV is divided by its number of levels: 8-bit luma 235 gives (235 - 16) / 220 and
// chroma 240 gives (240 - 128) / 225. Full-range 16-bit luma 49152 gives 49152 / 65536 = 0.75, but
// 8-bit RGB is divided by 255. Samples outside the range are clipped, so short-range luma 255
// gives 1.0 and not 239 / 220.
TEST(FloatKernels, DivideSamplesByTheirRange) {
    const float_case_t cases[] = {
        {FORMAT_Y32F, FORMAT_YV24, false, {-0.5f, 0.0f, 219.0f / 220}, {235, 0, 128}},
        {FORMAT_Y32F, FORMAT_YV24, false, {0.5f, 112.0f / 225, 1.0f}, {255, 255, 240}},
        {FORMAT_Y32F, FORMAT_W410, false, {-448.0f / 897, 1.0f / 897, 0.0f}, {3, 64, 513}},
        {FORMAT_Y32F, FORMAT_W416, true, {0.25f, -0.5f, 0.75f}, {49152, 49152, 0}},
        {FORMAT_B32F, FORMAT_R24P, true, {0.0f, 0.2f, 1.0f}, {255, 51, 0}},
        {FORMAT_B32F, FORMAT_R30P, true, {1.0f, 341.0f / 1023, 0.0f}, {0, 341, 1023}},
        {FORMAT_B32F, FORMAT_YV24, true, {100.0f / 255, 100.0f / 255, 100.0f / 255}, {100, 128, 128}},
        {FORMAT_B32F, FORMAT_YV24, false, {16.0f / 255, 16.0f / 255, 16.0f / 255}, {3, 128, 128}},
    };
    for (const float_case_t& one : cases) {
        const cell_runner cell(one.planar_format, one.float_format, {.full_range = one.full_range});
        // Lines are compared as stored bytes, so the floats must match to the last bit, without a
        // tolerance.
        for (const entry_t& entry : cell.entries())
            EXPECT_EQ(cell.run(entry, one.sample_line(), PIXELS), one.float_line(1.0f))
                << cell_name(one.planar_format, one.float_format) << ", " << entry.name << ", " << one.samples[0];
    }
}

// Ties go to the even code: 0.5 * 255 = 127.5 becomes 128, but 2.5 becomes 2. Clipping follows the
// range in use, so chroma 0.6 ends at 240 in short-range YV24 and at 960 in W410.
TEST(FloatKernels, RoundAndClip) {
    expect_from_floats({
        {FORMAT_Y32F, FORMAT_YV24, true, {0.25f, -0.6f, 1.0f}, {255, 192, 0}},
        {FORMAT_Y32F, FORMAT_YV24, false, {0.6f, -0.6f, -0.1f}, {16, 240, 16}},
        {FORMAT_Y32F, FORMAT_W410, false, {0.0f, 0.6f, 1.2f}, {940, 512, 960}},
        {FORMAT_B32F, FORMAT_R24P, true, {0.5f, 0.998f, 0.25f}, {64, 254, 128}},
        {FORMAT_B32F, FORMAT_R24P, true, {-0.1f, 1.2f, 2.5f / 255}, {2, 255, 0}},
        {FORMAT_B32F, FORMAT_R30P, true, {0.5f, 1.0f, 2.0f}, {1023, 1023, 512}},
        {FORMAT_B32F, FORMAT_YV24, true, {0.5f, 0.5f, 0.5f}, {128, 128, 128}},
    });
}

TEST(FloatKernels, TurnHugeValuesWhiteAndNanBlack) {
    // Even 1e8 passes the int32_t range once scaled, as 1e8 * 220 is 2.2e10. Values must be
    // clipped before they become integers, since C++ leaves such a conversion undefined.
    for (const float huge : {INF, 1e30f, 1e8f}) {
        expect_from_floats({
            {FORMAT_Y32F, FORMAT_YV24, false, {huge, -huge, huge}, {235, 240, 16}},
            {FORMAT_Y32F, FORMAT_W416, true, {-huge, huge, huge}, {65535, 0, 65535}},
            {FORMAT_B32F, FORMAT_R24P, true, {NOT_A_NUMBER, -huge, huge}, {255, 0, 0}},
            {FORMAT_B32F, FORMAT_R48P, true, {huge, NOT_A_NUMBER, -huge}, {0, 0, 65535}},
            {FORMAT_B32F, FORMAT_YV24, true, {huge, huge, huge}, {255, 128, 128}},
        });
    }
    // NaN counts as zero rather than as the lowest value: luma falls to black, but chroma lands in
    // the middle, 128 or 2048, instead of at its lower limit.
    constexpr std::array<float, 3> NO_COLOUR{NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER};
    expect_from_floats({
        {FORMAT_Y32F, FORMAT_YV24, false, NO_COLOUR, {16, 128, 128}},
        {FORMAT_Y32F, FORMAT_W412, true, NO_COLOUR, {0, 2048, 2048}},
        {FORMAT_B32F, FORMAT_YV24, true, NO_COLOUR, {0, 128, 128}},
    });
}

// Needs a planar format with one sample per pixel in every plane, as each plane gets the same
// number of codes.
void expect_round_trip(ucc_format_e planar, ucc_format_e floating, bool full_range) {
    const cell_runner there(planar, floating, {.full_range = full_range}),
        back(floating, planar, {.full_range = full_range});
    // One pixel for each code of the depth, 256 for 8 bits and 65536 for 16.
    const uint32_t depth = there.from.planes[0].depth, pixels = 1u << depth;
    samples_t codes;
    for (size_t c = 0; c < codes.size(); ++c) {
        const ucc_levels_t levels = there.from.planes[c].levels;
        // Codes outside the levels would come back clipped, so they are clipped beforehand:
        // short-range luma 0 to 15 all enter as 16.
        for (uint32_t code = 0; code < pixels; ++code)
            codes[c].push_back(int32_t(std::clamp(code, levels.low, levels.high)));
    }
    const line_t line = planar_line(codes, depth);
    // The same entry is used both ways, so each entry of the first cell must also exist in the
    // reverse cell.
    for (const entry_t& entry : there.entries())
        EXPECT_TRUE(back.run(entry, there.run(entry, line, pixels), pixels) == line)
            << cell_name(planar, floating) << ", " << entry.name << (full_range ? ", full range" : ", short range");
}

TEST(FloatKernels, GiveEveryCodeBack) {
    for (const bool full_range : {true, false}) {
        expect_round_trip(FORMAT_YV24, FORMAT_Y32F, full_range);
        for (const ucc_format_e format : W4XX_FORMATS) expect_round_trip(format, FORMAT_Y32F, full_range);
    }
    // RGB goes through in full range only.
    expect_round_trip(FORMAT_R24P, FORMAT_B32F, true);
    for (const ucc_format_e format : RXXP_FORMATS) expect_round_trip(format, FORMAT_B32F, true);
}

}  // namespace
}  // namespace mp2vdec::test
