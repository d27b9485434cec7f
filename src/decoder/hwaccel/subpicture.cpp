/*
 * Turns a subpicture's pixel values, 0 to 3, into pixels of one of three surface formats. The
 * painter erases the rectangle it remembers, clips the new one to the canvas, remembers that, and
 * hands it to the writer for the canvas's format. Picture and canvas share one coordinate system.
 * Rectangles exclude their right and bottom edges, but the highlight includes its own.
 */
#include "decoder/hwaccel/subpicture.h"

#include <algorithm>
#include <cstring>

#include "decoder/hwaccel/api/direct3d9.h"
#include "decoder/hwaccel/api/dxva_buffers.h"

namespace mp2vdec {
namespace {

constexpr uint32_t PIXEL_VALUES = 4;  // The highlight has as many again.
constexpr uint8_t FULL_CONTRAST = 15;

// Both values must be below 16 to keep to their half of the byte: colour 3 at contrast 15 gives
// 0xF3 here and 0x3F in ia44_pixel.
uint8_t ai44_pixel(const mp2vdec_subpicture_t&, uint8_t colour, uint8_t contrast) {
    return static_cast<uint8_t>(contrast << 4 | colour);
}

uint8_t ia44_pixel(const mp2vdec_subpicture_t&, uint8_t colour, uint8_t contrast) {
    return static_cast<uint8_t>(colour << 4 | contrast);
}

// Contrast is scaled by 17 to fill the eight bits of alpha: 15 gives 255 and 8 gives 136.
DXVA_AYUVsample2 ayuv_pixel(const mp2vdec_subpicture_t& subpicture, uint8_t colour, uint8_t contrast) {
    const auto& entry = subpicture.palette[colour];
    return {entry.cr, entry.cb, entry.y, static_cast<uint8_t>(contrast * (255 / FULL_CONTRAST))};
}

bool is_highlighted(const mp2vdec_subpicture_t& subpicture, uint32_t x, uint32_t y) {
    return subpicture.highlight_on && x >= subpicture.highlight_left && x <= subpicture.highlight_right &&
           y >= subpicture.highlight_top && y <= subpicture.highlight_bottom;
}

// Checks no bounds: the area must lie within both the subpicture and the canvas.
template <auto MakePixel>
void write_subpicture(const mp2vdec_subpicture_t& subpicture, const RECT& area, const subpicture_canvas_t& canvas) {
    for (int32_t y = area.top; y < area.bottom; ++y) {
        // Bitmap rows are one byte a pixel without padding, and start at the subpicture's own
        // corner, not the area's.
        const uint8_t* values = subpicture.bitmap + size_t{y - subpicture.top} * (subpicture.right - subpicture.left);
        for (int32_t x = area.left; x < area.right; ++x) {
            uint32_t value = values[x - subpicture.left];
            // Skipped pixels stay transparent, as the erasing left them.
            if (value >= PIXEL_VALUES) continue;
            // Value 2 becomes 6 in the highlight, which picks from the second half of the colours
            // and contrasts.
            if (is_highlighted(subpicture, x, y)) value += PIXEL_VALUES;
            const uint8_t colour = subpicture.colours[value];
            // A larger index would read past the palette, or spill into the contrast bits of an
            // indexed pixel.
            if (colour >= SUBPICTURE_PALETTE_SIZE) continue;

            const auto pixel = MakePixel(subpicture, colour, std::min(subpicture.contrasts[value], FULL_CONTRAST));
            std::memcpy(&canvas.bytes[y * canvas.pitch + x * sizeof pixel], &pixel, sizeof pixel);
        }
    }
}

constexpr auto write_subpicture_ai44 = write_subpicture<ai44_pixel>;
constexpr auto write_subpicture_ia44 = write_subpicture<ia44_pixel>;
constexpr auto write_subpicture_ayuv = write_subpicture<ayuv_pixel>;

size_t pixel_size(const subpicture_canvas_t& canvas) {
    return canvas.format == SURFACE_AYUV ? sizeof(DXVA_AYUVsample2) : 1;
}

// Gives an all-zero rectangle when nothing is left, so that loops over it do nothing. With a width
// of 720, columns 700 to 740 become 700 to 720.
RECT clip(size_t left, size_t top, size_t right, size_t bottom, size_t width, size_t height) {
    right = std::min(right, width);
    bottom = std::min(bottom, height);
    if (left >= right || top >= bottom) return {};
    return {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
            static_cast<int32_t>(bottom)};
}

// The canvas's extent follows from its bytes: a pitch of 2880 holds 720 AYUV pixels. A pitch of
// zero means no rows, which also avoids the division.
RECT clip_to_canvas(const RECT& area, const subpicture_canvas_t& canvas) {
    const size_t rows = canvas.pitch ? canvas.bytes.size() / canvas.pitch : 0;
    return clip(area.left, area.top, area.right, area.bottom, canvas.pitch / pixel_size(canvas), rows);
}

}  // namespace

RECT visible_area(const mp2vdec_subpicture_t& subpicture, uint32_t width, uint32_t height) {
    if (!subpicture.bitmap || !subpicture.colours || !subpicture.contrasts) return {};
    // Edges in the wrong order are refused here as well, since their difference wraps to a huge
    // unsigned number.
    if (subpicture.right - subpicture.left > width || subpicture.bottom - subpicture.top > height) return {};
    return clip(subpicture.left, subpicture.top, subpicture.right, subpicture.bottom, width, height);
}

// Zero bytes mean zero contrast or alpha in all three formats. Clipping here lets a caller pass a
// rectangle kept from an earlier, larger canvas.
void erase_subpicture(const RECT& area, const subpicture_canvas_t& canvas) {
    const RECT inside = clip_to_canvas(area, canvas);
    const size_t size = pixel_size(canvas);
    for (int32_t y = inside.top; y < inside.bottom; ++y)
        std::memset(&canvas.bytes[y * canvas.pitch + inside.left * size], 0, (inside.right - inside.left) * size);
}

void c_subpicture_painter::draw(const mp2vdec_subpicture_t& subpicture, const RECT& area,
                                const subpicture_canvas_t& canvas) {
    // Erasing comes first, since the new subpicture may overlap the old one.
    erase_subpicture(last_subpicture_rect_, canvas);
    last_subpicture_rect_ = clip_to_canvas(area, canvas);
    switch (canvas.format) {
        case SURFACE_AI44: return write_subpicture_ai44(subpicture, last_subpicture_rect_, canvas);
        case SURFACE_IA44: return write_subpicture_ia44(subpicture, last_subpicture_rect_, canvas);
        case SURFACE_AYUV: return write_subpicture_ayuv(subpicture, last_subpicture_rect_, canvas);
    }
}

}  // namespace mp2vdec
