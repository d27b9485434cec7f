/*
 * Carries asynchronous jobs from submission to their client. A submitted task waits in a ring
 * until an instance is free; its end, or a failed start, pushes it to the output ring, which
 * delivers by callback or leaves it for receive(). Submitting and finishing drive the same
 * dispatch loop, so each finished task can start waiting ones.
 */
#include "colour/core/queues.h"

#include <mutex>
#include <utility>

namespace mp2vdec {

OutputQueue::OutputQueue(const ucc_base_instance_t& owner, const ucc_master_config_t& config,
                         const ucc_completion_t& completion, AsyncTaskPool& tasks)
    : host_context_(owner.callbacks().context),
      completion_(completion),
      unordered_(config.unordered),
      tasks_(tasks),
      ring_(config.queue_depth, owner.allocator()) {}

void OutputQueue::push(AsyncTask& task) {
    const std::lock_guard guard(lock_);
    // If task 1 ends before task 0, it sits in slot 1 while slot 0 is null; task 0 then releases
    // both. Without a callback, delivered slots stay filled until received, so the loop also stops
    // at `pushed_`.
    slot(unordered_ ? pushed_ : task.sequence) = &task;
    ++pushed_;
    while (delivered_ < pushed_ && slot(delivered_)) deliver(*slot(delivered_));
}

void OutputQueue::deliver(AsyncTask& task) {
    if (completion_.callback) {
        const ucc_job_t& job = task.job;
        completion_.callback(host_context_, &job.destination, &job.source, job.user_data, job.status);
        slot(delivered_) = nullptr;
        tasks_.give_back(task);
    }
    ++delivered_;
    delivered_one_.wake_one();
}

ucc_job_t OutputQueue::receive() {
    const std::lock_guard guard(lock_);
    while (received_ == delivered_) delivered_one_.wait(lock_);
    AsyncTask& task = *std::exchange(slot(received_++), nullptr);
    // Copied first, as another thread can reuse the record once it is back in the pool.
    const ucc_job_t job = task.job;
    tasks_.give_back(task);
    return job;
}

InputQueue::InputQueue(const CExtAllocator& allocator, size_t depth, InstancePool& instances, OutputQueue& output)
    : instances_(instances), output_(output), ring_(depth, allocator) {}

InputQueue::~InputQueue() {
    // A task waits in the ring only while another is running.
    const std::lock_guard guard(lock_);
    while (running_ > 0) idle_.wait(lock_);
}

void InputQueue::submit(AsyncTask& task) {
    const std::lock_guard guard(lock_);
    task.sequence = submitted_;
    task.queue = this;
    ring_[submitted_++ % ring_.size()] = &task;
    dispatch();
}

// Starts tasks while instances are free. The lock is held.
void InputQueue::dispatch() {
    while (taken_ < submitted_) {
        ucc_t* const instance = instances_.take();
        if (!instance) return;
        AsyncTask& task = *ring_[taken_++ % ring_.size()];
        if (task.job.status != UCC_UNCONVERTED) {
            task.job.status = UCC_OK;
            task.instance = instance;
            // Counted before the start, because finish() can run before start_frame() returns.
            ++running_;
            const ucc_status_e status = instance->start_frame(task.job, {finish, &task});
            if (status == UCC_OK) continue;
            --running_;
            task.job.status = status;
        }
        instances_.give_back(*instance);
        output_.push(task);
    }
}

void InputQueue::finish(void* argument) {
    AsyncTask& task = *static_cast<AsyncTask*>(argument);
    // Read before push(), after which the task may already serve another job.
    InputQueue& queue = *task.queue;
    queue.instances_.give_back(*task.instance);
    queue.output_.push(task);

    const std::lock_guard guard(queue.lock_);
    // Tasks started here raise the count before this one leaves it, so it cannot reach 0 while
    // tasks still wait.
    queue.dispatch();
    if (--queue.running_ == 0) queue.idle_.wake_all();
}

}  // namespace mp2vdec
