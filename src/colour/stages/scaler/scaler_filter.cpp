#include "colour/stages/scaler/scaler_filter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "colour/format/fixed_point.h"
#include "colour/stages/resample/filters.h"

namespace mp2vdec {
namespace {

// Small enough for eight products to be summed in lanes twice as wide as a sample.
constexpr int WEIGHT_BITS = 6;
constexpr int DEEP_WEIGHT_BITS = 14;

constexpr int TAPS_BEFORE_CENTRE = MAX_TAPS / 2 - 1;

}  // namespace

polyphase_t ucc_scale_coefficients(const CExtAllocator& allocator, int32_t in_size, int32_t out_size, uint32_t depth) {
    const int32_t cycles = std::gcd(in_size, out_size);
    polyphase_t filter(allocator, in_size / cycles, out_size / cycles, MAX_TAPS);
    const double inputs = filter.in_step, outputs = filter.out_step();

    host_vector<real_weights_t> rows(filter.phases.size(), allocator);
    for (int32_t phase = 0; phase < filter.out_step(); ++phase) {
        // In units of 1 / outputs of an input sample. The two grids are aligned at their outer edges.
        const double centre = phase * inputs + (inputs - outputs) * 0.5;
        const double leftmost = centre / outputs - TAPS_BEFORE_CENTRE;

        // Unstretched, the filter covers six inputs at most. Starting at the first of them idles the last two taps.
        const auto start = static_cast<int32_t>(inputs <= outputs ? std::ceil(leftmost) : std::trunc(leftmost));
        for (int tap = 0; tap < MAX_TAPS; ++tap) {
            const double distance = ((start + tap) * outputs - centre) / std::max(inputs, outputs);
            rows[phase][tap] = static_cast<float>(ucc_filter_lanczos3(std::abs(distance)));
        }
        scale_to_unit_sum(rows[phase]);
        filter.phases[phase].start = start;
    }
    set_weights(filter, rows, is_deep(depth) ? DEEP_WEIGHT_BITS : WEIGHT_BITS);
    return filter;
}

}  // namespace mp2vdec
