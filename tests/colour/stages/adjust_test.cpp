/*
 * Checks the brightness and sharpness adjustments on planar pictures of noise at 8, 10 and 16
 * bits. Each test computes the expected luma itself, converts a frame to its own format with one
 * adjustment set, and compares all planes, so a change to chroma fails too.
 */
#include <gtest/gtest.h>

#include "colour/stages/planar_picture.h"

namespace mp2vdec::test {
namespace {

TEST(Brightness, AddsAShareOfHalfScaleToLumaOnly) {
    // Offsets are cut towards zero: half of 127 is 63.5 and gives 63, and at 10 bits -50 gives
    // -255.
    const struct {
        ucc_format_e format;
        int brightness, offset, white;
    } CASES[] = {
        {FORMAT_YV24, 100, 127, 255},     {FORMAT_YV24, -100, -127, 255}, {FORMAT_YV24, 50, 63, 255},
        {FORMAT_YV24, -1, -1, 255},       {FORMAT_W410, 100, 511, 1023},  {FORMAT_W410, -50, -255, 1023},
        {FORMAT_W416, 100, 32767, 65535},
    };
    for (const auto& c : CASES) {
        const ucc_frame_t frame = planar_frame(c.format, 29, 24);
        const planes_t in = harsh_noise(frame);
        planes_t expected = in;
        for (int& luma : expected[0].samples) luma = std::clamp(luma + c.offset, 0, c.white);
        EXPECT_EQ(converted(in, frame, frame, {.brightness = c.brightness}), expected) << &c - CASES;
    }
}

sample_plane_t sharpened(const sample_plane_t& in, int strength, int white) {
    return sample_plane_t(in.width, in.height, [&](int x, int y) {
        int contrast = 0;
        // The sum is eight times the centre less its neighbours; the centre's own term is zero. A
        // sample of 100 among 90s has a contrast of 80: strength 96 adds 30, and -31 adds -10,
        // since the shift rounds down.
        for (int i = 0; i < 9; ++i) contrast += in(x, y) - in(x + i % 3 - 1, y + i / 3 - 1);
        return std::clamp(in(x, y) + (contrast * strength >> 8), 0, white);
    });
}

TEST(Sharpness, AddsTheLaplacianWithEdgesRepeated) {
    constexpr std::pair<int, int> STRENGTHS[] = {{-100, -31}, {-10, -2}, {-5, -1}, {-4, 0},
                                                 {1, 1},      {34, 33},  {100, 96}};
    for (const auto& [format, white] : {std::pair{FORMAT_YV24, 255}, {FORMAT_W410, 1023}, {FORMAT_W416, 65535}}) {
        for (const auto& [sharpness, strength] : STRENGTHS) {
            // At width 1 the left and right neighbours all lie outside the picture.
            for (const int width : {1, 5, 16, 41}) {
                const ucc_frame_t frame = planar_frame(format, width, 25);
                const planes_t in = harsh_noise(frame);
                EXPECT_EQ(converted(in, frame, frame, {.sharpness = sharpness}),
                          (planes_t{sharpened(in[0], strength, white), in[1], in[2]}))
                    << "format " << format << ", sharpness " << sharpness << ", width " << width;
            }
        }
    }
}

}  // namespace
}  // namespace mp2vdec::test
