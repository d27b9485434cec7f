// The vertical filter's SIMD kernel.
#pragma once

#include "colour/stages/resample/vertical.h"
#include "colour/stages/resample/weighted_sum_simd.h"

namespace mp2vdec::inline MP2VDEC_TIER {

// Interleaves the rows of two neighbouring taps, so that one multiply-add yields both products of
// an output already added together. The low and high halves are summed as separate groups, which
// outputs() narrows back into one vector.
template <class Sample, int Taps, store_e Store>
[[gnu::flatten]] void filter_rows(uint8_t* line, const uint8_t* const* window, uint32_t width,
                                  const ucc_coefs_vertical_t& coefs) {
    using sums_t = weighted_sums_t<Sample>;
    constexpr int PAIRS = (Taps + 1) / 2;
    const sums_t sums(coefs.scale);

    // An odd last tap is paired with its own row again, at weight 0.
    const uint8_t* rows[2 * PAIRS];
    typename sums_t::pairs_t weights[PAIRS];
    // With 5 taps there are 3 pairs, and slot 5 reads window[4] again, so nothing beyond the
    // window's entries is touched.
    for (int tap = 0; tap < 2 * PAIRS; ++tap) rows[tap] = window[tap < Taps ? tap : Taps - 1];
    for (int pair = 0; pair < PAIRS; ++pair)
        weights[pair] = sums_t::weight_pairs(coefs.weights[2 * pair], coefs.weights[2 * pair + 1]);

    // Whole vectors are read and written, so the rows and the line need room up to the next
    // multiple of the vector size.
    write_vectors<Sample, Store>(line, width, [&](size_t x) {
        const auto row = [&](int tap) { return sums_t::prepare(load_lanes<Sample>(rows[tap] + x * sizeof(Sample))); };
        const auto samples = [&](int group, int pair) {
            const auto upper = row(2 * pair), lower = row(2 * pair + 1);
            return group == 0 ? zip_low(upper, lower) : zip_high(upper, lower);
        };
        // The group is ignored because all outputs of a line share one phase and hence the same
        // weights.
        return sums.template outputs<Taps>(samples, [&](int, int pair) { return weights[pair]; });
    });
}

template <class Sample, int Taps, store_e Store>
void filter_vertically(uint8_t* const* destination, const uint8_t* const* source, uint32_t width, const void* block) {
    const auto& coefs = *static_cast<const ucc_coefs_vertical_t*>(block);
    if constexpr (Taps > SHORT_TAPS) {
        // One test settles the whole line: when the last two weights are 0, three pairs are summed
        // instead of four.
        if (is_short(coefs.weights))
            return filter_rows<Sample, SHORT_TAPS, Store>(destination[0], source, width, coefs);
    }
    filter_rows<Sample, Taps, Store>(destination[0], source, width, coefs);
}

template <class Sample, int Taps>
constexpr ucc_kernel_row_t vertical_row(const char* name, cell_index_e cell) {
    return simd_row(name, cell, THIS_TIER, VARIANT_DEFAULT, filter_vertically<Sample, Taps, store_e::STREAMED>,
                    filter_vertically<Sample, Taps, store_e::CACHED>, LANE_COUNT<Sample>);
}

}  // namespace mp2vdec::inline MP2VDEC_TIER
