/*
 * Checks the integer weights from which the resampling and scaling filters are built, without
 * converting a picture. The tests go from the filter curves through normalisation to complete
 * polyphase filters, which rows_of and starts_of reduce to plain lists for comparison with values
 * worked out by hand. Two sweeps over phase shifts and size ratios then use fits_the_lanes to
 * check the limits that hold for every filter, whatever its values.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "colour/stages/chroma/chroma_cells.h"
#include "colour/stages/scaler/scaler_filter.h"

namespace mp2vdec {
namespace {

using testing::ElementsAre;
using rows_t = std::vector<fixed_weights_t>;

const CExtAllocator ALLOCATOR(nullptr);

// One row for each phase. A row has a fixed number of weights, so the shorter rows in the tables
// below stand for rows filled up with zeros.
rows_t rows_of(const polyphase_t& filter) {
    rows_t rows;
    for (const phase_t& phase : filter.phases) rows.push_back(phase.weights);
    return rows;
}

std::vector<int32_t> starts_of(const polyphase_t& filter) {
    std::vector<int32_t> starts;
    for (const phase_t& phase : filter.phases) starts.push_back(phase.start);
    return starts;
}

// What the SIMD kernels rely on for exact sums in lanes twice as wide as a sample.
testing::AssertionResult fits_the_lanes(const polyphase_t& filter, uint32_t depth) {
    // For example -2, 15, 56, -5 at shift 6 adds up to 64, has a total magnitude of 78 and pairs
    // of 13 and 51. At depth 8 a total magnitude of at most 255 keeps the spread of a sum within
    // 255 * 255 = 65025, which 16 bits can tell apart, and two weights of one sign that add up to
    // 128 give at most 128 * 255 = 32640, which fits a signed 16-bit lane.
    for (const phase_t& phase : filter.phases) {
        const fixed_weights_t& w = phase.weights;
        int32_t magnitude = 0, largest_pair = 0;
        for (const int16_t weight : w) magnitude += std::abs(weight);
        // Pairs start at even taps, so 0 goes with 1 and 2 with 3; a large sum across taps 1 and 2
        // does not matter.
        for (int tap = 0; tap < MAX_TAPS; tap += 2)
            largest_pair = std::max(largest_pair, std::abs(w[tap] + w[tap + 1]));
        if (std::accumulate(w.begin(), w.end(), 0) != 1 << filter.shift || magnitude >= 1 << depth ||
            largest_pair > 1 << (depth - 1))
            return testing::AssertionFailure() << testing::PrintToString(w) << " at shift " << filter.shift;
    }
    return testing::AssertionSuccess();
}

// The Gaussian rows are powers of two: 2^(-2x²) is 2^-0.5 = 0.707107 at 0.5 and 2^-8 = 1/256 at 2,
// and the other has 0.5625 in place of 2. The last row shows that an unknown code falls back to
// Catmull-Rom.
TEST(ResamplingFilters, FollowTheirFormulas) {
    const struct {
        ucc_resample_filter_e code;
        double at_0, at_half, at_one_and_a_half, at_2;
    } CASES[] = {
        {FILTER_CATMULL_ROM, 1, 0.5625, -0.0625, 0},           {FILTER_LANCZOS2, 1, 0.573159, -0.063684, 0},
        {FILTER_MITCHELL, 8.0 / 9, 77.0 / 144, -5.0 / 144, 0}, {FILTER_QUADRATIC, 0.5, 0.4375, 0.0625, 0},
        {FILTER_GAUSS_2, 1, 0.707107, 0.044194, 1.0 / 256},    {FILTER_GAUSS_0_5625, 1, 0.907126, 0.415919, 0.210224},
        {ucc_resample_filter_e{6}, 1, 0.5625, -0.0625, 0},
    };
    for (const auto& c : CASES) {
        const ucc_filter_fn_t filter = resample_filter(c.code);
        EXPECT_THAT((std::vector{filter(0), filter(0.5), filter(1.5), filter(2)}),
                    testing::Pointwise(testing::DoubleNear(1e-6), {c.at_0, c.at_half, c.at_one_and_a_half, c.at_2}))
            << c.code;
    }
}

// An odd difference is first made even at the largest weight, then the rest goes out in ones from
// the outer weights inwards. 16, 32, 15 adds up to 63: taking 1 from 32 leaves 2 missing, one for
// each outer weight. In 0, 20, 28, 20, 0 there are 4 too many: the 20s give 1 each and the 28
// gives 2. Weights of zero stay zero, so no tap comes into use that the filter left out.
TEST(NormalizeWeights, TakesFromTheLargestThenSpreadsFromTheOutside) {
    const auto normalized = [](std::vector<int16_t> weights) {
        ucc_normalize_weights(weights, 64);
        return weights;
    };
    EXPECT_THAT(normalized({10, 20, 20, 10}), ElementsAre(11, 21, 21, 11));
    EXPECT_THAT(normalized({20, 25, 20}), ElementsAre(20, 24, 20));
    EXPECT_THAT(normalized({16, 32, 15}), ElementsAre(17, 31, 16));
    EXPECT_THAT(normalized({0, 20, 28, 20, 0}), ElementsAre(0, 19, 26, 19, 0));
    EXPECT_THAT(normalized({0, 30, 30, 0}), ElementsAre(0, 32, 32, 0));
}

// The DOWN_2 rows can be read off the curve, since the output lies midway between two samples:
// Catmull-Rom is 0.5625 at 0.5 and -0.0625 at 1.5, which times 64 gives 36 and -4, and times 16384
// gives 9216 and -1024. DOWN_4 has the same weights but starts at 0 instead of -1, because the
// middle of four samples lies between samples 1 and 2. When going up, the rows of opposite phases
// mirror each other.
TEST(ChromaWeights, MatchHandCalculations) {
    const struct {
        chroma_ratio_t ratio;
        ucc_filter_fn_t filter;
        uint32_t depth, shift;
        rows_t rows;
        std::vector<int32_t> starts;
    } CASES[] = {
        {SAME_RATE, ucc_filter_gauss_0_5625, 8, 6, {{16, 32, 16}}, {-1}},
        {SAME_RATE, ucc_filter_gauss_0_5625, 10, 14, {{4096, 8192, 4096}}, {-1}},
        {UP_2, ucc_filter_catmull_rom, 8, 6, {{-2, 15, 56, -5}, {-5, 56, 15, -2}}, {-2, -1}},
        {DOWN_2, ucc_filter_catmull_rom, 8, 6, {{-4, 36, 36, -4}}, {-1}},
        {DOWN_2, ucc_filter_catmull_rom, 16, 14, {{-1024, 9216, 9216, -1024}}, {-1}},
        {DOWN_2, ucc_filter_quadratic, 8, 7, {{8, 56, 56, 8}}, {-1}},
        {DOWN_2, ucc_filter_mitchell, 10, 14, {{-569, 8761, 8761, -569}}, {-1}},
        {DOWN_4, ucc_filter_catmull_rom, 8, 6, {{-4, 36, 36, -4}}, {0}},
        // Catmull-Rom at 1/8 and 3/8 of a sample.
        {UP_4,
         ucc_filter_catmull_rom,
         16,
         14,
         {{-720, 6384, 11920, -1200}, {-112, 1488, 15792, -784}, {-784, 15792, 1488, -112}, {-1200, 11920, 6384, -720}},
         {-2, -2, -1, -1}},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(&c - CASES);
        const auto filter =
            ucc_chroma_coefficients(ALLOCATOR, c.ratio, ucc_chroma_default_phases(c.ratio), c.filter, c.depth);
        EXPECT_EQ(filter.shift, c.shift);
        EXPECT_EQ(rows_of(filter), c.rows);
        EXPECT_EQ(starts_of(filter), c.starts);
    }
}

// If every tap lies where the curve is zero, there is nothing to normalise. The whole weight, 32,
// then goes to the tap at the end nearest to the output: the last of four for the late phase, the
// first for the early one.
TEST(ChromaWeights, GoToTheNearestTapWhenTheFilterMissesThemAll) {
    const auto row_at = [](float destination_phase) {
        return ucc_chroma_coefficients(ALLOCATOR, {true, 8}, {0, destination_phase}, ucc_filter_catmull_rom, 8).phases;
    };
    const auto late = row_at(0.5f), early = row_at(-0.5f);
    EXPECT_THAT(late[0].weights, ElementsAre(0, 0, 0, 32, 0, 0, 0, 0));
    EXPECT_THAT(early[4].weights, ElementsAre(32, 0, 0, 0, 0, 0, 0, 0));

    // Outer taps that all but cancel the centre would scale it beyond every shift.
    const ucc_filter_fn_t cancelling = [](double x) { return x == 0 ? 1 : -0.4995; };
    // The three values add up to 1 - 2 * 0.4995 = 0.001. Normalised to 32, the centre would become
    // 32000, far beyond the total magnitude of 255 that depth 8 allows, so the centre alone
    // receives the weight.
    const auto cancelled = ucc_chroma_coefficients(ALLOCATOR, SAME_RATE, {0, 0}, cancelling, 8);
    EXPECT_EQ(cancelled.shift, 5u);
    EXPECT_THAT(cancelled.phases[0].weights, ElementsAre(0, 32, 0, 0, 0, 0, 0, 0));
}

// Steps of 1/97 of a sample give some 1164 offsets for each combination, most of them away from
// the halves and quarters that the tables cover. The range of 6 to either side includes shifts at
// which the taps miss the curve.
TEST(ChromaWeights, FitTheLanesAtEveryPhaseShift) {
    for (uint32_t code = FILTER_CATMULL_ROM; code <= FILTER_GAUSS_0_5625; ++code)
        for (const chroma_ratio_t ratio : {DOWN_4, DOWN_2, SAME_RATE, UP_2, UP_4, {true, 8}})
            for (const uint32_t depth : {8, 16})
                for (float offset = -6; offset < 6; offset += 1.0f / 97) {
                    const auto filter = resample_filter(ucc_resample_filter_e{code});
                    ASSERT_TRUE(
                        fits_the_lanes(ucc_chroma_coefficients(ALLOCATOR, ratio, {offset, 0}, filter, depth), depth))
                        << "filter " << code << ", factor " << ratio.factor << ", offset " << offset;
                }
}

// At equal sizes the single weight sits at tap 3 with a start of -3, so each output is a copy of
// its own input. Doubling needs two phases, and in both the weight 28 falls on sample 0: -3 + 3
// and -2 + 2.
TEST(ScalerWeights, MatchHandCalculations) {
    const struct {
        int32_t in, out;
        uint32_t depth, shift;
        rows_t rows;
        std::vector<int32_t> starts;
    } CASES[] = {
        {720, 720, 8, 4, {{0, 0, 0, 16}}, {-3}},
        {720, 720, 10, 12, {{0, 0, 0, 4096}}, {-3}},
        {720, 360, 8, 6, {{-4, 9, 27, 28, 9, -4, -2, 1}}, {-2}},
        {720, 360, 16, 14, {{-1079, 2195, 7229, 7230, 2195, -1079, -551, 244}}, {-2}},
        {360, 720, 8, 5, {{0, -2, 9, 28, -4, 1}, {1, -4, 28, 9, -2}}, {-3, -2}},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(&c - CASES);
        const polyphase_t filter = ucc_scale_coefficients(ALLOCATOR, c.in, c.out, c.depth);
        EXPECT_EQ(filter.shift, c.shift);
        EXPECT_EQ(rows_of(filter), c.rows);
        EXPECT_EQ(starts_of(filter), c.starts);
    }
}

TEST(ScalerWeights, StartAtPositionsTruncatedTowardsZero) {
    EXPECT_THAT(starts_of(ucc_scale_coefficients(ALLOCATOR, 1280, 720, 8)), ElementsAre(-2, 0, 0, 2, 4, 6, 8, 9, 11));
    EXPECT_THAT(starts_of(ucc_scale_coefficients(ALLOCATOR, 1920, 1440, 8)), ElementsAre(-2, -1, 0));
    EXPECT_THAT(starts_of(ucc_scale_coefficients(ALLOCATOR, 16, 1, 8)), ElementsAre(4));
}

// Covers enlarging up to 60 times and shrinking up to 500 times.
TEST(ScalerWeights, FitTheLanesAtEveryRatio) {
    for (const uint32_t depth : {8, 16})
        for (const int32_t out : {1, 7, 60})
            for (int32_t in = 1; in <= 500; ++in)
                ASSERT_TRUE(fits_the_lanes(ucc_scale_coefficients(ALLOCATOR, in, out, depth), depth))
                    << in << " to " << out;
}

}  // namespace
}  // namespace mp2vdec
