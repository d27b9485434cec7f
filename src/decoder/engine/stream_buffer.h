// Stream bytes on their way from the host's pushes to the parsers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/memory.h"

namespace mp2vdec {

// Grows by doubling and never shrinks, so it soon stops allocating.
class c_stream_buffer {
public:
    explicit c_stream_buffer(const CExtAllocator& allocator) : allocator_(allocator) {}

    // Without memory, these two return false and change nothing.
    bool reserve(size_t capacity);
    bool append(std::span<const uint8_t> bytes);
    void reset() { size_ = 0; }

    std::span<const uint8_t> bytes() const { return {block_.data(), size_}; }
    size_t size() const { return size_; }
    size_t capacity() const { return block_.size(); }

private:
    CExtAllocator allocator_;
    aligned_array<uint8_t> block_;
    size_t size_ = 0;
};

}  // namespace mp2vdec
