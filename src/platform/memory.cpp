/*
 * Builds aligned blocks on top of the host's plain allocate and release callbacks. The pointer
 * that the host returned is stored directly before each aligned block, and both ways of freeing
 * read it back from there. A block from mem_alloc_aligned must therefore never go straight to the
 * host's release callback.
 */
#include "platform/memory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace mp2vdec {
namespace {

constexpr size_t HEADER_SIZE = sizeof(void*);

void* raw_pointer_of(const void* block) {
    void* raw = nullptr;
    // Copied bytewise because a block with a small alignment may leave the stored pointer
    // unaligned.
    std::memcpy(&raw, static_cast<const uint8_t*>(block) - HEADER_SIZE, HEADER_SIZE);
    return raw;
}

}  // namespace

void* os_malloc(void*, uint64_t size, int32_t) { return std::malloc(size); }

void os_free(void*, void* block) { std::free(block); }

ucc_callbacks_t with_default_memory(const ucc_callbacks_t* callbacks) {
    ucc_callbacks_t copy = callbacks ? *callbacks : ucc_callbacks_t{};
    // Replaced as a pair, so that no block is released by a different allocator than the one it
    // came from.
    if (!copy.alloc || !copy.release) {
        copy.alloc = os_malloc;
        copy.release = os_free;
    }
    return copy;
}

CExtAllocator::CExtAllocator(const ucc_callbacks_t* callbacks, int32_t hint) : hint_(hint) {
    const ucc_callbacks_t complete = with_default_memory(callbacks);
    alloc_ = complete.alloc;
    release_ = complete.release;
    context_ = complete.context;
}

void* mem_alloc_aligned(size_t size, size_t alignment, const CExtAllocator& allocator) {
    alignment = std::max<size_t>(alignment, 1);
    size_t padded_size = 0;
    if (__builtin_add_overflow(size, HEADER_SIZE + alignment, &padded_size)) return nullptr;
    void* raw = allocator.try_allocate(padded_size);
    if (!raw) return nullptr;

    uint8_t* block = static_cast<uint8_t*>(raw) + HEADER_SIZE;
    // Rounds up to the next multiple: with raw at 0x1000 and alignment 64, 0x1008 moves up 56
    // bytes to 0x1040. The step is at most alignment - 1, which the padding covers.
    block += (alignment - reinterpret_cast<uintptr_t>(block) % alignment) % alignment;
    std::memcpy(block - HEADER_SIZE, &raw, HEADER_SIZE);
    return block;
}

void mem_free_aligned(void* block, const CExtAllocator& allocator) {
    if (block) allocator.free_object(raw_pointer_of(block));
}

void* host_alloc_or_throw(size_t count, size_t element_size, size_t alignment, const CExtAllocator& allocator) {
    size_t size = 0;
    // A wrapped product would yield a block too small for its elements.
    if (__builtin_mul_overflow(count, element_size, &size)) throw std::bad_alloc();
    void* block = mem_alloc_aligned(size, alignment, allocator);
    if (!block) throw std::bad_alloc();
    return block;
}

void host_deleter::free_block(const void* block) const { release_(context_, raw_pointer_of(block)); }

}  // namespace mp2vdec
