#include <gtest/gtest.h>

#include <cmath>

#include "colour/stages/hdr/hdr_lines.h"
#include "colour/stages/planar_picture.h"
#include "support/dice.h"
#include "support/test_picture.h"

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

// Equal weights of red and blue at 0.5 leave green none, so that YUV has no way to RGB.
TEST(HdrWeights, AreRefusedWhenTheyLeaveNoGreen) {
    const test_master master;
    for (const float kyr : {0.2627f, 0.5f}) {
        test_picture from(FORMAT_W416, 16, 4), to(FORMAT_W416, 16, 4);
        from.frame.colour = hdr_frame(UCC_TRANSFER_PQ, 1000, 16).colour;
        to.frame.colour = hdr_frame(UCC_TRANSFER_BT2020_10, 1000, 16).colour;
        for (ucc_color_description_t* colour : {&from.frame.colour, &to.frame.colour}) {
            colour->matrix = UCC_MATRIX_CUSTOM;
            colour->kyr = kyr;
            colour->kyb = kyr == 0.5f ? 0.5f : 0.0593f;
        }
        EXPECT_EQ(master.convert(to, from, {}), kyr == 0.5f ? UCC_INVALID : UCC_OK) << kyr;
    }
}

// The weights of the way to RGB, and of the way back.
struct weights_t {
    double v_r, v_g, u_g, u_b;
    double kr, kb;
};

// The stage in double precision around its line function, whose curves have tests of their own.
planes_t modelled(planes_t planes, ucc_hdr_mode_e mode, const weights_t& w) {
    const double kg = 1 - w.kr - w.kb;
    ucc_hdr_context_t context{CExtAllocator(nullptr)};
    context.configure({mode, {0.0001, 1000}, w.kr, kg, w.kb});
    const auto code = [](double value) { return static_cast<uint16_t>(std::clamp(std::lround(value), 0L, 65535L)); };
    for (size_t i = 0; i < planes[0].samples.size(); ++i) {
        int &y = planes[0].samples[i], &v = planes[1].samples[i], &u = planes[2].samples[i];
        uint16_t r = code(y + w.v_r * (v - NEUTRAL)), b = code(y + w.u_b * (u - NEUTRAL));
        uint16_t g = code(y + w.v_g * (v - NEUTRAL) + w.u_g * (u - NEUTRAL));
        uint16_t* const rgb[] = {&r, &g, &b};
        portable_hdr_line(mode)(context, rgb, 1);
        y = code(w.kr * r + kg * g + w.kb * b);
        v = code(NEUTRAL + (r - y) / (2 - 2 * w.kr));
        u = code(NEUTRAL + (b - y) / (2 - 2 * w.kb));
    }
    return planes;
}

// The way to RGB takes four entries of ITU-R BT.2087's matrix (or its inverse) times the source's YUV to RGB matrix.
// The way back has the destination's luma in terms of the source's primaries.
TEST(HdrPrimaries, EnterTheWeightsOfBothWays) {
    constexpr weights_t WITHIN_2020{1.4746, -0.5714, -0.1646, 1.8814, 0.2627, 0.0593};
    constexpr weights_t FROM_2020_TO_709{2.7843, -0.8310, -0.2020, 2.1213, 0.2627, 0.0593};
    constexpr weights_t FROM_709_TO_2020{0.8339, -0.3216, -0.1511, 1.6454, 0.2126, 0.0722};
    const auto bt2020 = [](transfer_characteristics_e transfer) { return hdr_frame(transfer, 1000, 45); };
    const auto bt709 = [&](transfer_characteristics_e transfer) {
        ucc_frame_t frame = bt2020(transfer);
        frame.colour.primaries = UCC_PRIMARIES_BT709;
        frame.colour.matrix = UCC_MATRIX_BT709;
        return frame;
    };
    const struct {
        ucc_frame_t from, to;
        ucc_hdr_mode_e mode;
        weights_t weights;
    } CASES[] = {
        {bt2020(UCC_TRANSFER_PQ), bt2020(UCC_TRANSFER_BT709), HDR_MODE_PQ_TO_SDR, WITHIN_2020},
        {bt2020(UCC_TRANSFER_PQ), bt709(UCC_TRANSFER_BT709), HDR_MODE_PQ_TO_SDR, FROM_2020_TO_709},
        {bt709(UCC_TRANSFER_BT709), bt2020(UCC_TRANSFER_PQ), HDR_MODE_SDR_TO_PQ, FROM_709_TO_2020},
        {bt709(UCC_TRANSFER_HLG), bt2020(UCC_TRANSFER_PQ), HDR_MODE_HLG_TO_PQ, FROM_709_TO_2020},
    };
    for (const auto& c : CASES) {
        const planes_t in = bright_colours(c.from), expected = modelled(in, c.mode, c.weights);
        for (const uint32_t tier : {PORTABLE_TIER, SIMD_TIERS[0], SIMD_TIERS[1]})
            EXPECT_LE(largest_difference(convert_once(in, c.from, c.to, {.flags = tier}), expected), 8)
                << "case " << &c - CASES << ", flags " << tier;
    }
}

}  // namespace
}  // namespace mp2vdec::test
