// How lines travel through the graphs: slices, rings, windows, lanes and flipping.
#include <gtest/gtest.h>

#include <algorithm>

#include "colour/format/fourcc.h"
#include "platform/thread_pool.h"
#include "support/dice.h"
#include "support/test_picture.h"

namespace mp2vdec::test {
namespace {

// Both flags together leave only the portable code.
constexpr uint32_t NO_SIMD = UCC_FLAG_NO_SIMD16 | UCC_FLAG_NO_SIMD32;

test_picture noise(ucc_format_e format, uint32_t width, uint32_t height, bool progressive = true) {
    test_picture picture(format, width, height);
    picture.randomise();
    picture.frame.progressive = progressive;
    return picture;
}

// Converts with a fresh master, so no plan carries over between calls. The result takes over the
// source's progressive flag, so that both ends agree on how lines belong to fields.
test_picture converted(const test_picture& source, ucc_format_e format, uint32_t width, uint32_t height,
                       const ucc_settings_t& settings = {.slice_count = 1}, const picture_storage_t& storage = {}) {
    test_picture result(format, width, height, storage);
    result.frame.progressive = source.frame.progressive;
    EXPECT_EQ(test_master().convert(result, source, settings), UCC_OK);
    EXPECT_TRUE(result.padding_is_untouched());
    return result;
}

// Keeps the size of the source. Unlike the overload above, its default settings do not fix the
// slice count at 1.
test_picture converted(const test_picture& source, ucc_format_e format, const ucc_settings_t& settings = {}) {
    return converted(source, format, source.frame.width, source.frame.height, settings);
}

// Copies the bytes into a vector, since spans cannot be compared with ==.
std::vector<uint8_t> line_of(const test_picture& picture, uint32_t plane, uint32_t y) {
    const std::span<uint8_t> line = picture.line(plane, y);
    return {line.begin(), line.end()};
}

test_picture random_blank(dice& dice) {
    constexpr ucc_format_e FORMATS[] = {FORMAT_YV12, FORMAT_NV12, FORMAT_YUY2, FORMAT_YV24, FORMAT_YVU9, FORMAT_410P,
                                        FORMAT_Y211, FORMAT_W010, FORMAT_P216, FORMAT_V210, FORMAT_BGRA, FORMAT_GRAY};
    const ucc_format_descriptor_t& format = *ucc_find_format(FORMATS[dice.between(0, std::size(FORMATS) - 1)]);
    const uint32_t unit = ucc_line_group(format.layout);
    // The fixed 72 and 68 make source and result often agree in a dimension, so unscaled paths get
    // their share. Otherwise the width is a multiple of 4 up to 96, and the height is rounded down
    // to whole line groups: 75 becomes 72 for groups of 4.
    const uint32_t width = dice.toss() ? 72 : 4 * dice.between(1, 24);
    const uint32_t height = dice.toss() ? 68 : dice.between(4, 150) / unit * unit;
    return {format.format, width, height};
}

// The result of one slice with every tier allowed is the reference for the other runs of the
// round. The seeds are fixed, so a failing round can be repeated, and the single master has to
// plan anew as the requests change.
TEST(Pipeline, GivesTheSameBytesInAnyNumberOfSlicesAndOnAnyTier) {
    dice dice(4);
    const test_master master;
    SharedThreadPool pool(CExtAllocator(nullptr), QUEUE_FIFO, 2, 2, nullptr);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        test_picture source = random_blank(dice);
        test_picture result = random_blank(dice);
        source.randomise(round);
        source.frame.progressive = dice.toss();
        source.frame.colour.range = dice.toss() ? UCC_RANGE_FULL : UCC_RANGE_SHORT;
        if (dice.one_in(4)) source.frame.colour.matrix = UCC_MATRIX_BT601;
        ucc_settings_t settings{.flags = dice.one_in(3) ? UCC_FLAG_SWAP_FIELDS : 0u,
                                .deinterlacing = ucc_deinterlace_e(dice.toss() ? 0 : dice.between(1, 3)),
                                .slice_count = 1,
                                .sharpness = dice.one_in(3) ? 40 : 0,
                                .scaling_speed = dice.toss() ? 0 : MAX_SCALING_SPEED,
                                .thread_pool = &pool};
        ASSERT_EQ(master.convert(result, source, settings), UCC_OK);
        const std::vector<uint8_t> expected = result.samples();

        // Covers two slices on all tiers, three without the 32-byte code and 128 on portable code.
        // For a picture of 68 lines that last count asks for more slices than there are lines.
        for (const auto& [slices, tiers] : {std::pair{2u, 0u}, {3u, UCC_FLAG_NO_SIMD32}, {128u, NO_SIMD}}) {
            settings.slice_count = slices;
            // The tier flags are added to those already set, so a field swap chosen above stays in
            // force.
            settings.flags |= tiers;
            // Without fresh noise, lines that a slice fails to write would still hold the right
            // samples of the run before.
            result.randomise();
            ASSERT_EQ(master.convert(result, source, settings), UCC_OK);
            ASSERT_EQ(result.samples(), expected) << slices << " slices";
        }
    }
}

// Whole frames stand in for the rings, so a line that a ring loses too early shows.
TEST(Pipeline, EqualsItsStagesRunOneAtATime) {
    for (const bool progressive : {true, false}) {
        // From 100 source lines, two of the heights shrink the picture and one enlarges it.
        for (const uint32_t height : {12u, 52u, 200u}) {
            const test_picture packed = noise(FORMAT_YUY2, 40, 100, progressive);
            // The steps stand in the order of the graph: unpack, sharpen at 4:2:2, halve the
            // chroma lines, swap fields, scale, interleave. Each works on the rounded output of
            // the one before, so another order would give other samples.
            test_picture step = converted(packed, FORMAT_YV16);
            step = converted(step, FORMAT_YV16, {.sharpness = 30});
            step = converted(step, FORMAT_YV12);
            step = converted(step, FORMAT_YV12, {.flags = UCC_FLAG_SWAP_FIELDS});
            step = converted(step, FORMAT_YV12, 40, height);
            step = converted(step, FORMAT_NV12);

            const ucc_settings_t all{.flags = UCC_FLAG_SWAP_FIELDS, .slice_count = 3, .sharpness = 30};
            EXPECT_EQ(converted(packed, FORMAT_NV12, 40, height, all).samples(), step.samples()) << height;
        }
    }
}

TEST(Pipeline, InterleavesChromaToTheEndOfTheLine) {
    // The 180 chroma pairs leave a remainder after steps of 16 or 32, so the end of the line is
    // tested too.
    const test_picture source = noise(FORMAT_YV12, 360, 2);
    const test_picture result = converted(source, FORMAT_NV12);
    std::vector<uint8_t> pairs;
    // Plane 2 holds U and plane 1 holds V, and NV12 stores U first.
    for (uint32_t x = 0; x < 180; ++x) pairs.insert(pairs.end(), {source.line(2, 0)[x], source.line(1, 0)[x]});
    EXPECT_EQ(line_of(result, 1, 0), pairs);
    // Interleaving moves samples without changing them, so the way back must restore the source
    // exactly.
    EXPECT_EQ(converted(result, FORMAT_YV12).samples(), source.samples());
}

TEST(Pipeline, SwapsWholeLinesAndLeavesAnOddLastOne) {
    for (const ucc_format_e format : {FORMAT_NV12, FORMAT_P010, FORMAT_V210, FORMAT_YV12}) {
        const test_picture source = noise(format, 50, 18);
        const test_picture result = converted(source, format, {.flags = UCC_FLAG_SWAP_FIELDS, .slice_count = 2});
        for (uint32_t p = 0; p < source.info.plane_count; ++p) {
            const uint32_t lines = source.info.planes[p].lines();
            for (uint32_t y = 0; y < lines; ++y) {
                EXPECT_EQ(line_of(result, p, y), line_of(source, p, std::min(y ^ 1, lines - 1)));
            }
        }
    }
}

TEST(Pipeline, DeinterlacesFromOneFieldUpToBothEdges) {
    for (const uint32_t field : {0u, 1u}) {
        // The other field is bright, and so is the chosen field's last line.
        const test_picture source(FORMAT_YV12, 16, 24, {.fill = 128});
        for (uint32_t y = 0; y < 24; ++y)
            std::fill_n(source.line(0, y).data(), 16, y % 2 == field && y < 22 ? 40 : 200);

        for (const ucc_format_e format : {FORMAT_YV12, FORMAT_R24P}) {
            const test_picture result =
                converted(source, format, {.deinterlacing = field ? DEINTERLACE_BOTTOM_FIELD : DEINTERLACE_TOP_FIELD});
            for (uint32_t p = 0; p < (format == FORMAT_R24P ? 3 : 1); ++p) {
                for (uint32_t y = 0; y < 16; ++y) EXPECT_EQ(result.line(p, y)[0], 40) << y;
                // The last output line must take its value from the chosen field's final line,
                // whichever parity that has.
                EXPECT_GT(result.line(p, 23)[0], 160);
            }
        }
    }
}

TEST(Pipeline, TakesADeinterlacedPlaneForProgressive) {
    const ucc_settings_t blend{.deinterlacing = DEINTERLACE_BLEND};
    test_picture source = noise(FORMAT_YV12, 16, 24, false);
    // Deinterlaces at the original size and then marks the picture as progressive, so the next
    // conversion treats its lines as one frame.
    const auto deinterlaced = [&](ucc_format_e format) {
        test_picture picture = converted(source, format, blend);
        picture.frame.progressive = 1;
        return picture;
    };
    // Scaling 24 lines to 40 in the same pass must match scaling a picture that was deinterlaced
    // beforehand. Scaling the fields separately would give other samples.
    EXPECT_EQ(converted(source, FORMAT_YV12, 16, 40, blend).samples(),
              converted(deinterlaced(FORMAT_YV12), FORMAT_YV12, 16, 40).samples());

    // A change of matrix takes chroma to 4:4:4 and back, and only the way there deinterlaces.
    source.frame.colour.matrix = UCC_MATRIX_BT601;
    EXPECT_EQ(deinterlaced(FORMAT_YV12).samples(), converted(deinterlaced(FORMAT_YV24), FORMAT_YV12).samples());
}

TEST(Pipeline, TreatsTheFieldsAlikeForPlanarAndPackedRgb) {
    const test_picture source = noise(FORMAT_YV12, 16, 24, false);
    for (const ucc_deinterlace_e method : {DEINTERLACE_BLEND, DEINTERLACE_TOP_FIELD, DEINTERLACE_BOTTOM_FIELD}) {
        for (const uint32_t flags : {0u, uint32_t{UCC_FLAG_SWAP_FIELDS}}) {
            const ucc_settings_t settings{.flags = flags, .deinterlacing = method};
            // The detour applies the settings on the way to planar RGB only. The second step uses
            // the defaults and just packs, as a second swap would undo the first.
            EXPECT_EQ(converted(converted(source, FORMAT_R24P, settings), FORMAT_BGR3).samples(),
                      converted(source, FORMAT_BGR3, settings).samples())
                << "method " << method << ", flags " << flags;
        }
    }
}

TEST(Pipeline, FlipsAsANegativeStrideDoes) {
    const test_picture source = noise(FORMAT_YV12, 64, 36);
    for (const ucc_format_e format : {FORMAT_YV12, FORMAT_NV12, FORMAT_BGRA, FORMAT_YVU9}) {
        // The upright picture comes from one slice and the other two from three, so slice borders
        // are tested along with the direction.
        const test_picture upright = converted(source, format, 64, 28);
        const test_picture flipped = converted(source, format, 64, 28, {.vertical_flip = true, .slice_count = 3});
        const test_picture bottom_up = converted(source, format, 64, 28, {.slice_count = 3}, {.bottom_up = true});
        EXPECT_EQ(bottom_up.samples(), upright.samples());
        // Here the bottom-up picture is the source, so reading with a negative stride is covered
        // as well as writing.
        EXPECT_EQ(converted(bottom_up, FORMAT_YV24).samples(), converted(upright, FORMAT_YV24).samples());
        for (uint32_t p = 0; p < upright.info.plane_count; ++p) {
            const uint32_t lines = upright.info.planes[p].lines();
            for (uint32_t y = 0; y < lines; ++y) EXPECT_EQ(line_of(flipped, p, y), line_of(upright, p, lines - 1 - y));
        }
    }
}

TEST(Pipeline, ComputesWithTheCodeThatAutomaticResolvesTo) {
    test_picture source = noise(FORMAT_YV24, 16, 2);
    test_picture automatic(FORMAT_BGRA, 16, 2), named(FORMAT_BGRA, 16, 2);
    // Both results start with the same matrix, and only the named one states its range. The second
    // conversion then leaves the source's matrix and the destination's range to be resolved, and
    // equal samples show that they became BT.601 and short range.
    automatic.frame.colour.matrix = named.frame.colour.matrix = source.frame.colour.matrix = UCC_MATRIX_BT601;
    named.frame.colour.range = source.frame.colour.range = UCC_RANGE_SHORT;
    ASSERT_EQ(test_master().convert(named, source), UCC_OK);

    source.frame.colour.matrix = UCC_MATRIX_AUTO;
    automatic.frame.colour.range = UCC_RANGE_AUTO;
    ASSERT_EQ(test_master().convert(automatic, source), UCC_OK);
    EXPECT_EQ(automatic.samples(), named.samples());
}

// A sharpness of -1 does nothing but take packed RGB through YUV.
TEST(Pipeline, ChangesThePrimariesOfRgbThatPassesThroughYuv) {
    const test_picture source(FORMAT_BGR3, 1, 1);
    // The bytes are in the order B, G, R, so the pixel has red 190, green 110 and blue 60.
    std::copy_n(std::array<uint8_t, 3>{60, 110, 190}.data(), 3, source.line(0, 0).data());
    test_picture result(FORMAT_BGR3, 1, 1);
    result.frame.colour.primaries = UCC_PRIMARIES_BT2020;
    ASSERT_EQ(test_master().convert(result, source, {.sharpness = -1}), UCC_OK);
    // The matrix of ITU-R BT.2087.
    EXPECT_NEAR(result.line(0, 0)[2], 0.6274 * 190 + 0.3293 * 110 + 0.0433 * 60, 2.5);
    // The weights apply directly to the stored codes. Green comes to 13.1 + 101.1 + 0.7, about
    // 115, and the margin of 2.5 allows for rounding on the way through YUV.
    EXPECT_NEAR(result.line(0, 0)[1], 0.0691 * 190 + 0.9195 * 110 + 0.0114 * 60, 2.5);
    EXPECT_NEAR(result.line(0, 0)[0], 0.0164 * 190 + 0.0880 * 110 + 0.8956 * 60, 2.5);
}

}  // namespace
}  // namespace mp2vdec::test
