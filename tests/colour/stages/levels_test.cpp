/*
 * Tests the change of levels between bit depths and between full and short range. Most conversions
 * run on whole pictures through converted, which also compares the tiers with one another; the
 * results are held against codes worked out by hand or against the ratio of the two ranges. The
 * last test calls the kernels directly, because its one-code input range belongs to no picture
 * format.
 */
#include "colour/stages/levels/levels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "colour/core/conversion_matrix.h"
#include "colour/stages/planar_picture.h"
#include "platform/cpu.h"

namespace mp2vdec::test {
namespace {

constexpr signal_range_e FULL = UCC_RANGE_FULL, SHORT = UCC_RANGE_SHORT;

TEST(Levels, MatchHandCalculations) {
    // A result is ((code - in.low) * ratio + round >> shift) + out.low, kept within the output
    // range. From short to full at 8 bits, 125 gives 109 * 149 + 60 = 16301, and 16301 >> 7 = 127;
    // 15 lies below black and gives 0, 240 lies above white and gives 255.
    const struct {
        ucc_format_e from;
        signal_range_e from_range;
        ucc_format_e to;
        signal_range_e to_range;
        std::array<int, 3> ratio_shift_round;
        std::vector<std::pair<int, int>> codes;
    } CASES[] = {
        {FORMAT_YV24, SHORT, FORMAT_YV24, FULL, {149, 7, 60}, {{15, 0}, {16, 0}, {125, 127}, {235, 255}, {240, 255}}},
        {FORMAT_YV24, FULL, FORMAT_YV24, SHORT, {220, 8, 108}, {{0, 16}, {127, 125}, {255, 235}}},
        {FORMAT_W410, FULL, FORMAT_YV24, FULL, {16384, 16, 16384}, {{511, 128}, {1023, 255}}},
        {FORMAT_W410, SHORT, FORMAT_YV24, SHORT, {16440, 16, 32768}, {{63, 16}, {502, 126}, {945, 235}}},
        {FORMAT_YV24, FULL, FORMAT_W416, FULL, {16384, 6, 32}, {{127, 32512}, {255, 65280}}},
        {FORMAT_YV24, SHORT, FORMAT_W416, SHORT, {32620, 7, 64}, {{235, 59907}, {240, 60160}}},
        {FORMAT_W416, FULL, FORMAT_YV24, FULL, {256, 16, 32768}, {{32767, 128}, {65535, 255}}},
        {FORMAT_YV24, FULL, FORMAT_W410, FULL, {128, 5, 0}, {{255, 1020}}},
        {FORMAT_YV24, SHORT, FORMAT_W410, SHORT, {255, 6, 32}, {{16, 64}, {235, 937}}},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(&c - CASES);
        const ucc_frame_t from = planar_frame(c.from, 37, 8, c.from_range), to = planar_frame(c.to, 37, 8, c.to_range);
        const ucc_plane_info_t in = info_of(from).planes[0], out = info_of(to).planes[0];
        const ucc_coefs_levels_t coefs = ucc_coefs_levels({in.levels, in.depth, out.levels, out.depth});
        EXPECT_EQ((std::array<int, 3>{coefs.ratio, coefs.shift, coefs.round}), c.ratio_shift_round);

        // The codes repeat across 37 columns, so that they fall on different positions of a vector
        // and on the remainder of the line. Only luma is compared, as the coefficients are those
        // of plane 0.
        const auto codes_at = [&](int x) { return c.codes[x % c.codes.size()]; };
        EXPECT_EQ(converted(painted(from, [&](int x, int) { return codes_at(x).first; }), from, to)[0],
                  sample_plane_t(37, 8, [&](int x, int) { return codes_at(x).second; }));
    }
}

TEST(Levels, FollowTheRatioOfTheRangesBetweenAllDepths) {
    constexpr ucc_format_e FORMATS[] = {FORMAT_YV24, FORMAT_W409, FORMAT_W410, FORMAT_W412, FORMAT_W415, FORMAT_W416};
    // A pair holds source and destination as two digits to base 12, each being a format times two
    // plus its range. Pair 14 is 1 and 2: FORMAT_YV24 in short range to FORMAT_W409 in full range.
    for (int pair = 0; pair < 12 * 12; ++pair) {
        const auto frame = [&](int side) { return planar_frame(FORMATS[side / 2], 75, 4, side % 2 ? SHORT : FULL); };
        const ucc_frame_t from = frame(pair / 12), to = frame(pair % 12);
        if (pair / 12 == pair % 12) continue;
        const planes_t source = harsh_noise(from), result = converted(source, from, to);
        for (int p = 0; p < 2; ++p) {
            const ucc_levels_t in = info_of(from).planes[p].levels, out = info_of(to).planes[p].levels;
            // Both ends of a range count, so 16 to 235 has 220 codes and its factor to full 8 bits
            // is 256 / 220.
            const double factor = (out.high - out.low + 1.0) / (in.high - in.low + 1.0);
            // An 8-bit source is allowed about one of its own steps: 1 + 65535 / 256, or 257
            // codes, at full 16 bits. Deeper sources get 1.5 codes.
            const double tolerance = 1 + (info_of(from).planes[p].depth == 8 ? out.high / 256.0 : 0.5);
            for (size_t i = 0; i < source[p].samples.size(); ++i) {
                // The factor 1.0 makes the subtraction floating point, so a code below the range
                // turns negative and is clamped to the output's low end.
                const double exact = (source[p].samples[i] - 1.0 * in.low) * factor + out.low;
                ASSERT_NEAR(result[p].samples[i], std::clamp<double>(exact, out.low, out.high), tolerance) << pair;
            }
        }
    }
}

// A range of one code spreads each code above it over the whole output: 255 times at 8 bits, and 65536 times, the
// nearest being 65535, at 16. Every tier gives what the formula gives, however large the product.
TEST(Levels, DoNotRoundWithoutAShiftAndAgreeOnEveryTier) {
    // With ratio 255, code 228 gives 128 * 255 = 32640 and code 229 gives 32895, on either side of
    // the largest signed 16-bit value, 32767. Both must end at 254.
    const struct {
        ucc_levels_desc_t desc;
        uint16_t ratio;
        std::vector<std::pair<int, int>> codes;
    } CASES[] = {
        {{{100, 100}, 8, {0, 254}, 8}, 255, {{99, 0}, {100, 0}, {101, 254}, {228, 254}, {229, 254}, {255, 254}}},
        {{{100, 100}, 8, {0, 65535}, 16}, 65535, {{99, 0}, {100, 0}, {101, 65535}, {255, 65535}}},
    };
    const uint32_t cpu = cpu_detect().flags;
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.desc.out_depth);
        const ucc_coefs_levels_t coefs = ucc_coefs_levels(c.desc);
        EXPECT_EQ((std::array{coefs.ratio, coefs.shift, coefs.round}), (std::array<uint16_t, 3>{c.ratio, 0, 0}));

        constexpr uint32_t WIDTH = 96;  // whole steps of every tier
        std::vector<uint8_t> in(WIDTH), out(2 * WIDTH);
        for (uint32_t x = 0; x < WIDTH; ++x) in[x] = static_cast<uint8_t>(c.codes[x % c.codes.size()].first);
        const ucc_kernel_cell_t& cell = ucc_conversion_matrix()[auxiliary_cell(c.desc.out_depth > 8)];
        // The second member holds the CPU flags that a tier needs; the portable one needs none and
        // runs everywhere.
        for (const auto& [tier, needs] : {std::pair{TIER_PORTABLE, 0u},
                                          {TIER_SIMD16, uint32_t{CPU_FLAG_SSE41}},
                                          {TIER_SIMD32, uint32_t{CPU_FLAG_AVX2 | CPU_FLAG_FMA}}}) {
            if ((cpu & needs) != needs) continue;
            const uint8_t* const source = in.data();
            uint8_t* const destination = out.data();
            // The vectors promise no vector alignment, so the unaligned kernel is taken, or the
            // fallback where a group has none.
            const ucc_kernel_group_t& group = *cell.find(tier, VARIANT_DEFAULT);
            (group.unaligned ? group.unaligned : group.fallback)(&destination, &source, WIDTH, &coefs);
            for (uint32_t x = 0; x < WIDTH; ++x) {
                // Output deeper than 8 bits is stored as two bytes per sample, low byte first.
                const int code = c.desc.out_depth > 8 ? out[2 * x] | out[2 * x + 1] << 8 : out[x];
                ASSERT_EQ(code, c.codes[x % c.codes.size()].second) << "tier " << tier << ", sample " << x;
            }
        }
    }
}

}  // namespace
}  // namespace mp2vdec::test
