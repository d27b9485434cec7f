// The block layer: reading DCT coefficients (ISO/IEC 13818-2 7.2) and their inverse quantisation (7.4).
#pragma once

#include <cstdint>

#include "decoder/slice/picture_coding.h"
#include "decoder/slice/vlc_codes.h"
#include "decoder/slice/vlc_tables.h"
#include "decoder/syntax/bitreader.h"

namespace mp2vdec {

enum class standard_e { MPEG1, MPEG2 };
enum class block_kind_e { INTRA, NON_INTRA };

struct level_t {
    uint32_t magnitude;
    int sign;  // 0 or -1

    int value() const { return (static_cast<int>(magnitude) ^ sign) - sign; }
};

// dct_dc_size and dct_dc_differential of a block of `component` (0 is luma).
inline int read_dc_differential(c_bitreader& bits, int component) {
    bits.refill();
    const vlc_entry_t size = (component ? vlc_tables.chroma_dc_size : vlc_tables.luma_dc_size).look_up(bits);
    bits.skip(size.length);
    const int bias = ~bits.peek_sign() & ((1 << size.value) - 1);
    return static_cast<int>(bits.take_any(size.value)) - bias;
}

template <standard_e Standard>
inline level_t read_escape_level(c_bitreader& bits) {
    int level;
    if constexpr (Standard == standard_e::MPEG2) {
        level = bits.take_signed(12);
    } else {
        // 0 and -128 announce a second byte (ISO/IEC 11172-2 Table B.5g).
        level = bits.take_signed(8);
        if (level == 0 || level == -128) level = 2 * level + static_cast<int>(bits.take(8));
    }
    return {static_cast<uint32_t>(level < 0 ? -level : level), level < 0 ? -1 : 0};
}

// Recognises one code by the index of a coefficient table, with a single comparison.
struct code_range_t {
    static constexpr int BITS = coefficient_table_t::BITS;

    constexpr explicit code_range_t(vlc_code_t code)
        : size(1u << (BITS - code.length)), first(code.bits * size), length(code.length) {}

    bool is_next(const c_bitreader& bits) const { return bits.peek(BITS) - first < size; }

    uint32_t size, first;  // of the indices that begin with it
    int length;
};

// Calls sink(scan position, level) for each coefficient of a block. It follows read_dc_differential() in an intra
// block, else coded_block_pattern or the block before. False for an invalid code or a position beyond the block.
template <standard_e Standard, block_kind_e Kind, typename Sink>
[[gnu::always_inline]] inline bool read_coefficients(c_bitreader& bits, const picture_coding_t& coding, Sink&& sink) {
    constexpr size_t LAST_POSITION = 63;
    constexpr int ESCAPE_RUN_BITS = 6;
    constexpr bool INTRA = Kind == block_kind_e::INTRA;

    const bool use_b15 = INTRA && coding.intra_vlc_format;
    const coefficient_table_t& table = use_b15 ? vlc_tables.b15 : vlc_tables.b14;
    const code_range_t end_of_block = use_b15 ? code_range_t(B15_END_OF_BLOCK) : code_range_t(B14_END_OF_BLOCK);
    size_t position = INTRA ? 0 : SIZE_MAX;
    // A block cannot be empty, so its first code is '1s' in place of '11s'.
    if constexpr (!INTRA) bits.double_leading_one();

    // These branches are often mispredicted. They test the bits themselves, which are known sooner than a table entry;
    // and since the bits of a short code are always left over, neither they nor the look-up wait for the refill.
    while (!end_of_block.is_next(bits)) {
        level_t level;
        const auto take = [&](const coefficient_entry_t& entry) {
            bits.refill();
            bits.skip(entry.length);
            position += entry.advance;
            level = {entry.magnitude, entry.sign};
        };
        if (code_range_t(LONG_CODE_PREFIX).is_next(bits)) [[unlikely]] {
            take(vlc_tables.long_coefficients.look_up(bits));
        } else if (code_range_t(COEFFICIENT_ESCAPE).is_next(bits)) [[unlikely]] {
            bits.refill();
            bits.skip(COEFFICIENT_ESCAPE.length);
            position += bits.take(ESCAPE_RUN_BITS) + 1;
            level = read_escape_level<Standard>(bits);
        } else {
            take(table.look_up(bits));
        }
        if (position > LAST_POSITION) [[unlikely]]
            return false;
        sink(position, level);
    }
    bits.skip(end_of_block.length);
    return true;
}

// The coefficient for a level, saturated; `weight` is the matrix entry times quantiser_scale.
template <standard_e Standard, block_kind_e Kind>
inline int dequantise(level_t level, uint32_t weight) {
    constexpr uint32_t LARGEST = 2047;
    uint32_t& magnitude = level.magnitude;
    if constexpr (Kind == block_kind_e::INTRA)
        magnitude = magnitude * weight >> 4;
    else
        magnitude = (2 * magnitude + (magnitude != 0)) * weight >> 5;
    // MPEG-1's mismatch control makes every coefficient odd, towards zero.
    if constexpr (Standard == standard_e::MPEG1) magnitude = magnitude ? (magnitude - 1) | 1 : 0;
    if (__builtin_expect_with_probability(magnitude > LARGEST, true, 0.0001))  // else it becomes a conditional move
        magnitude = LARGEST - level.sign;
    return level.value();
}

}  // namespace mp2vdec
