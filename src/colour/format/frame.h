// Pictures as the engine sees them, and the geometry that a FOURCC needs at a given size.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include <mp2vdec/colour.h>

#include "colour/format/pixel_format.h"
#include "colour/format/status.h"

namespace mp2vdec {

// A picture described from outside, its planes in the FOURCC's own order.
struct ucc_frame_desc_t {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t fourcc = 0;
    std::array<uint8_t*, 4> plane{};
    std::array<int32_t, 4> stride{};
};

// Where samples are sited, in samples, each within [-0.5, 0.5].
using ucc_phase_shifts_t = std::array<float, 4>;
inline constexpr size_t PHASE_VERTICAL = 0;
inline constexpr size_t PHASE_HORIZONTAL = 1;

// A picture with its planes in the engine's order (see plane_code_e).
struct ucc_frame_t {
    ucc_format_e format = FORMAT_NONE;
    uint32_t width = 0;
    uint32_t height = 0;
    std::array<int32_t, MAX_PLANES> stride{};  // negative for a picture stored bottom line first
    std::array<uint8_t*, MAX_PLANES> plane{};
    ucc_color_description_t colour{};
    ucc_phase_shifts_t luma_phase{};
    ucc_phase_shifts_t chroma_phase{};
    uint32_t progressive = 1;  // 0 for interlaced
};

// Describes a progressive BT.709 picture, full range unless the FOURCC says otherwise. An unknown FOURCC gives
// UCC_INVALID and leaves a frame of FORMAT_NONE, which no conversion accepts.
ucc_status_e ucc_frame_from_fourcc(ucc_frame_t& frame, const ucc_frame_desc_t& desc);

struct ucc_plane_layout_t {
    ptrdiff_t stride = 0;
    size_t offset = 0;   // where the plane starts when all lie in one buffer
    uint32_t width = 0;  // in samples; an interleaved chroma plane counts both components
    uint32_t height = 0;
};

struct ucc_frame_layout_t {
    uint32_t plane_count = 0;
    std::array<ucc_plane_layout_t, MAX_PLANES> planes;
    size_t total_size = 0;
};

// `stride` is that of plane 0, or 0 for the shortest. Nothing when the size does not fit the FOURCC.
std::optional<ucc_frame_layout_t> ucc_frame_layout(uint32_t width, uint32_t height, uint32_t fourcc,
                                                   ptrdiff_t stride = 0);

}  // namespace mp2vdec
