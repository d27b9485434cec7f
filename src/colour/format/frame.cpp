/*
 * Turns a picture described by FOURCC into the engine's frame, and works out strides, offsets and
 * total size for a picture held in one buffer. The two use different plane orders: a layout keeps
 * the FOURCC's own order, as ucc_frame_desc_t does, and ucc_frame_from_fourcc swaps the chroma
 * planes where needed.
 */
#include "colour/format/frame.h"

#include <cstdlib>
#include <utility>

#include "colour/format/fourcc.h"

namespace mp2vdec {
namespace {

constexpr float DEFAULT_PHASE_SHIFT = 0.5f;
constexpr size_t STACKED_PLANE_LINES = 16;

// A chroma stride is to the luma stride as their lines are to each other.
ptrdiff_t chroma_stride(const ucc_format_info_t& info, ptrdiff_t luma_stride) {
    const ucc_plane_info_t& luma = info.planes[0];
    const ucc_plane_info_t& chroma = info.planes[1];
    // Multiplying first leaves a single rounding, in the division. A negative luma stride gives a
    // negative chroma stride.
    return luma_stride * ptrdiff_t{chroma.sample_size.bytes * luma.sampling.horizontal} /
           ptrdiff_t{luma.sample_size.bytes * chroma.sampling.horizontal};
}

// The IMC layouts, whose chroma lines have the luma stride.
void place_chroma_on_luma_stride(ucc_frame_layout_t& layout, uint32_t traits) {
    auto& [luma, first, second] = layout.planes;
    const size_t pitch = std::abs(luma.stride);
    first.stride = second.stride = luma.stride;
    if (traits & FOURCC_CHROMA_STACKED) {
        const size_t first_line = round_up(luma.height, STACKED_PLANE_LINES);
        first.offset = pitch * first_line;
        second.offset = pitch * round_up(first_line + first.height, STACKED_PLANE_LINES);
        layout.total_size = second.offset + pitch * second.height;
    } else {
        // The second plane starts half a line into the first, so their shared lines count once in
        // the total.
        second.offset = first.offset + pitch / 2;
        layout.total_size = first.offset + pitch * first.height;
    }
}

}  // namespace

ucc_status_e ucc_frame_from_fourcc(ucc_frame_t& frame, const ucc_frame_desc_t& desc) {
    frame = {};
    frame.width = desc.width;
    frame.height = desc.height;
    frame.colour.primaries = UCC_PRIMARIES_BT709;
    frame.colour.transfer = UCC_TRANSFER_BT709;
    frame.colour.matrix = UCC_MATRIX_BT709;
    frame.colour.range = UCC_RANGE_FULL;
    frame.luma_phase.fill(DEFAULT_PHASE_SHIFT);
    frame.chroma_phase.fill(DEFAULT_PHASE_SHIFT);

    const ucc_format_descriptor_t* const descriptor = ucc_find_fourcc(desc.fourcc);
    if (!descriptor) return UCC_INVALID;
    frame.format = descriptor->format;
    const uint32_t plane_count = ucc_format_info_get(frame.format, true)->plane_count;
    // Planes the format lacks stay null with stride 0, whatever the description holds.
    for (uint32_t p = 0; p < plane_count; ++p) {
        frame.plane[p] = desc.plane[p];
        frame.stride[p] = desc.stride[p];
    }
    if (descriptor->traits & FOURCC_U_FIRST) {
        std::swap(frame.plane[1], frame.plane[2]);
        // Each stride must move with its plane, as the two may differ.
        std::swap(frame.stride[1], frame.stride[2]);
    }
    if (descriptor->traits & FOURCC_SHORT_RANGE) frame.colour.range = UCC_RANGE_SHORT;
    return UCC_OK;
}

std::optional<ucc_frame_layout_t> ucc_frame_layout(uint32_t width, uint32_t height, uint32_t fourcc, ptrdiff_t stride) {
    if (!ucc_check_frame_size(width, height, fourcc)) return std::nullopt;
    // The size check has already refused unknown codes, so this lookup can't give null.
    const ucc_format_descriptor_t& descriptor = *ucc_find_fourcc(fourcc);
    ucc_format_info_t info = *ucc_format_info_get(descriptor.format, true);
    info.set_size(width, height);
    if (stride == 0) stride = info.planes[0].line_bytes();

    ucc_frame_layout_t layout;
    layout.plane_count = info.plane_count;
    for (uint32_t p = 0; p < info.plane_count; ++p) {
        ucc_plane_layout_t& plane = layout.planes[p];
        const uint32_t components = info.interleaved ? 2 : 1;
        plane.stride = p == 0 ? stride : chroma_stride(info, stride);
        plane.offset = layout.total_size;
        plane.width = p == 0 ? width : info.planes[p].samples() * components;
        plane.height = info.planes[p].lines();
        // The size of a stride counts, not its sign, so bottom-up pictures need as much room.
        layout.total_size += static_cast<size_t>(std::abs(plane.stride)) * plane.height;
    }
    // Must follow the loop, whose plane heights and first chroma offset it uses, and whose total
    // it replaces.
    if (descriptor.traits & (FOURCC_CHROMA_STACKED | FOURCC_CHROMA_BESIDE)) {
        place_chroma_on_luma_stride(layout, descriptor.traits);
    }
    return layout;
}

}  // namespace mp2vdec
