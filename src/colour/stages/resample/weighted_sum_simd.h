// The weighted sums of one vector of outputs, two taps at a time, in lanes twice as wide as a sample.
//
// The sums are those of the samples' distances from mid-scale, which always fit their signed lanes: the magnitudes of
// a filter's weights add up to less than the number of codes. As the weights themselves add up to 2^shift, the result
// is the plain one less mid-scale. Bytes are multiplied as they are and the difference is taken off the sum, which may
// wrap on the way; words are multiplied as signed numbers and have it taken off first.
#pragma once

#include "colour/stages/resample/weighted_sum.h"
#include "colour/stages/sample_vectors.h"

namespace mp2vdec::inline MP2VDEC_TIER {

// A vector's outputs are summed in two groups: those of the lower and those of the upper 8 bytes of each half.
inline constexpr int GROUPS = 2;

template <class Sample>
class weighted_sums_t {
public:
    using samples_t = lanes<Sample>;
    using sum_t = sum_of<Sample>;

    // Each lane holds what two neighbouring taps of one output see, or their weights.
    using pairs_t = lanes<sum_t>;

    explicit weighted_sums_t(const sum_scale_t& scale)
        : start_(splat(static_cast<sum_t>(rounding_term(scale.shift) - (IS_DEEP<Sample> ? 0 : MID << scale.shift)))),
          shift_(shift_count(scale.shift)),
          low_(splat(static_cast<Sample>(scale.clip.low))),
          high_(splat(static_cast<Sample>(scale.clip.high))) {}

    static pairs_t weight_pairs(int16_t first, int16_t second) {
        return splat(static_cast<sum_t>(static_cast<Sample>(first) + second * (2 * MID)));
    }

    // Samples pass through here before they are paired.
    static samples_t prepare(samples_t samples) { return IS_DEEP<Sample> ? samples ^ splat(MID) : samples; }

    // `samples(group, pair)` and `weights(group, pair)` give the pairs_t of taps 2 * pair and 2 * pair + 1.
    template <int Taps>
    samples_t outputs(auto samples, auto weights) const {
        lanes<sum_t> sums[GROUPS] = {start_, start_};
#pragma GCC unroll 4
        for (int pair = 0; pair < (Taps + 1) / 2; ++pair) {
            sums[0] = sums[0] + products(samples(0, pair), weights(0, pair));
            sums[1] = sums[1] + products(samples(1, pair), weights(1, pair));
        }
        const auto centred = as<Sample>(narrow_signed(sums[0] >> shift_, sums[1] >> shift_));
        return limit(centred ^ splat(MID), low_, high_);
    }

private:
    static constexpr Sample MID = 1 << (8 * sizeof(Sample) - 1);

    static lanes<sum_t> products(pairs_t samples, pairs_t weights) {
        using signed_t = std::make_signed_t<Sample>;
        using factor_t = std::conditional_t<IS_DEEP<Sample>, signed_t, Sample>;
        return multiply_add(as<factor_t>(samples), as<signed_t>(weights));
    }

    lanes<sum_t> start_;
    __m128i shift_;
    samples_t low_, high_;
};

}  // namespace mp2vdec::inline MP2VDEC_TIER
