// Where the lines of a plane lie: in a frame, or in a ring that holds only the last few.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "colour/format/pixel_format.h"

namespace mp2vdec {

struct ucc_line_buffer_t {
    uint8_t* origin = nullptr;  // line 0
    ptrdiff_t pitch = 0;
    int32_t mask = -1;  // a ring's length, a power of two, less one

    // Lines are numbered from the top of the plane, whichever slice asks.
    uint8_t* line(int32_t y) const { return origin + (y & mask) * pitch; }
};

using ucc_planes_t = std::array<ucc_line_buffer_t, MAX_PLANES>;

// The two pictures of one run.
struct ucc_pictures_t {
    ucc_planes_t destination;
    ucc_planes_t source;
};

}  // namespace mp2vdec
