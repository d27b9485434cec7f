/*
 * Converts small pictures with black stripes around them and checks both the picture inside and
 * the stripes themselves. The tests that cover all formats walk the format numbers and compare
 * with a plain conversion, or convert the striped picture back to YV24 to see whether the stripes
 * are black. The others look at single bytes: the end of a V210 line, and the alpha of BGRA.
 * Destinations are filled with a known or random pattern first, so that a sample left unwritten
 * can be told from a painted one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "colour/format/fourcc.h"
#include "support/test_picture.h"

namespace mp2vdec::test {
namespace {

// A multiple of 48, which V210 demands of the visible width when there are stripes.
constexpr uint32_t INNER_WIDTH = 48;
constexpr uint32_t INNER_HEIGHT = 16;

// The samples inside the stripes.
std::vector<uint8_t> inside(const test_picture& picture, const ucc_stripes_t& stripes) {
    std::vector<uint8_t> bytes;
    for (uint32_t p = 0; p < picture.info.plane_count; ++p) {
        const ucc_plane_info_t& plane = picture.info.planes[p];
        for (uint32_t y = stripes.top; y < stripes.top + INNER_HEIGHT; y += plane.sampling.vertical) {
            const uint8_t* const first =
                picture.line(p, y / plane.sampling.vertical).data() + plane.bytes_of(stripes.left);
            bytes.insert(bytes.end(), first, first + plane.bytes_of(INNER_WIDTH));
        }
    }
    return bytes;
}

// The stripes are added around the inner size, so the picture inside keeps 48x16 whatever the
// stripes are.
test_picture striped_blank(ucc_format_e format, const ucc_stripes_t& stripes, const picture_storage_t& storage = {}) {
    return {format, stripes.left + INNER_WIDTH + stripes.right, stripes.top + INNER_HEIGHT + stripes.bottom, storage};
}

TEST(BlackStripes, SurroundThePlainConversionInEveryFormat) {
    test_picture source(FORMAT_YV12, 40, 24);
    source.randomise();
    const test_master master;
    for (uint32_t index = 0; index < FORMAT_COUNT; ++index) {
        const ucc_format_descriptor_t* const format = ucc_find_format(ucc_format_e{index});
        // Not every number below FORMAT_COUNT need have a descriptor.
        if (!format) continue;
        SCOPED_TRACE(format->name);
        // V210 needs side stripes in multiples of 48, so its right stripe is wider than the 8
        // pixels of the other formats.
        const ucc_stripes_t stripes{48, 4, format->format == FORMAT_V210 ? 48u : 8u, 8};
        // Flips every third format, so that the flip is tried together with stripes without
        // doubling the run. The plain picture is flipped alike.
        const bool flip = index % 3 == 0;

        const test_picture plain(format->format, INNER_WIDTH, INNER_HEIGHT);
        ASSERT_EQ(master.convert(plain, source, {.vertical_flip = flip, .slice_count = 2}), UCC_OK);

        const ucc_settings_t settings{.vertical_flip = flip, .slice_count = 2, .stripes = stripes};
        // The two destinations start from different bytes. A stripe sample that is not painted
        // stays 0x11 in one and 0xEE in the other, and the comparison of the two fails.
        const test_picture top_down = striped_blank(format->format, stripes, {.fill = 0x11, .padding = 5});
        const test_picture bottom_up = striped_blank(format->format, stripes, {.fill = 0xEE, .bottom_up = true});
        ASSERT_EQ(master.convert(top_down, source, settings), UCC_OK);
        ASSERT_EQ(master.convert(bottom_up, source, settings), UCC_OK);
        EXPECT_EQ(inside(top_down, stripes), plain.samples());
        EXPECT_EQ(top_down.samples(), bottom_up.samples());
        EXPECT_TRUE(top_down.padding_is_untouched() && bottom_up.padding_is_untouched());
    }
}

// The kernels know the layouts on their own, and read the stripes back.
TEST(BlackStripes, AreBlackInEveryFormatAndBothRanges) {
    const ucc_stripes_t stripes{.top = 16};
    const test_picture source(FORMAT_YV24, INNER_WIDTH, INNER_HEIGHT);
    const test_master master;
    for (const signal_range_e range : {UCC_RANGE_FULL, UCC_RANGE_SHORT}) {
        for (uint32_t index = 0; index < FORMAT_COUNT; ++index) {
            const ucc_format_descriptor_t* const format = ucc_find_format(ucc_format_e{index});
            if (!format) continue;
            SCOPED_TRACE(testing::Message() << format->name << " in range " << range);
            test_picture striped = striped_blank(format->format, stripes);
            test_picture seen = striped_blank(FORMAT_YV24, stripes);
            // Both pictures state the same range, so reading back does not rescale the levels.
            striped.frame.colour.range = seen.frame.colour.range = range;
            ASSERT_EQ(master.convert(striped, source, {.slice_count = 1, .stripes = stripes}), UCC_OK);
            ASSERT_EQ(master.convert(seen, striped), UCC_OK);
            for (uint32_t p = 0; p < MAX_PLANES; ++p) {
                // Chroma is 128 in both ranges, while black luma is 16 in short range and 0 in
                // full range.
                const int black = p > 0 ? 128 : range == UCC_RANGE_SHORT ? 16 : 0;
                // Luma must be exact. Chroma may be off by one from the way there and back.
                for (const uint8_t sample : seen.line(p, 0)) ASSERT_NEAR(sample, black, p > 0 ? 1 : 0);
            }
        }
    }
}

TEST(BlackStripes, FillTheLastGroupOfAV210Line) {
    const ucc_stripes_t stripes{.right = 2};
    const test_picture source(FORMAT_YV24, INNER_WIDTH, INNER_HEIGHT);
    const test_picture result = striped_blank(FORMAT_V210, stripes, {.fill = 0x77});
    ASSERT_EQ(test_master().convert(result, source, {.stripes = stripes}), UCC_OK);
    const uint8_t* const group = &result.line(0, 1)[128];
    // The whole group of 16 bytes must be black, also past the last pixel: luma 0 and chroma 512,
    // which as 10-bit fields give the words 0x20000200 and 0x00080000 in turn. The 17th byte must
    // keep its fill.
    EXPECT_EQ(std::vector(group, group + 17),
              (std::vector<uint8_t>{0, 2, 0, 0x20, 0, 0, 8, 0, 0, 2, 0, 0x20, 0, 0, 8, 0, 0x77}));
}

TEST(BlackStripes, ArePaintedOnEveryCallAndGiveBgraNoAlpha) {
    const ucc_settings_t settings{.stripes = {.bottom = 1}};
    const test_picture source(FORMAT_YV24, INNER_WIDTH, INNER_HEIGHT);
    test_picture result = striped_blank(FORMAT_BGRA, settings.stripes);
    const test_master master;
    for (int call = 0; call < 2; ++call) {
        // Wipes out the stripe of the call before, so the second call has to paint it again.
        result.randomise();
        ASSERT_EQ(master.convert(result, source, settings), UCC_OK);
        const std::span<uint8_t> last = result.line(0, INNER_HEIGHT);
        // All four bytes of each pixel must be 0, which includes alpha.
        EXPECT_EQ(std::count(last.begin(), last.end(), 0), 4 * INNER_WIDTH);
    }
}

}  // namespace
}  // namespace mp2vdec::test
