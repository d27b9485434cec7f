// How the pictures of a sequence are laid out in macroblocks, blocks and planes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "decoder/syntax/headers.h"

namespace mp2vdec {

struct plane_layout_t {
    uint32_t blocks_across = 0, blocks_down = 0;  // 8x8 blocks in one macroblock
    uint32_t width = 0, height = 0;               // of the frame, in whole macroblocks
    uint32_t stride = 0;                          // of the frame; a field has twice this

    size_t size() const { return size_t{stride} * height; }
    bool operator==(const plane_layout_t&) const = default;
};

struct block_layout_t {
    uint32_t chroma_format = 0;
    uint32_t mb_width = 0, mb_height = 0;  // of the frame
    plane_layout_t luma, chroma;

    uint32_t mb_count() const { return mb_width * mb_height; }
    uint32_t blocks_per_macroblock() const { return 4 + 2 * chroma.blocks_across * chroma.blocks_down; }
    bool operator==(const block_layout_t&) const = default;
};

block_layout_t setup_block_layout(const sequence_headers_t& sequence);

}  // namespace mp2vdec
