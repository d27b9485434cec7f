// Every format into every other, through the whole engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "colour/format/fourcc.h"
#include "colour/kernels/cell_runner.h"
#include "colour/kernels/census.h"
#include "support/test_picture.h"

namespace mp2vdec::test {
namespace {

// Leaves a portable tail after every SIMD step above 8, and ends inside a group of v210.
constexpr uint32_t WIDTH = 88;
constexpr uint32_t HEIGHT = 4;

// Y, V and U of an orange that every format can show, far enough apart to tell a swap.
constexpr uint8_t COLOUR[] = {150, 165, 95};

// Five bits are cut off, not rounded, and that can happen on both sides.
constexpr int TOLERANCE = 12;

// Format numbers may have gaps, so an index without a descriptor is skipped.
std::vector<ucc_format_e> all_formats() {
    std::vector<ucc_format_e> formats;
    for (uint32_t index = 0; index < FORMAT_COUNT; ++index) {
        if (ucc_find_format(ucc_format_e{index})) formats.push_back(ucc_format_e{index});
    }
    return formats;
}

test_picture picture_of(ucc_format_e format, signal_range_e range, const picture_storage_t& storage = {}) {
    test_picture picture(format, WIDTH, HEIGHT, storage);
    picture.frame.colour.range = range;
    return picture;
}

// Makes the sources of the pair test: one planar 4:4:4 original of a single colour, converted into
// each format in the order of all_formats().
std::vector<test_picture> colour_in_every_format(signal_range_e range) {
    const test_picture original = picture_of(FORMAT_YV24, range);
    // Each plane is filled as one run, which needs full-size planes whose lines follow each other
    // without padding.
    for (uint32_t p = 0; p < MAX_PLANES; ++p) std::fill_n(original.frame.plane[p], WIDTH * HEIGHT, COLOUR[p]);
    const test_master master;
    std::vector<test_picture> pictures;
    for (const ucc_format_e format : all_formats()) {
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(master.convert(pictures.emplace_back(picture_of(format, range)), original), UCC_OK);
    }
    return pictures;
}

// Looks at the extremes of each plane, so a single stray sample is enough to fail. V may lie in
// 153 to 177 and U in 83 to 107, hence swapped chroma is noticed. For grey both must be in 116 to
// 140.
bool shows_the_colour(const test_picture& yv24, bool grey) {
    for (uint32_t p = 0; p < MAX_PLANES; ++p) {
        const int expected = grey && p > 0 ? 128 : COLOUR[p];
        const auto [low, high] = std::minmax_element(yv24.frame.plane[p], yv24.frame.plane[p] + WIDTH * HEIGHT);
        if (*low < expected - TOLERANCE || *high > expected + TOLERANCE) return false;
    }
    return true;
}

// Takes each source into each format twice, in differently laid out memory, then converts the
// result back to planar 4:4:4 to check the colour. A fatal failure ends the whole run at the first
// bad pair, which the trace names.
void convert_every_pair(signal_range_e range) {
    const std::vector<test_picture> sources = colour_in_every_format(range);
    const test_picture seen = picture_of(FORMAT_YV24, range);
    const test_master viewer;
    // Pairs that need the same XYZ tables share a master, which builds them once.
    std::map<std::array<uint32_t, 4>, test_master> masters;
    for (const ucc_format_e format : all_formats()) {
        // The negation wraps in size_t, and the remainder is what a line lacks to a multiple of
        // 128. A line of 88 bytes gets 40, and one of 128 gets none.
        const size_t to_whole_vectors = -picture_of(format, range).line(0, 0).size() % 128;
        for (const test_picture& source : sources) {
            const ucc_format_descriptor_t& from = *ucc_find_format(source.frame.format);
            const ucc_format_descriptor_t& to = *ucc_find_format(format);
            SCOPED_TRACE(testing::Message() << from.name << " to " << to.name);

            const test_picture aligned = picture_of(format, range, {.fill = 0x00, .padding = to_whole_vectors});
            // The opposite fill matters as much as the odd stride and start: a sample byte that
            // the conversion forgets stays 0x00 in one picture and 0xFF in the other, so the
            // comparison below fails.
            const test_picture skewed = picture_of(format, range, {.fill = 0xFF, .padding = 3, .skew = 1});
            // The first use of a key creates its master. Later pairs with the same key make it
            // plan for other formats.
            const test_master& master = masters[{from.depth, source.info.family, to.depth, aligned.info.family}];
            ASSERT_EQ(master.convert(aligned, source), UCC_OK);
            ASSERT_EQ(master.convert(skewed, source), UCC_OK);
            ASSERT_TRUE(aligned.padding_is_untouched() && skewed.padding_is_untouched());
            ASSERT_EQ(aligned.samples(), skewed.samples());

            ASSERT_EQ(viewer.convert(seen, aligned), UCC_OK);
            // Chroma is lost if either end holds luma only, so grey is expected in both cases.
            ASSERT_TRUE(shows_the_colour(seen, from.layout == LAYOUT_LUMA_ONLY || to.layout == LAYOUT_LUMA_ONLY));
        }
    }
}

TEST(FormatPairs, AllConvertAtFullRange) { convert_every_pair(UCC_RANGE_FULL); }

TEST(FormatPairs, AllConvertAtShortRange) { convert_every_pair(UCC_RANGE_SHORT); }

TEST(FormatPairs, Have320CellsBetweenThem) {
    const kernel_census_t& listed = listed_format_kernels();
    const kernel_census_t registered = registered_format_kernels();
    for (const auto& [cell, plain_copy] : listed.cells) {
        SCOPED_TRACE(cell_name(cell.first, cell.second));
        // This must be fatal, since at() below would throw for an absent cell.
        ASSERT_TRUE(registered.cells.contains(cell)) << "no such cell";
        EXPECT_EQ(registered.cells.at(cell), plain_copy) << "copies planes";
        EXPECT_EQ(floating_point_only(registered, cell), floating_point_only(listed, cell)) << "floating point only";
    }
    // Every listed cell was found above, so equal sizes mean that no unlisted cell is registered
    // either.
    EXPECT_EQ(registered.cells.size(), listed.cells.size());

    // The tables of the families add up to the matrix's own count, by pair of families.
    std::map<std::string, int> cells;
    int floating_point = 0, plain_copies = 0;
    for (const auto& [cell, plain_copy] : listed.cells) {
        ++cells[family_pair_name(cell)];
        floating_point += floating_point_only(listed, cell);
        plain_copies += plain_copy;
    }
    // The nine counts add up to the 320 checked below. A cell under an unexpected pair name would
    // add an entry and fail here.
    EXPECT_EQ(cells, (std::map<std::string, int>{{"YUV to YUV", 103},
                                                 {"RGB to RGB", 100},
                                                 {"XYZ to XYZ", 4},
                                                 {"YUV to RGB", 23},
                                                 {"RGB to YUV", 23},
                                                 {"YUV to XYZ", 14},
                                                 {"RGB to XYZ", 19},
                                                 {"XYZ to RGB", 21},
                                                 {"XYZ to YUV", 13}}));
    EXPECT_EQ(listed.cells.size(), 320u);
    EXPECT_EQ(floating_point, 39);
    EXPECT_EQ(plain_copies, 3);
}

}  // namespace
}  // namespace mp2vdec::test
