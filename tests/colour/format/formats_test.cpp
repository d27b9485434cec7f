/*
 * Checks how pixel formats are described and how frames are built from them. The first tests hold
 * the fourcc table against the traits and code levels of each format; the frame tests then go from
 * a fourcc to plane pointers, strides and offsets. The last one covers the colour defaults that
 * are filled in from primaries and matrix codes. Unknown codes and sizes that do not suit a format
 * must be refused, not adjusted.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "colour/format/colour_description.h"
#include "colour/format/fourcc.h"
#include "colour/format/frame.h"

namespace mp2vdec {
namespace {

TEST(PixelFormats, EveryFourccNamesAFormatWhoseTraitsAgreeWithIt) {
    // Sets drop repeats, so the sizes checked after the loop count distinct values. There are more
    // codes than formats because several codes can name one format.
    std::set<uint32_t> fourccs;
    std::set<ucc_format_e> formats;
    for (const ucc_format_descriptor_t& row : ucc_fourcc_table()) {
        fourccs.insert(row.fourcc);
        formats.insert(row.format);
        const auto info = ucc_format_info_get(row.format, true);
        // Fatal, because the next lines dereference info.
        ASSERT_TRUE(info) << row.name;
        EXPECT_TRUE(ucc_is_layout(*info, row.layout)) << row.name;

        // The traits give these formats a plane depth of their own, which may differ from the
        // depth in the table row; all others must agree with their row.
        const std::map<ucc_format_e, uint32_t> working_depths{{FORMAT_R555, 8},  {FORMAT_R565, 8},  {FORMAT_CLJR, 8},
                                                              {FORMAT_P010, 16}, {FORMAT_P210, 16}, {FORMAT_Y32F, 16},
                                                              {FORMAT_B32F, 16}};
        const uint32_t depth = working_depths.contains(row.format) ? working_depths.at(row.format) : row.depth;
        EXPECT_EQ(info->planes[0].depth, depth) << row.name;
    }
    EXPECT_EQ(fourccs.size(), 139u);
    EXPECT_EQ(formats.size(), 99u);
    // A number that names no format and FORMAT_NONE must behave alike: no traits, and 0 as the
    // fourcc.
    for (const ucc_format_e none : {ucc_format_e{52}, FORMAT_NONE}) {
        EXPECT_FALSE(ucc_format_info_get(none, true));
        EXPECT_EQ(ucc_format_to_fourcc(none), 0u);
    }
    EXPECT_EQ(ucc_format_to_fourcc(FORMAT_PLXYZ16), 0x10595850u);
    EXPECT_EQ(ucc_format_to_fourcc(FORMAT_Y09), 0x39305920u);
    EXPECT_EQ(ucc_format_to_fourcc(FORMAT_YV12, true), make_fourcc("YV12"));
    EXPECT_EQ(ucc_format_to_fourcc(FORMAT_BGRA, true), make_fourcc("R32C"));
}

TEST(PixelFormats, ShortRangeHasTheLevelsOfBt601AndBt2020) {
    using levels_t = std::array<ucc_levels_t, MAX_PLANES>;
    // The second argument chooses full range. Short-range levels grow with depth: 16, 235 and 240
    // become 64, 940 and 960 at 10 bits. RGB uses the luma levels in all three channels.
    EXPECT_EQ(ucc_format_info_get(FORMAT_YUY2, false)->levels(), (levels_t{{{16, 235}, {16, 240}, {16, 240}}}));
    EXPECT_EQ(ucc_format_info_get(FORMAT_W410, false)->levels(), (levels_t{{{64, 940}, {64, 960}, {64, 960}}}));
    EXPECT_EQ(ucc_format_info_get(FORMAT_R30P, false)->levels(), (levels_t{{{64, 940}, {64, 940}, {64, 940}}}));
    EXPECT_EQ(ucc_format_info_get(FORMAT_W012, true)->levels(), (levels_t{{{0, 4095}, {0, 4095}, {0, 4095}}}));
}

TEST(Frames, HoldVBeforeUWhateverTheFourcc) {
    // Only the addresses of these bytes are used. The chroma strides below differ, 3 for V and 2
    // for U, so a swap of planes without their strides would show.
    uint8_t y, u, v;
    ucc_frame_t yv12, i420, other;
    ASSERT_EQ(ucc_frame_from_fourcc(yv12, {4, 2, make_fourcc("YV12"), {&y, &v, &u}, {4, 3, 2}}), UCC_OK);
    ASSERT_EQ(ucc_frame_from_fourcc(i420, {4, 2, make_fourcc("I420"), {&y, &u, &v}, {4, 2, 3}}), UCC_OK);
    EXPECT_EQ(i420.format, FORMAT_YV12);
    EXPECT_EQ(i420.plane, (std::array{&y, &v, &u}));
    EXPECT_EQ(i420.plane, yv12.plane);
    EXPECT_EQ(i420.stride, yv12.stride);
    EXPECT_EQ(i420.colour.range, UCC_RANGE_FULL);

    ASSERT_EQ(ucc_frame_from_fourcc(other, {4, 2, make_fourcc("YuYv"), {&y, &u}, {8, 8}}), UCC_OK);
    EXPECT_EQ(other.colour.range, UCC_RANGE_SHORT);
    // The second plane passed in is dropped, since this format is packed into one.
    EXPECT_EQ(other.plane[1], nullptr);
    EXPECT_EQ(ucc_frame_from_fourcc(other, {4, 2, make_fourcc("none")}), UCC_INVALID);
    // The frame was filled by the call before, so this shows that a failed call does not leave the
    // old format behind.
    EXPECT_EQ(other.format, FORMAT_NONE);
}

TEST(Frames, LayOutTheirPlanesInOneBuffer) {
    // A stride of 0 asks for the computed one. v210 takes 128 bytes for each 48 pixels begun, so
    // 50 pixels need 256. A negative stride keeps its sign, but offsets use its size: 4000 * 64 =
    // 256000. IMC1 pads 1080 rows to 1088 before the next plane, 1920 * 1088 = 2088960, yet its
    // last plane counts only 540 rows in the total. IMC4 sets its chroma planes side by side, half
    // a stride apart.
    struct {
        char fourcc[5];
        uint32_t width, height;
        ptrdiff_t stride;
        const char* expected;  // stride, offset and size of each plane, then the total
    } const CASES[] = {
        {"v210", 96, 2, 0, "256 0 96x2, 512"},
        {"v210", 50, 1, 0, "256 0 50x1, 256"},
        {"Y41P", 16, 1, 0, "24 0 16x1, 24"},
        {"Y211", 16, 1, 0, "16 0 16x1, 16"},
        {"YV12", 98, 66, 0, "98 0 98x66, 49 6468 49x33, 49 8085 49x33, 9702"},
        {"YV12", 64, 64, -4000, "-4000 0 64x64, -2000 256000 32x32, -2000 320000 32x32, 384000"},
        {"211P", 16, 2, 0, "8 0 16x2, 4 16 4x2, 4 24 4x2, 32"},
        {"YUV9", 16, 8, 0, "16 0 16x8, 4 128 4x2, 4 136 4x2, 144"},
        {"P010", 16, 4, 0, "32 0 16x4, 32 128 16x2, 192"},
        {"NV24", 16, 4, 0, "16 0 16x4, 32 64 32x4, 192"},
        {"IMC1", 1920, 1080, 0, "1920 0 1920x1080, 1920 2088960 960x540, 1920 3133440 960x540, 4170240"},
        {"IMC4", 16, 4, 0, "16 0 16x4, 16 64 8x2, 16 72 8x2, 96"},
        {"v210", 49, 2, 0, ""},
        {"Y41P", 100, 2, 0, ""},
        {"YV12", 98, 65, 0, ""},
        {"YUV9", 16, 66, 0, ""},
        {"BGRA", 0, 2, 0, ""},
        {"none", 16, 16, 0, ""},
    };
    for (const auto& c : CASES) {
        std::ostringstream text;
        // A refused size or code leaves the text empty, which is what the last rows expect: an odd
        // width for v210, an odd height for YV12, a height of 66 for YUV9, which needs multiples
        // of 4.
        if (const auto layout = ucc_frame_layout(c.width, c.height, make_fourcc(c.fourcc), c.stride)) {
            for (const ucc_plane_layout_t& plane : std::span(layout->planes).first(layout->plane_count)) {
                text << plane.stride << ' ' << plane.offset << ' ' << plane.width << 'x' << plane.height << ", ";
            }
            text << layout->total_size;
        }
        EXPECT_EQ(text.str(), c.expected) << c.fourcc;
    }
}

TEST(ColourDescriptions, DefaultsFollowTheCodesButLeaveCustomValues) {
    ucc_color_description_t colour{};
    colour.primaries = UCC_PRIMARIES_BT2020;
    colour.matrix = UCC_MATRIX_BT470_BG;
    ucc_color_description_defaults(colour);
    colour.primaries = UCC_PRIMARIES_CUSTOM;
    colour.matrix = UCC_MATRIX_CUSTOM;
    // The second call sees only custom codes, so the BT.2020 green and the weight 0.299 of the
    // first call must survive it.
    ucc_color_description_defaults(colour);
    EXPECT_EQ(colour.chromaticities.green, (ucc_chromaticity_t{0.170f, 0.797f}));
    EXPECT_EQ(colour.kyr, 0.299f);

    colour.primaries = UCC_PRIMARIES_SMPTE_428;
    colour.matrix = UCC_MATRIX_UNSPECIFIED;
    // These codes are not custom, so the values held until now are replaced, here by the green
    // primary and red weight of BT.709.
    ucc_color_description_defaults(colour);
    EXPECT_EQ(colour.chromaticities.green, (ucc_chromaticity_t{0.30f, 0.60f}));
    EXPECT_EQ(colour.kyr, 0.2126f);
}

}  // namespace
}  // namespace mp2vdec
