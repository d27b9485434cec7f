// A block as eight 16-byte vectors, one for each row, and the way from there into the picture.
#pragma once

#include <emmintrin.h>

#include <array>

#include "decoder/slice/dsp/idct.h"
#include "decoder/slice/dsp/sample_pairs.h"
#include "platform/simd_tier.h"

namespace mp2vdec::inline MP2VDEC_TIER {

// The Words of idct_columns().
struct words128_t {
    // Leaves v unset, so an array of these holds no usable rows until each one is assigned.
    words128_t() = default;
    words128_t(__m128i vector) : v(vector) {}
    explicit words128_t(int16_t value) : v(_mm_set1_epi16(value)) {}

    // Sums and differences saturate instead of wrapping: 32767 + 1 stays 32767.
    words128_t operator+(words128_t other) const { return _mm_adds_epi16(v, other.v); }
    words128_t operator-(words128_t other) const { return _mm_subs_epi16(v, other.v); }
    // Keeps the upper half of the 32-bit product, that is a * b / 65536 rounded down: 100 * 16384
    // gives 25.
    words128_t operator*(words128_t other) const { return _mm_mulhi_epi16(v, other.v); }
    words128_t operator|(words128_t other) const { return _mm_or_si128(v, other.v); }
    words128_t operator>>(int shift) const { return _mm_srai_epi16(v, shift); }

    __m128i v;
};

using rows128_t = std::array<words128_t, BLOCK_SIZE>;

// The block must be 16-byte aligned, since its rows are read and written with aligned accesses.
inline __m128i* row_of(block_t& block, int row) { return reinterpret_cast<__m128i*>(&block) + row; }

template <idct_output_e Output, bool Keep>
[[gnu::always_inline]] inline void write_block(const rows128_t& residual, block_t& block, block_target_t target) {
    const __m128i zero = _mm_setzero_si128();
    const auto line = [&](int y) { return target.samples + y * target.stride; };
    const auto sum = [&](int y) {
        if constexpr (Output == idct_output_e::PUT) return residual[y].v;
        // Widens the samples to 16 bits, so that the sum can leave 0..255 until the pack below
        // clamps it: 250 + 10 becomes 255.
        return _mm_add_epi16(residual[y].v, _mm_unpacklo_epi8(load8(line(y)), zero));
    };
    // Without Keep the block is left all zero; with it, the residual replaces the coefficients.
    for (int y = 0; y < BLOCK_SIZE; ++y) _mm_store_si128(row_of(block, y), Keep ? residual[y].v : zero);
    for (int y = 0; y < BLOCK_SIZE; y += 2) store8_pair(line(y), line(y + 1), _mm_packus_epi16(sum(y), sum(y + 1)));
}

}  // namespace mp2vdec::inline MP2VDEC_TIER
