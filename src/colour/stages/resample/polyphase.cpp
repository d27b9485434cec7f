/*
 * Turns rows of real weights into the fixed-point phases of a filter. The rows must already sum to
 * 1, because one shift is chosen for them all and each rounded row is then corrected to sum to
 * 2^shift.
 */
#include "colour/stages/resample/polyphase.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "colour/format/fixed_point.h"

namespace mp2vdec {
namespace {

constexpr int MAX_SHIFT = 16;

int16_t to_fixed(float weight, uint32_t shift) {
    // The cast truncates towards 0, so the half takes the weight's sign: -2.6 becomes -3.1 and
    // then -3.
    return static_cast<int16_t>((weight < 0 ? -0.5f : 0.5f) + static_cast<float>(1 << shift) * weight);
}

}  // namespace

void scale_to_unit_sum(real_weights_t& weights) {
    const float sum = std::accumulate(weights.begin(), weights.end(), 0.0f);
    for (float& weight : weights) weight /= sum;
}

int weight_shift(const real_weights_t& weights, int bits) {
    const auto [smallest, largest] = std::ranges::minmax(weights);
    const int32_t limit = 1 << (bits - 1);
    return ucc_fixed_shift(std::abs(smallest) > largest ? smallest : largest, limit - 1, -limit);
}

void set_weights(polyphase_t& filter, std::span<const real_weights_t> rows, int bits) {
    int shift = MAX_SHIFT;
    for (const real_weights_t& row : rows) shift = std::min(shift, weight_shift(row, bits));
    filter.shift = shift;

    for (size_t phase = 0; phase < rows.size(); ++phase) {
        fixed_weights_t& weights = filter.phases[phase].weights;
        for (int tap = 0; tap < MAX_TAPS; ++tap) weights[tap] = to_fixed(rows[phase][tap], filter.shift);
        // Weights rounded one by one can miss the sum by a few units, which would change the level
        // of flat areas.
        ucc_normalize_weights(weights, 1 << shift);
    }
}

void ucc_normalize_weights(std::span<int16_t> weights, int32_t target) {
    int32_t excess = std::accumulate(weights.begin(), weights.end(), 0) - target;
    if (excess % 2 != 0) {
        // The pairs below can only remove an even excess. A sum of 31 for a target of 32 gives -1,
        // then -2 here, and the outermost pair adds 1 each.
        --*std::ranges::max_element(weights);
        --excess;
    }

    // Once every non-zero weight has had its turn, the innermost pair takes the rest.
    int first = 0, last = 0;
    int left = 0, right = static_cast<int>(weights.size()) - 1;
    const int step = excess < 0 ? 1 : -1;
    for (; excess != 0; excess += 2 * step) {
        while (left <= right && weights[left] == 0) ++left;
        while (left <= right && weights[right] == 0) --right;
        // Where both ends meet on one middle weight, it takes both steps.
        if (left <= right) {
            first = left++;
            last = right--;
        }
        weights[first] += step;
        weights[last] += step;
    }
}

}  // namespace mp2vdec
