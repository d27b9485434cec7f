// Where a macroblock lies in the planes of its picture, and how far its vectors may point from there.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "decoder/picture/picture_state.h"
#include "decoder/slice/macroblock.h"
#include "decoder/slice/motion_vectors.h"

namespace mp2vdec {

// A distance in bytes, in the luma plane and in each chroma plane.
struct plane_offsets_t {
    ptrdiff_t luma = 0;
    ptrdiff_t chroma = 0;

    plane_offsets_t operator+(plane_offsets_t other) const { return {luma + other.luma, chroma + other.chroma}; }
    plane_offsets_t operator*(ptrdiff_t factor) const { return {luma * factor, chroma * factor}; }
};

// Cr follows Cb at the same distance in all pictures of one layout, so it needs no pointer.
struct planes_t {
    uint8_t* luma = nullptr;
    uint8_t* cb = nullptr;

    planes_t operator+(plane_offsets_t offsets) const { return {luma + offsets.luma, cb + offsets.chroma}; }
};

inline planes_t planes_of(const c_picture& picture) { return {picture.planes()[0], picture.planes()[1]}; }

// In half samples. The standard forbids vectors that leave the reference picture; any that do are limited.
struct vector_bounds_t {
    motion_vector_t min, max;

    motion_vector_t limit(motion_vector_t vector) const {
        return {std::min(std::max(vector.x, min.x), max.x), std::min(std::max(vector.y, min.y), max.y)};
    }
    vector_bounds_t in_field_lines() const { return {{min.x, min.y >> 1}, {max.x, max.y >> 1}}; }
};

struct macroblock_place_t {
    int row = 0;
    plane_offsets_t offsets;  // from the first line of the frame or field
    vector_bounds_t bounds;   // vertically in frame lines, also in a field picture
};

// The frame or field being decoded.
struct picture_geometry_t {
    picture_geometry_t() = default;
    explicit picture_geometry_t(const picture_state_t& state)
        : frame_stride{state.layout.luma.stride, state.layout.chroma.stride},
          to_cr(state.current.planes()[2] - state.current.planes()[1]),
          chroma_shift_x(state.layout.chroma_format != CHROMA_444),
          chroma_shift_y(state.layout.chroma_format == CHROMA_420),
          line_step(state.headers.picture.field_picture() ? 2 : 1),
          width(static_cast<int>(state.layout.luma.width)),
          frame_height(static_cast<int>(state.layout.luma.height)) {
        const bool bottom_field = state.headers.picture.coding.picture_structure == BOTTOM_FIELD;
        planes = planes_of(state.current) + frame_stride * bottom_field;
    }

    // The distance of an even number of luma lines of the frame or field, and of the chroma lines that go with them.
    plane_offsets_t lines(int count) const {
        return plane_offsets_t{frame_stride.luma * count, frame_stride.chroma * (count >> chroma_shift_y)} * line_step;
    }

    macroblock_place_t locate(int row, int column) const {
        const int x = MACROBLOCK_SIZE * column;
        const int height = MACROBLOCK_SIZE * line_step, y = height * row;
        return {row,
                lines(MACROBLOCK_SIZE * row) + plane_offsets_t{x, x >> chroma_shift_x},
                {{-2 * x, -2 * y}, {2 * (width - MACROBLOCK_SIZE - x), 2 * (frame_height - height - y)}}};
    }

    void step_right(macroblock_place_t& place) const {
        place.offsets = place.offsets + plane_offsets_t{MACROBLOCK_SIZE, MACROBLOCK_SIZE >> chroma_shift_x};
        place.bounds.min.x -= 2 * MACROBLOCK_SIZE;
        place.bounds.max.x -= 2 * MACROBLOCK_SIZE;
    }

    planes_t planes;  // at its first line
    plane_offsets_t frame_stride;
    ptrdiff_t to_cr = 0;
    int chroma_shift_x = 0, chroma_shift_y = 0;
    int line_step = 1;  // frame lines from one of its lines to the next
    int width = 0, frame_height = 0;
};

}  // namespace mp2vdec
