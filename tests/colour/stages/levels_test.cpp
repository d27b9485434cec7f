#include "colour/stages/levels/levels.h"

#include <gtest/gtest.h>

#include <cmath>

#include "colour/stages/planar_picture.h"

namespace mp2vdec::test {
namespace {

constexpr signal_range_e FULL = UCC_RANGE_FULL, SHORT = UCC_RANGE_SHORT;

TEST(Levels, MatchHandCalculations) {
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

        const auto codes_at = [&](int x) { return c.codes[x % c.codes.size()]; };
        EXPECT_EQ(converted(painted(from, [&](int x, int) { return codes_at(x).first; }), from, to)[0],
                  sample_plane_t(37, 8, [&](int x, int) { return codes_at(x).second; }));
    }
}

TEST(Levels, FollowTheRatioOfTheRangesBetweenAllDepths) {
    constexpr ucc_format_e FORMATS[] = {FORMAT_YV24, FORMAT_W409, FORMAT_W410, FORMAT_W412, FORMAT_W415, FORMAT_W416};
    for (int pair = 0; pair < 12 * 12; ++pair) {
        const auto frame = [&](int side) { return planar_frame(FORMATS[side / 2], 75, 4, side % 2 ? SHORT : FULL); };
        const ucc_frame_t from = frame(pair / 12), to = frame(pair % 12);
        if (pair / 12 == pair % 12) continue;
        const planes_t source = harsh_noise(from), result = converted(source, from, to);
        for (int p = 0; p < 2; ++p) {
            const ucc_levels_t in = info_of(from).planes[p].levels, out = info_of(to).planes[p].levels;
            const double factor = (out.high - out.low + 1.0) / (in.high - in.low + 1.0);
            const double tolerance = 1 + (info_of(from).planes[p].depth == 8 ? out.high / 256.0 : 0.5);
            for (size_t i = 0; i < source[p].samples.size(); ++i) {
                const double exact = (source[p].samples[i] - 1.0 * in.low) * factor + out.low;
                ASSERT_NEAR(result[p].samples[i], std::clamp<double>(exact, out.low, out.high), tolerance) << pair;
            }
        }
    }
}

TEST(Levels, DoNotRoundWithoutAShift) {
    const ucc_coefs_levels_t coefs = ucc_coefs_levels({{100, 100}, 8, {0, 254}, 8});
    EXPECT_EQ((std::array{coefs.ratio, coefs.shift, coefs.round}), (std::array<uint16_t, 3>{255, 0, 0}));
}

}  // namespace
}  // namespace mp2vdec::test
