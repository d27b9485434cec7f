/*
 * Hands out surfaces by two counts that must agree: each entry's atomic use count, and a semaphore
 * that holds the number of free entries. Acquiring takes one from the semaphore and then looks for
 * an entry with no users; the release that ends an entry's last use gives one back. Destroying
 * takes them all, and so waits for every user.
 */
#include "decoder/hwaccel/surface_ring.h"

#include <atomic>

#include "decoder/hwaccel/api/direct3d9.h"
#include "decoder/hwaccel/api/dxva_buffers.h"

namespace mp2vdec {
namespace {

constexpr int32_t FOR_EVER = -1;

std::atomic_ref<uint32_t> use_count(surface_ring_entry_t& entry) { return std::atomic_ref(entry.use_count); }

// The entry handed out last is looked at last, since the accelerator is the most likely to be still at work on it.
surface_ring_entry_t* take_next_free(surface_ring_t& ring, int32_t milliseconds) {
    if (ring.entries.empty() || os_semaphore_wait(&ring.free_entries, milliseconds) != OS_WAIT_SIGNALLED)
        return nullptr;

    // The semaphore has already promised a free entry and only one thread acquires at a time, so
    // the search ends. With four entries and the last being 3, it starts at 0.
    do {
        ring.last = static_cast<uint32_t>((ring.last + 1) % ring.entries.size());
    } while (use_count(ring.entries[ring.last]) != 0);
    return share_entry(ring.entries[ring.last]).release();
}

}  // namespace

surface_ring_t::~surface_ring_t() { surface_ring_destroy(this); }

bool surface_ring_init(surface_ring_t* ring, uint32_t count, const CExtAllocator& allocator) try {
    // An index must fit the 16 bits that DXVA's records have for it.
    if (count == 0 || count > DXVA_NO_PICTURE) return false;

    // Built aside and moved in last, so that a failure leaves the ring empty.
    aligned_array<surface_ring_entry_t> entries(allocator, count, alignof(void*));
    if (os_semaphore_create(&ring->free_entries, static_cast<int32_t>(count), static_cast<int32_t>(count)) != 0)
        return false;
    for (uint32_t i = 0; i < count; ++i)
        entries[i] = {
            .add_ref = surface_ring_entry_acquire, .release = surface_ring_entry_release, .index = i, .ring = ring};
    ring->entries = std::move(entries);
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

void surface_ring_destroy(surface_ring_t* ring) {
    // One wait for each entry: a reference that is never released blocks this for ever.
    for (size_t i = 0; i < ring->entries.size(); ++i) os_semaphore_wait(&ring->free_entries, FOR_EVER);
    for (const surface_ring_entry_t& entry : ring->entries)
        if (entry.surface) surface_of(entry)->Release();

    os_handle_close(&ring->free_entries);
    ring->entries = {};
    ring->last = ring->format = ring->height = 0;
}

surface_ring_entry_t* surface_ring_acquire(surface_ring_t* ring) { return take_next_free(*ring, FOR_EVER); }

surface_ring_entry_t* surface_ring_try_acquire(surface_ring_t* ring) { return take_next_free(*ring, 0); }

// For entries already in use: raising a count from zero here would bypass the semaphore.
uint32_t surface_ring_entry_acquire(surface_ring_entry_t* entry) { return ++use_count(*entry); }

uint32_t surface_ring_entry_release(surface_ring_entry_t* entry) {
    const uint32_t remaining = --use_count(*entry);
    // The entry is not touched after this, as a waiting surface_ring_destroy may free it at once.
    if (remaining == 0) os_semaphore_release(&ring_of(*entry).free_entries, nullptr);
    return remaining;
}

}  // namespace mp2vdec
