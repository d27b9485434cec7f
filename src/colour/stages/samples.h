// The samples of a plane's line: bytes up to 8 bits, 16-bit words above. A host's line may start at any address.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/simd_tier.h"

namespace mp2vdec::inline MP2VDEC_TIER {

template <class Sample>
inline constexpr bool IS_DEEP = sizeof(Sample) > 1;

// What makes a right shift round to nearest.
constexpr int32_t rounding_term(uint32_t shift) { return (1 << shift) >> 1; }

template <class Sample>
int32_t load_sample(const uint8_t* line, ptrdiff_t x) {
    Sample sample;
    std::memcpy(&sample, line + x * ptrdiff_t{sizeof sample}, sizeof sample);
    return sample;
}

template <class Sample>
void store_sample(uint8_t* line, size_t x, int32_t value) {
    const auto sample = static_cast<Sample>(value);
    std::memcpy(line + x * sizeof sample, &sample, sizeof sample);
}

}  // namespace mp2vdec::inline MP2VDEC_TIER
