/*
 * Keeps the bytes in one block, which gives way to a larger one, content included, when an append
 * would not fit.
 */
#include "decoder/engine/stream_buffer.h"

#include <algorithm>
#include <bit>

namespace mp2vdec {

bool c_stream_buffer::reserve(size_t capacity) {
    if (capacity <= block_.size()) return true;
    try {
        // A request for 5000 bytes gets 8192. block_ is replaced only after the copy, so a failed
        // allocation loses nothing.
        aligned_array<uint8_t> larger(allocator_, std::bit_ceil(capacity));
        std::ranges::copy(bytes(), larger.begin());
        block_ = std::move(larger);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool c_stream_buffer::append(std::span<const uint8_t> bytes) {
    if (!reserve(size_ + bytes.size())) return false;
    std::copy(bytes.begin(), bytes.end(), block_.begin() + size_);
    size_ += bytes.size();
    return true;
}

}  // namespace mp2vdec
