// The horizontal filter's SIMD kernel. Each half of a vector is 16 bytes of outputs with loads of its own.
#pragma once

#include <span>
#include <utility>

#include "colour/stages/resample/horizontal.h"
#include "colour/stages/resample/weighted_sum_simd.h"

namespace mp2vdec::inline MP2VDEC_TIER {

// What one vector of outputs takes from its run.
template <class Sample, int Taps, gather_e Gather>
class vector_filter_t {
public:
    using sums_t = weighted_sums_t<Sample>;
    using pairs_t = typename sums_t::pairs_t;

    // `offset` is the vector's first byte within the run.
    vector_filter_t(const output_run_t& run, size_t offset) : starts_(run.starts + offset / sizeof(Sample)) {
#pragma GCC unroll 2
        // A 16-byte vector covers one half of the run and a 32-byte one both, which is why
        // `offset` applies to picks, weights and starts alike.
        for (int group = 0; group < GROUPS; ++group) {
            picks_[group] = load_lanes<uint8_t>(run.picks[group] + offset);
            for (size_t half = 0; half < HALVES; ++half) group_starts_[group][half] = start(half, group, 0);
#pragma GCC unroll 4
            for (int pair = 0; pair < Taps / 2; ++pair)
                weights_[group][pair] = load_lanes<typename sums_t::sum_t>(run.weights[group][pair] + offset);
        }
    }

    lanes<Sample> outputs(const sums_t& sums, const uint8_t* cycle_start) const {
        const auto samples = [&](int group, int pair) { return gather(cycle_start, group, pair); };
        return sums.template outputs<Taps>(samples, [&](int group, int pair) { return weights_[group][pair]; });
    }

private:
    static constexpr int PAIR_BYTES = 2 * sizeof(Sample);
    static constexpr int PER_GROUP = HALF_BYTES / PAIR_BYTES;

    // Undoes the numbering of run_layout_t::place(): with bytes, output 5 of group 1 in half 1 is
    // (1 * 2 + 1) * 8 + 5 = 29.
    ptrdiff_t start(size_t half, int group, int output) const {
        return starts_[(half * GROUPS + group) * PER_GROUP + output];
    }

    // All three ways of gathering load through here, so prepare() is applied to every input.
    static lanes<Sample> load(auto address_of) { return sums_t::prepare(load_halves<Sample>(address_of)); }

    static pairs_t pick(lanes<Sample> inputs, bytes_t picks) {
        return pairs_t(shuffle(as<uint8_t>(inputs), picks).bits);
    }

    // The calls for one vector repeat each other's loads, which the compiler merges.
    pairs_t gather(const uint8_t* origin, int group, int pair) const {
        // Both groups use the load at group 0's start, from which place() measured the picks.
        // Later taps are reached by raising the picks, by 2 for each pair of bytes, and stay
        // within the load because all taps were counted when SHARED was chosen.
        if constexpr (Gather == gather_e::SHARED) {
            const auto inputs = load([&](size_t half) { return origin + group_starts_[0][half]; });
            return pick(inputs, picks_[group] + splat(static_cast<uint8_t>(pair * PAIR_BYTES)));
        } else if constexpr (Gather == gather_e::BY_GROUP) {
            // Here only two taps are known to fit a load, so each pair moves the address and
            // leaves the picks as they are.
            return pick(load([&](size_t half) { return origin + group_starts_[group][half] + pair * PAIR_BYTES; }),
                        picks_[group]);
        } else {
            return transposed(origin, group, pair);
        }
    }

    // Lane `pair` of four rows, whose 32-bit lanes are the pairs of taps of a quarter of the group.
    pairs_t transposed(const uint8_t* origin, int group, int pair) const {
        // A load from an output's first tap holds all its taps in order, so no picks are needed.
        const auto taps_of = [&](int output) {
            return load([&](size_t half) { return origin + start(half, group, output); });
        };
        // With bytes a pair fills 16 bits, so two neighbouring outputs are interleaved to fill
        // each 32-bit lane; with deep samples one output's pair fills it alone.
        const auto row = [&](int quarter) {
            if constexpr (IS_DEEP<Sample>)
                return as<int32_t>(taps_of(quarter));
            else
                return zip_low(as<int16_t>(taps_of(2 * quarter)), as<int16_t>(taps_of(2 * quarter + 1)));
        };
        const auto zip = [](bool high, auto a, auto b) { return high ? zip_high(a, b) : zip_low(a, b); };
        // Two rounds of zipping transpose the rows. For pair 2 the first takes the upper halves,
        // giving lanes 2 and 3 of rows 0 and 2 and of rows 1 and 3, and the second takes the lower
        // halves, leaving lane 2 of rows 0, 1, 2, 3.
        return pairs_t(zip(pair % 2, zip(pair / 2, row(0), row(2)), zip(pair / 2, row(1), row(3))).bits);
    }

    // Points into the run, which must outlive the filter; BY_OUTPUT reads it for each load.
    const int32_t* starts_;
    ptrdiff_t group_starts_[GROUPS][HALVES];
    bytes_t picks_[GROUPS];
    pairs_t weights_[GROUPS][Taps / 2];
};

template <class Sample, int Taps, gather_e Gather>
[[gnu::flatten]] void filter_line(uint8_t* line, const uint8_t* source, const ucc_params_horizontal_t& params) {
    using filter_t = vector_filter_t<Sample, Taps, Gather>;
    const ucc_coefs_horizontal_t& plain = *params.plain;
    const line_middle_t middle = params.middle;
    const uint8_t* const ends = plain.input.fill_ends(source, plain.in_width, middle.head_inputs, middle.tail_inputs);
    // The subtraction is unsigned, so an x before the middle wraps to a huge number and one
    // comparison checks both ends. Source and padded line are addressed by the same positions.
    const auto input_of = [&](size_t x) { return x - middle.first_output < middle.outputs ? source : ends; };
    const weighted_sums_t<Sample> sums(plain.scale);
    const std::span cycle = params.cycle;
    ptrdiff_t position = 0;

    // Whole ratios such as 2 : 1 need one set of picks and weights, which then stays in registers.
    if (Gather != gather_e::BY_OUTPUT && params.half_advance != 0) {
        const filter_t filter(cycle[0], 0);
        const ptrdiff_t advance = params.half_advance * HALVES;
        // `position` moves on with each call, so write_line() has to ask for every vector once and
        // from left to right. The same holds for the loop over runs below.
        return write_line<Sample>(line, plain.out_width, [&](size_t x) {
            return filter.outputs(sums, input_of(x) + std::exchange(position, position + advance));
        });
    }

    const ptrdiff_t advance = params.cycle_advance;
    auto run = cycle.begin();
    write_line<Sample>(line, plain.out_width, [&](size_t x) {
        // Starts are relative to the cycle, so going back to its first run must go with moving
        // `position` by a whole cycle.
        if (run == cycle.end()) {
            run = cycle.begin();
            position += advance;
        }
        // A 16-byte vector takes the halves of a run in turn: with 16-bit samples, x = 8 gives
        // offset 16, after which the run is used up.
        const size_t offset = VECTOR_BYTES == output_run_t::BYTES ? 0 : x * sizeof(Sample) % output_run_t::BYTES;
        const filter_t filter(*run, offset);
        if (offset + VECTOR_BYTES == output_run_t::BYTES) ++run;
        return filter.outputs(sums, input_of(x) + position);
    });
}

template <class Sample, int Taps>
void filter_horizontally(uint8_t* const* destination, const uint8_t* const* source, uint32_t width, const void* block) {
    using enum gather_e;
    const auto& params = *static_cast<const ucc_params_horizontal_t*>(block);
    if constexpr (Taps > SHORT_TAPS) {
        // The layout chose its way of gathering for SHORT_TAPS in this case, so a shared load need
        // not hold the inputs of all `Taps`.
        if (params.short_weights) return filter_horizontally<Sample, SHORT_TAPS>(destination, source, width, block);
    }
    // Chosen once for the line and passed as a template argument, so that no vector has to test
    // it.
    switch (params.gather) {
        case SHARED: return filter_line<Sample, Taps, SHARED>(destination[0], source[0], params);
        case BY_GROUP: return filter_line<Sample, Taps, BY_GROUP>(destination[0], source[0], params);
        case BY_OUTPUT: return filter_line<Sample, Taps, BY_OUTPUT>(destination[0], source[0], params);
    }
}

template <class Sample, int Taps>
constexpr ucc_kernel_row_t horizontal_row(const char* name, cell_index_e cell) {
    // The kernel takes the line's width from its block, not from the argument.
    return whole_line_row(name, cell, THIS_TIER, filter_horizontally<Sample, Taps>);
}

}  // namespace mp2vdec::inline MP2VDEC_TIER
