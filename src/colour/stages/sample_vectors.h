// How the stages' SIMD kernels read and write a line of samples, in the tier being compiled.
#pragma once

#include <cstring>

#include "colour/format/lanes.h"
#include "colour/kernels/pieces.h"
#include "colour/stages/samples.h"

namespace mp2vdec::inline MP2VDEC_TIER {

template <class Lane>
inline constexpr uint32_t LANE_COUNT = VECTOR_BYTES / sizeof(Lane);

#ifdef __AVX2__

#define STAGE_KERNEL_SUFFIX "_avx2"

inline uwords_t bytes_to_words(__m128i bytes) { return uwords_t(_mm256_cvtepu8_epi16(bytes)); }
inline ints_t bytes_to_ints(__m128i bytes) { return ints_t(_mm256_cvtepu8_epi32(bytes)); }
inline ints_t words_to_ints(__m128i words) { return ints_t(_mm256_cvtepu16_epi32(words)); }

inline __m128i lower_half(vector_t bits) { return _mm256_castsi256_si128(bits); }

// Each half from the address that `address_of(half)` gives.
template <class Lane>
lanes<Lane> load_halves(auto address_of) {
    return lanes<Lane>(_mm256_set_m128i(load_piece(address_of(1), HALF_BYTES), load_piece(address_of(0), HALF_BYTES)));
}

// narrow() for two vectors that follow each other in the line.
auto narrow_in_order(auto a, auto b) {
    using narrow_t = decltype(narrow(a, b));
    return narrow_t(_mm256_permute4x64_epi64(narrow(a, b).bits, _MM_SHUFFLE(3, 1, 2, 0)));
}

#else

#define STAGE_KERNEL_SUFFIX ""

inline uwords_t bytes_to_words(__m128i bytes) { return uwords_t(_mm_cvtepu8_epi16(bytes)); }
inline ints_t bytes_to_ints(__m128i bytes) { return ints_t(_mm_cvtepu8_epi32(bytes)); }
inline ints_t words_to_ints(__m128i words) { return ints_t(_mm_cvtepu16_epi32(words)); }

inline __m128i lower_half(vector_t bits) { return bits; }

template <class Lane>
lanes<Lane> load_halves(auto address_of) {
    return load_lanes<Lane>(address_of(0));
}

auto narrow_in_order(auto a, auto b) { return narrow(a, b); }

#endif

// As many samples as there are lanes, from sample x on.
template <class Sample>
uwords_t load_words(const uint8_t* line, size_t x) {
    if constexpr (IS_DEEP<Sample>)
        return load_lanes<Sample>(line + x * sizeof(Sample));
    else
        return bytes_to_words(load_piece(line + x, LANE_COUNT<uint16_t>));
}

template <class Sample>
ints_t load_ints(const uint8_t* line, ptrdiff_t x) {
    const __m128i samples = load_piece(line + x * ptrdiff_t{sizeof(Sample)}, LANE_COUNT<int32_t> * sizeof(Sample));
    return IS_DEEP<Sample> ? words_to_ints(samples) : bytes_to_ints(samples);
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
