/*
 * Tests logos, which are blended by alpha, and OSDs, whose non-zero samples replace the picture.
 * Each test paints a flat picture, places the expected samples by hand and compares the planes
 * after converted has run the overlays on the tiers, whole and in slices. Chroma becomes neutral
 * where the overlay sample sited with it is not zero.
 */
#include <gtest/gtest.h>

#include "colour/stages/planar_picture.h"

namespace mp2vdec::test {
namespace {

// Writes the rows one below the other from (x, y) on; they must fit into the plane, as nothing is
// clipped.
void place(sample_plane_t& plane, int x, int y, const std::vector<std::vector<int>>& rows) {
    for (const std::vector<int>& row : rows) std::ranges::copy(row, &plane.samples[y++ * plane.width + x]);
}

// The overlays straddle line 8, where a slice starts.
TEST(Overlay, BlendsLogosInOrderAndNeutralisesTheChromaUnderThem) {
    const uint8_t alphas[] = {255, 128, 0, 1,  //
                              0,   0,   9, 0,  //
                              0,   0,   1, 0,  //
                              0,   0,   0, 128};
    const uint8_t second_alpha[] = {128};
    // The second logo covers the one sample at (13, 6) where the first has alpha 128, so that
    // sample is blended twice, in the order of the list.
    ucc_overlay_t second{.luma = second_alpha, .x = 13, .y = 6, .width = 1, .height = 1};
    ucc_overlay_t logo{.next = &second, .luma = alphas, .x = 12, .y = 6, .width = 4, .height = 4};

    const ucc_frame_t frame = planar_frame(FORMAT_YV12, 16, 24);
    const planes_t in = painted(frame, [](int, int) { return 200; });
    planes_t expected = in;
    // Alpha 128 gives 32 + 127 * 200 / 255 = 131, and over that 32 + 65.
    place(expected[0], 12, 6, {{255, 97, 200, 199}, {200, 200, 192, 200}, {200, 200, 199, 200}, {200, 200, 200, 131}});
    // Only the top left of each 2 x 2 block decides: alpha 1 at (14, 8) makes chroma (7, 4)
    // neutral, while the 1 and 9 in the block at (14, 6) leave (7, 3) alone.
    for (const int p : {1, 2}) place(expected[p], 6, 3, {{128, 200}, {200, 128}});
    EXPECT_EQ(converted(in, frame, frame, {.overlays = &logo}), expected);

    const ucc_frame_t deep = planar_frame(FORMAT_W010, 16, 24);
    const planes_t out = converted(in, deep, deep, {.overlays = &logo});
    // Logo values are scaled by 4 for 10 bits: 255 becomes 1020, and 32 becomes 128 beside the 99
    // left of the picture.
    EXPECT_EQ((std::array{out[0](12, 6), out[0](15, 9), out[1](7, 4), out[1](6, 4)}),
              (std::array{1020, 128 + 99, 512, 200}));
}

// The chroma under a deep OSD follows its co-sited samples. Read as bytes, the first two rows would make chroma sample
// (1, 0) neutral instead of (0, 1).
template <class Sample>
void expect_osd_copied(ucc_format_e format, Sample bright, int neutral) {
    const Sample samples[] = {0,      7, 0, bright,  //
                              0,      0, 0, 5,       //
                              bright, 0, 0, 3,       //
                              0,      0, 0, 0};
    ucc_overlay_t osd{.type = OVERLAY_OSD,
                      .luma = reinterpret_cast<const uint8_t*>(samples),
                      .x = 0,
                      .y = 6,
                      .width = 4,
                      .height = 4};
    const ucc_frame_t frame = planar_frame(format, 16, 24);
    const planes_t in = painted(frame, [](int, int) { return 50; });
    planes_t expected = in;
    place(expected[0], 0, 6, {{50, 7, 50, bright}, {50, 50, 50, 5}, {bright, 50, 50, 3}});
    for (const int p : {1, 2}) place(expected[p], 0, 3, {{50, 50}, {neutral, 50}});
    EXPECT_EQ(converted(in, frame, frame, {.overlays = &osd}), expected);
}

TEST(Overlay, CopiesTheNonZeroSamplesOfAnOsd) {
    expect_osd_copied<uint8_t>(FORMAT_YV12, 235, 128);
    // The low byte of 0x300 is zero, so the sample must be tested as a whole to count as set.
    expect_osd_copied<uint16_t>(FORMAT_W010, 0x300, 512);
}

TEST(Overlay, KeepsItsPlaceOnHalvedLuma) {
    const uint8_t samples[] = {0, 0, 0, 0, 10, 11, 12, 13};
    ucc_overlay_t osd{.type = OVERLAY_OSD, .luma = samples, .x = 4, .y = 1, .width = 8, .height = 1};
    const ucc_frame_t frame = planar_frame(FORMAT_211P, 16, 2);
    const planes_t in = painted(frame, [](int, int) { return 50; });
    planes_t expected = in;
    // Position and width count picture columns, and every second sample is kept: 10 at column 8
    // lands on luma 4, and 12 at column 10 on luma 5.
    place(expected[0], 4, 1, {{10, 12}});
    // A chroma sample spans four columns, so column 8 with its 10 makes sample 2 neutral.
    for (const int p : {1, 2}) place(expected[p], 2, 1, {{128}});
    EXPECT_EQ(converted(in, frame, frame, {.overlays = &osd}), expected);
}

}  // namespace
}  // namespace mp2vdec::test
