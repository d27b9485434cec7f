// The thread pool on which the colour engine runs its slices.
#pragma once

#include <atomic>
#include <span>
#include <utility>

#include "platform/memory.h"
#include "platform/os.h"
#include "platform/processors.h"
#include "platform/task_queue.h"

namespace mp2vdec {

// What the engine needs of a pool; a client may bring its own.
class IThreadPool {
public:
    static constexpr int32_t DEFAULT_THREADS = -1;  // 0 means the same
    static constexpr int32_t NO_THREADS = -2;

    virtual ~IThreadPool() = default;
    // Non-zero if a worker could not be placed on its processor group since the last call.
    virtual uint32_t TakeAffinityError() = 0;
    // Runs a copy of the item once, on any thread, and then sets its event.
    virtual void Submit(const ThreadTaskItem* item) = 0;
    virtual void SetThreadCount(int32_t count) = 0;
    virtual uint32_t GetThreadCount() = 0;
    virtual uint32_t Reserved() { return 0; }
};

// One worker: a thread that serves the queue from construction to destruction.
class alignas(64) ThreadPoolItem {
public:
    ThreadPoolItem(const char* name, TaskQueue& queue);
    ~ThreadPoolItem();

    void request_stop() { stop_ = true; }
    bool move_to(const group_affinity_t& group) { return os_thread_set_group_affinity(&thread_, group); }

private:
    static uint32_t ThreadProc(void* self);

    TaskQueue& queue_;
    std::atomic<bool> stop_ = false;
    os_thread_t thread_;
};

// Never blocks and never fails a Submit: with a full ring, or without workers, the task runs on the caller's thread.
// SetThreadCount must not overlap another call; it and the constructor throw std::bad_alloc.
class SharedThreadPool final : public IThreadPool, public CExtAllocator {
public:
    static constexpr uint32_t QUEUE_CAPACITY = 512;

    // `thread_name` may be null, and must outlive the pool.
    SharedThreadPool(const CExtAllocator& allocator, queue_mode_e mode, int32_t threads, uint32_t default_threads,
                     const char* thread_name);
    ~SharedThreadPool() override { stop_workers_from(0); }

    uint32_t TakeAffinityError() override { return std::exchange(affinity_error_, false); }
    void Submit(const ThreadTaskItem* item) override;
    void SetThreadCount(int32_t count) override;
    uint32_t GetThreadCount() override { return workers_.size(); }

private:
    void stop_workers_from(size_t first);
    void ApplyAffinity();

    TaskQueue queue_;
    host_vector<host_ptr<ThreadPoolItem>> workers_;
    const uint32_t default_threads_;
    const char* const thread_name_;
    bool affinity_error_ = false;
};

// Where worker `index` of `count` belongs when workers are spread over the groups in proportion to their processors.
const group_affinity_t& group_of_worker(std::span<const group_affinity_t> groups, size_t index, size_t count);

}  // namespace mp2vdec
