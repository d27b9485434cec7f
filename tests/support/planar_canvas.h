// A host's buffers for an 8-bit planar picture, each plane of exactly its size.
#pragma once

#include <mp2vdec/frame.h>

#include <array>
#include <vector>

#include "support/test_decoder.h"

namespace mp2vdec::test {

// "YV12", or "YV16" with `full_chroma_height`.
struct planar_canvas_t {
    // Chroma dimensions are halved with truncation. The samples of the Cr plane are sized from its
    // own stored dimensions, and Cb is then a copy of it.
    planar_canvas_t(uint32_t width, uint32_t height, uint8_t fill = 0, bool full_chroma_height = false)
        : y{width, height, std::vector<uint8_t>(size_t{width} * height, fill)},
          cr{width / 2, full_chroma_height ? height : height / 2} {
        cr.samples.resize(size_t{cr.width} * cr.height, fill);
        cb = cr;
    }

    // The frame points into the canvas's own vectors, so it is valid only while the canvas lives
    // and its samples are not reallocated. Equal luma and chroma heights select YV16. Cr comes
    // before Cb, as both formats demand.
    mp2vdec_frame_t frame(uint32_t range_mode = MP2VDEC_RANGE_FULL_TO_FULL) {
        return {
            .width = y.width,
            .height = y.height,
            .fourcc = MP2VDEC_FOURCC('Y', 'V', '1', cr.height == y.height ? '6' : '2'),
            .planes = {y.samples.data(), cr.samples.data(), cb.samples.data()},
            .strides = {static_cast<int32_t>(y.width), static_cast<int32_t>(cr.width), static_cast<int32_t>(cb.width)},
            .range_mode = range_mode};
    }
    bool operator==(const planar_canvas_t&) const = default;

    plane_t y, cr, cb;
};

}  // namespace mp2vdec::test
