// A 4:2:0 picture as the stand-in accelerator keeps it, and the blending of a graphic over one.
#pragma once

#include <array>

#include "decoder/hwaccel/api/direct3d9.h"
#include "decoder/hwaccel/api/dxva_buffers.h"
#include "support/bit_writer.h"

namespace mp2vdec::test {

// What memory holds that the stand-in hands out unwritten.
inline constexpr uint8_t LEFTOVER_BYTE = 0xCD;

struct yuv_picture_t {
    yuv_picture_t() = default;
    yuv_picture_t(int luma_width, int luma_height);

    int width_of(int component) const { return component == 0 ? width : width / 2; }
    int height_of(int component) const { return component == 0 ? height : height / 2; }
    uint8_t& at(int component, int x, int y) { return planes[component][y * width_of(component) + x]; }
    uint8_t at(int component, int x, int y) const { return planes[component][y * width_of(component) + x]; }
    bool operator==(const yuv_picture_t&) const = default;

    // Calls visit(component, x, y).
    template <typename Visit>
    void for_each_sample(Visit visit) const {
        for (int component = 0; component < 3; ++component) {
            for (int y = 0; y < height_of(component); ++y) {
                for (int x = 0; x < width_of(component); ++x) visit(component, x, y);
            }
        }
    }

    int width = 0;
    int height = 0;
    std::array<bytes_t, 3> planes;  // Y, Cb, Cr, without padding
};

struct graphic_t {
    uint32_t format = SURFACE_AYUV;  // or SURFACE_AI44 or SURFACE_IA44
    bytes_t pixels{};
    int pitch = 0;  // in bytes
    std::array<DXVA_AYUVsample2, 16> palette{};

    bool contains(const RECT& area) const;
    DXVA_AYUVsample2 at(int x, int y) const;
};

// Each sample of `area` becomes (graphic x alpha + picture x (255 - alpha) + 127) / 255, where a 4-bit alpha counts
// 17-fold. A chroma sample takes colour and alpha from the top left of its four pixels.
void blend(yuv_picture_t& picture, const graphic_t& graphic, const RECT& area);

}  // namespace mp2vdec::test
