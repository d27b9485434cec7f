// Host callbacks that count what the library allocates, refuse on demand and collect its messages.
#pragma once

#include <mp2vdec/callbacks.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/memory.h"

namespace mp2vdec::test {

// Blocks come filled with a pattern, so that reliance on fresh memory shows. A leak or a stray release aborts.
class counting_host {
public:
    explicit counting_host(uint8_t fill = 0xCD);
    counting_host(const counting_host&) = delete;
    ~counting_host();

    const ucc_callbacks_t* callbacks() const { return &callbacks_; }
    CExtAllocator allocator() const { return CExtAllocator(&callbacks_); }

    // Refuses `count` allocations in a row, starting with the next for index 0, the one after it for 1, and so on.
    void refuse_allocation(size_t index, size_t count = 1);
    // Refuses every block larger than this.
    void limit_block_size(size_t size);
    // Whether the allocation last named in refuse_allocation has come.
    bool has_refused() const;

    size_t allocation_count() const;  // of requests, granted or not
    size_t live_blocks() const;
    size_t peak_bytes() const;
    std::set<int32_t> hints() const;  // that came with the allocations

    std::vector<std::string> errors, warnings, notes;

private:
    void* allocate(size_t size, int32_t hint);
    void release(void* block);
    template <std::vector<std::string> counting_host::*List>
    static void collect(void* self, const char* format, ...);

    const uint8_t fill_;
    ucc_callbacks_t callbacks_{};
    mutable std::mutex mutex_;
    std::map<void*, size_t> live_;
    size_t allocation_count_ = 0;
    size_t refused_index_ = SIZE_MAX;
    size_t refused_count_ = 0;
    size_t largest_block_ = SIZE_MAX;
    size_t live_bytes_ = 0;
    size_t peak_bytes_ = 0;
    std::set<int32_t> hints_;
};

}  // namespace mp2vdec::test
