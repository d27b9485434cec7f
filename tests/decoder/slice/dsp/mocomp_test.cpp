/*
 * Compares motion compensation kernels with a plain formula on random samples. For each case a
 * stride and a plane distance are drawn, source and destination are filled, and the expected
 * destination is built before the kernel runs. Whole buffers are compared, so a write between the
 * lines or planes shows too.
 */
#include "decoder/slice/dsp/mocomp.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/dice.h"

namespace mp2vdec::test {
namespace {

struct kernel_case_t {
    bool averages;
    int width, rows;
    int half_h, half_v;
};

// ISO/IEC 13818-2 7.6.4.
int prediction_at(const uint8_t* src, int stride, const kernel_case_t& test) {
    if (test.half_h && test.half_v) return (src[0] + src[1] + src[stride] + src[stride + 1] + 2) / 4;
    // Without a half sample both terms are src[0], and (2 * s + 1) / 2 gives s back.
    return (src[0] + src[test.half_h + test.half_v * stride] + 1) / 2;
}

// The buffers end with the last sample that the kernel may touch, so that AddressSanitizer sees any further one.
void expect_kernel_predicts(mocomp_kernel_t kernel, const kernel_case_t& test, dice& chance) {
    // A block 16 wide with half samples reads 17 samples from up to 17 lines, hence a stride of at
    // least 17 and a second plane at least 17 lines on.
    const int stride = chance.between(17, 40), to_cr = 17 * stride + chance.between(0, 15);
    // Narrow kernels predict two planes in one call, the second `to_cr` bytes after the first.
    const int planes = test.width == 8 ? 2 : 1;
    const int size = (planes - 1) * to_cr + (test.rows - 1) * stride + test.width;
    // Samples close together find the rounding faults, high ones the overflows.
    const int spread = chance.toss() ? 3 : 255, low = chance.toss() ? 0 : 255 - spread;
    std::vector<uint8_t> src(size + test.half_h + test.half_v * stride), dst(size);
    for (auto* buffer : {&src, &dst})
        for (uint8_t& sample : *buffer) sample = static_cast<uint8_t>(chance.between(low, low + spread));

    std::vector<uint8_t> expected = dst;
    for (int plane = 0; plane < planes; ++plane)
        for (int i = 0; i < test.rows * test.width; ++i) {
            const int at = plane * to_cr + i / test.width * stride + i % test.width;
            const int prediction = prediction_at(&src[at], stride, test);
            // The prediction is rounded before it is averaged: samples 0 and 1 give 1, and with 0
            // in dst the result is 1 again.
            expected[at] = static_cast<uint8_t>(test.averages ? (prediction + dst[at] + 1) / 2 : prediction);
        }
    kernel(test.rows, dst.data(), src.data(), stride, to_cr);
    EXPECT_EQ(dst, expected) << (test.averages ? "avg " : "put ") << test.width << 'x' << test.rows << " h"
                             << test.half_h << " v" << test.half_v;
}

TEST(Mocomp, EveryKernelFollowsTheStandardsFormulaAndTouchesNothingElse) {
    dice chance(1);
    for (const mocomp_bank_t& bank : mocomp_function_table)
        for (const bool averages : {false, true})
            for (const int width : {16, 8})
                for (int half = 0; half < 4; ++half) {
                    // Bit 0 of the index is the horizontal half sample, bit 1 the vertical one.
                    const mocomp_groups_t& groups = averages ? bank.avg : bank.put;
                    const mocomp_kernel_t kernel = (width == 16 ? groups.wide : groups.narrow)[half];
                    for (int round = 0; round < 24; ++round)
                        expect_kernel_predicts(kernel, {averages, width, 4 << round % 3, half & 1, half >> 1}, chance);
                }
}

}  // namespace
}  // namespace mp2vdec::test
