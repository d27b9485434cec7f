// Loads and stores of runs of eight samples, two of which fill a 16-byte vector.
#pragma once

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

#include "platform/simd_tier.h"

namespace mp2vdec::inline MP2VDEC_TIER {

inline __m128i load8(const uint8_t* samples) { return _mm_loadu_si64(samples); }

inline __m128i load8_pair(const uint8_t* low, const uint8_t* high) {
    double upper;
    std::memcpy(&upper, high, sizeof upper);
    return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(load8(low)), &upper));
}

inline void store8_pair(uint8_t* low, uint8_t* high, __m128i samples) {
    double upper;
    _mm_storeu_si64(low, samples);
    _mm_storeh_pd(&upper, _mm_castsi128_pd(samples));
    std::memcpy(high, &upper, sizeof upper);
}

}  // namespace mp2vdec::inline MP2VDEC_TIER
