/*
 * Derives macroblock counts and plane sizes from the sequence headers, rounding up to whole units
 * throughout.
 */
#include "decoder/picture/block_layout.h"

namespace mp2vdec {
namespace {

constexpr uint32_t LUMA_STRIDE_UNIT = 128;

constexpr uint32_t units_of(uint32_t unit, uint32_t size) { return (size + unit - 1) / unit; }

}  // namespace

block_layout_t setup_block_layout(const sequence_headers_t& sequence) {
    const uint32_t chroma_format = sequence.extension.chroma_format;
    // A height of 720 gives 45 rows when progressive, but 2 * 23 = 46 when interlaced.
    const uint32_t mb_width = units_of(16, sequence.horizontal_size());
    // Each field of an interlaced sequence has whole macroblock rows (ISO/IEC 13818-2, 6.3.3).
    const uint32_t mb_height = sequence.extension.progressive_sequence ? units_of(16, sequence.vertical_size())
                                                                       : 2 * units_of(32, sequence.vertical_size());
    // A width of 720 is 45 macroblocks and gets a stride of 768. Chroma with one block across has
    // half of that, 384.
    const uint32_t luma_stride = units_of(LUMA_STRIDE_UNIT, 16 * mb_width) * LUMA_STRIDE_UNIT;
    const auto plane = [&](uint32_t across, uint32_t down) {
        return plane_layout_t{across, down, 8 * across * mb_width, 8 * down * mb_height, luma_stride * across / 2};
    };
    return {chroma_format, mb_width, mb_height, plane(2, 2),
            plane(chroma_format == CHROMA_444 ? 2 : 1, chroma_format == CHROMA_420 ? 1 : 2)};
}

}  // namespace mp2vdec
