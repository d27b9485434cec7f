/*
 * Runs submitted tasks on worker threads that share one queue, or on the caller's thread if the
 * queue cannot take them. Changing the thread count stops and joins surplus workers or starts new
 * ones, then places all workers on processor groups. A failed placement is remembered until the
 * caller asks for it.
 */
#include "platform/thread_pool.h"

#include <algorithm>
#include <bit>

namespace mp2vdec {

ThreadPoolItem::ThreadPoolItem(const char* name, TaskQueue& queue) : queue_(queue) {
    // Started in the body, when the queue reference and the stop flag that the thread reads are
    // already initialised.
    if (os_thread_create(&thread_, ThreadProc, this, nullptr) != 0) throw std::bad_alloc();
    if (name) os_thread_set_name(&thread_, name);
}

ThreadPoolItem::~ThreadPoolItem() {
    request_stop();
    // The flag must be set first, or the worker could wake, see no stop and sleep again. All are
    // woken because the workers share one condition.
    queue_.wake_all();
    os_thread_join(&thread_, OS_INFINITE);
}

uint32_t ThreadPoolItem::ThreadProc(void* self) {
    auto& worker = *static_cast<ThreadPoolItem*>(self);
    uint64_t key = 0;
    while (const std::optional<ThreadTaskItem> task = worker.queue_.take(key, worker.stop_)) {
        key = task->key;
        const uint32_t result = task->function(task->argument);
        if (task->flag == 0 || result == 0) os_event_set(task->event);
    }
    return 0;
}

SharedThreadPool::SharedThreadPool(const CExtAllocator& allocator, queue_mode_e mode, int32_t threads,
                                   uint32_t default_threads, const char* thread_name)
    : CExtAllocator(allocator),
      queue_(allocator, QUEUE_CAPACITY, mode),
      workers_(allocator),
      default_threads_(default_threads),
      thread_name_(thread_name) {
    SetThreadCount(threads);
}

void SharedThreadPool::Submit(const ThreadTaskItem* item) {
    if (!workers_.empty() && queue_.push(*item)) return;
    os_event_t* const event = item->event;  // the task may reuse the caller's record
    item->function(item->argument);
    os_event_set(event);
}

void SharedThreadPool::SetThreadCount(int32_t count) {
    if (count < NO_THREADS) throw std::bad_alloc();
    // -2 gives no workers, -1 and 0 the default number, and 4 gives 4.
    const size_t wanted = count > 0 ? count : count == NO_THREADS ? 0 : default_threads_;
    if (wanted == workers_.size()) return;

    if (wanted < workers_.size()) stop_workers_from(wanted);
    workers_.reserve(wanted);
    while (workers_.size() < wanted) workers_.push_back(make_host<ThreadPoolItem>(*this, thread_name_, queue_));
    ApplyAffinity();
}

void SharedThreadPool::stop_workers_from(size_t first) {
    // Flags all of them before the first join, so that they finish side by side. Going from 8
    // workers to 3 flags numbers 3 to 7, and the resize then destroys and joins each.
    for (const auto& worker : std::span(workers_).subspan(first)) worker->request_stop();
    workers_.resize(first);
}

void SharedThreadPool::ApplyAffinity() {
    group_affinity_t all_groups[MAX_PROCESSOR_GROUPS];
    const std::span groups(all_groups, os_group_affinities(all_groups));
    const bool spread = hint() == NO_HINT;
    if (spread && groups.empty()) return;

    // With a hint, all workers go to the group of that number. If it is not listed, the first
    // worker already counts as a failure.
    const auto named = std::ranges::find(groups, hint(), &group_affinity_t::group);
    for (size_t index = 0; index < workers_.size(); ++index) {
        const bool placed = spread ? workers_[index]->move_to(group_of_worker(groups, index, workers_.size()))
                                   : named != groups.end() && workers_[index]->move_to(*named);
        if (!placed) {
            affinity_error_ = true;
            return;
        }
    }
}

const group_affinity_t& group_of_worker(std::span<const group_affinity_t> groups, size_t index, size_t count) {
    float total = 0;
    for (const group_affinity_t& group : groups) total += static_cast<float>(std::popcount(group.mask));

    // Groups of 6 and 2 processors end at 0.75 and 1. Of 4 workers, those at 0, 0.25 and 0.5 go to
    // the first group, and the one at 0.75 to the second. `groups` must not be empty.
    const float place = static_cast<float>(index) / static_cast<float>(count);
    float processors = 0;
    for (const group_affinity_t& group : groups) {
        processors += static_cast<float>(std::popcount(group.mask));
        if (place < processors / total) return group;
    }
    return groups.back();
}

}  // namespace mp2vdec
