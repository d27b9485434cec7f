/*
 * Presents a locked surface as separate luma and chroma planes. IMC3 already has them, so pointers
 * into the surface are enough; NV12 interleaves its chroma, which is split into a scratch buffer.
 * The planes hold only as long as the lock does, and the split chroma only until the next read
 * reuses the buffer.
 */
#include "decoder/hwaccel/dxva2/surface_reader.h"

namespace mp2vdec {
namespace {

constexpr size_t SCRATCH_ALIGNMENT = 16;
constexpr size_t IMC3_ROW_ALIGNMENT = 16;

// The three buffers must not overlap, as __restrict promises. With a count of 2, the bytes 10 20
// 30 40 become cb 10 30 and cr 20 40.
void split_chroma_line(const uint8_t* __restrict pairs, uint8_t* __restrict cb, uint8_t* __restrict cr, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        cb[i] = pairs[2 * i];
        cr[i] = pairs[2 * i + 1];
    }
}

}  // namespace

// Chroma lies below all of the surface's luma, however much of that the picture fills.
std::optional<hw_planes_t> c_surface_reader::find_planes(const c_surface_lock& lock, const surface_ring_t& ring,
                                                         uint32_t width, uint32_t height) {
    const size_t pitch = lock.pitch();
    uint8_t* const luma = lock.bits();
    if (!luma || pitch < width) return std::nullopt;

    uint8_t* const chroma = luma + pitch * ring.height;
    const size_t chroma_rows = ring.height / 2;
    const auto stride = static_cast<int32_t>(pitch);
    if (ring.format == SURFACE_IMC3) {
        // The Cr plane begins on a multiple of 16 rows. For a surface of 720 rows, the 360 chroma
        // rows round up to 368, and Cr starts 368 rows after Cb.
        const size_t cb_rows = (chroma_rows + IMC3_ROW_ALIGNMENT - 1) / IMC3_ROW_ALIGNMENT * IMC3_ROW_ALIGNMENT;
        return hw_planes_t{SURFACE_IMC3, {luma, chroma, chroma + pitch * cb_rows}, {stride, stride, stride}};
    }
    if (ring.format != SURFACE_NV12 || !reserve_scratch(pitch * chroma_rows)) return std::nullopt;

    const size_t half = pitch / 2;
    // Two planes of half the pitch share the buffer. With a pitch of 1024 and 240 chroma rows it
    // holds 245760 bytes, and Cr starts at 122880.
    uint8_t* const cb = chroma_scratch_.data();
    uint8_t* const cr = cb + half * chroma_rows;
    for (size_t row = 0; row < height / 2; ++row)
        split_chroma_line(chroma + row * pitch, cb + row * half, cr + row * half, width / 2);
    return hw_planes_t{surface_format("YV12"), {luma, cr, cb}, {stride, stride / 2, stride / 2}};
}

bool c_surface_reader::reserve_scratch(size_t size) try {
    if (chroma_scratch_.size() < size) {
        // The old block goes first, so that two are not held at once; its contents are not needed.
        // If the new allocation throws, the buffer is left empty and the next call tries again.
        chroma_scratch_ = {};
        chroma_scratch_ = {allocator_, size, SCRATCH_ALIGNMENT};
    }
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

}  // namespace mp2vdec
