// Drawing a host's subpicture into a surface that the accelerator blends over the picture.
#pragma once

#include <mp2vdec/frame.h>

#include <span>

#include "decoder/hwaccel/api/com.h"

namespace mp2vdec {

inline constexpr size_t SUBPICTURE_PALETTE_SIZE = 16;

struct subpicture_canvas_t {
    uint32_t format;  // SURFACE_AYUV, SURFACE_AI44 or SURFACE_IA44
    std::span<uint8_t> bytes;
    size_t pitch;  // in bytes
};

// What shows of the subpicture's rectangle in a picture: all zero when nothing does, or when it is larger than the
// picture.
RECT visible_area(const mp2vdec_subpicture_t& subpicture, uint32_t width, uint32_t height);

// Makes an area transparent.
void erase_subpicture(const RECT& area, const subpicture_canvas_t& canvas);

// Keeps one canvas, which starts out clear, showing the latest subpicture only.
class c_subpicture_painter {
public:
    // Erases the previous subpicture, then draws `area` of this one as far as the canvas reaches.
    void draw(const mp2vdec_subpicture_t& subpicture, const RECT& area, const subpicture_canvas_t& canvas);

private:
    RECT last_subpicture_rect_{};
};

// Sample is one of DXVA's records of Cr, Cb, Y and alpha. The alpha of an indexed pixel is in the pixel itself.
template <typename Sample>
void convert_subpicture_palette(const mp2vdec_subpicture_t& subpicture, Sample* out) {
    for (const auto& colour : subpicture.palette) *out++ = {colour.cr, colour.cb, colour.y, 0};
}

}  // namespace mp2vdec
