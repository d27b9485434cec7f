/*
 * Holds the inverse DCT families to three yardsticks: an exact transform in double precision with
 * the error limits of IEEE 1180, a fixed checksum, and the portable integer transform. Residuals
 * come from residual_of(), which runs a put_keep kernel and reads back the block.
 * expect_kernels_follow() compares the four kernels of a family with such residuals of a model bit
 * for bit, which ties the SSE2 transform, measured for accuracy, to the portable and the AVX2 one.
 */
#include "decoder/slice/dsp/idct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <vector>

#include "platform/cpu.h"
#include "support/dice.h"

namespace mp2vdec::test {
namespace {

using samples_t = std::array<double, 64>;

// The keep kernels leave the residual in the block instead of zeroing it, which is how it gets out
// here before it is clamped to 0 to 255. The samples, written at a stride of 8, are thrown away.
block_t residual_of(const idct_family_t& idct, const block_t& coefficients) {
    block_t block = coefficients;
    uint8_t samples[64];
    const block_target_t target = {samples, 8};
    idct.put_keep(&block, &target, 1);
    return block;
}

// ISO/IEC 13818-2 Annex A, or its inverse.
samples_t exact_transform(samples_t values, bool inverse) {
    // Entry 8 * f + x holds the basis function of frequency f at position x. Frequency 0 is scaled
    // by the square root of 1/8 and the others by 1/2, which makes the matrix orthonormal, so the
    // inverse just swaps its indices.
    static const samples_t basis = [] {
        samples_t result;
        for (int i = 0; i < 64; ++i)
            result[i] = std::cos((i % 8 * 2 + 1) * (i / 8) * std::numbers::pi / 16) * (i < 8 ? std::sqrt(0.125) : 0.5);
        return result;
    }();
    // Each pass transforms the rows and transposes.
    for (int pass = 0; pass < 2; ++pass) {
        samples_t result{};
        for (int row = 0; row < 8; ++row)
            for (int to = 0; to < 8; ++to)
                for (int from = 0; from < 8; ++from)
                    result[8 * to + row] += values[8 * row + from] * basis[inverse ? 8 * from + to : 8 * to + from];
        values = result;
    }
    return values;
}

// The errors that IEEE 1180-1990 limits, by position.
struct errors_t {
    int peak = 0;
    samples_t mean{}, mean_square{};

    // With a weight of one over the number of blocks, the sums end as means. Both values are
    // clamped to the 9 bits of a residual first, so overshoot on both sides of the comparison
    // counts as no error.
    void add(const block_t& residual, const samples_t& exact, double weight) {
        for (int i = 0; i < 64; ++i) {
            const int error =
                std::clamp<int>(residual[i], -256, 255) - std::clamp<int>(std::lround(exact[i]), -256, 255);
            peak = std::max(peak, std::abs(error));
            mean[i] += weight * error;
            mean_square[i] += weight * error * error;
        }
    }

    void expect_within_limits() const {
        EXPECT_LE(peak, 1);
        EXPECT_LE(std::ranges::max(mean_square), 0.06);
        EXPECT_LE(std::reduce(mean_square.begin(), mean_square.end()) / 64, 0.02);
        EXPECT_LE(std::max(std::ranges::max(mean), -std::ranges::min(mean)), 0.015);
        EXPECT_LE(std::abs(std::reduce(mean.begin(), mean.end()) / 64), 0.0015);
    }
};

// The generator that IEEE 1180 prescribes.
int next_sample(uint32_t& state, int low, int high) {
    // The product wraps modulo 2^32. State 1 becomes 1103527590, a fraction of about 0.5139; for
    // -256 to 255 that times 512 is 263.1, cut to 263, and the sample is 7. The divisor exceeds
    // the largest masked state, so no sample passes `high`.
    state = state * 1103515245 + 12345;
    return static_cast<int>((state & 0x7FFFFFFE) / double{0x7FFFFFFF} * (high - low + 1)) + low;
}

TEST(Idct, EveryTransformMeetsIeee1180) {
    constexpr int BLOCKS = 10000;
    const idct_family_t* const transforms[] = {&idct_sse2, &idct_float_sse, &idct_reference};
    for (const auto& [low, high] : {std::pair{-256, 255}, {-5, 5}, {-300, 300}})
        for (const int sign : {1, -1}) {
            errors_t errors[std::size(transforms)];
            // Restarting the generator gives the run with sign -1 the same samples negated.
            uint32_t state = 1;
            for (int count = 0; count < BLOCKS; ++count) {
                samples_t values;
                for (double& value : values) value = sign * next_sample(state, low, high);
                values = exact_transform(values, false);
                block_t block;
                // The exact inverse starts from the same rounded and clamped coefficients as the
                // kernels, so the rounding after the forward transform is not held against them.
                for (int i = 0; i < 64; ++i)
                    values[i] = block[i] = static_cast<int16_t>(std::clamp<long>(std::lround(values[i]), -2048, 2047));
                values = exact_transform(values, true);
                for (size_t i = 0; i < std::size(transforms); ++i)
                    errors[i].add(residual_of(*transforms[i], block), values, 1.0 / BLOCKS);
            }
            for (size_t i = 0; i < std::size(transforms); ++i) {
                SCOPED_TRACE(testing::Message() << "transform " << i << " up to " << sign * high);
                errors[i].expect_within_limits();
                EXPECT_EQ(residual_of(*transforms[i], {}), block_t{});
            }
        }
}

// A DC of 4 means a residual of 0.5, and 12 means 1.5. The integer transform gives 1 and 2 in rows
// 0, 1 and 5, but 0 and 1 elsewhere. The other two give 0 and 1 throughout, so they don't round to
// even, which would turn 1.5 into 2.
TEST(Idct, RoundsHalvesUnevenlyOnlyInTheIntegerTransform) {
    for (const int16_t dc : {4, 12}) {
        const block_t block = {dc};
        for (int i = 0; i < 64; ++i) {
            const int row = i / 8;
            EXPECT_EQ(residual_of(idct_c, block)[i], dc / 8 + (row == 0 || row == 1 || row == 5));
            EXPECT_EQ(residual_of(idct_float_sse, block)[i], dc / 8);
            EXPECT_EQ(residual_of(idct_reference, block)[i], dc / 8);
        }
    }
}

// Pictures must not change from one release to the next, not even within the limits of IEEE 1180. The checksum comes
// from a separate model of the arithmetic, with row weights computed from their formula.
TEST(Idct, TheIntegerTransformIsFixedToTheBit) {
    uint32_t state = 1, checksum = 0;
    for (int count = 0; count < 1300; ++count) {
        // The shift takes count % 13, so limits run from 8 to 32768, the last spanning the whole
        // range of int16_t, with 100 blocks for each.
        const int limit = 8 << count % 13;
        block_t block;
        for (int16_t& value : block) value = static_cast<int16_t>(next_sample(state, -limit, limit - 1));
        for (const int16_t value : residual_of(idct_c, block)) checksum = 31 * checksum + value;
    }
    EXPECT_EQ(checksum, 0x92B56044u);
}

// From sparse blocks of legal coefficients to full ones that saturate every step.
block_t random_block(dice& chance) {
    const int limit = 1 << chance.between(3, 15), sparseness = 1 << chance.between(0, 6);
    const bool extreme = chance.one_in(8);
    block_t block{};
    for (int16_t& value : block)
        if (chance.one_in(sparseness))
            value = static_cast<int16_t>(!extreme        ? chance.between(-limit, limit - 1)
                                         : chance.toss() ? limit - 1
                                                         : -limit);
    return block;
}

// Runs the four kernels of `idct` on up to 12 blocks, expecting the residuals of `model` and nothing else written.
void expect_kernels_follow(const idct_family_t& idct, const idct_family_t& model, int rounds, bool legal_only) {
    // Twelve blocks of 8 samples lie 9 apart, which leaves a column after each that must stay
    // untouched. Sixteen rows hold the 8 lines of a block even at the doubled stride.
    constexpr int PITCH = 9 * 12;
    dice chance(1);
    std::vector<uint8_t> prediction(16 * PITCH);
    for (uint8_t& sample : prediction) sample = static_cast<uint8_t>(chance.between(0, 255));

    for (int round = 0; round < rounds; ++round) {
        // Bit 0 of the round selects adding and bit 1 keeping, in step with the order of kernels[]
        // below, so that round % 4 picks the matching kernel.
        const bool adds = round & 1, keeps = round & 2;
        std::vector<uint8_t> picture = prediction, expected = prediction;
        std::vector<block_t> blocks(chance.between(0, 12)), expected_blocks;
        std::vector<block_target_t> targets;
        for (block_t& block : blocks) {
            block = random_block(chance);
            if (legal_only)
                for (int16_t& value : block) value = std::clamp<int16_t>(value, -2048, 2047);
            const block_t residual = residual_of(model, block);
            const size_t x = 9 * targets.size();
            const int stride = PITCH * chance.between(1, 2);
            for (int i = 0; i < 64; ++i) {
                uint8_t& sample = expected[x + i / 8 * stride + i % 8];
                sample = static_cast<uint8_t>(std::clamp(adds * sample + residual[i], 0, 255));
            }
            targets.push_back({&picture[x], stride});
            // Kernels without keep must hand the block back zeroed.
            expected_blocks.push_back(keeps ? residual : block_t{});
        }
        const idct_kernel_t kernels[] = {idct.put, idct.add, idct.put_keep, idct.add_keep};
        kernels[round % 4](blocks.data(), targets.data(), blocks.size());
        ASSERT_EQ(picture, expected) << "round " << round;
        ASSERT_EQ(blocks, expected_blocks) << "round " << round;
    }
}

TEST(Idct, IntegerKernelsAgreeWithThePortableTransformOnAnyBlock) {
    expect_kernels_follow(idct_c, idct_c, 200, false);
    expect_kernels_follow(idct_sse2, idct_c, 4000, false);
    if (cpu_detect().has(CPU_FLAG_AVX2)) expect_kernels_follow(idct_avx2, idct_c, 4000, false);
}

TEST(Idct, FloatingPointKernelsPutAddAndKeepTheSameResidual) {
    expect_kernels_follow(idct_float_sse, idct_float_sse, 200, true);
    expect_kernels_follow(idct_reference, idct_reference, 200, true);
}

TEST(Idct, IsChosenByModeAndProcessor) {
    constexpr uint32_t ALL = CPU_FLAG_SSE2 | CPU_FLAG_AVX2;
    EXPECT_EQ(&choose_idct(false, 0), &idct_c);
    EXPECT_EQ(&choose_idct(false, CPU_FLAG_SSE2), &idct_sse2);
    EXPECT_EQ(&choose_idct(false, ALL), &idct_avx2);
    EXPECT_EQ(&choose_idct(true, 0), &idct_reference);
    EXPECT_EQ(&choose_idct(true, ALL), &idct_float_sse);
}

}  // namespace
}  // namespace mp2vdec::test
