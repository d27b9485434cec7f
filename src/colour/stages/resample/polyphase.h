// A resampling filter in fixed point, as chroma resampling, deinterlacing and scaling all use it, and the steps that
// turn real weights into one.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/memory.h"

namespace mp2vdec {

inline constexpr int MAX_TAPS = 8;

// The weights of one output, tap 0 first. Those beyond the filter's taps are 0.
using real_weights_t = std::array<float, MAX_TAPS>;
using fixed_weights_t = std::array<int16_t, MAX_TAPS>;

// Kernels with all eight taps save a quarter of their work on such weights.
inline constexpr int SHORT_TAPS = MAX_TAPS - 2;
constexpr bool is_short(const fixed_weights_t& weights) { return (weights[SHORT_TAPS] | weights[SHORT_TAPS + 1]) == 0; }

struct phase_t {
    int32_t start;  // the input under tap 0
    fixed_weights_t weights;
};

// A cycle of phases, one for each output, that repeats every `in_step` inputs. The weights of every phase sum to
// exactly 2^shift.
struct polyphase_t {
    polyphase_t(const CExtAllocator& allocator, int32_t inputs, int32_t outputs, int tap_count)
        : in_step(inputs), taps(tap_count), phases(outputs, allocator) {}

    int32_t out_step() const { return static_cast<int32_t>(phases.size()); }
    const phase_t& phase_of(int32_t output) const { return phases[output % out_step()]; }
    int32_t first_tap(int32_t output) const { return phase_of(output).start + output / out_step() * in_step; }

    int32_t in_step;
    int taps;
    uint32_t shift = 0;
    host_vector<phase_t> phases;
};

// Divides the weights by their sum.
void scale_to_unit_sum(real_weights_t& weights);

// The largest shift at which the weights still fit signed numbers of so many bits; -1 when there is none.
int weight_shift(const real_weights_t& weights, int bits);

// Gives the filter the largest shift that suits every row, and each phase its row in fixed point.
void set_weights(polyphase_t& filter, std::span<const real_weights_t> rows, int bits);

// Makes the weights sum to the target. An odd difference takes 1 from the largest weight; the rest is spread over the
// non-zero weights in pairs, from the outside inwards.
void ucc_normalize_weights(std::span<int16_t> weights, int32_t target);

}  // namespace mp2vdec
