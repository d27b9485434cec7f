/*
 * Draws a paletted bitmap over a 4:2:0 picture, in place. The rectangle is checked once, before
 * any sample is written, and the row loop then relies on that check and tests no bounds of the
 * picture. Each bitmap value selects a palette colour and a contrast, with a second set of four
 * for pixels inside the highlight.
 */
#include "host/subpicture.h"

#include <algorithm>
#include <iterator>

namespace mp2vdec {
namespace {

constexpr uint32_t BITMAP_INDICES = 4;  // and as many again for the highlight
constexpr uint32_t OPAQUE = 15;

uint32_t distance(uint32_t a, uint32_t b) { return std::max(a, b) - std::min(a, b); }

// All four edges are inclusive and in picture coordinates, not relative to the subpicture.
bool is_highlighted(const mp2vdec_subpicture_t& subpicture, uint32_t x, uint32_t y) {
    return subpicture.highlight_on && x >= subpicture.highlight_left && x <= subpicture.highlight_right &&
           y >= subpicture.highlight_top && y <= subpicture.highlight_bottom;
}

// Contrast must not exceed 15, or the subtraction would wrap. 0 keeps the sample and 15 replaces
// it; contrast 5 turns a sample of 100 with colour 200 into (10 * 100 + 5 * 200) / 15 = 133,
// rounded down.
void blend(uint8_t& sample, uint32_t colour, uint32_t contrast) {
    sample = ((OPAQUE - contrast) * sample + contrast * colour) / OPAQUE;
}

// Each chroma sample takes the first visible pixel of the first line that it covers.
void blend_row(const planar_view_t& target, const mp2vdec_subpicture_t& subpicture, uint32_t row, uint32_t width) {
    const uint32_t y = subpicture.top + row;
    // The bitmap holds one byte per pixel, with rows packed at exactly the rectangle's width.
    const uint8_t* bitmap = subpicture.bitmap + size_t{row} * width;
    uint8_t* luma = target.at(planar_view_t::Y, subpicture.left, y);
    uint8_t* cr = target.at(planar_view_t::CR, subpicture.left, y);
    uint8_t* cb = target.at(planar_view_t::CB, subpicture.left, y);
    const bool carries_chroma = row == 0 || y % 2 == 0;

    uint32_t next_chroma_column = 0;
    for (uint32_t column = 0; column < width; ++column) {
        uint32_t index = bitmap[column];
        if (index >= BITMAP_INDICES) continue;
        // Moves indices 0 to 3 on to 4 to 7, the highlight's colours and contrasts.
        if (is_highlighted(subpicture, subpicture.left + column, y)) index += BITMAP_INDICES;
        if (subpicture.colours[index] >= std::size(subpicture.palette)) continue;

        const mp2vdec_palette_entry_t colour = subpicture.palette[subpicture.colours[index]];
        const uint32_t contrast = std::min<uint32_t>(subpicture.contrasts[index], OPAQUE);
        blend(luma[column], colour.y, contrast);
        // Keeps a chroma sample from being blended twice: if columns 0 and 1 are both drawn, only
        // column 0 changes cr[0] and cb[0].
        if (carries_chroma && column >= next_chroma_column) {
            blend(cr[column / 2], colour.cr, contrast);
            blend(cb[column / 2], colour.cb, contrast);
            next_chroma_column = column + 2;
        }
    }
}

}  // namespace

bool subpicture_fits(const planar_view_t& target, const mp2vdec_subpicture_t& subpicture) {
    // 64 bits keep left + width from wrapping past the limit test below.
    const uint64_t width = distance(subpicture.left, subpicture.right);
    const uint64_t height = distance(subpicture.top, subpicture.bottom);
    return target.chroma_format == CHROMA_420 && width != 0 && height != 0 && subpicture.left + width <= target.width &&
           subpicture.top + height <= target.height;
}

void blend_subpicture(const planar_view_t& target, const mp2vdec_subpicture_t& subpicture) {
    if (!subpicture_fits(target, subpicture)) return;
    const uint32_t height = distance(subpicture.top, subpicture.bottom);
    for (uint32_t row = 0; row < height; ++row)
        blend_row(target, subpicture, row, distance(subpicture.left, subpicture.right));
}

}  // namespace mp2vdec
