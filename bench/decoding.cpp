/*
 * Registers benchmarks that play a whole stream through a decoder, to be run later by the caller.
 * Each stream gets three decode benchmarks, on one thread, threaded by pictures and threaded by
 * slices, and a memory benchmark whose decoder allocates through a counting host. Both kinds work
 * picture by picture in the callback given to play, and set their counters once the loop is over.
 * Synthetic streams go through the same registration as streams handed in.
 */
#include "decoding.h"

#include <benchmark/benchmark.h>

#include "support/counting_host.h"
#include "support/random_stream.h"
#include "support/test_decoder.h"

namespace mp2vdec::test {
namespace {

using benchmark::Counter;

constexpr uint32_t THREADS = 8;

void time_decoding(benchmark::State& state, const bytes_t& stream, const decoder_setup_t& setup) {
    double pictures = 0, macroblocks = 0;
    for (auto _ : state) {
        // Made anew for each pass, so the time includes setting up and ending the decoder.
        test_decoder decoder(setup);
        decoder.play(stream, [&](uint32_t status) {
            if (!(status & MP2VDEC_STATUS_FRAME_DECODED)) return;
            const auto* sequence = decoder.get<mp2vdec_sequence_info_t>(MP2VDEC_CMD_GET_SEQUENCE_INFO);
            // Rounds up to whole macroblocks: 1920x1080 gives 120 across and (1080 + 15) / 16 = 68
            // down, 8160 in all.
            const uint32_t across = (sequence->width + 15) / 16, down = (sequence->height + 15) / 16;
            pictures += 1;
            macroblocks += across * down;
        });
    }
    state.counters["pictures"] = Counter(pictures, Counter::kIsRate);
    // Inverting the rate gives seconds per macroblock, which can be compared between picture
    // sizes.
    state.counters["macroblock"] = Counter(macroblocks, Counter::Flags(Counter::kIsRate | Counter::kInvert));
}

// The most that the library holds of the host's memory while it decodes on one thread and delivers BGRA.
void measure_memory(benchmark::State& state, const bytes_t& stream) {
    counting_host host;
    bytes_t pixels;
    for (auto _ : state) {
        test_decoder decoder({.callbacks = host.callbacks()});
        decoder.play(stream, [&](uint32_t) {
            mp2vdec_frame_t native{};
            if (decoder.control(MP2VDEC_CMD_GET_FRAME, 0, native) != MP2VDEC_OK) return;
            // The first request supplied the size; 1920x1080 needs 4 * 1920 * 1080 = 8294400
            // bytes. Starting from size_t keeps the product out of 32-bit arithmetic.
            pixels.resize(size_t{4} * native.width * native.height);
            mp2vdec_frame_t frame{.width = native.width,
                                  .height = native.height,
                                  .fourcc = MP2VDEC_FOURCC('B', 'G', 'R', 'A'),
                                  .planes = {pixels.data()},
                                  .strides = {static_cast<int32_t>(4 * native.width)},
                                  .range_mode = MP2VDEC_RANGE_SHORT_TO_FULL};
            decoder.control(MP2VDEC_CMD_GET_FRAME, 0, frame);
        });
    }
    state.counters["peak_bytes"] = Counter(static_cast<double>(host.peak_bytes()), {}, Counter::kIs1024);
    state.counters["allocations"] = static_cast<double>(host.allocation_count());
}

}  // namespace

void register_decoding(const std::string& name, const bytes_t& stream) {
    const std::pair<std::string, decoder_setup_t> modes[] = {
        {"one_thread", {}},
        {"pictures", {.threads = THREADS, .threading_mode = MP2VDEC_THREADING_PICTURES}},
        {"slices", {.threads = THREADS, .threading_mode = MP2VDEC_THREADING_SLICES}},
    };
    for (const auto& [mode, setup] : modes) {
        // The benchmark keeps copies of the stream and the setup, which have to outlive this call
        // because it runs later. Real time is used since the calling thread's processor time would
        // leave out the decoder's workers.
        benchmark::RegisterBenchmark(("decode/" + name + "/" + mode).c_str(), time_decoding, stream, setup)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    // One pass, as a single counting host serves the whole loop and its figures are read at the
    // end.
    benchmark::RegisterBenchmark(("memory/" + name).c_str(), measure_memory, stream)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

void register_synthetic_decoding() {
    constexpr int REPEATS = 8;
    constexpr int END_CODE_SIZE = 4;  // left out, as it would stop the threads each time
    for (const auto& [width, height] : {std::pair{720, 576}, {1920, 1080}, {3840, 2160}}) {
        const bytes_t sequence =
            random_stream({.sequence = {.width = width, .height = height, .progressive = false}, .frames = "IPBBPBB"});
        bytes_t stream;
        for (int i = 0; i < REPEATS; ++i) stream.insert(stream.end(), sequence.begin(), sequence.end() - END_CODE_SIZE);
        register_decoding("noise_" + std::to_string(height), stream);
    }
}

}  // namespace mp2vdec::test
