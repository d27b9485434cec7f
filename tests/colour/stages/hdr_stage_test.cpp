#include <gtest/gtest.h>

#include "colour/stages/planar_picture.h"
#include "support/dice.h"

namespace mp2vdec::test {
namespace {

constexpr int NEUTRAL = 32768;

ucc_frame_t hdr_frame(transfer_characteristics_e transfer, uint32_t peak, int width) {
    ucc_frame_t frame = planar_frame(FORMAT_W416, width, 16);
    frame.colour = {.primaries = UCC_PRIMARIES_BT2020,
                    .transfer = transfer,
                    .matrix = UCC_MATRIX_BT2020_NCL,
                    .range = UCC_RANGE_FULL,
                    .max_content_light_level = peak,
                    .has_light_levels = true};
    return frame;
}

// Beyond the first column.
int largest_difference(const planes_t& a, const planes_t& b) {
    int largest = 0;
    for (int p = 0; p < 3; ++p)
        for (int y = 0; y < a[p].height; ++y)
            for (int x = 1; x < a[p].width; ++x) largest = std::max(largest, std::abs(a[p](x, y) - b[p](x, y)));
    return largest;
}

// Black and white in the first two columns; elsewhere colours whose components lie above code 16384, where the tables
// are fine enough to be compared with the exact curves.
planes_t bright_colours(const ucc_frame_t& frame) {
    dice random(frame.width);
    planes_t planes = painted(frame, [&](int x, int) { return NEUTRAL + (x < 2 ? 0 : random.between(-4000, 4000)); });
    planes[0] = painted(frame, [&](int x, int) { return x < 2 ? 65535 * x : random.between(24000, 65535); })[0];
    return planes;
}

struct hdr_case_t {
    transfer_characteristics_e from, to;
    uint32_t peak;
    int black, white;
};

class HdrStage : public testing::TestWithParam<hdr_case_t> {};

TEST_P(HdrStage, TiersAgreeAndKeepBlackAndWhite) {
    const hdr_case_t& c = GetParam();
    for (const int width : {2, 3, 7, 8, 9, 12, 23, 1045}) {
        SCOPED_TRACE(width);
        const ucc_frame_t from = hdr_frame(c.from, c.peak, width), to = hdr_frame(c.to, c.peak, width);
        const planes_t in = bright_colours(from);
        const planes_t portable = convert_once(in, from, to, {.flags = PORTABLE_TIER, .slice_count = 1});
        EXPECT_NEAR(portable[0](0, 0), c.black, 1);
        EXPECT_NEAR(portable[0](1, 0), c.white, 2);
        for (const uint32_t tier : SIMD_TIERS) {
            const planes_t simd = convert_once(in, from, to, {.flags = tier, .slice_count = 2});
            EXPECT_LE(largest_difference(simd, portable), width < 8 ? 0 : 8) << "flags " << tier;
            // The table that encodes PQ starts a little above black.
            EXPECT_NEAR(simd[0](0, 0), c.black, c.from == UCC_TRANSFER_HLG ? 100 : 1) << "flags " << tier;
        }
    }
}

// Below 334 cd/m² the HLG system gamma is less than 1.
INSTANTIATE_TEST_SUITE_P(Modes, HdrStage,
                         testing::Values(hdr_case_t{UCC_TRANSFER_PQ, UCC_TRANSFER_HLG, 1000, 0, 65535},
                                         hdr_case_t{UCC_TRANSFER_PQ, UCC_TRANSFER_HLG, 200, 0, 65535},
                                         hdr_case_t{UCC_TRANSFER_HLG, UCC_TRANSFER_PQ, 1000, 0, 49271},
                                         hdr_case_t{UCC_TRANSFER_HLG, UCC_TRANSFER_PQ, 200, 0, 37953},
                                         hdr_case_t{UCC_TRANSFER_PQ, UCC_TRANSFER_BT2020_10, 1000, 1475, 65535},
                                         hdr_case_t{UCC_TRANSFER_BT2020_10, UCC_TRANSFER_PQ, 0, 0, 37953}));

}  // namespace
}  // namespace mp2vdec::test
