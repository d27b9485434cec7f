// The slices of one frame or field, back to back, and where each of them lies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "decoder/engine/stream_buffer.h"
#include "platform/memory.h"

namespace mp2vdec {

// A slice from its start code up to the next one.
struct slice_place_t {
    size_t offset, size;
    uint32_t code;
};

// The assembler fills a chunk; handing it to a worker swaps it for the one that the worker is done with.
struct slice_chunk_t {
    explicit slice_chunk_t(const CExtAllocator& allocator) : buffer(allocator), slices(allocator) {}

    std::span<const uint8_t> bytes_of(const slice_place_t& slice) const {
        return buffer.bytes().subspan(slice.offset, slice.size);
    }

    c_stream_buffer buffer;
    host_vector<slice_place_t> slices;
};

// Removes the slices that are not to be decoded: those whose code is below their predecessor's, and all from the first
// one that lies below the frame. Returns the start code that now ends them.
uint32_t select_slices(slice_chunk_t& chunk, uint32_t mb_height, uint32_t ending_code);

// Removes the slices that begin in a row above an earlier one's; true when there were any.
bool remove_slices_out_of_order(slice_chunk_t& chunk, bool extended);

// The macroblock row in which a slice begins; `extended` says that it has a slice_vertical_position_extension.
uint32_t slice_row(const slice_chunk_t& chunk, const slice_place_t& slice, bool extended);

}  // namespace mp2vdec
