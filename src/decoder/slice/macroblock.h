// What the macroblock layer says of a macroblock before its vectors and blocks (ISO/IEC 13818-2 6.2.5.1).
#pragma once

#include <cstdint>

namespace mp2vdec {

inline constexpr int MACROBLOCK_SIZE = 16;
inline constexpr int LUMA_BLOCKS = 4;
inline constexpr int MAX_BLOCKS = 12;

enum macroblock_flag_e : uint8_t {
    MB_INTRA = 1,
    MB_PATTERN = 2,
    MB_BACKWARD = 4,
    MB_FORWARD = 8,
    MB_QUANT = 16,
};

// frame_motion_type and field_motion_type (Tables 6-17 and 6-18).
enum motion_type_e : uint8_t {
    MOTION_NONE = 0,  // the macroblock has no vectors
    MOTION_FIELD = 1,
    MOTION_FRAME = 2,  // in frame pictures
    MOTION_16X8 = 2,   // in field pictures
    MOTION_DUAL_PRIME = 3,
};

enum direction_e { FORWARD, BACKWARD };

constexpr uint32_t flag_of(direction_e direction) { return direction == FORWARD ? MB_FORWARD : MB_BACKWARD; }

// The colour component of a block in transmission order: 0 Y, 1 Cb, 2 Cr.
constexpr int component_of(int block) { return block < LUMA_BLOCKS ? 0 : 1 + (block & 1); }

struct block_origin_t {
    int x, y;
};

// A block's first sample within the macroblock's area of its plane (Figures 6-10 to 6-14). Luma blocks go row by row,
// chroma blocks column by column; with field DCT the lower ones hold the bottom field, which starts on line 1.
constexpr block_origin_t origin_of(int block, uint32_t dct_type) {
    const bool right = block < LUMA_BLOCKS ? block & 1 : block >= 8;
    const bool lower = block & 2;
    return {right ? 8 : 0, !lower ? 0 : dct_type ? 1 : 8};
}

struct macroblock_modes_t {
    uint32_t macroblock_flags = 0;
    uint32_t motion_type = MOTION_NONE;
    uint32_t dct_type = 0;  // 1: each block holds the lines of one field

    bool has(uint32_t flags) const { return (macroblock_flags & flags) != 0; }
};

}  // namespace mp2vdec
