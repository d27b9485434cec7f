/*
 * Compares the kernels registered in the auxiliary row of the conversion matrix with a list
 * written out by hand. The two tables are flattened into one map from column, tier and variant to
 * a name, the matrix is read into a second map of the same shape, and the maps are then compared
 * in both directions. A kernel that is absent, has another name or isn't listed thus fails, with
 * its group in the message. No kernel is run here.
 */
#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "colour/core/conversion_matrix.h"
#include "colour/kernels/census.h"

namespace mp2vdec::test {
namespace {

// The kernels of some columns of the auxiliary row, one name for each column or one for all of them.
struct stage_row_t {
    // Columns and names are matched by position, so their order counts.
    std::vector<uint32_t> columns;
    kernel_tier_e tier;
    kernel_variant_e variant;
    // Holds either one name, shared by all columns of the row, or exactly as many names as there
    // are columns. With any other number the lookup in listed_stage_kernels would run past the end
    // or leave names unused.
    std::vector<const char*> names;
};

constexpr kernel_tier_e PORTABLE = TIER_PORTABLE, SIMD16 = TIER_SIMD16, SIMD32 = TIER_SIMD32;
// Stands in the rows of all stages except the matrix stage in columns 43 and 44, which has a
// fixed-point and a floating-point kernel instead.
constexpr kernel_variant_e DEFAULT = VARIANT_DEFAULT;

// Column by column, each kernel in its group. The columns that are not named stay empty.
const stage_row_t STAGE_KERNELS[] = {
    {{0, 1, 2, 3},
     PORTABLE,
     DEFAULT,
     {"ucc_stage_levels_8_8_c", "ucc_stage_levels_8_16_c", "ucc_stage_levels_16_8_c", "ucc_stage_levels_16_16_c"}},
    {{0, 1, 2, 3},
     SIMD16,
     DEFAULT,
     {"ucc_stage_levels_8_8", "ucc_stage_levels_8_16", "ucc_stage_levels_16_8", "ucc_stage_levels_16_16"}},
    {{2}, SIMD32, DEFAULT, {"ucc_stage_levels_16_8_avx2"}},
    {{6, 8, 14, 16}, PORTABLE, DEFAULT, {"ucc_stage_chroma_vert4_8_c"}},
    {{6, 8, 14, 16}, SIMD16, DEFAULT, {"ucc_stage_chroma_vert4_8"}},
    {{7, 9, 15, 17}, PORTABLE, DEFAULT, {"ucc_stage_chroma_vert4_16_c"}},
    {{7, 9, 15, 17}, SIMD16, DEFAULT, {"ucc_stage_chroma_vert4_16"}},
    {{7, 9}, SIMD32, DEFAULT, {"ucc_stage_chroma_vert4_16_avx2"}},
    {{12, 13}, PORTABLE, DEFAULT, {"ucc_stage_chroma_vert3_8_c", "ucc_stage_chroma_vert3_16_c"}},
    {{12, 13}, SIMD16, DEFAULT, {"ucc_stage_chroma_vert3_8", "ucc_stage_chroma_vert3_16"}},
    {{22, 23, 24, 25, 30, 31, 32, 33},
     PORTABLE,
     DEFAULT,
     {"ucc_stage_chroma_horz_down2_8_c", "ucc_stage_chroma_horz_down2_16_c", "ucc_stage_chroma_horz_down4_8_c",
      "ucc_stage_chroma_horz_down4_16_c", "ucc_stage_chroma_horz_up2_8_c", "ucc_stage_chroma_horz_up2_16_c",
      "ucc_stage_chroma_horz_up4_8_c", "ucc_stage_chroma_horz_up4_16_c"}},
    {{22, 23, 24, 25, 30, 31, 32, 33},
     SIMD16,
     DEFAULT,
     {"ucc_stage_chroma_horz_down2_8", "ucc_stage_chroma_horz_down2_16", "ucc_stage_chroma_horz_down4_8",
      "ucc_stage_chroma_horz_down4_16", "ucc_stage_chroma_horz_up2_8", "ucc_stage_chroma_horz_up2_16",
      "ucc_stage_chroma_horz_up4_8", "ucc_stage_chroma_horz_up4_16"}},
    {{36, 37, 38},
     PORTABLE,
     DEFAULT,
     {"ucc_stage_scale_vert_8_c", "ucc_stage_scale_vert_16_c", "ucc_stage_scale_vert_16_c"}},
    {{36, 37, 38},
     SIMD16,
     DEFAULT,
     {"ucc_stage_scale_vert_8", "ucc_stage_scale_vert_9to15", "ucc_stage_scale_vert_16"}},
    {{39, 40, 41},
     PORTABLE,
     DEFAULT,
     {"ucc_stage_scale_horz_8_c", "ucc_stage_scale_horz_9to15_c", "ucc_stage_scale_horz_16_c"}},
    {{39, 40, 41},
     SIMD16,
     DEFAULT,
     {"ucc_stage_scale_horz_8", "ucc_stage_scale_horz_9to15", "ucc_stage_scale_horz_16"}},
    // The run-time library's memory move, which the engine calls ucc_copy_bytes_c.
    {{42}, PORTABLE, DEFAULT, {"ucc_copy_bytes_c"}},
    {{42}, SIMD32, DEFAULT, {"ucc_copy_bytes"}},
    {{43, 44}, PORTABLE, VARIANT_FIXED, {"ucc_stage_matrix_8_fixed_c", "ucc_stage_matrix_16_fixed_c"}},
    {{43, 44}, PORTABLE, VARIANT_FLOAT, {"ucc_stage_matrix_8_float_c", "ucc_stage_matrix_16_float_c"}},
    {{43, 44}, SIMD16, VARIANT_FIXED, {"ucc_stage_matrix_8_fixed", "ucc_stage_matrix_16_fixed"}},
    {{43, 44}, SIMD16, VARIANT_FLOAT, {"ucc_stage_matrix_8_float", "ucc_stage_matrix_16_float"}},
    {{45}, PORTABLE, DEFAULT, {"ucc_stage_hdr_16_c"}},
    {{45}, SIMD16, DEFAULT, {"ucc_stage_hdr_16"}},
    {{45}, SIMD32, DEFAULT, {"ucc_stage_hdr_16_avx2"}},
    {{46, 47}, PORTABLE, DEFAULT, {"ucc_stage_brightness_8_c", "ucc_stage_brightness_16_c"}},
    {{46, 47}, SIMD16, DEFAULT, {"ucc_stage_brightness_8", "ucc_stage_brightness_16"}},
    {{48, 49}, PORTABLE, DEFAULT, {"ucc_stage_sharpen_8_c", "ucc_stage_sharpen_16_c"}},
    {{48, 49}, SIMD16, DEFAULT, {"ucc_stage_sharpen_8", "ucc_stage_sharpen_16"}},
    {{50, 51}, PORTABLE, DEFAULT, {"ucc_stage_overlay_8_c", "ucc_stage_overlay_16_c"}},
};

// Where the engine has more than the table above: every level, chroma and scaler kernel in the 32-byte tier too, and
// a streaming byte copy in both SIMD tiers, each named for its tier, where the table has one copy in the 32-byte group.
const stage_row_t STAGE_KERNELS_BEYOND_THE_TABLE[] = {
    {{0, 1, 3},
     SIMD32,
     DEFAULT,
     {"ucc_stage_levels_8_8_avx2", "ucc_stage_levels_8_16_avx2", "ucc_stage_levels_16_16_avx2"}},
    {{6, 8, 14, 16}, SIMD32, DEFAULT, {"ucc_stage_chroma_vert4_8_avx2"}},
    {{15, 17}, SIMD32, DEFAULT, {"ucc_stage_chroma_vert4_16_avx2"}},
    {{12, 13}, SIMD32, DEFAULT, {"ucc_stage_chroma_vert3_8_avx2", "ucc_stage_chroma_vert3_16_avx2"}},
    {{22, 23, 24, 25, 30, 31, 32, 33},
     SIMD32,
     DEFAULT,
     {"ucc_stage_chroma_horz_down2_8_avx2", "ucc_stage_chroma_horz_down2_16_avx2", "ucc_stage_chroma_horz_down4_8_avx2",
      "ucc_stage_chroma_horz_down4_16_avx2", "ucc_stage_chroma_horz_up2_8_avx2", "ucc_stage_chroma_horz_up2_16_avx2",
      "ucc_stage_chroma_horz_up4_8_avx2", "ucc_stage_chroma_horz_up4_16_avx2"}},
    {{36, 37, 38, 39, 40, 41},
     SIMD32,
     DEFAULT,
     {"ucc_stage_scale_vert_8_avx2", "ucc_stage_scale_vert_9to15_avx2", "ucc_stage_scale_vert_16_avx2",
      "ucc_stage_scale_horz_8_avx2", "ucc_stage_scale_horz_9to15_avx2", "ucc_stage_scale_horz_16_avx2"}},
    {{42}, SIMD16, DEFAULT, {"ucc_copy_bytes"}},
    {{42}, SIMD32, DEFAULT, {"ucc_copy_bytes_avx2"}},
};

using stage_key_t = std::tuple<uint32_t, kernel_tier_e, kernel_variant_e>;

// Expands each row into one entry per column. The row for columns 6, 8, 14 and 16 with its single
// name becomes four entries with that name, while the row for 12 and 13 gives each column its own.
std::map<stage_key_t, std::string> listed_stage_kernels() {
    std::map<stage_key_t, std::string> kernels;
    using table_t = std::span<const stage_row_t>;
    // The order of the tables matters, because a later assignment replaces an earlier one. Column
    // 42 in the 32-byte tier is in both: it first gets ucc_copy_bytes and ends as
    // ucc_copy_bytes_avx2. Spans give the two arrays, which differ in length, a common type to
    // loop over.
    for (const table_t table : {table_t(STAGE_KERNELS), table_t(STAGE_KERNELS_BEYOND_THE_TABLE)})
        for (const stage_row_t& row : table)
            for (size_t i = 0; i < row.columns.size(); ++i)
                kernels[{row.columns[i], row.tier, row.variant}] = row.names[row.names.size() == 1 ? 0 : i];
    return kernels;
}

// Names a group for the failure messages, so that a mismatch can be traced to its column, tier and
// variant.
std::string group_of(const stage_key_t& key) {
    const auto& [column, tier, variant] = key;
    return "column " + std::to_string(column) + ", " + group_name(tier, variant);
}

// A missing SIMD row changes no result, so nothing else would notice it.
TEST(AuxiliaryRow, HasEveryStagesKernelsOnTheirTiers) {
    const std::map<stage_key_t, std::string> listed = listed_stage_kernels();
    std::map<stage_key_t, std::string> registered;
    // Visits every combination of column, tier and variant, including those the tables don't
    // mention, as a kernel in an unexpected place could not be found otherwise. A group counts as
    // registered when its fallback is set; the others are left out of the map, so an empty group
    // and a missing key mean the same below.
    for (uint32_t column = 0; column < COLUMN_COUNT; ++column)
        for (const kernel_tier_e tier : {TIER_PORTABLE, TIER_SIMD16, TIER_SIMD32})
            for (const kernel_variant_e variant : {VARIANT_FIXED, VARIANT_FLOAT, VARIANT_DEFAULT})
                if (const auto& group = ucc_conversion_matrix()[auxiliary_cell(column)].groups[tier][variant];
                    group.fallback)
                    registered[{column, tier, variant}] = group.name;
    // Failures here don't end the test, so one run reports all differences, ordered by column,
    // then tier, then variant.
    for (const auto& [key, name] : listed) {
        const auto found = registered.find(key);
        // The search result must be checked before it is used, since the end of the map has no
        // name to compare.
        if (found == registered.end())
            ADD_FAILURE() << name << " is missing from " << group_of(key);
        else
            EXPECT_EQ(found->second, name) << group_of(key);
    }
    // The opposite direction: names were compared above, so here it is enough that the key is
    // listed. A new kernel in this row therefore needs an entry in one of the tables.
    for (const auto& [key, name] : registered)
        EXPECT_TRUE(listed.contains(key)) << group_of(key) << " holds " << name << ", which is listed nowhere";
}

}  // namespace
}  // namespace mp2vdec::test
