// The decoder's hot kernels by tier, for one 4:2:0 macroblock.
#include <benchmark/benchmark.h>

#include <random>

#include "decoder/slice/dsp/idct.h"
#include "decoder/slice/dsp/mocomp.h"
#include "platform/cpu.h"

namespace mp2vdec {
namespace {

constexpr ptrdiff_t STRIDE = 128;
// Four luma blocks and two of chroma.
constexpr size_t BLOCKS = 6;

void idct(benchmark::State& state, const idct_family_t& family, uint32_t needs) {
    // Comes before the kernel is called, since an instruction the processor lacks would end the
    // whole run.
    if (!cpu_detect().has(needs)) return state.SkipWithError("not on this processor");
    std::minstd_rand random;
    std::array<block_t, BLOCKS> coefficients{};
    std::array<block_target_t, BLOCKS> targets{};
    alignas(64) uint8_t samples[BLOCK_SIZE * STRIDE] = {};
    for (size_t i = 0; i < BLOCKS; ++i) {
        // The default seed gives each tier the same input, from -32 to 31. The subtraction may
        // wrap in unsigned arithmetic, and the cast brings it back: 5 - 32 becomes -27.
        for (int16_t& coefficient : coefficients[i]) coefficient = static_cast<int16_t>(random() % 64 - 32);
        targets[i] = {samples + i * BLOCK_SIZE, STRIDE};
    }
    for (auto _ : state) {
        auto blocks = coefficients;  // the kernel clears them
        family.add(blocks.data(), targets.data(), BLOCKS);
    }
}
BENCHMARK_CAPTURE(idct, portable, idct_c, 0);
BENCHMARK_CAPTURE(idct, sse2, idct_sse2, CPU_FLAG_SSE2);
BENCHMARK_CAPTURE(idct, avx2, idct_avx2, CPU_FLAG_AVX2);
BENCHMARK_CAPTURE(idct, float_sse, idct_float_sse, CPU_FLAG_SSE2);

// The argument is 2 * vertical half sample + horizontal half sample.
void mocomp(benchmark::State& state, mocomp_bank_e bank) {
    const mocomp_groups_t& kernels = mocomp_function_table[bank].put;
    const size_t halves = state.range(0);
    // A vertical half sample also reads the line below, so 16 predicted lines need 17 of the
    // reference.
    alignas(64) uint8_t reference[17 * STRIDE] = {}, predicted[16 * STRIDE];
    for (auto _ : state) {
        // The reference starts one byte past an aligned address, as a motion vector may point
        // anywhere; the written side stays aligned.
        kernels.wide[halves](16, predicted, reference + 1, STRIDE, 0);
        kernels.narrow[halves](8, predicted + 32, reference + 33, STRIDE, 32);
    }
}
BENCHMARK_CAPTURE(mocomp, portable, MOCOMP_PORTABLE)->Arg(0)->Arg(3);
BENCHMARK_CAPTURE(mocomp, sse2, MOCOMP_SSE2)->Arg(0)->Arg(3);

}  // namespace
}  // namespace mp2vdec
