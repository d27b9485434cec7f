// The block layer: reading DCT coefficients (ISO/IEC 13818-2 7.2) and their inverse quantisation (7.4).
#pragma once

#include <cstdint>

#include "decoder/syntax/bitreader.h"
#include "slice/picture_coding.h"
#include "slice/vlc_tables.h"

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

// Calls sink(scan position, level) for each coefficient of a block. It follows read_dc_differential() in an intra
// block, else coded_block_pattern or the block before. False for an invalid code or a position beyond the block.
template <standard_e Standard, block_kind_e Kind, typename Sink>
[[gnu::always_inline]] inline bool read_coefficients(c_bitreader& bits, const picture_coding_t& coding, Sink&& sink) {
    constexpr size_t LAST_POSITION = 63;
    constexpr unsigned ESCAPE_RUN_BITS = 6;
    constexpr bool INTRA = Kind == block_kind_e::INTRA;

    const coefficient_table_t& table = INTRA && coding.intra_vlc_format ? vlc_tables.b15 : vlc_tables.b14;
    size_t position = INTRA ? 0 : SIZE_MAX;
    // A block cannot be empty, so its first code is '1s' in place of '11s'.
    if constexpr (!INTRA) bits.double_leading_one();

    for (;;) {
        // The bits of one code are always left over, so the look-up need not wait for the refill.
        const coefficient_entry_t* entry = &table.look_up(bits);
        bits.refill();
        bits.skip(entry->length);
        level_t level = {entry->magnitude, entry->sign};
        position += entry->advance;

        if (position > LAST_POSITION) [[unlikely]] {
            if (entry->advance == ADVANCE_END_OF_BLOCK) [[likely]]
                return true;
            if (entry->advance == ADVANCE_LONG_CODE) {
                entry = &vlc_tables.long_coefficients.look_up(bits);
                bits.skip(entry->length);
                level = {entry->magnitude, entry->sign};
                position = position - ADVANCE_LONG_CODE + entry->advance;
            } else if (entry->advance == ADVANCE_ESCAPE) {
                position = position - ADVANCE_ESCAPE + bits.take(ESCAPE_RUN_BITS) + 1;
                level = read_escape_level<Standard>(bits);
            }
            if (position > LAST_POSITION) return false;
        }
        sink(position, level);
    }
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
    if (magnitude > LARGEST) [[unlikely]]
        magnitude = LARGEST - level.sign;
    return level.value();
}

}  // namespace mp2vdec
