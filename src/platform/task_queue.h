// The tasks of a thread pool, and the ring in which they wait for a worker.
#pragma once

#include <atomic>
#include <optional>

#include "platform/memory.h"
#include "platform/os.h"

namespace mp2vdec {

struct ThreadTaskItem {
    uint32_t (*function)(void* argument) = nullptr;
    void* argument = nullptr;
    os_event_t* event = nullptr;  // set once the function has run
    uint64_t key = 0;             // in a keyed queue, a worker prefers the key of its last task; 0 is no key
    uint32_t flag = 0;            // non-zero: a worker leaves the event unset if the function returns non-zero
};
static_assert(sizeof(ThreadTaskItem) == 40);

enum queue_mode_e : uint32_t { QUEUE_FIFO = 0, QUEUE_KEYED = 1 };

class TaskQueue {
public:
    TaskQueue(const CExtAllocator& allocator, uint32_t capacity, queue_mode_e mode);

    // False when the ring is full.
    bool push(const ThreadTaskItem& item);
    // Sleeps until there is a task; gives none once `stop` is set and wake_all has been called.
    std::optional<ThreadTaskItem> take(uint64_t preferred_key, const std::atomic<bool>& stop);
    void wake_all();

private:
    ThreadTaskItem& queued(size_t position) { return ring_[(head_ + position) % ring_.size()]; }
    size_t position_of(uint64_t key);

    const queue_mode_e mode_;
    host_vector<ThreadTaskItem> ring_;
    size_t head_ = 0;
    size_t count_ = 0;
    uint32_t sleepers_ = 0;
    c_lock lock_;
    c_condition not_empty_;
};

}  // namespace mp2vdec
