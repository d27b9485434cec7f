// A pool of accelerator surfaces, handed out in turn as reference-counted entries.
// One thread at a time acquires; references are added and released on any thread.
#pragma once

#include <mp2vdec/acceleration.h>

#include <memory>

#include "platform/memory.h"
#include "platform/os.h"

namespace mp2vdec {

struct surface_ring_t {
    ~surface_ring_t();

    aligned_array<surface_ring_entry_t> entries;  // each owns the reference to its surface
    os_semaphore_t free_entries;
    uint32_t last = 0;  // the entry handed out last
    // Of the surfaces, where the library made them.
    uint32_t format = 0;
    uint32_t height = 0;
};

// Sets up an empty ring with entries that have no surfaces yet. It stays empty on failure.
bool surface_ring_init(surface_ring_t* ring, uint32_t count, const CExtAllocator& allocator);

// Waits until every entry is free, then releases the surfaces and empties the ring.
void surface_ring_destroy(surface_ring_t* ring);

// The next free entry, with one reference; null for an empty ring. The first form waits for one, the second does not.
surface_ring_entry_t* surface_ring_acquire(surface_ring_t* ring);
surface_ring_entry_t* surface_ring_try_acquire(surface_ring_t* ring);

uint32_t surface_ring_entry_acquire(surface_ring_entry_t* entry);
uint32_t surface_ring_entry_release(surface_ring_entry_t* entry);

struct entry_releaser {
    void operator()(surface_ring_entry_t* entry) const { surface_ring_entry_release(entry); }
};

// One owned reference to an entry.
using entry_ptr = std::unique_ptr<surface_ring_entry_t, entry_releaser>;

inline entry_ptr share_entry(surface_ring_entry_t& entry) {
    surface_ring_entry_acquire(&entry);
    return entry_ptr(&entry);
}

struct IDirect3DSurface9;

inline IDirect3DSurface9* surface_of(const surface_ring_entry_t& entry) {
    return static_cast<IDirect3DSurface9*>(entry.surface);
}

inline surface_ring_t& ring_of(const surface_ring_entry_t& entry) { return *static_cast<surface_ring_t*>(entry.ring); }

}  // namespace mp2vdec
