#include <gtest/gtest.h>

#include <string>

#include "colour/core/conversion_matrix.h"

namespace mp2vdec {
namespace {

// A missing SIMD row changes no result, so nothing else would notice it.
TEST(AuxiliaryRow, HasEveryStagesKernelsOnTheirTiers) {
    std::string tiers;
    for (uint32_t column = 0; column < COLUMN_COUNT; ++column) {
        const ucc_kernel_cell_t& cell = ucc_conversion_matrix()[auxiliary_cell(column)];
        char count = '0';
        for (const kernel_tier_e tier : {TIER_PORTABLE, TIER_SIMD16, TIER_SIMD32})
            count += cell.find(tier, VARIANT_FIXED) && cell.find(tier, VARIANT_FLOAT);
        tiers += count;
    }
    EXPECT_EQ(tiers,
              "3333"              // levels
              "0033330033333300"  // vertical chroma
              "0033330000333300"  // horizontal chroma
              "333333"            // scalers
              "3"                 // copy
              "22"                // matrix
              "3"                 // HDR
              "2222"              // brightness and sharpness
              "11");              // overlay
}

}  // namespace
}  // namespace mp2vdec
