#include "decoder/syntax/start_codes.h"

#include <emmintrin.h>

#include <bit>

namespace mp2vdec {
namespace {

__m128i load(const uint8_t* bytes) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)); }

// Bit i is set when 00 00 01 begins at bytes[i], for i below 16.
uint32_t prefixes_at(const uint8_t* bytes) {
    const __m128i differences =
        _mm_or_si128(_mm_or_si128(load(bytes), load(bytes + 1)), _mm_xor_si128(load(bytes + 2), _mm_set1_epi8(1)));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(differences, _mm_setzero_si128())));
}

}  // namespace

size_t next_start_code(std::span<const uint8_t> bytes) {
    constexpr size_t STEP = 32;
    const uint8_t* data = bytes.data();
    size_t at = 0;
    for (; at + STEP + START_CODE_SIZE - 1 <= bytes.size(); at += STEP) {
        if (const uint32_t found = prefixes_at(data + at) | prefixes_at(data + at + 16) << 16)
            return at + static_cast<size_t>(std::countr_zero(found));
    }
    for (; at + START_CODE_SIZE <= bytes.size(); ++at) {
        if (data[at] == 0 && data[at + 1] == 0 && data[at + 2] == 1) return at;
    }
    return bytes.size();
}

}  // namespace mp2vdec
