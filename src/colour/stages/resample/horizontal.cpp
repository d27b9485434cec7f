/*
 * Prepares the blocks for filtering a line horizontally. The setup copies the filter's phases into
 * the stage and builds a plain block for the portable kernel. From the same filter, run_layout_t
 * works out how SIMD kernels can load the inputs, how many runs pass before the pattern repeats,
 * and which outputs can read the source line in place. The SIMD block points to the plain one, so
 * both live in the stage's memory.
 */
#include "colour/stages/resample/horizontal.h"

#include <numeric>

#include "colour/format/fixed_point.h"

namespace mp2vdec {
namespace {

// The filter as the SIMD kernels see it, in outputs of one sample size.
class run_layout_t {
public:
    // The cycle is the fewest runs that hold whole turns of the phases: 3 phases and 32 outputs a
    // run need 3 runs, 4 phases need one. A line shorter than that gets just its own runs.
    run_layout_t(const polyphase_t& filter, int32_t in_width, int32_t out_width, int32_t sample_bytes)
        : filter_(filter),
          in_width_(in_width),
          sample_bytes_(sample_bytes),
          short_weights_(std::ranges::all_of(filter.phases, is_short, &phase_t::weights)),
          taps_(short_weights_ ? std::min(filter.taps, SHORT_TAPS) : filter.taps),
          per_half_(output_run_t::HALF / sample_bytes),
          per_group_(per_half_ / 2),
          per_run_(2 * per_half_),
          line_runs_((out_width + per_run_ - 1) / per_run_),
          cycle_runs_(std::min(line_runs_, filter.out_step() / std::gcd(filter.out_step(), per_run_))) {}

    // The furthest input that a kernel starts a load at: the last run of a line may go beyond its end.
    size_t reach() const {
        // Halving 100 bytes gives 50 outputs but two runs of 32, so the last start is that of
        // output 63: one cycle of 64 inputs plus start(31).
        const int32_t last = line_runs_ * per_run_ - 1, per_cycle = cycle_runs_ * per_run_;
        return std::max<int64_t>(last / per_cycle * inputs_of(per_cycle) + start(last % per_cycle), in_width_);
    }

    ucc_params_horizontal_t params(ucc_stage_t& stage, const ucc_coefs_horizontal_t& plain) const {
        const gather_e gather = fastest_gather();
        const auto cycle = stage.allocate<output_run_t>(cycle_runs_);
        for (int32_t output = 0; output < cycle_runs_ * per_run_; ++output)
            place(cycle[output / per_run_], output, gather);
        // When a half holds whole turns of the phases, all halves share their picks and weights. A
        // half_advance of 0 tells the kernel to walk the cycle instead.
        const bool halves_alike = per_half_ % filter_.out_step() == 0 && gather != gather_e::BY_OUTPUT;
        return {.plain = &plain,
                .cycle = cycle,
                .cycle_advance = inputs_of(cycle_runs_ * per_run_) * sample_bytes_,
                .half_advance = halves_alike ? inputs_of(per_half_) * sample_bytes_ : 0,
                .middle = middle(),
                .gather = gather,
                .short_weights = short_weights_};
    }

private:
    // Exact only for whole turns of the phases. A cycle cut to the line's length may not be one,
    // but then it never repeats and its advance goes unused.
    int64_t inputs_of(int32_t outputs) const { return int64_t{outputs} * filter_.in_step / filter_.out_step(); }

    // Only outputs beyond the end of the line are held back, and nobody sees those.
    int32_t start(int32_t output) const { return std::min(filter_.first_tap(output), in_width_); }

    line_middle_t middle() const {
        // A load is one half long, and starts at one of an output's taps.
        const auto loads_end = [&](int32_t run) {
            return filter_.first_tap((run + 1) * per_run_ - 1) + taps_ + per_half_;
        };
        // Drops runs from the left while they reach before the line, and from the right while
        // their loads could pass its end.
        int32_t first = 0, end = line_runs_;
        while (first < end && filter_.first_tap(first * per_run_) < 0) ++first;
        while (first < end && loads_end(end - 1) > in_width_) --end;
        // No run fits, so the whole line counts as head and no output reads the source in place.
        if (first == end) return {.head_inputs = static_cast<uint32_t>(in_width_)};
        return {.first_output = static_cast<uint32_t>(first * per_run_),
                .outputs = static_cast<uint32_t>((end - first) * per_run_),
                .head_inputs = static_cast<uint32_t>(filter_.first_tap(first * per_run_) + taps_),
                .tail_inputs = static_cast<uint32_t>(std::max(in_width_ - filter_.first_tap(end * per_run_), 0))};
    }

    // Whether 16 bytes hold so many taps' inputs for each batch of so many outputs.
    bool one_load_serves(int32_t outputs, int taps) const {
        // Every batch of the cycle is tested, as the rounding of positions can spread some batches
        // wider than others.
        for (int32_t first = 0; first < cycle_runs_ * per_run_; first += outputs)
            if (start(first + outputs - 1) - start(first) + taps > per_half_) return false;
        return true;
    }

    // Reducing bytes 2 : 1 spreads 16 outputs over 30 inputs, too many for one load, but 8 outputs
    // over 14, and 14 + 2 taps just fit 16. At 3 : 1 even 8 outputs need 21 + 2, which leaves a
    // load for each output.
    gather_e fastest_gather() const {
        if (one_load_serves(per_half_, taps_)) return gather_e::SHARED;
        return one_load_serves(per_group_, 2) ? gather_e::BY_GROUP : gather_e::BY_OUTPUT;
    }

    // With bytes, output 29 lies in half 1 and group 1, and its entry starts at byte 16 + 5 * 2 =
    // 26.
    void place(output_run_t& run, int32_t output, gather_e gather) const {
        const int32_t half = output % per_run_ / per_half_, group = output % per_half_ / per_group_;
        const int32_t entry = half * output_run_t::HALF + output % per_group_ * 2 * sample_bytes_;
        // Picks count from the start of the first output that shares the load, so the kernel must
        // load from that same output. BY_OUTPUT makes no use of them.
        const int32_t first_of_load = output - output % (gather == gather_e::SHARED ? per_half_ : per_group_);
        const fixed_weights_t& weights = filter_.phase_of(output).weights;

        run.starts[output % per_run_] = start(output) * sample_bytes_;
        std::iota(run.picks[group] + entry, run.picks[group] + entry + 2 * sample_bytes_,
                  static_cast<uint8_t>((start(output) - start(first_of_load)) * sample_bytes_));
        // All MAX_TAPS weights are laid out, whatever the filter's length; a kernel for fewer taps
        // reads just the first pairs.
        for (int tap = 0; tap < MAX_TAPS; ++tap)
            std::memcpy(run.weights[group][tap / 2] + entry + tap % 2 * sample_bytes_, &weights[tap], sample_bytes_);
    }

    // A reference, so the filter must outlive the layout. The members below are initialised in
    // their order here, and later ones are computed from earlier ones.
    const polyphase_t& filter_;
    int32_t in_width_, sample_bytes_;
    bool short_weights_;
    int taps_;
    int32_t per_half_, per_group_, per_run_;
    int32_t line_runs_, cycle_runs_;
};

}  // namespace

void horizontal_filter_setup(ucc_stage_t& stage, const polyphase_t& filter, uint32_t in_width, uint32_t depth,
                             ucc_levels_t clip) {
    // Divides first, so the output is a whole number of turns of the phases: 720 inputs at 3 : 2
    // give 240 * 2 = 480. The portable kernel tests the width only once per turn and relies on
    // this.
    const uint32_t out_width = in_width / filter.in_step * filter.out_step();
    const run_layout_t layout(filter, in_width, out_width, is_deep(depth) ? 2 : 1);

    const auto phases = stage.allocate<phase_t>(filter.phases.size());
    std::ranges::copy(filter.phases, phases.begin());
    const auto plain = stage.allocate<ucc_coefs_horizontal_t>();
    // The padded line is sized by reach(), since SIMD loads may start further right than any input
    // the portable kernel reads.
    plain[0] = {.input = padded_line_t(stage, layout.reach(), depth),
                .in_width = in_width,
                .out_width = out_width,
                .phases = phases,
                .in_step = filter.in_step,
                .scale = {filter.shift, clip}};
    const auto simd = stage.allocate<ucc_params_horizontal_t>();
    simd[0] = layout.params(stage, plain[0]);
    stage.set_blocks(simd, plain);
}

}  // namespace mp2vdec
