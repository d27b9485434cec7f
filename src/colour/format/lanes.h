// The vectors of a SIMD parameter block: one value in every lane, in lanes as wide as the stage's depth asks.
#pragma once

#include "colour/format/fixed_point.h"
#include "platform/simd_tier.h"

#include <emmintrin.h>
#include <cstdint>

namespace mp2vdec::inline MP2VDEC_TIER {

template <typename Number>
__m128 float_lanes(Number value) {
    return _mm_set1_ps(static_cast<float>(value));
}

// As samples are stored: bytes up to 8 bits, 16-bit words above.
inline __m128i sample_lanes(int32_t value, uint32_t depth) {
    return is_deep(depth) ? _mm_set1_epi16(static_cast<int16_t>(value)) : _mm_set1_epi8(static_cast<char>(value));
}

// As fixed-point sums are formed: 16 bits for samples of up to 8 bits, 32 above.
inline __m128i sum_lanes(int32_t value, uint32_t depth) {
    return is_deep(depth) ? _mm_set1_epi32(value) : _mm_set1_epi16(static_cast<int16_t>(value));
}

// As the vector shifts take their count.
inline __m128i shift_count(uint32_t count) { return _mm_cvtsi32_si128(static_cast<int>(count)); }

}  // namespace mp2vdec::inline MP2VDEC_TIER
