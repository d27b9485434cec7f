/*
 * Draws small subpictures into an in-memory picture of 4 x 3 and compares the resulting bytes. The
 * fixture owns one subpicture, one canvas and one painter; a test changes the subpicture through
 * place() or its fields and then calls draw(). Canvas and painter last for the whole test and
 * resizing keeps old bytes, so a second draw() also shows whether the first was erased.
 */
#include "decoder/hwaccel/subpicture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "decoder/hwaccel/api/direct3d9.h"

namespace mp2vdec {
namespace {

using bytes_t = std::vector<uint8_t>;

constexpr uint8_t BITMAP[] = {0, 1, 2, 3, 4, 2};  // 3 x 2
// The first four entries of each table serve bitmap values 0 to 3, the last four the same values
// inside the highlight. Value 2 has colour 2 and contrast 1 outside it, colour 7 and contrast 3
// inside.
constexpr uint8_t COLOURS[] = {5, 1, 2, 16, 0, 0, 7, 0};
constexpr uint8_t CONTRASTS[] = {9, 15, 1, 15, 0, 0, 3, 0};

class Subpicture : public testing::Test {
protected:
    Subpicture() {
        for (uint8_t i = 0; i < 16; ++i)
            subpicture_.palette[i] = {.y = uint8_t(100 + i), .cr = uint8_t(50 + i), .cb = i};
    }

    void place(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom) {
        subpicture_.left = left, subpicture_.top = top, subpicture_.right = right, subpicture_.bottom = bottom;
    }

    // Into a picture of 4 x 3.
    bytes_t draw(uint32_t format, size_t pitch = 4, size_t size = 12) {
        canvas_.resize(size);
        painter_.draw(subpicture_, visible_area(subpicture_, 4, 3), {format, canvas_, pitch});
        return canvas_;
    }

    mp2vdec_subpicture_t subpicture_{
        .bitmap = BITMAP, .colours = COLOURS, .contrasts = CONTRASTS, .top = 1, .left = 1, .bottom = 3, .right = 4};
    bytes_t canvas_;
    c_subpicture_painter painter_;
};

// Value 3 has a colour beyond the palette, and value 4 is beyond the tables: neither is drawn.
TEST_F(Subpicture, PacksColourAndContrastIntoIndexedPixels) {
    // AI44 keeps the contrast in the upper four bits and IA44 in the lower: value 0, of colour 5
    // and contrast 9, gives 0x95 or 0x59.
    EXPECT_EQ(draw(SURFACE_AI44), (bytes_t{0, 0, 0, 0, /**/ 0, 0x95, 0xF1, 0x12, /**/ 0, 0, 0, 0x12}));
    EXPECT_EQ(draw(SURFACE_IA44), (bytes_t{0, 0, 0, 0, /**/ 0, 0x59, 0x1F, 0x21, /**/ 0, 0, 0, 0x21}));
}

TEST_F(Subpicture, LooksUpAyuvPixelsAndErasesThemWhole) {
    place(0, 0, 3, 1);
    // The bytes run Cr, Cb, Y, alpha. Value 0 has colour 5, hence 55, 5 and 105, and its contrast
    // of 9 becomes 9 * 17 = 153.
    EXPECT_EQ(draw(SURFACE_AYUV, 12), (bytes_t{55, 5, 105, 153, /**/ 51, 1, 101, 255, /**/ 52, 2, 102, 17}));
    place(2, 0, 3, 1);
    EXPECT_EQ(draw(SURFACE_AYUV, 12), (bytes_t{0, 0, 0, 0, /**/ 0, 0, 0, 0, /**/ 55, 5, 105, 153}));
}

TEST_F(Subpicture, HighlightIncludesItsEdges) {
    subpicture_.highlight_left = subpicture_.highlight_right = 3;
    subpicture_.highlight_top = subpicture_.highlight_bottom = 2;
    EXPECT_EQ(draw(SURFACE_AI44).back(), 0x12);
    subpicture_.highlight_on = 1;
    EXPECT_EQ(draw(SURFACE_AI44), (bytes_t{0, 0, 0, 0, /**/ 0, 0x95, 0xF1, 0x12, /**/ 0, 0, 0, 0x37}));
}

// The top left pixel, of value 0, with contrasts beyond the range 0 to 15.
TEST_F(Subpicture, TakesAContrastAbove15AsOpaque) {
    // Masking to four bits would turn 16 and 0xF0 into 0, which is fully transparent.
    for (const uint8_t contrast : {16, 0xF0, 0xFF}) {
        const uint8_t contrasts[8] = {contrast};
        subpicture_.contrasts = contrasts;
        place(0, 0, 1, 1);
        EXPECT_EQ(draw(SURFACE_AI44)[0], 0xF5);
        EXPECT_EQ(draw(SURFACE_IA44)[0], 0x5F);
        EXPECT_EQ(draw(SURFACE_AYUV, 16, 48)[3], 255);
    }
}

TEST_F(Subpicture, IsClippedToPictureAndBuffer) {
    // Only columns 2 and 3 of row 2 lie inside the picture; the fifth byte of each row is just
    // pitch.
    place(2, 2, 5, 4);
    EXPECT_EQ(draw(SURFACE_AI44, 5, 15), (bytes_t{0, 0, 0, 0, 0, /**/ 0, 0, 0, 0, 0, /**/ 0, 0, 0x95, 0xF1, 0}));
    canvas_ = bytes_t{};
    place(0, 0, 3, 2);
    EXPECT_EQ(draw(SURFACE_AI44, 2, 3), (bytes_t{0x95, 0xF1, 0}));
}

TEST_F(Subpicture, UnsoundRectanglesOnlyEraseThePreviousOne) {
    // Rectangles larger than the picture are refused, not clipped; the others are reversed, empty
    // or outside. In the last, right - left wraps round to 3, a plausible width.
    const uint32_t rectangles[][4] = {{0, 0, 5, 1}, {0, 0, 1, 4}, {3, 0, 1, 1},
                                      {0, 1, 3, 1}, {4, 0, 6, 1}, {0xFFFFFFFF, 0, 2, 2}};
    for (const auto& [left, top, right, bottom] : rectangles) {
        place(1, 1, 4, 3);
        draw(SURFACE_AI44);
        place(left, top, right, bottom);
        EXPECT_EQ(draw(SURFACE_AI44), bytes_t(12)) << left << ' ' << top << ' ' << right << ' ' << bottom;
    }
    for (const uint8_t* mp2vdec_subpicture_t::*const table :
         {&mp2vdec_subpicture_t::bitmap, &mp2vdec_subpicture_t::colours, &mp2vdec_subpicture_t::contrasts}) {
        place(1, 1, 4, 3);
        draw(SURFACE_AI44);
        const uint8_t* const kept = std::exchange(subpicture_.*table, nullptr);
        EXPECT_EQ(draw(SURFACE_AI44), bytes_t(12)) << "without a bitmap or table";
        subpicture_.*table = kept;
    }
}

}  // namespace
}  // namespace mp2vdec
