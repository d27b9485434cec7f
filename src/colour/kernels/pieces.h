// Loads and stores of a run of pixels, which touch exactly the run's bytes.
//
// In the 32-byte tier the lower halves of the vectors hold one run and the upper halves the next.
#pragma once

#include <array>
#include <cstring>

#include "colour/kernels/loop_parts.h"
#include "colour/kernels/shuffle_plan.h"
#include "colour/kernels/vector_memory.h"

namespace mp2vdec::inline MP2VDEC_TIER {

// The vectors of a run, by plane.
template <uint32_t Count>
using pieces_t = std::array<std::array<bytes_t, Count>, COMPONENTS>;

template <class Word>
Word load_word(const uint8_t* address) {
    Word word;
    std::memcpy(&word, address, sizeof word);
    return word;
}

// Whether a run is whole groups of pixels, and every plane of it ends in a piece that the two functions below can move.
constexpr bool is_valid_run(const layout_t& layout, uint32_t pixels) {
    for (size_t plane = 0; plane < layout.planes; ++plane) {
        const size_t rest = layout.bytes(plane, pixels) % PIECE_BYTES;
        if (rest % 4 != 0 && rest != 6) return false;
    }
    return pixels % layout.pixels() == 0;
}

// `size` is 4, 6, 8, 12, or at least 16; it is a constant once the caller's loop is unrolled.
inline __m128i load_piece(const uint8_t* address, size_t size) {
    if (size >= PIECE_BYTES) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(address));
    if (size >= 8) {
        const __m128i start = _mm_cvtsi64_si128(load_word<int64_t>(address));
        return size == 8 ? start : _mm_insert_epi32(start, load_word<int32_t>(address + 8), 2);
    }
    const __m128i start = _mm_cvtsi32_si128(load_word<int32_t>(address));
    return size == 4 ? start : _mm_insert_epi16(start, load_word<int16_t>(address + 4), 2);
}

inline void store_piece(uint8_t* address, size_t size, __m128i piece) {
    const auto put = [&](size_t offset, auto word) { std::memcpy(address + offset, &word, sizeof word); };
    if (size >= PIECE_BYTES) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(address), piece);
    } else if (size >= 8) {
        put(0, _mm_cvtsi128_si64(piece));
        if (size > 8) put(8, _mm_extract_epi32(piece, 2));
    } else {
        put(0, _mm_cvtsi128_si32(piece));
        if (size > 4) put(4, static_cast<uint16_t>(_mm_extract_epi16(piece, 2)));
    }
}

#ifdef __AVX2__

// Piece i of a plane in which a run takes `size` bytes.
inline bytes_t load_vector(const uint8_t* start, size_t size, size_t i) {
    if (size == PIECE_BYTES) return load_lanes<uint8_t>(start);
    const size_t offset = i * PIECE_BYTES;
    return bytes_t(
        _mm256_set_m128i(load_piece(start + size + offset, size - offset), load_piece(start + offset, size - offset)));
}

// Vector i in memory order, where the lower halves of all pieces come before the upper halves.
inline __m256i in_memory_order(const bytes_t* pieces, size_t count, size_t i) {
    constexpr int BOTH_UPPER_HALVES = 0x31, UPPER_HALF_OF_SECOND = 0xF0;
    const __m256i first = pieces[2 * i % count].bits, second = pieces[(2 * i + 1) % count].bits;
    if (count == 1) return first;
    if (2 * i >= count) return _mm256_permute2x128_si256(first, second, BOTH_UPPER_HALVES);
    if (2 * i + 1 == count) return _mm256_blend_epi32(first, second, UPPER_HALF_OF_SECOND);
    return _mm256_inserti128_si256(first, _mm256_castsi256_si128(second), 1);
}

template <store_e Store>
void store_vector(uint8_t* start, size_t size, const bytes_t* pieces, size_t i) {
    if (size % PIECE_BYTES != 0) {
        const size_t offset = i * PIECE_BYTES;
        store_piece(start + offset, size - offset, _mm256_castsi256_si128(pieces[i].bits));
        store_piece(start + size + offset, size - offset, _mm256_extracti128_si256(pieces[i].bits, 1));
    } else {
        store_lanes<Store>(start + i * VECTOR_BYTES, bytes_t(in_memory_order(pieces, size / PIECE_BYTES, i)));
    }
}

#else

// Piece i of a plane in which a run takes `size` bytes.
inline bytes_t load_vector(const uint8_t* start, size_t size, size_t i) {
    return bytes_t(load_piece(start + i * PIECE_BYTES, size - i * PIECE_BYTES));
}

template <store_e Store>
void store_vector(uint8_t* start, size_t size, const bytes_t* pieces, size_t i) {
    if (Store == store_e::STREAMED && size % PIECE_BYTES == 0)
        store_lanes<Store>(start + i * VECTOR_BYTES, pieces[i]);
    else
        store_piece(start + i * PIECE_BYTES, size - i * PIECE_BYTES, pieces[i].bits);
}

#endif

// Only a plane whose runs are whole vectors can be streamed: in any other the addresses leave their alignment.
constexpr bool can_stream(const layout_t& layout, uint32_t pixels) {
    return layout.bytes(0, pixels) % PIECE_BYTES == 0;
}

template <const layout_t& Layout, uint32_t Pixels>
pieces_t<piece_count(Layout, Pixels)> load(const uint8_t* const* lines, size_t x) {
    static_assert(is_valid_run(Layout, Pixels));
    pieces_t<piece_count(Layout, Pixels)> pieces;
    unrolled<Layout.planes>([&](size_t plane) {
        const size_t size = Layout.bytes(plane, Pixels);
        unrolled<piece_count(Layout, Pixels)>([&](size_t i) {
            if (i * PIECE_BYTES < size) pieces[plane][i] = load_vector(lines[plane] + Layout.bytes(plane, x), size, i);
        });
    });
    return pieces;
}

template <const layout_t& Layout, uint32_t Pixels, store_e Store>
void store(uint8_t* const* lines, size_t x, const pieces_t<piece_count(Layout, Pixels)>& pieces) {
    static_assert(is_valid_run(Layout, Pixels));
    unrolled<Layout.planes>([&](size_t plane) {
        const size_t size = Layout.bytes(plane, Pixels);
        unrolled<piece_count(Layout, Pixels)>([&](size_t i) {
            if (i * PIECE_BYTES < size)
                store_vector<Store>(lines[plane] + Layout.bytes(plane, x), size, pieces[plane].data(), i);
        });
    });
}

}  // namespace mp2vdec::inline MP2VDEC_TIER
