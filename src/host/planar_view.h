// A window on the three planes of an 8-bit picture, which delivery narrows, copies and draws into.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "decoder/syntax/headers.h"

namespace mp2vdec {

struct planar_view_t {
    enum plane_e { Y, CR, CB };  // the order of "YV12" and "YV16"

    std::array<uint8_t*, 3> planes{};
    std::array<int32_t, 3> strides{};
    uint32_t width = 0, height = 0;
    uint32_t chroma_format = CHROMA_420;

    uint32_t shift_x(plane_e plane) const { return plane != Y && chroma_format != CHROMA_444; }
    uint32_t shift_y(plane_e plane) const { return plane != Y && chroma_format == CHROMA_420; }

    // The sample of a plane that belongs to the pixel (x, y).
    uint8_t* at(plane_e plane, uint32_t x, uint32_t y) const {
        return planes[plane] + ptrdiff_t{strides[plane]} * (y >> shift_y(plane)) + (x >> shift_x(plane));
    }
};

inline constexpr planar_view_t::plane_e ALL_PLANES[] = {planar_view_t::Y, planar_view_t::CR, planar_view_t::CB};

}  // namespace mp2vdec
