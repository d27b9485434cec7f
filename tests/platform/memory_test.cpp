/*
 * Checks the memory layer that sits on the host's allocation callbacks: alignment, refusal of
 * impossible sizes, and the ownership of objects and arrays. A counting host stands behind the
 * allocator, so a leak shows as a live block and a bypassed callback as a missing allocation.
 */
#include "platform/memory.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/counting_host.h"

namespace mp2vdec {
namespace {

TEST(HostMemory, AlignsBlocksToAnyNumber) {
    test::counting_host host;
    // Includes 0, which means no demand, and 48, which is not a power of two, so rounding up by a
    // bit mask would fail here.
    for (const size_t alignment : {0, 1, 16, 48, 128}) {
        void* block = mem_alloc_aligned(100, alignment, host.allocator());
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % std::max<size_t>(alignment, 1), 0u);
        std::memset(block, 0, 100);
        EXPECT_EQ(host.live_blocks(), 1u);
        mem_free_aligned(block, host.allocator());
    }
    mem_free_aligned(nullptr, host.allocator());
    EXPECT_EQ(host.live_blocks(), 0u);
}

TEST(HostMemory, RefusesSizesThatWouldWrap) {
    test::counting_host host;
    // Room for the alignment would wrap the size: SIZE_MAX - 8 + 16 comes out as 7.
    EXPECT_EQ(mem_alloc_aligned(SIZE_MAX - 8, 16, host.allocator()), nullptr);
    // The element count wraps when turned into bytes: (2^62 + 1) * 4 leaves just 4.
    EXPECT_THROW(aligned_array<uint32_t>(host.allocator(), SIZE_MAX / 4 + 2), std::bad_alloc);
    EXPECT_EQ(host.allocation_count(), 0u);
}

TEST(HostMemory, UsesTheHostsCallbacksOnlyAsAPair) {
    test::counting_host host;
    ucc_callbacks_t only_alloc = *host.callbacks();
    // Without a way to release, the host's allocation callback must not be used either.
    only_alloc.release = nullptr;
    const aligned_array<int> block(CExtAllocator(&only_alloc), 10);
    EXPECT_EQ(host.allocation_count(), 0u);
}

struct first_base_t {
    virtual ~first_base_t() = default;
};
struct second_base_t {
    virtual ~second_base_t() = default;
};
// The second base does not lie at the start of the object, so a pointer to it is not the address
// that was allocated.
struct alignas(64) derived_t : first_base_t, second_base_t {
    explicit derived_t(const CExtAllocator& allocator) : numbers(8, allocator) {}
    host_vector<int> numbers;
};

TEST(HostMemory, FreesAnObjectThroughAnyOfItsBases) {
    test::counting_host host;
    auto object = make_host<derived_t>(host.allocator(), host.allocator());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(object.get()) % 64, 0u);
    host_ptr<second_base_t> base = std::move(object);
    // One block is the object, the other the storage of its vector.
    EXPECT_EQ(host.live_blocks(), 2u);
    base.reset();
    EXPECT_EQ(host.live_blocks(), 0u);
}

TEST(HostMemory, LeaksNothingWhenAnObjectOrItsMemberIsRefused) {
    test::counting_host host;
    // Refusal 0 hits the object itself. Refusal 1 hits the vector inside the constructor, when the
    // object's memory is already held and has to be given back.
    for (const size_t refused : {0, 1}) {
        host.refuse_allocation(refused);
        EXPECT_THROW(make_host<derived_t>(host.allocator(), host.allocator()), std::bad_alloc);
        EXPECT_EQ(host.live_blocks(), 0u);
    }
}

}  // namespace
}  // namespace mp2vdec
