#include "colour/stages/chroma/chroma_filter.h"

#include <algorithm>
#include <cmath>

#include "colour/format/fixed_point.h"

namespace mp2vdec {
namespace {

constexpr int MAX_PHASES = 8;

// The taps are spread evenly over this distance on both sides of the centre.
constexpr double SUPPORT = 2;

constexpr int WEIGHT_BITS = 7;
constexpr int DEEP_WEIGHT_BITS = 15;

real_weights_t nearest_tap_only(int taps, double x0, double step) {
    real_weights_t weights{};
    weights[std::clamp(static_cast<int>(std::lround(-x0 / step)), 0, taps - 1)] = 1;
    return weights;
}

// The weights of taps at x0, x0 + step, ... from the filter's centre.
real_weights_t ucc_chroma_phase_weights(ucc_filter_fn_t filter, int taps, double x0, double step, int bits) {
    const float peak = static_cast<float>(filter(0));
    real_weights_t weights{};
    double x = x0;
    for (int tap = 0; tap < taps; ++tap, x += step) weights[tap] = static_cast<float>(filter(std::abs(x))) / peak;
    scale_to_unit_sum(weights);

    // A frame's own phase shift can move the filter off the taps, so that their weights cancel or vanish.
    const bool usable = std::ranges::all_of(weights, [](float weight) { return std::isfinite(weight); }) &&
                        weight_shift(weights, bits) >= 0;
    return usable ? weights : nearest_tap_only(taps, x0, step);
}

}  // namespace

chroma_phases_t ucc_chroma_default_phases(chroma_ratio_t ratio) {
    const float factor = static_cast<float>(ratio.factor);
    if (ratio.interpolate) return {(factor - 1) / (2 * factor), 0};
    return {0.5f, 1 / factor};
}

polyphase_t ucc_chroma_coefficients(const CExtAllocator& allocator, chroma_ratio_t ratio, chroma_phases_t phases,
                                    ucc_filter_fn_t filter, uint32_t depth) {
    const int taps = ratio.taps();
    const int bits = is_deep(depth) ? DEEP_WEIGHT_BITS : WEIGHT_BITS;
    const double step = 2 * SUPPORT / taps;
    const double tap0 = step / 2 - SUPPORT, tap1 = tap0 + step, tap2 = tap1 + step;
    const double offset = static_cast<float>(ratio.factor) * phases.destination - phases.source;

    polyphase_t result(allocator, ratio.in_step(), ratio.out_step(), taps);
    std::array<real_weights_t, MAX_PHASES> rows;
    for (int phase = 0; phase < ratio.out_step(); ++phase) {
        // The first half of an input's outputs lie before it, so their window is one input further back.
        const bool early = ratio.interpolate && phase < ratio.factor / 2;
        const double centre = phase * (1.0 / ratio.factor) + (early ? tap2 : tap1);
        rows[phase] = ucc_chroma_phase_weights(filter, taps, tap0 - (centre + offset), step, bits);
        result.phases[phase].start = ratio.first_tap(phase);
    }
    set_weights(result, std::span(rows).first(ratio.out_step()), bits);
    return result;
}

}  // namespace mp2vdec
