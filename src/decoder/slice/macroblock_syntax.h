// The fields of the macroblock layer other than vectors and blocks (ISO/IEC 13818-2 6.2.5).
#pragma once

#include <algorithm>
#include <cstdint>

#include "decoder/slice/macroblock.h"
#include "decoder/slice/picture_coding.h"
#include "decoder/slice/vlc_tables.h"
#include "decoder/syntax/bitreader.h"

namespace mp2vdec {

inline constexpr unsigned QUANTISER_SCALE_CODE_BITS = 5;

// Table 7-6. MPEG-1's quantizer_scale is doubled, like MPEG-2's linear one.
inline uint32_t quantiser_scale_of(uint32_t code, const picture_coding_t& coding) {
    static constexpr uint8_t NON_LINEAR[32] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  10, 12, 14, 16, 18, 20,  22,
                                               24, 28, 32, 36, 40, 44, 48, 52, 56, 64, 72, 80, 88, 96, 104, 112};
    return coding.q_scale_type ? NON_LINEAR[code] : 2 * code;
}

// Straight behind the modes of a macroblock with MB_QUANT.
inline uint32_t read_quantiser_scale(c_bitreader& bits, const picture_coding_t& coding) {
    return quantiser_scale_of(bits.take(QUANTISER_SCALE_CODE_BITS), coding);
}

// macroblock_address_increment with its escapes and stuffing; 0 when none follows, as at the end of a slice.
inline int read_address_increment(c_bitreader& bits) {
    constexpr unsigned LONGEST = 11;
    constexpr uint32_t ESCAPE = 0b0000'0001'000, STUFFING = 0b0000'0001'111;
    constexpr int ESCAPE_STEP = 33;
    constexpr int BEYOND_ANY_PICTURE = 1 << 24;

    bits.refill();
    if (bits.peek(1)) [[likely]] {
        bits.skip(1);
        return 1;
    }
    for (int escaped = 0;; bits.skip(LONGEST), bits.refill()) {
        if (const vlc_entry_t entry = vlc_tables.address_increment.look_up(bits); entry.length) {
            bits.skip(entry.length);
            return escaped + entry.value;
        }
        if (bits.peek(LONGEST) == ESCAPE)
            escaped = std::min(escaped + ESCAPE_STEP, BEYOND_ANY_PICTURE);
        else if (bits.peek(LONGEST) != STUFFING)
            return 0;
    }
}

// The flags of macroblock_type, straight behind the address increment; 0 for an invalid code.
inline uint32_t read_macroblock_type(c_bitreader& bits, const picture_coding_t& coding) {
    const vlc_entry_t entry = vlc_tables.macroblock_type[coding.picture_coding_type - 1].look_up(bits);
    bits.skip(entry.length);
    return entry.value;
}

// The motion type and dct_type, straight behind macroblock_type.
inline macroblock_modes_t read_macroblock_modes(c_bitreader& bits, const picture_coding_t& coding, uint32_t flags) {
    const uint32_t has_vectors = (flags & (MB_FORWARD | MB_BACKWARD)) != 0;
    const uint32_t has_blocks = (flags & (MB_INTRA | MB_PATTERN)) != 0;
    if (coding.field_picture) return {flags, bits.take_any(2 * has_vectors), 0};
    if (coding.frame_pred_frame_dct) return {flags, MOTION_FRAME * has_vectors, 0};
    const uint32_t motion_type = bits.take_any(2 * has_vectors);
    return {flags, motion_type, bits.take_any(has_blocks)};
}

// False where the vectors have no syntax: f_code 0, the reserved motion type, dual prime in a B picture.
inline bool has_readable_vectors(const macroblock_modes_t& modes, const picture_coding_t& coding) {
    const bool reserved = modes.has(MB_FORWARD | MB_BACKWARD) & (modes.motion_type == MOTION_NONE);
    const bool misplaced = (coding.picture_coding_type == B_PICTURE) & (modes.motion_type == MOTION_DUAL_PRIME);
    return !(reserved | misplaced | modes.has(coding.undecodable_flags));
}

// coded_block_pattern with the extra bits of 4:2:2 and 4:4:4, the first block in the highest of
// `blocks_per_macroblock` bits; negative for an invalid code.
inline int read_coded_block_pattern(c_bitreader& bits, const picture_coding_t& coding) {
    constexpr int BLOCKS_IN_CODE = 6;
    bits.refill();
    const vlc_entry_t entry = vlc_tables.coded_block_pattern.look_up(bits);
    if (!entry.length) return -1;
    bits.skip(entry.length);
    const int extra = coding.blocks_per_macroblock - BLOCKS_IN_CODE;
    return entry.value << extra | static_cast<int>(bits.take_any(extra));
}

}  // namespace mp2vdec
