/*
 * Draws burnt-in text and a blended subpicture onto planar canvases and compares the resulting
 * samples with values worked out by hand. Both drawing routines get a view that borrows the
 * canvas's planes, so they change the canvas in place and the tests read it afterwards. The text
 * tests compare single rows of pixels as strings and the outer edges of the drawn area. The
 * subpicture tests share a fixture with one small bitmap and compare whole planes.
 */
#include <gmock/gmock.h>

#include "host/burn_in.h"
#include "host/subpicture.h"
#include "support/planar_canvas.h"

namespace mp2vdec::test {
namespace {

using testing::ElementsAre;

// Differs from 0 and 255, which the text writes to luma, and from the 128 expected in chroma, so a
// sample that was drawn on can be told from one that was not.
constexpr uint8_t BACKGROUND = 100;

planar_view_t view_of(planar_canvas_t& canvas) {
    const mp2vdec_frame_t frame = canvas.frame();
    // The chroma format is derived from the plane heights: chroma as tall as luma means 4:2:2,
    // anything else is taken as 4:2:0.
    return {{frame.planes[0], frame.planes[1], frame.planes[2]},
            {frame.strides[0], frame.strides[1], frame.strides[2]},
            frame.width,
            frame.height,
            canvas.cb.height == canvas.y.height ? CHROMA_422 : CHROMA_420};
}

// The 104 minutes are too many for two digits and appear as "04" in the expected row, so the time
// code keeps its width of eleven characters.
planar_canvas_t burnt(uint32_t width, uint32_t height, uint32_t options, uint32_t type = B_PICTURE) {
    planar_canvas_t canvas(width, height, BACKGROUND);
    burn_in_info(view_of(canvas), options, {.hours = 17, .minutes = 104, .drop_frame_flag = 1}, type);
    return canvas;
}

// White as '#', black as '.', and what was not drawn on as a space.
std::string line(const plane_t& plane, uint32_t y, uint32_t left, uint32_t count) {
    std::string text;
    for (uint32_t x = left; x < left + count; ++x) text += plane.at(x, y) == 255 ? '#' : plane.at(x, y) ? ' ' : '.';
    return text;
}

// The right and the bottom edge of all that was drawn.
std::array<uint32_t, 2> extent(const plane_t& plane) {
    // Rows are visited from top to bottom, so the last row with a changed sample sets the bottom
    // edge, while the right edge needs a maximum over all rows. Both edges are exclusive, and an
    // untouched plane gives {0, 0}.
    std::array<uint32_t, 2> edges{};
    for (uint32_t y = 0; y < plane.height; ++y)
        for (uint32_t x = 0; x < plane.width; ++x)
            if (plane.at(x, y) != BACKGROUND) edges = {std::max(edges[0], x + 1), y + 1};
    return edges;
}

TEST(BurnIn, WritesTheTimeCodeInWhiteOnBlack) {
    const planar_canvas_t canvas = burnt(160, 48, MP2VDEC_OPT_SHOW_TIME_CODE);
    //                                        1       7       :       0       4
    EXPECT_EQ(line(canvas.y, 8 + 2, 7, 41), " ..####.......##....##....##..##.....###.");
    EXPECT_EQ(canvas.cb.at(4, 4), 128);
    // Half of the luma extent: eleven characters of 8 by 12 pixels starting at (8, 8) end at (96,
    // 20).
    EXPECT_THAT(extent(canvas.cr), ElementsAre(48, 10));
}

TEST(BurnIn, WritesTheTypeAndFlagsAfterABlank) {
    EXPECT_EQ(line(burnt(160, 48, MP2VDEC_OPT_SHOW_PICTURE_TYPE).y, 8 + 6, 8, 28), "..........##....##...######.");
    // All 52 columns of "-Frame": this row ends in 0x98, and then comes the background.
    EXPECT_EQ(line(burnt(160, 48, MP2VDEC_OPT_SHOW_PICTURE_TYPE).y, 8 + 5, 28 + 44, 9), "#..##... ");
    EXPECT_EQ(line(burnt(160, 48, MP2VDEC_OPT_SHOW_PICTURE_TYPE, I_PICTURE).y, 8 + 6, 16, 12), ".....##.....");
    // The dash covers columns 29 to 34, just as for a B picture, but in this row no letter shows
    // in front of it.
    EXPECT_EQ(line(burnt(160, 48, MP2VDEC_OPT_SHOW_PICTURE_TYPE, D_PICTURE).y, 8 + 6, 16, 20), ".............######.");
    // The last of the 17 columns is column 56, where the background must show again. This pins the
    // right end of the text as well as its pixels.
    EXPECT_EQ(line(burnt(160, 48, MP2VDEC_OPT_SHOW_MARKER_BIT).y, 8 + 2, 40, 17), "...##....##..##. ");
    EXPECT_EQ(line(burnt(160, 48, MP2VDEC_OPT_SHOW_DROP_FRAME).y, 8 + 2, 40, 17), "...##.....####.. ");
}

TEST(BurnIn, ScalesWrapsAndClips) {
    constexpr uint32_t TIME = MP2VDEC_OPT_SHOW_TIME_CODE, TYPE = MP2VDEC_OPT_SHOW_PICTURE_TYPE;
    // With the origin fixed at (8, 8), the extent reveals the scale: 184 is 8 + 11 * 16, so at 400
    // lines the characters are doubled, while 360 and 712 come from factors 4 and 8. Time and type
    // together take 20 cells, and 8 + 20 * 8 = 168 just fits a width of 168. At 166 the type moves
    // to a second row 16 lines further down, which gives 20 + 16 = 36. In the 8 by 8 picture the
    // origin itself lies outside, so nothing is drawn.
    const struct {
        uint32_t width, height, options;
        std::array<uint32_t, 2> extent;
    } cases[] = {
        {720, 398, TIME, {96, 20}},
        {720, 400, TIME, {184, 32}},
        {720, 576, TIME | TYPE, {328, 32}},
        {720, 1080, TIME, {360, 56}},
        {720, 2160, TIME, {712, 104}},
        {168, 48, TIME | TYPE, {168, 20}},
        {166, 48, TIME | TYPE, {96, 36}},
        {100, 96, 0x1E000, {96, 52}},
        {720, 576, TIME | MP2VDEC_OPT_FIXED_SCALE, {96, 20}},
        {50, 30, 0x1E000 | MP2VDEC_OPT_FIXED_SCALE | 7 << 18, {50, 30}},
        {8, 8, 0x1E000, {0, 0}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(extent(burnt(each.width, each.height, each.options).y), each.extent)
            << each.width << 'x' << each.height;
}

class Subpicture : public testing::Test {
protected:
    void blend() { blend_subpicture(view_of(canvas_), subpicture_); }

    // Three rows of five pixel values. The 5 in the first row is no valid value, as there are four
    // colours to choose from, and it must leave the picture as it is.
    static constexpr uint8_t BITMAP[] = {5, 0, 1, 2, 3,  //
                                         1, 1, 1, 1, 1,  //
                                         0, 0, 0, 0, 0};
    // The first four entries serve pixels outside the highlight and the last four those inside it,
    // so a highlighted 1 uses entry 5. Colour 16 and contrast 99 are deliberately out of range.
    static constexpr uint8_t COLOURS[8] = {0, 1, 16, 1, 0, 2}, CONTRASTS[8] = {8, 15, 15, 99, 0, 15};
    // Bottom and right of the area are exclusive, which gives 5 by 3 pixels, whereas those of the
    // highlight are inclusive: it covers row 2, columns 3 and 4. Palette entries are in the order
    // luma, Cr, Cb.
    mp2vdec_subpicture_t subpicture_{.bitmap = BITMAP,
                                     .palette = {{200, 40, 70}, {10, 20, 30}, {77, 78, 79}},
                                     .colours = COLOURS,
                                     .contrasts = CONTRASTS,
                                     .top = 1,
                                     .left = 1,
                                     .bottom = 4,
                                     .right = 6,
                                     .highlight_on = 1,
                                     .highlight_top = 2,
                                     .highlight_left = 3,
                                     .highlight_bottom = 2,
                                     .highlight_right = 4};
    planar_canvas_t canvas_{6, 4, BACKGROUND};
};

TEST_F(Subpicture, BlendsByPaletteContrastAndHighlight) {
    blend();
    // Contrast is a weight in fifteenths: value 0 gives (200 * 8 + 100 * 7) / 15 = 153. Value 2
    // selects colour 16 and leaves the 100 alone, and value 3 with contrast 99 covers fully, like
    // 15. The two 77s are the highlighted pixels.
    EXPECT_THAT(canvas_.y.samples, testing::ElementsAreArray({100, 100, 100, 100, 100, 100,  //
                                                              100, 100, 153, 10,  100, 10,   //
                                                              100, 10,  10,  77,  77,  10,   //
                                                              100, 153, 153, 153, 153, 153}));
    // The same weighting applies to chroma: (40 * 8 + 100 * 7) / 15 = 68 here, and (70 * 8 + 100 *
    // 7) / 15 = 84 in Cb.
    EXPECT_THAT(canvas_.cr.samples, ElementsAre(68, 100, 20, 20, 78, 20));
    EXPECT_THAT(canvas_.cb.samples, ElementsAre(84, 100, 30, 30, 79, 30));
}

TEST_F(Subpicture, IsLeftOutUnlessItLiesInsideA420Picture) {
    const planar_canvas_t before = canvas_;
    // A left of 2 puts the right edge at 7, one past the width of 6. With 0xFFFFFFFE the sum wraps
    // to a right edge of 3, which looks valid on its own, so checking only the right edge would
    // not be enough.
    for (const uint32_t left : {2u, 0xFFFFFFFEu}) {
        subpicture_.left = left;
        subpicture_.right = left + 5;
        blend();
        EXPECT_EQ(canvas_, before);
    }
    // The area fits into this picture, so the chroma format is the one reason left for drawing
    // nothing.
    canvas_ = planar_canvas_t(16, 4, BACKGROUND, true);
    subpicture_.left = 1, subpicture_.right = 6;
    blend();
    EXPECT_THAT(canvas_.y.samples, testing::Each(BACKGROUND));
}

}  // namespace
}  // namespace mp2vdec::test
