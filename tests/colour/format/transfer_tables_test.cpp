/*
 * Checks the lookup tables between code values and linear light, for RGB and for XYZ, and the
 * cache that keeps built tables. Decode tables are indexed by code and encode tables by light; the
 * encode results are codes that are not yet rounded. The vectors are sized by the caller and
 * filled again by each build.
 */
#include "colour/format/transfer_tables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "colour/format/xyz_blocks.h"
#include "support/counting_host.h"
#include "support/stage_description.h"

namespace mp2vdec {
namespace {

using testing::ElementsAre;

TEST(TransferTables, FollowTheSrgbCurveOrAPurePower) {
    std::vector<float> table(WORD_VALUES);
    ucc_build_decode_lut(table, {0, 255}, false);
    EXPECT_FLOAT_EQ(table[10], 10 / 255.0f / 12.92f);  // the last code of the linear segment
    EXPECT_NEAR(table[11], 0.0033465f, 1e-7f);
    EXPECT_NEAR(table[128], 0.2158605f, 1e-7f);
    // Codes above white do not go beyond 1, up to the end of the table.
    EXPECT_THAT((std::array{table[0], table[255], table[256], table.back()}), ElementsAre(0, 1, 1, 1));
    ucc_build_decode_lut(table, {0, 255}, true);
    EXPECT_FLOAT_EQ(table[10], std::pow(10 / 255.0f, 2.2f));

    ucc_build_encode_lut(table, {0, 255}, false);
    // 200 / 65535 is about 0.00305, still below 0.0031308, where the linear segment ends.
    EXPECT_FLOAT_EQ(table[200], 255 * 12.92f * 200 / 65535);
    EXPECT_NEAR(table[13107], 123.555f, 0.001f);  // a fifth of white
    ucc_build_encode_lut(table, {16, 235}, true);
    EXPECT_FLOAT_EQ(table[200], 16 + 219 * std::pow(200 / 65535.0f, 1 / 2.2f));
    EXPECT_THAT((std::array{table.front(), table.back()}), ElementsAre(16, 235));
}

TEST(TransferTables, FollowSmpte428AndStayWithinTheDepth) {
    std::vector<float> table(xyz_encode_entries(65535));
    // Peak light is 52.37 / 48 of white, so the largest index is 65535 * 52.37 / 48 = 71501.4, and
    // entry 0 makes 71502.
    ASSERT_EQ(table.size(), 71502u);
    ucc_build_dci_decode_lut(table, {0, 4095}, 48);
    EXPECT_NEAR(table[4095], 71501.4f, 0.05f);
    EXPECT_NEAR(table[3960], 65535, 25);  // Y' of white, to half a code

    ucc_build_dci_encode_lut(table, 65535, {0, 4095}, 48);
    EXPECT_NEAR(table.back(), 4094.99f, 0.005f);
    ucc_build_dci_encode_lut(table, 65535, {0, 4095}, 53);
    // At a luminance of 53 the top code is reached at 65535 * 52.37 / 53, about 64756; entries
    // beyond it are held at 4095.
    EXPECT_LT(table[64755], 4095);
    EXPECT_THAT((std::array{table[64758], table.back()}), ElementsAre(4095, 4095));
}

TEST(TransferTables, FixedPointMatrixHasAScaleForEachRow) {
    xyz_table_store_t store{CExtAllocator(nullptr)};
    const auto coefs = ucc_coefs_rgb_to_xyz(test::describe_stage(FORMAT_BGRA, FORMAT_PLXYZ8), store);
    // The X row is scaled by 2^15 and sums to 31145. The Y row would sum to 32768 at that scale,
    // too large for 16 bits, so Y and Z use 2^14 and an index shift of 1 makes up for it.
    EXPECT_THAT(coefs.fixed_matrix, ElementsAre(13515, 11717, 5913, 3484, 11717, 1183, 317, 1953, 15570));
    EXPECT_THAT(coefs.index_shift, ElementsAre(0, 1, 1));

    // Codes 1 and 128 are 19.89 and 14146.6 in 65536ths of white.
    const auto& light = coefs.fixed_tables->rgb_table;
    // Fractions are dropped, and white is held at 65535.
    EXPECT_THAT((std::array{light[0], light[1], light[128], light[255]}), ElementsAre(0, 19, 14146, 65535));
    EXPECT_EQ(coefs.fixed_tables->xyz_table.size(), 35750u);
}

// Adds to the stored value, so the value itself tells how often it was built.
void count_build(int& builds, const transfer_t&) { ++builds; }

TEST(TransferTables, AreBuiltOnceForAConfiguration) {
    test::counting_host host;
    cached_tables_t<int, count_build> cache(host.allocator());
    transfer_t transfer{{0, 255}, {0, 255}, false, 48};

    host.refuse_allocation(0);
    EXPECT_THROW(cache.get(transfer), std::bad_alloc);
    // The failed attempt must leave nothing behind that passes for a finished table.
    EXPECT_EQ(cache.get(transfer), 1);
    EXPECT_EQ(cache.get(transfer), 1);
    transfer.luminance = 50;
    // Luminance alone makes a new configuration. A fresh int would give 1, so 2 shows the stored
    // one being built over.
    EXPECT_EQ(cache.get(transfer), 2);
    EXPECT_EQ(host.allocation_count(), 2u);
}

}  // namespace
}  // namespace mp2vdec
