// What every resampling kernel computes for one output: the sum of weight times sample, rounded, shifted and clamped.
#pragma once

#include <algorithm>
#include <type_traits>

#include "colour/format/pixel_format.h"
#include "colour/stages/resample/polyphase.h"
#include "colour/stages/samples.h"

namespace mp2vdec {

// How a sum becomes a sample.
struct sum_scale_t {
    uint32_t shift;
    ucc_levels_t clip;
};

template <class Sample, int Taps>
int32_t weighted_sum(const fixed_weights_t& weights, const sum_scale_t& scale, auto sample_under_tap) {
    using sum_t = std::conditional_t<IS_DEEP<Sample>, int64_t, int32_t>;
    sum_t sum = rounding_term(scale.shift);
    for (int tap = 0; tap < Taps; ++tap) sum += sum_t{weights[tap]} * sample_under_tap(tap);
    return static_cast<int32_t>(std::clamp<sum_t>(sum >> scale.shift, scale.clip.low, scale.clip.high));
}

}  // namespace mp2vdec
