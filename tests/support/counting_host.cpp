/*
 * Serves the library's callbacks from malloc and keeps account of requests, live blocks, bytes and
 * messages. The constructor fills the callback table with functions that recover the host from the
 * context pointer. One mutex guards the account, so the callbacks may come from several threads.
 * The table holds the host's own address, which is why a host cannot be copied.
 */
#include "support/counting_host.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace mp2vdec::test {
namespace {

[[noreturn]] void die(const char* reason) {
    std::fprintf(stderr, "counting_host: %s\n", reason);
    std::abort();
}

}  // namespace

// Each message list gets its own instance, because the callback receives no more than the context
// and the text. Text beyond 1023 characters is cut off.
template <std::vector<std::string> counting_host::*List>
void counting_host::collect(void* self, const char* format, ...) {
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);

    auto& host = *static_cast<counting_host*>(self);
    const std::lock_guard guard(host.mutex_);
    (host.*List).emplace_back(text);
}

counting_host::counting_host(uint8_t fill) : fill_(fill) {
    callbacks_.context = this;
    callbacks_.alloc = [](void* self, uint64_t size, int32_t hint) {
        return static_cast<counting_host*>(self)->allocate(size, hint);
    };
    callbacks_.release = [](void* self, void* block) { static_cast<counting_host*>(self)->release(block); };
    callbacks_.error = collect<&counting_host::errors>;
    callbacks_.warning = collect<&counting_host::warnings>;
    callbacks_.info = collect<&counting_host::notes>;
}

counting_host::~counting_host() {
    if (!live_.empty()) die("blocks were never released");
}

void counting_host::refuse_allocation(size_t index, size_t count) {
    const std::lock_guard guard(mutex_);
    // The index counts from the requests made so far: after 5 requests, index 2 and count 3 refuse
    // those numbered 7, 8 and 9 from zero.
    refused_index_ = allocation_count_ + index;
    refused_count_ = count;
}

void counting_host::limit_block_size(size_t size) {
    const std::lock_guard guard(mutex_);
    largest_block_ = size;
}

bool counting_host::has_refused() const {
    const std::lock_guard guard(mutex_);
    return allocation_count_ > refused_index_;
}

size_t counting_host::allocation_count() const {
    const std::lock_guard guard(mutex_);
    return allocation_count_;
}

size_t counting_host::live_blocks() const {
    const std::lock_guard guard(mutex_);
    return live_.size();
}

size_t counting_host::peak_bytes() const {
    const std::lock_guard guard(mutex_);
    return peak_bytes_;
}

std::set<int32_t> counting_host::hints() const {
    const std::lock_guard guard(mutex_);
    return hints_;
}

void* counting_host::allocate(size_t size, int32_t hint) {
    const std::lock_guard guard(mutex_);
    hints_.insert(hint);
    const size_t index = allocation_count_++;
    // Refused requests have been counted too. Subtracting, rather than adding the count to the
    // index, keeps a huge count from overflowing, and the first comparison keeps the difference
    // from wrapping.
    if ((index >= refused_index_ && index - refused_index_ < refused_count_) || size > largest_block_) return nullptr;
    void* block = std::malloc(size);
    if (!block) return nullptr;
    std::memset(block, fill_, size);
    live_[block] = size;
    live_bytes_ += size;
    peak_bytes_ = std::max(peak_bytes_, live_bytes_);
    return block;
}

void counting_host::release(void* block) {
    const std::lock_guard guard(mutex_);
    // Null is never among the live blocks, so releasing it aborts as well.
    const auto entry = live_.extract(block);
    if (!entry) die("a block was released that this host does not hold");
    live_bytes_ -= entry.mapped();
    std::free(block);
}

}  // namespace mp2vdec::test
