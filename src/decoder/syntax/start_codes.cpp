/*
 * Searches bytes for MPEG-2 start codes: the prefix 00 00 01 and a value byte. next_start_code
 * tests 32 positions at a time and finishes byte by byte. The scanner first completes a code begun
 * in earlier pieces, then searches the piece itself, and last keeps its trailing bytes in
 * history_.
 */
#include "decoder/syntax/start_codes.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <utility>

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
    // The last position tested, at + 31, needs the bytes up to at + 34, hence 35 in all.
    for (; at + STEP + START_CODE_SIZE - 1 <= bytes.size(); at += STEP) {
        if (const uint32_t found = prefixes_at(data + at) | prefixes_at(data + at + 16) << 16)
            return at + static_cast<size_t>(std::countr_zero(found));
    }
    for (; at + START_CODE_SIZE <= bytes.size(); ++at) {
        if (data[at] == 0 && data[at + 1] == 0 && data[at + 2] == 1) return at;
    }
    return bytes.size();
}

c_start_code_scanner::result_t c_start_code_scanner::find_start_code(std::span<const uint8_t> bytes) {
    // Three bytes suffice, since a straddling code has at least one byte in history_ already: 00
    // 00, then 01 B3 makes 0x000001B3 at the second byte and returns {2, 0x1B3}.
    const size_t edge = std::min(bytes.size(), START_CODE_SIZE - 1);
    for (size_t at = 0; at < edge; ++at) {
        history_ = history_ << 8 | bytes[at];
        if (history_ >> 8 == 1) return {at + 1, std::exchange(history_, NO_HISTORY)};
    }
    if (const size_t at = next_start_code(bytes); at < bytes.size()) {
        history_ = NO_HISTORY;
        return {at + START_CODE_SIZE, start_code_at(bytes.subspan(at))};
    }
    // The edge bytes are in history_ already, so a piece of 5 adds only its last 2.
    for (const uint8_t byte : bytes.last(std::min(bytes.size() - edge, edge))) history_ = history_ << 8 | byte;
    return {bytes.size(), NO_START_CODE};
}

}  // namespace mp2vdec
