// The main conversions of a 1080-line 4:2:0 picture on one thread, with the kernels of each tier.
#include <benchmark/benchmark.h>

#include "support/test_picture.h"

namespace mp2vdec::test {
namespace {

void convert(benchmark::State& state, ucc_format_e format, uint32_t width = 1920, uint32_t height = 1080) {
    constexpr uint32_t FLAGS_OF_TIER[] = {UCC_FLAG_NO_SIMD16 | UCC_FLAG_NO_SIMD32, UCC_FLAG_NO_SIMD32, 0};
    // The argument over 16 picks the entry: 0 gives entry 0 with both flags, 16 gives entry 1, and
    // 32 gives entry 2 with no flag. An argument of 48 or more would read past the table.
    const ucc_settings_t settings{.flags = FLAGS_OF_TIER[state.range(0) / 16], .slice_count = 1};
    test_picture source(FORMAT_YV12, 1920, 1080, {.pitch_unit = 64});
    test_picture destination(format, width, height, {.pitch_unit = 64});
    source.randomise();
    source.frame.colour.range = UCC_RANGE_SHORT;
    // A YUV destination keeps the source's short range, while one such as BGRA also pays for the
    // expansion to full range.
    destination.frame.colour.range = destination.info.family == FAMILY_YUV ? UCC_RANGE_SHORT : UCC_RANGE_FULL;
    const test_master master;
    for (auto _ : state)
        if (master.convert(destination, source, settings) != UCC_OK) state.SkipWithError("refused");
}

// The widest vectors allowed; a processor without them falls back to the next.
void tiers(benchmark::internal::Benchmark* conversion) {
    conversion->ArgName("vector_bytes")->Arg(0)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(convert, YV12, FORMAT_YV12)->Apply(tiers);
BENCHMARK_CAPTURE(convert, NV12, FORMAT_NV12)->Apply(tiers);
BENCHMARK_CAPTURE(convert, UYVY, FORMAT_UYVY)->Apply(tiers);
BENCHMARK_CAPTURE(convert, YV24, FORMAT_YV24)->Apply(tiers);
BENCHMARK_CAPTURE(convert, P010, FORMAT_P010)->Apply(tiers);
BENCHMARK_CAPTURE(convert, W210, FORMAT_W210)->Apply(tiers);
BENCHMARK_CAPTURE(convert, BGRA, FORMAT_BGRA)->Apply(tiers);
BENCHMARK_CAPTURE(convert, R48P, FORMAT_R48P)->Apply(tiers);
// The source stays at 1920x1080, so these two add scaling to the first YV12 case: by 2/3 here and
// by 2 below.
BENCHMARK_CAPTURE(convert, YV12_at_1280x720, FORMAT_YV12, 1280, 720)->Apply(tiers);
BENCHMARK_CAPTURE(convert, YV12_at_3840x2160, FORMAT_YV12, 3840, 2160)->Apply(tiers);

}  // namespace
}  // namespace mp2vdec::test
