/*
 * Allocates the planes of a picture and lays a graphic over them. blend reads the graphic through
 * graphic_t::at, which turns each of the three formats into one AYUV sample, and mixes that into
 * the planes. Neither checks the graphic's bounds, so the area has to pass contains first.
 */
#include "support/accelerator/yuv_picture.h"

#include <algorithm>

namespace mp2vdec::test {
namespace {

// Alpha 0 keeps the sample and 255 gives the colour exactly. Colour 200 over 100 at alpha 128 is
// (25600 + 12700 + 127) / 255 = 150.
void mix(uint8_t& sample, int colour, int alpha) {
    sample = static_cast<uint8_t>((colour * alpha + sample * (255 - alpha) + 127) / 255);
}

}  // namespace

yuv_picture_t::yuv_picture_t(int luma_width, int luma_height) : width(luma_width), height(luma_height) {
    for (int component = 0; component < 3; ++component) {
        planes[component].assign(width_of(component) * height_of(component), LEFTOVER_BYTE);
    }
}

bool graphic_t::contains(const RECT& area) const {
    const int bytes_per_pixel = format == SURFACE_AYUV ? 4 : 1;
    // The right and bottom edges are exclusive; the 64-bit products cannot overflow.
    return area.left >= 0 && area.top >= 0 && int64_t{area.right} * bytes_per_pixel <= pitch &&
           int64_t{area.bottom} * pitch <= std::ssize(pixels);
}

DXVA_AYUVsample2 graphic_t::at(int x, int y) const {
    const uint8_t* row = &pixels[y * pitch];
    if (format == SURFACE_AYUV) return {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
    const int high = row[x] >> 4;
    const int low = row[x] & 15;
    DXVA_AYUVsample2 sample = palette[format == SURFACE_AI44 ? low : high];
    // AI44 has alpha in the high four bits, IA44 in the low. The AI44 byte 0x83 takes palette
    // entry 3 with alpha 8 x 17 = 136.
    sample.bSampleAlpha8 = static_cast<uint8_t>(17 * (format == SURFACE_AI44 ? high : low));
    return sample;
}

void blend(yuv_picture_t& picture, const graphic_t& graphic, const RECT& area) {
    for (int y = area.top; y < std::min(area.bottom, picture.height); ++y) {
        for (int x = area.left; x < std::min(area.right, picture.width); ++x) {
            const DXVA_AYUVsample2 pixel = graphic.at(x, y);
            mix(picture.at(0, x, y), pixel.bY_Value, pixel.bSampleAlpha8);
            if (x % 2 != 0 || y % 2 != 0) continue;
            mix(picture.at(1, x / 2, y / 2), pixel.bCbValue, pixel.bSampleAlpha8);
            mix(picture.at(2, x / 2, y / 2), pixel.bCrValue, pixel.bSampleAlpha8);
        }
    }
}

}  // namespace mp2vdec::test
