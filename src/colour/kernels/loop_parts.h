// What the portable and the SIMD loops have in common.
#pragma once

#include <array>
#include <type_traits>
#include <utility>

#include "colour/kernels/layout.h"
#include "platform/simd_tier.h"

namespace mp2vdec::inline MP2VDEC_TIER {

inline constexpr float MAX_BYTE = 255.0f;  // the 8-bit sample that a float of 1.0 stands for

// The colour of a pixel, or of a vector of pixels, in the order of the planes.
template <class Sample>
using triple = std::array<Sample, COLOURS>;

// The integer in which fixed-point sums are formed, for samples that are stored as uint8_t or as uint16_t.
template <class Sample>
using sum_of = std::conditional_t<sizeof(Sample) == 1, int16_t, int32_t>;

template <class Body, size_t... Index>
[[gnu::always_inline]] inline void unrolled(Body body, std::index_sequence<Index...>) {
    (body(Index), ...);
}

// Calls body(0) to body(Count - 1) without a loop, so that what the body looks up in a layout becomes constants.
template <size_t Count, class Body>
[[gnu::always_inline]] inline void unrolled(Body body) {
    unrolled(body, std::make_index_sequence<Count>());
}

template <class Sample, class Function>
auto each(const triple<Sample>& colour, Function function) {
    return std::array{function(colour[0]), function(colour[1]), function(colour[2])};
}

// The line pointers of one side of a kernel. A copy, which no store to a line can change, stays in registers.
template <const layout_t& Layout, class Byte>
std::array<Byte*, Layout.planes> lines_of(Byte* const* lines) {
    std::array<Byte*, Layout.planes> copy;
    std::copy_n(lines, Layout.planes, copy.begin());
    return copy;
}

}  // namespace mp2vdec::inline MP2VDEC_TIER
