/*
 * Checks the transfer curves and the portable line functions of the HDR conversion against
 * published values, on full-range 16-bit codes. Test conversions come from bt2020_conversion and
 * go through converted_greys, which returns the codes that a line of greys turns into; many
 * expectations are luminances put through pq_inverse_eotf, itself checked against fixed codes.
 * Further tests cover the choice of a mode, the source display derived from metadata, and when a
 * context rebuilds its tables.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <utility>
#include <vector>

#include "colour/stages/hdr/hdr.h"
#include "colour/stages/hdr/hdr_lines.h"
#include "support/counting_host.h"

namespace mp2vdec {
namespace {

constexpr double MAX_CODE = 65535;

// The three weights add up to 1, so a grey has the same luminance as each of its components.
hdr_conversion_t bt2020_conversion(ucc_hdr_mode_e mode, double black = 0.0001, double peak = 1000) {
    return {mode, {black, peak}, 0.2627, 0.678, 0.0593};
}

// What the portable line function makes of each grey code. It needs no tables between PQ and HLG.
std::vector<uint16_t> converted_greys(const hdr_conversion_t& conversion, std::vector<uint16_t> codes) {
    ucc_hdr_context_t context{CExtAllocator(nullptr)};
    // Modes with a gain get the conversion assigned directly, which shows that their line function
    // runs without configure.
    if (conversion.uses_gain())
        context.conversion = conversion;
    else
        context.configure(conversion);
    // The line function overwrites three planes in place, so green and blue need copies of their
    // own. Equal inputs must leave all three equal.
    std::vector<uint16_t> green = codes, blue = codes;
    uint16_t* const rgb[] = {codes.data(), green.data(), blue.data()};
    portable_hdr_line(conversion.mode)(context, rgb, codes.size());
    EXPECT_TRUE(codes == green && codes == blue);
    return codes;
}

TEST(HdrMode, FollowsThePairOfTransferCharacteristics) {
    constexpr int32_t PQ = 16, HLG = 18, BT709 = 1, BT601 = 6, SRGB = 13, BT2020_10 = 14, BT2020_12 = 15, AUTO = -1;
    // The pairs are not symmetric: HLG to SDR needs no conversion, while SDR to HLG is refused.
    // BT.709 and BT.601 pass as the same curve, but sRGB matches only itself here.
    const struct {
        int32_t source, destination;
        ucc_hdr_mode_e mode;
    } CASES[] = {
        {PQ, PQ, HDR_MODE_NONE},
        {PQ, HLG, HDR_MODE_PQ_TO_HLG},
        {HLG, PQ, HDR_MODE_HLG_TO_PQ},
        {PQ, BT709, HDR_MODE_PQ_TO_SDR},
        {BT2020_10, PQ, HDR_MODE_SDR_TO_PQ},
        {HLG, BT2020_12, HDR_MODE_NONE},
        {BT709, HLG, HDR_MODE_INCOMPATIBLE},
        {BT709, BT601, HDR_MODE_NONE},
        {BT709, SRGB, HDR_MODE_INCOMPATIBLE},
        {SRGB, SRGB, HDR_MODE_NONE},
        {SRGB, BT709, HDR_MODE_INCOMPATIBLE},
        {AUTO, PQ, HDR_MODE_INCOMPATIBLE},
    };
    for (const auto& c : CASES)
        EXPECT_EQ(ucc_hdr_mode(c.source, c.destination), c.mode) << c.source << " " << c.destination;
}

TEST(HdrCurves, PassThroughThePublishedPoints) {
    EXPECT_NEAR(pq_inverse_eotf(100) * MAX_CODE, 33297, 1);
    EXPECT_NEAR(pq_inverse_eotf(200) * MAX_CODE, 37953, 1);
    EXPECT_NEAR(pq_inverse_eotf(1000) * MAX_CODE, 49271, 1);

    const ucc_hdr_display_t display(0.0001, 1000);
    // The display bounds the curve at both ends: signal 1 gives its peak of 1000 cd/m², not the
    // 10000 that PQ can reach.
    EXPECT_EQ(ucc_pq_eotf(display, 0), 0.0001);
    EXPECT_NEAR(ucc_pq_eotf(display, 33297 / MAX_CODE), 100, 0.02);
    EXPECT_DOUBLE_EQ(ucc_pq_eotf(display, 1), 1000);

    // At 1/12 the square root part of HLG meets the logarithmic part: sqrt(3 / 12) = 0.5.
    EXPECT_DOUBLE_EQ(ucc_hlg_oetf(1.0 / 12), 0.5);
    EXPECT_NEAR(ucc_hlg_oetf(1), 1, 1e-8);
    EXPECT_DOUBLE_EQ(hlg_inverse_oetf(0.5), 1.0 / 12);
    EXPECT_NEAR(hlg_inverse_oetf(0.75), 0.26496, 1e-5);
    // The gamma follows 1.2 + 0.42 * log10(peak / 1000), which adds nothing at 1000 cd/m² and 0.42
    // at 10000.
    EXPECT_DOUBLE_EQ(display.system_gamma, 1.2);
    EXPECT_DOUBLE_EQ(ucc_hdr_display_t(0, 10000).system_gamma, 1.62);
}

TEST(HdrLines, PutTheReferenceLevelsWhereTheStandardsHaveThem) {
    // ITU-R BT.2408: 75 % HLG is 203 cd/m² on a display of 1000, which is 58 % PQ.
    const auto pq = converted_greys(bt2020_conversion(HDR_MODE_HLG_TO_PQ), {0, 49151, 65535});
    EXPECT_EQ(pq[0], 0);
    EXPECT_NEAR(pq[1], pq_inverse_eotf(203.15) * MAX_CODE, 2);
    EXPECT_NEAR(pq[2], 49271, 1);
    // The way back starts from the codes just made, so 75 % HLG must survive the round trip within
    // two codes.
    EXPECT_NEAR(converted_greys(bt2020_conversion(HDR_MODE_PQ_TO_HLG), pq)[1], 49151, 2);

    // SDR white goes to 200 cd/m²; half its signal is 0.5^2.6 of that, and 0.2 is 0.35^-0.4 * 0.2^3.
    const auto from_sdr = converted_greys(bt2020_conversion(HDR_MODE_SDR_TO_PQ), {0, 13107, 32768, 65535});
    EXPECT_EQ(from_sdr[0], 0);
    // 0.35^-0.4 is 1.5219; times 0.008 and 200 cd/m² that makes 2.43496.
    EXPECT_NEAR(from_sdr[1], pq_inverse_eotf(2.43496) * MAX_CODE, 1);
    EXPECT_NEAR(from_sdr[2], pq_inverse_eotf(32.989) * MAX_CODE, 1);
    EXPECT_EQ(from_sdr[3], 37953);

    // By ITU-R BT.2390 from 1000 to 100 cd/m², black becomes 0.5, 10 becomes 12.119 and 203 becomes 89.66.
    const auto sdr = converted_greys(bt2020_conversion(HDR_MODE_PQ_TO_SDR), {0, 19641, 38055});
    // 0.5 of 100 cd/m² is 0.005, on the linear foot of the BT.709 curve, and gives about code
    // 1475. The next two lie above 0.018 and take the power part.
    EXPECT_NEAR(sdr[0], 4.5 * 0.005 * MAX_CODE, 1);
    EXPECT_NEAR(sdr[1], (1.099 * std::pow(0.12119, 0.45) - 0.099) * MAX_CODE, 3);
    EXPECT_NEAR(sdr[2], (1.099 * std::pow(0.8966, 0.45) - 0.099) * MAX_CODE, 3);
}

TEST(HdrLines, GreyRampsRiseAndWhiteStaysWhiteOnEveryDisplay) {
    std::vector<uint16_t> ramp(256);
    // 257 * 255 = 65535, so 256 steps reach from black to white exactly.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 257 * i;
    for (const double black : {0.0, 0.0001, 0.005, 0.05, 1.0, 5.0}) {
        for (const double peak : {100, 200, 333, 1000, 4000, 10000}) {
            for (const auto mode : {HDR_MODE_PQ_TO_HLG, HDR_MODE_HLG_TO_PQ, HDR_MODE_PQ_TO_SDR}) {
                SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << black << " to " << peak << " cd/m2");
                const auto greys = converted_greys(bt2020_conversion(mode, black, peak), ramp);
                EXPECT_TRUE(std::ranges::is_sorted(greys));
                // Leaves room for the raised black of SDR, about 1475.
                EXPECT_LT(greys.front(), 1500);

                // Lowering a black that lies above SDR's takes a little from white as well.
                const double white = mode == HDR_MODE_HLG_TO_PQ ? pq_inverse_eotf(peak - black) : 1;
                // White from HLG is expected at peak minus black, such as 995 cd/m² for 1000 and
                // 5. For SDR the tolerance grows with the black: 5 cd/m² allows 7500 codes.
                EXPECT_NEAR(greys.back(), white * MAX_CODE,
                            mode == HDR_MODE_PQ_TO_SDR && black > 0.5 ? 1500 * black : 1);
            }
        }
    }
}

TEST(HdrSourceDisplay, ComesFromTheLightLevelThenTheMasteringDisplay) {
    // Mastering luminances count in steps of 0.0001 cd/m², so 50 is 0.005. A light level, even 0,
    // overrules the mastering display along with its black, and 0 gives a peak of 10000. Equal
    // minimum and maximum give the defaults.
    const struct {
        int light_level;  // -1 for none
        int64_t min, max;
        double black, peak;
    } CASES[] = {
        {1000, 50, 40000000, 0.0001, 1000}, {0, 50, 40000000, 0.0001, 10000}, {-1, 50, 10000000, 0.005, 1000},
        {-1, 0, 40000000, 0, 4000},         {-1, 5000, 5000, 0.0001, 10000},
    };
    for (const auto& c : CASES) {
        // The cast turns -1 into a huge light level, which must have no effect because
        // has_light_levels is then false.
        const ucc_color_description_t colour{.mastering_display = {.max_luminance = c.max, .min_luminance = c.min},
                                             .max_content_light_level = static_cast<uint32_t>(c.light_level),
                                             .has_light_levels = c.light_level >= 0,
                                             .has_mastering_display = true};
        EXPECT_DOUBLE_EQ(source_display_of(colour).min_luminance, c.black) << &c - CASES;
        EXPECT_DOUBLE_EQ(source_display_of(colour).max_luminance, c.peak) << &c - CASES;
    }
    // Without has_mastering_display the 1000 cd/m² given here must be ignored.
    EXPECT_EQ(source_display_of({.mastering_display = {.max_luminance = 10000000}}).max_luminance, 10000);
}

TEST(HdrContext, BuildsItsTablesOnlyForANewConversionAndRecoversFromARefusal) {
    test::counting_host host;
    ucc_hdr_context_t context(host.allocator());
    const hdr_conversion_t tone_mapping = bt2020_conversion(HDR_MODE_PQ_TO_SDR);
    context.configure(tone_mapping);
    // The zero marks the table: it survives the second configure only if nothing is rebuilt.
    const uint16_t grey = std::exchange(context.pq_to_sdr_table[32768], 0);
    context.configure(tone_mapping);
    EXPECT_EQ(context.pq_to_sdr_table[32768], 0);

    host.refuse_allocation(1);
    EXPECT_THROW(context.configure(bt2020_conversion(HDR_MODE_HLG_TO_PQ)), std::bad_alloc);
    // A failed configure must not leave the old or the new conversion recorded, or a later call
    // with the same one would take unfinished tables for ready.
    EXPECT_EQ(context.conversion.mode, HDR_MODE_NONE);
    context.configure(tone_mapping);
    EXPECT_EQ(context.pq_to_sdr_table[32768], grey);

    context.configure(bt2020_conversion(HDR_MODE_PQ_TO_SDR, 0.0001, 4000));
    // A source peak of 4000 instead of 1000 squeezes more highlights into the same SDR range, so
    // the same code comes out darker.
    EXPECT_LT(context.pq_to_sdr_table[32768], grey);
}

}  // namespace
}  // namespace mp2vdec
