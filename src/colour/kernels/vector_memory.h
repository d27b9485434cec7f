// Whole vectors to and from memory, in the tier being compiled.
#pragma once

#include <array>
#include <bit>

#include "colour/kernels/vector.h"

namespace mp2vdec::inline MP2VDEC_TIER {

// The aligned entry of a kernel streams, the unaligned one does not.
enum class store_e { CACHED, STREAMED };

#ifdef __AVX2__

template <class Lane>
lanes<Lane> load_lanes(const uint8_t* address) {
    return lanes<Lane>(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(address)));
}

template <store_e Store, class Lane>
void store_lanes(uint8_t* address, lanes<Lane> values) {
    if (Store == store_e::STREAMED) return _mm256_stream_si256(reinterpret_cast<__m256i*>(address), values.bits);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(address), values.bits);
}

// A table's entry for each lane.
inline floats_t look_up(const float* table, ints_t indexes) {
    return floats_t(_mm256_i32gather_ps(table, indexes.bits, sizeof *table));
}

// Words are gathered 32 bits at a time, so the table needs a spare entry at its end.
inline ints_t look_up(const uint16_t* table, ints_t indexes) {
    const ints_t pairs(_mm256_i32gather_epi32(reinterpret_cast<const int*>(table), indexes.bits, sizeof *table));
    return pairs & splat(int32_t{UINT16_MAX});
}

#else

template <class Lane>
lanes<Lane> load_lanes(const uint8_t* address) {
    return lanes<Lane>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(address)));
}

template <store_e Store, class Lane>
void store_lanes(uint8_t* address, lanes<Lane> values) {
    if (Store == store_e::STREAMED) return _mm_stream_si128(reinterpret_cast<__m128i*>(address), values.bits);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(address), values.bits);
}

inline floats_t look_up(const float* table, ints_t indexes) {
    const auto i = std::bit_cast<std::array<uint32_t, 4>>(indexes);
    return floats_t(_mm_setr_ps(table[i[0]], table[i[1]], table[i[2]], table[i[3]]));
}

inline ints_t look_up(const uint16_t* table, ints_t indexes) {
    const auto i = std::bit_cast<std::array<uint32_t, 4>>(indexes);
    return ints_t(_mm_setr_epi32(table[i[0]], table[i[1]], table[i[2]], table[i[3]]));
}

#endif

}  // namespace mp2vdec::inline MP2VDEC_TIER
