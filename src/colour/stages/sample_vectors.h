// How the stages' SIMD kernels read and write a line of samples, in the tier being compiled.
#pragma once

#include "colour/format/kernel.h"
#include "colour/format/lanes.h"
#include "colour/kernels/pieces.h"
#include "colour/kernels/vector.h"
#include "colour/stages/samples.h"

namespace mp2vdec::inline MP2VDEC_TIER {

inline constexpr size_t VECTOR_BYTES = sizeof(vector_t);

template <class Lane>
inline constexpr uint32_t LANE_COUNT = VECTOR_BYTES / sizeof(Lane);

inline __m128i load_half(const uint8_t* address) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(address)); }

#ifdef __AVX2__

#define STAGE_KERNEL_SUFFIX "_avx2"
inline constexpr kernel_tier_e STAGE_KERNEL_TIER = TIER_SIMD32;

template <class Lane>
lanes<Lane> load_lanes(const uint8_t* address) {
    return lanes<Lane>(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(address)));
}

// Each half from the address that `address_of(half)` gives.
template <class Lane>
lanes<Lane> load_halves(auto address_of) {
    return lanes<Lane>(_mm256_set_m128i(load_half(address_of(1)), load_half(address_of(0))));
}

template <store_e Store, class Lane>
void store_lanes(uint8_t* address, lanes<Lane> values) {
    if (Store == store_e::STREAMED) return _mm256_stream_si256(reinterpret_cast<__m256i*>(address), values.bits);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(address), values.bits);
}

inline uwords_t load_bytes_as_words(const uint8_t* address) {
    return uwords_t(_mm256_cvtepu8_epi16(load_half(address)));
}
inline ints_t load_words_as_ints(const uint8_t* address) { return ints_t(_mm256_cvtepu16_epi32(load_half(address))); }
inline ints_t load_bytes_as_ints(const uint8_t* address) {
    return ints_t(_mm256_cvtepu8_epi32(load_piece(address, 8)));
}

// narrow() for two vectors that follow each other in the line.
auto narrow_in_order(auto a, auto b) {
    using narrow_t = decltype(narrow(a, b));
    return narrow_t(_mm256_permute4x64_epi64(narrow(a, b).bits, _MM_SHUFFLE(3, 1, 2, 0)));
}

#else

#define STAGE_KERNEL_SUFFIX ""
inline constexpr kernel_tier_e STAGE_KERNEL_TIER = TIER_SIMD16;

template <class Lane>
lanes<Lane> load_lanes(const uint8_t* address) {
    return lanes<Lane>(load_half(address));
}

template <class Lane>
lanes<Lane> load_halves(auto address_of) {
    return load_lanes<Lane>(address_of(0));
}

template <store_e Store, class Lane>
void store_lanes(uint8_t* address, lanes<Lane> values) {
    if (Store == store_e::STREAMED) return _mm_stream_si128(reinterpret_cast<__m128i*>(address), values.bits);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(address), values.bits);
}

inline uwords_t load_bytes_as_words(const uint8_t* address) {
    return uwords_t(_mm_cvtepu8_epi16(load_piece(address, 8)));
}
inline ints_t load_words_as_ints(const uint8_t* address) { return ints_t(_mm_cvtepu16_epi32(load_piece(address, 8))); }
inline ints_t load_bytes_as_ints(const uint8_t* address) { return ints_t(_mm_cvtepu8_epi32(load_piece(address, 4))); }

auto narrow_in_order(auto a, auto b) { return narrow(a, b); }

#endif

// As many samples as there are lanes, from sample x on.
template <class Sample>
uwords_t load_words(const uint8_t* line, size_t x) {
    return IS_DEEP<Sample> ? load_lanes<uint16_t>(line + 2 * x) : load_bytes_as_words(line + x);
}

template <class Sample>
ints_t load_ints(const uint8_t* line, ptrdiff_t x) {
    return IS_DEEP<Sample> ? load_words_as_ints(line + 2 * x) : load_bytes_as_ints(line + x);
}

// One vector of samples from sample x on, out of the 32-bit results that `results_at(x)` gives. None may lie above
// the largest sample; those below 0 become 0.
template <class Sample>
lanes<Sample> narrow_results(size_t x, auto results_at) {
    constexpr size_t STEP = LANE_COUNT<int32_t>;
    const auto words_at = [&](size_t first) { return narrow_in_order(results_at(first), results_at(first + STEP)); };
    if constexpr (IS_DEEP<Sample>)
        return as<uint16_t>(words_at(x));
    else
        return narrow_in_order(words_at(x), words_at(x + 2 * STEP));
}

// Writes a line of whole vectors. `vector_at(x)` gives the samples from x on, and is called in order.
template <class Sample, store_e Store>
[[gnu::always_inline]] inline void write_vectors(uint8_t* line, size_t width, auto&& vector_at) {
    for (size_t x = 0; x < width; x += LANE_COUNT<Sample>) store_lanes<Store>(line + x * sizeof(Sample), vector_at(x));
}

// The same for any width, where the source has room for a last vector that is only partly written. It does not
// stream: an ordinary store into the same cache line would cost more than streaming saves.
template <class Sample>
[[gnu::always_inline]] inline void write_line(uint8_t* line, size_t width, auto&& vector_at) {
    const size_t whole = width - width % LANE_COUNT<Sample>;
    write_vectors<Sample, store_e::CACHED>(line, whole, vector_at);
    if (whole == width) return;
    const auto last = vector_at(whole);
    std::memcpy(line + whole * sizeof(Sample), &last, (width - whole) * sizeof(Sample));
}

}  // namespace mp2vdec::inline MP2VDEC_TIER
