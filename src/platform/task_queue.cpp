/*
 * Keeps waiting tasks in a ring guarded by one lock: `head_` is the oldest, and the next `count_`
 * slots, wrapping round, are in use. `push` adds at the end and wakes a worker only if one sleeps.
 * `take` sleeps while the ring is empty, and a stopped worker leaves the remaining tasks to
 * others.
 */
#include "platform/task_queue.h"

#include <mutex>

namespace mp2vdec {
namespace {

uint32_t checked_capacity(uint32_t capacity) {
    constexpr uint32_t MAX_SLOTS = 0x8000000;
    if (capacity >= MAX_SLOTS) throw std::bad_alloc();
    return capacity;
}

}  // namespace

TaskQueue::TaskQueue(const CExtAllocator& allocator, uint32_t capacity, queue_mode_e mode)
    : mode_(mode), ring_(checked_capacity(capacity), allocator) {}

bool TaskQueue::push(const ThreadTaskItem& item) {
    std::unique_lock guard(lock_);
    if (count_ == ring_.size()) return false;
    queued(count_++) = item;
    const bool anyone_sleeps = sleepers_ != 0;
    guard.unlock();
    if (anyone_sleeps) not_empty_.wake_one();
    return true;
}

std::optional<ThreadTaskItem> TaskQueue::take(uint64_t preferred_key, const std::atomic<bool>& stop) {
    const std::lock_guard guard(lock_);
    while (count_ == 0 && !stop) {
        ++sleepers_;
        not_empty_.wait(lock_);
        --sleepers_;
    }
    if (stop) return std::nullopt;

    size_t position = mode_ == QUEUE_KEYED && preferred_key != 0 ? position_of(preferred_key) : 0;
    const ThreadTaskItem item = queued(position);
    // Closes the gap from the front, so the others keep their order. Taking C from A, B, C moves B
    // and A up one slot, and the head then steps to A.
    for (; position > 0; --position) queued(position) = queued(position - 1);
    head_ = (head_ + 1) % ring_.size();
    --count_;
    return item;
}

void TaskQueue::wake_all() {
    // Under the lock, so that no worker is between its look at `stop` and its sleep.
    const std::lock_guard guard(lock_);
    not_empty_.wake_all();
}

// The oldest task with this key, else the oldest of all.
size_t TaskQueue::position_of(uint64_t key) {
    for (size_t position = 0; position < count_; ++position)
        if (queued(position).key == key) return position;
    return 0;
}

}  // namespace mp2vdec
