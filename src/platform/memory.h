// Memory from the host's callbacks, and the owners that give it back. The library has no other memory.
#pragma once

#include <mp2vdec/callbacks.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace mp2vdec {

// The memory callbacks of a host that supplies none.
void* os_malloc(void* context, uint64_t size, int32_t hint);
void os_free(void* context, void* block);

// A copy of the host's block (all zero for null) in which both memory callbacks are the host's, or neither is.
ucc_callbacks_t with_default_memory(const ucc_callbacks_t* callbacks);

// The host's memory callbacks as a small value. Whatever owns memory keeps the one that it allocated with.
class CExtAllocator {
public:
    static constexpr int32_t NO_HINT = -1;

    explicit CExtAllocator(const ucc_callbacks_t* callbacks, int32_t hint = NO_HINT);

    // Null when the host refuses.
    [[nodiscard]] void* try_allocate(size_t size) const { return alloc_(context_, size, hint_); }
    void free_object(void* block) const {
        if (block) release_(context_, block);
    }
    // Passed with every allocation; the thread pool reads it as the processor group to run on.
    int32_t hint() const { return hint_; }

    bool operator==(const CExtAllocator&) const = default;

private:
    friend class host_deleter;

    ucc_alloc_fn_t alloc_;
    ucc_free_fn_t release_;
    void* context_;
    int32_t hint_;
};

// The base of the colour engine's objects: an allocator and the host's whole callback block.
class ucc_base_instance_t : public CExtAllocator {
public:
    explicit ucc_base_instance_t(const ucc_callbacks_t* callbacks)
        : CExtAllocator(callbacks), callbacks_(callbacks ? *callbacks : ucc_callbacks_t{}) {}
    ucc_base_instance_t(const ucc_base_instance_t&) = delete;
    ucc_base_instance_t& operator=(const ucc_base_instance_t&) = delete;
    virtual ~ucc_base_instance_t() = default;

    const CExtAllocator& allocator() const { return *this; }
    const ucc_callbacks_t& callbacks() const { return callbacks_; }

private:
    ucc_callbacks_t callbacks_;
};

// A block at a multiple of `alignment` (any number; 0 asks for none), or null. The host's pointer lies just before it.
[[nodiscard]] void* mem_alloc_aligned(size_t size, size_t alignment, const CExtAllocator& allocator);
void mem_free_aligned(void* block, const CExtAllocator& allocator);

// An aligned block of `count` elements; throws std::bad_alloc. It goes back through host_free or a host_deleter.
[[nodiscard]] void* host_alloc_or_throw(size_t count, size_t element_size, size_t alignment,
                                        const CExtAllocator& allocator);
inline void host_free(void* block, const CExtAllocator& allocator) { mem_free_aligned(block, allocator); }

// Destroys an object in an aligned block and hands the block back to the host that gave it.
class host_deleter {
public:
    host_deleter() = default;
    explicit host_deleter(const CExtAllocator& allocator)
        : release_(allocator.release_), context_(allocator.context_) {}

    template <typename T>
    void operator()(T* object) const {
        const void* block = object;
        if constexpr (std::is_polymorphic_v<T>) block = dynamic_cast<const void*>(object);
        std::destroy_at(object);
        free_block(block);
    }

private:
    void free_block(const void* block) const;

    ucc_free_fn_t release_ = nullptr;
    void* context_ = nullptr;
};

template <typename T>
using host_ptr = std::unique_ptr<T, host_deleter>;

// std::make_unique in the host's memory, with T's alignment; throws std::bad_alloc.
template <typename T, typename... Arguments>
host_ptr<T> make_host(const CExtAllocator& allocator, Arguments&&... arguments) {
    void* block = host_alloc_or_throw(1, sizeof(T), alignof(T), allocator);
    try {
        return host_ptr<T>(::new (block) T(std::forward<Arguments>(arguments)...), host_deleter(allocator));
    } catch (...) {
        host_free(block, allocator);
        throw;
    }
}

// A fixed number of plain elements, left uninitialised; throws std::bad_alloc.
template <typename T>
class aligned_array {
    static_assert(std::is_trivially_destructible_v<T> && !std::is_array_v<T>);

public:
    aligned_array() = default;
    aligned_array(const CExtAllocator& allocator, size_t count, size_t alignment = alignof(T))
        : elements_(static_cast<T*>(host_alloc_or_throw(count, sizeof(T), alignment, allocator)),
                    host_deleter(allocator)),
          size_(count) {}

    T* data() const { return elements_.get(); }
    size_t size() const { return elements_ ? size_ : 0; }
    bool empty() const { return size() == 0; }
    T* begin() const { return data(); }
    T* end() const { return data() + size(); }
    T& operator[](size_t index) const { return data()[index]; }
    std::span<T> span() const { return {data(), size()}; }

private:
    host_ptr<T> elements_;
    size_t size_ = 0;
};

// Lets standard containers live in the host's memory. Made from any CExtAllocator: host_vector<int> list(allocator).
template <typename T>
class StlAllocatorT : public CExtAllocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    StlAllocatorT(const CExtAllocator& allocator) : CExtAllocator(allocator) {}

    // NOLINTNEXTLINE(bugprone-sizeof-expression): T may be a pointer
    T* allocate(size_t count) { return static_cast<T*>(host_alloc_or_throw(count, sizeof(T), alignof(T), *this)); }
    void deallocate(T* block, size_t) { host_free(block, *this); }
};

template <typename T>
using host_vector = std::vector<T, StlAllocatorT<T>>;

}  // namespace mp2vdec
