/*
 * Checks which entry a ring hands out next and when its callers have to wait, using a second
 * thread where a call is expected to block. An entry_ptr gives its reference back when it goes, so
 * a bare acquire() frees its entry at the end of the statement, while a named one keeps it busy.
 */
#include "decoder/hwaccel/surface_ring.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "support/counting_host.h"

namespace mp2vdec {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

class SurfaceRing : public testing::Test {
protected:
    void init(uint32_t count) { ASSERT_TRUE(surface_ring_init(&ring_, count, host_.allocator())); }
    entry_ptr acquire() { return entry_ptr(surface_ring_acquire(&ring_)); }

    // Declared before ring_ and so destroyed after it, because the ring is given this host's
    // allocator.
    test::counting_host host_;
    surface_ring_t ring_;
};

TEST_F(SurfaceRing, HandsOutFreeEntriesInTurn) {
    init(4);
    std::vector<uint32_t> order;
    for (int i = 0; i < 5; ++i) order.push_back(acquire()->index);
    const entry_ptr held = acquire();
    for (int i = 0; i < 4; ++i) order.push_back(acquire()->index);
    // The search starts after the entry handed out last, so a new ring begins at 1, and while 2 is
    // held 1 is followed by 3.
    EXPECT_EQ(held->index, 2u);
    EXPECT_THAT(order, ElementsAre(1, 2, 3, 0, 1, 3, 0, 1, 3));
}

TEST_F(SurfaceRing, FallsBackOnTheEntryHandedOutLast) {
    init(2);
    const entry_ptr held = acquire();
    EXPECT_EQ(acquire()->index, 0u);
    EXPECT_EQ(acquire()->index, 0u);
}

TEST_F(SurfaceRing, AcquireWaitsForTheLastReferenceToGo) {
    init(1);
    surface_ring_entry_t* entry = surface_ring_acquire(&ring_);
    EXPECT_EQ(entry->add_ref(entry), 2u);
    EXPECT_EQ(surface_ring_try_acquire(&ring_), nullptr);

    auto waiting = std::async(std::launch::async, [&] { return acquire(); });
    // One of the two references remains, so the waiting thread must stay blocked.
    EXPECT_EQ(entry->release(entry), 1u);
    EXPECT_EQ(waiting.wait_for(30ms), std::future_status::timeout);
    EXPECT_EQ(entry->release(entry), 0u);
    EXPECT_EQ(waiting.get().get(), entry);
}

TEST_F(SurfaceRing, DestructionWaitsForEveryEntry) {
    init(3);
    entry_ptr held = acquire();
    auto destroying = std::async(std::launch::async, [&] { surface_ring_destroy(&ring_); });
    EXPECT_EQ(destroying.wait_for(30ms), std::future_status::timeout);
    held.reset();
    destroying.get();
    EXPECT_EQ(host_.live_blocks(), 0u);
    // A destroyed ring returns null at once instead of waiting for an entry.
    EXPECT_EQ(acquire(), nullptr);

    init(3);
    EXPECT_EQ(acquire()->index, 1u);
}

TEST_F(SurfaceRing, StaysEmptyWhenItCannotBeSetUp) {
    EXPECT_FALSE(surface_ring_init(&ring_, 0, host_.allocator()));
    EXPECT_FALSE(surface_ring_init(&ring_, 0x10000, host_.allocator()));
    host_.refuse_allocation(0);
    EXPECT_FALSE(surface_ring_init(&ring_, 4, host_.allocator()));
    EXPECT_EQ(acquire(), nullptr);
}

}  // namespace
}  // namespace mp2vdec
