// The vector of the tier being compiled, as typed lanes: 16 bytes in a *_sse41.cpp file, 32 in a *_avx2.cpp file.
//
// A 32-byte vector is two 16-byte ones side by side. Nothing here crosses from one half to the other, so code that
// is written for 16 bytes does twice the work in the wider tier.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "colour/format/kernel.h"
#include "platform/simd_tier.h"

namespace mp2vdec::inline MP2VDEC_TIER {

inline constexpr size_t HALF_BYTES = 16;

#ifdef __AVX2__
#define MM(operation) _mm256_##operation
using vector_t = __m256i;
using float_vector_t = __m256;
inline vector_t in_every_half(__m128i half) { return _mm256_broadcastsi128_si256(half); }
inline vector_t bit_and(vector_t a, vector_t b) { return _mm256_and_si256(a, b); }
inline vector_t bit_or(vector_t a, vector_t b) { return _mm256_or_si256(a, b); }
inline vector_t bit_xor(vector_t a, vector_t b) { return _mm256_xor_si256(a, b); }
inline vector_t bits_of(float_vector_t values) { return _mm256_castps_si256(values); }
inline float_vector_t floats_of(vector_t bits) { return _mm256_castsi256_ps(bits); }
inline float_vector_t is_number(float_vector_t values) { return _mm256_cmp_ps(values, values, _CMP_ORD_Q); }
#else
#define MM(operation) _mm_##operation
using vector_t = __m128i;
using float_vector_t = __m128;
inline vector_t in_every_half(__m128i half) { return half; }
inline vector_t bit_and(vector_t a, vector_t b) { return _mm_and_si128(a, b); }
inline vector_t bit_or(vector_t a, vector_t b) { return _mm_or_si128(a, b); }
inline vector_t bit_xor(vector_t a, vector_t b) { return _mm_xor_si128(a, b); }
inline vector_t bits_of(float_vector_t values) { return _mm_castps_si128(values); }
inline float_vector_t floats_of(vector_t bits) { return _mm_castsi128_ps(bits); }
inline float_vector_t is_number(float_vector_t values) { return _mm_cmpord_ps(values, values); }
#endif

inline constexpr size_t VECTOR_BYTES = sizeof(vector_t);
inline constexpr size_t HALVES = VECTOR_BYTES / HALF_BYTES;
inline constexpr kernel_tier_e THIS_TIER = HALVES == 1 ? TIER_SIMD16 : TIER_SIMD32;

template <class Lane>
struct lanes {
    vector_t bits;

    lanes() = default;
    explicit lanes(vector_t vector) : bits(vector) {}
    explicit lanes(float_vector_t vector) : bits(bits_of(vector)) {}
};

using bytes_t = lanes<uint8_t>;
using words_t = lanes<int16_t>;
using uwords_t = lanes<uint16_t>;
using ints_t = lanes<int32_t>;
using uints_t = lanes<uint32_t>;
using floats_t = lanes<float>;

// The same bits as lanes of another type.
template <class Lane, class Other>
lanes<Lane> as(lanes<Other> a) {
    return lanes<Lane>(a.bits);
}

// A vector of a parameter block, or 16 bytes of a table, in every half.
template <class Lane>
lanes<Lane> spread(__m128i half) {
    return lanes<Lane>(in_every_half(half));
}
inline floats_t spread(__m128 half) { return spread<float>(_mm_castps_si128(half)); }
template <class Lane>
lanes<Lane> spread(const void* table) {
    return spread<Lane>(_mm_loadu_si128(static_cast<const __m128i*>(table)));
}

// One value in every lane.
inline bytes_t splat(uint8_t value) { return bytes_t(MM(set1_epi8)(static_cast<char>(value))); }
inline words_t splat(int16_t value) { return words_t(MM(set1_epi16)(value)); }
inline uwords_t splat(uint16_t value) { return as<uint16_t>(splat(static_cast<int16_t>(value))); }
inline ints_t splat(int32_t value) { return ints_t(MM(set1_epi32)(value)); }
inline floats_t splat(float value) { return floats_t(MM(set1_ps)(value)); }

template <class Lane>
lanes<Lane> operator&(lanes<Lane> a, lanes<Lane> b) {
    return lanes<Lane>(bit_and(a.bits, b.bits));
}
template <class Lane>
lanes<Lane> operator|(lanes<Lane> a, lanes<Lane> b) {
    return lanes<Lane>(bit_or(a.bits, b.bits));
}
template <class Lane>
lanes<Lane> operator^(lanes<Lane> a, lanes<Lane> b) {
    return lanes<Lane>(bit_xor(a.bits, b.bits));
}

// Byte i of the result is byte control[i], or 0 where that is negative.
inline bytes_t shuffle(bytes_t a, bytes_t control) { return bytes_t(MM(shuffle_epi8)(a.bits, control.bits)); }

// The lanes of the lower or the upper 8 bytes of a and b by turns, as lanes of twice the width.
inline words_t zip_low(bytes_t a, bytes_t b) { return words_t(MM(unpacklo_epi8)(a.bits, b.bits)); }
inline words_t zip_high(bytes_t a, bytes_t b) { return words_t(MM(unpackhi_epi8)(a.bits, b.bits)); }
inline ints_t zip_low(words_t a, words_t b) { return ints_t(MM(unpacklo_epi16)(a.bits, b.bits)); }
inline ints_t zip_high(words_t a, words_t b) { return ints_t(MM(unpackhi_epi16)(a.bits, b.bits)); }
inline ints_t zip_low(uwords_t a, uwords_t b) { return zip_low(as<int16_t>(a), as<int16_t>(b)); }
inline ints_t zip_high(uwords_t a, uwords_t b) { return zip_high(as<int16_t>(a), as<int16_t>(b)); }

// The same for 32-bit lanes, which keep their width.
inline ints_t zip_low(ints_t a, ints_t b) { return ints_t(MM(unpacklo_epi32)(a.bits, b.bits)); }
inline ints_t zip_high(ints_t a, ints_t b) { return ints_t(MM(unpackhi_epi32)(a.bits, b.bits)); }

// The lanes of a, then those of b, saturated to unsigned numbers of half the width.
inline bytes_t narrow(words_t a, words_t b) { return bytes_t(MM(packus_epi16)(a.bits, b.bits)); }
inline words_t narrow(ints_t a, ints_t b) { return words_t(MM(packus_epi32)(a.bits, b.bits)); }

// The same to signed numbers.
inline lanes<int8_t> narrow_signed(words_t a, words_t b) { return lanes<int8_t>(MM(packs_epi16)(a.bits, b.bits)); }
inline words_t narrow_signed(ints_t a, ints_t b) { return words_t(MM(packs_epi32)(a.bits, b.bits)); }

// A shift count is a block's vector with the count in its lowest lane; >> keeps the sign.
inline words_t operator+(words_t a, words_t b) { return words_t(MM(add_epi16)(a.bits, b.bits)); }
inline words_t operator-(words_t a, words_t b) { return words_t(MM(sub_epi16)(a.bits, b.bits)); }
inline words_t operator*(words_t a, words_t b) { return words_t(MM(mullo_epi16)(a.bits, b.bits)); }
inline words_t operator<<(words_t a, __m128i count) { return words_t(MM(sll_epi16)(a.bits, count)); }
inline words_t operator>>(words_t a, __m128i count) { return words_t(MM(sra_epi16)(a.bits, count)); }
inline words_t shift_up(words_t a, uint32_t count) { return words_t(MM(slli_epi16)(a.bits, int(count))); }
inline words_t shift_down(words_t a, uint32_t count) { return words_t(MM(srli_epi16)(a.bits, int(count))); }
inline words_t min(words_t a, words_t b) { return words_t(MM(min_epi16)(a.bits, b.bits)); }
inline words_t max(words_t a, words_t b) { return words_t(MM(max_epi16)(a.bits, b.bits)); }

inline ints_t operator+(ints_t a, ints_t b) { return ints_t(MM(add_epi32)(a.bits, b.bits)); }
inline ints_t operator-(ints_t a, ints_t b) { return ints_t(MM(sub_epi32)(a.bits, b.bits)); }
inline ints_t operator*(ints_t a, ints_t b) { return ints_t(MM(mullo_epi32)(a.bits, b.bits)); }
inline ints_t operator<<(ints_t a, __m128i count) { return ints_t(MM(sll_epi32)(a.bits, count)); }
inline ints_t operator>>(ints_t a, __m128i count) { return ints_t(MM(sra_epi32)(a.bits, count)); }
inline ints_t min(ints_t a, ints_t b) { return ints_t(MM(min_epi32)(a.bits, b.bits)); }
inline ints_t max(ints_t a, ints_t b) { return ints_t(MM(max_epi32)(a.bits, b.bits)); }

// (a + 2^(count - 1)) >> count, for a count of at least 1.
inline words_t shift_rounding(words_t a, __m128i count) {
    return words_t(MM(mulhrs_epi16)(a.bits, MM(srl_epi16)(splat(int16_t{INT16_MIN}).bits, count)));
}
inline ints_t shift_rounding(ints_t a, __m128i count) {
    return (a + ints_t(MM(srli_epi32)((splat(1) << count).bits, 1))) >> count;
}

// Unsigned lanes.
inline bytes_t operator+(bytes_t a, bytes_t b) { return bytes_t(MM(add_epi8)(a.bits, b.bits)); }
inline bytes_t operator-(bytes_t a, bytes_t b) { return bytes_t(MM(sub_epi8)(a.bits, b.bits)); }
inline bytes_t add_saturated(bytes_t a, bytes_t b) { return bytes_t(MM(adds_epu8)(a.bits, b.bits)); }
inline bytes_t subtract_saturated(bytes_t a, bytes_t b) { return bytes_t(MM(subs_epu8)(a.bits, b.bits)); }
inline bytes_t min(bytes_t a, bytes_t b) { return bytes_t(MM(min_epu8)(a.bits, b.bits)); }
inline bytes_t max(bytes_t a, bytes_t b) { return bytes_t(MM(max_epu8)(a.bits, b.bits)); }

inline uwords_t operator+(uwords_t a, uwords_t b) { return uwords_t(MM(add_epi16)(a.bits, b.bits)); }
inline uwords_t operator-(uwords_t a, uwords_t b) { return uwords_t(MM(sub_epi16)(a.bits, b.bits)); }
inline uwords_t operator*(uwords_t a, uwords_t b) { return uwords_t(MM(mullo_epi16)(a.bits, b.bits)); }
inline uwords_t operator>>(uwords_t a, __m128i count) { return uwords_t(MM(srl_epi16)(a.bits, count)); }
inline uwords_t add_saturated(uwords_t a, uwords_t b) { return uwords_t(MM(adds_epu16)(a.bits, b.bits)); }
inline uwords_t subtract_saturated(uwords_t a, uwords_t b) { return uwords_t(MM(subs_epu16)(a.bits, b.bits)); }
inline uwords_t multiply_high(uwords_t a, uwords_t b) { return uwords_t(MM(mulhi_epu16)(a.bits, b.bits)); }
inline uwords_t min(uwords_t a, uwords_t b) { return uwords_t(MM(min_epu16)(a.bits, b.bits)); }
inline uwords_t max(uwords_t a, uwords_t b) { return uwords_t(MM(max_epu16)(a.bits, b.bits)); }

inline uints_t operator>>(uints_t a, __m128i count) { return uints_t(MM(srl_epi32)(a.bits, count)); }
inline uints_t min(uints_t a, uints_t b) { return uints_t(MM(min_epu32)(a.bits, b.bits)); }

// The sums of neighbouring products, in lanes of twice the width. Those of bytes saturate.
inline words_t multiply_add(bytes_t a, lanes<int8_t> b) { return words_t(MM(maddubs_epi16)(a.bits, b.bits)); }
inline ints_t multiply_add(words_t a, words_t b) { return ints_t(MM(madd_epi16)(a.bits, b.bits)); }

// The upper half of each signed product. `weight` holds one value in every lane.
inline words_t multiply_high(words_t a, words_t weight) { return words_t(MM(mulhi_epi16)(a.bits, weight.bits)); }
inline ints_t multiply_high(ints_t a, ints_t weight) {
    constexpr int ODD_TO_EVEN = _MM_SHUFFLE(3, 3, 1, 1);
    constexpr int ODD_LANES = 0b1100'1100;
    const vector_t even = MM(mul_epi32)(a.bits, weight.bits);
    const vector_t odd = MM(mul_epi32)(MM(shuffle_epi32)(a.bits, ODD_TO_EVEN), weight.bits);
    return ints_t(MM(blend_epi16)(MM(shuffle_epi32)(even, ODD_TO_EVEN), odd, ODD_LANES));
}

inline floats_t operator+(floats_t a, floats_t b) { return floats_t(MM(add_ps)(floats_of(a.bits), floats_of(b.bits))); }
inline floats_t operator-(floats_t a, floats_t b) { return floats_t(MM(sub_ps)(floats_of(a.bits), floats_of(b.bits))); }
inline floats_t operator*(floats_t a, floats_t b) { return floats_t(MM(mul_ps)(floats_of(a.bits), floats_of(b.bits))); }
inline floats_t operator/(floats_t a, floats_t b) { return floats_t(MM(div_ps)(floats_of(a.bits), floats_of(b.bits))); }
inline floats_t min(floats_t a, floats_t b) { return floats_t(MM(min_ps)(floats_of(a.bits), floats_of(b.bits))); }
inline floats_t max(floats_t a, floats_t b) { return floats_t(MM(max_ps)(floats_of(a.bits), floats_of(b.bits))); }

inline floats_t nan_to_zero(floats_t a) { return a & floats_t(is_number(floats_of(a.bits))); }
inline floats_t to_floats(ints_t a) { return floats_t(MM(cvtepi32_ps)(a.bits)); }
inline ints_t round_to_even(floats_t a) { return ints_t(MM(cvtps_epi32)(floats_of(a.bits))); }
inline ints_t truncate(floats_t a) { return ints_t(MM(cvttps_epi32)(floats_of(a.bits))); }

// NaN gives `low`, because the maximum of floats is its second operand when they are unordered.
template <class Lane>
lanes<Lane> limit(lanes<Lane> value, lanes<Lane> low, lanes<Lane> high) {
    return min(max(value, low), high);
}

// The same between two vectors of a parameter block.
template <class Lane>
lanes<Lane> clip(lanes<Lane> value, __m128i low, __m128i high) {
    return limit(value, spread<Lane>(low), spread<Lane>(high));
}

inline floats_t clip(floats_t value, __m128 low, __m128 high) { return limit(value, spread(low), spread(high)); }

// The code from 0 to `maximum` that is nearest to a value from 0 to 1.
inline ints_t quantise(floats_t value, floats_t maximum) {
    return round_to_even(limit(value * maximum, splat(0.0f), maximum));
}

#undef MM

}  // namespace mp2vdec::inline MP2VDEC_TIER
