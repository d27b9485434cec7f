/*
 * Keeps free instances and task records on stacks of pointers, each behind its own lock, while the
 * owning vectors keep a fixed size so that the pointers stay valid. An instance pool answers null
 * when it is empty; a task pool makes the caller wait instead.
 */
#include "colour/core/pools.h"

#include <mutex>

namespace mp2vdec {
namespace {

template <class T>
T* pop(host_vector<T*>& stack) {
    // The stack must not be empty; both callers see to that under the lock.
    T* const top = stack.back();
    stack.pop_back();
    return top;
}

}  // namespace

InstancePool::InstancePool(const ucc_base_instance_t& owner, const ucc_master_config_t& config, const cpu_info_t& cpu)
    : instances_(config.instance_count, owner.allocator()), free_(owner.allocator()) {
    for (host_ptr<ucc_t>& instance : instances_) {
        instance = make_host<ucc_t>(owner.allocator(), &owner.callbacks(), cpu, config.asynchronous);
        free_.push_back(instance.get());
    }
}

ucc_t* InstancePool::take() {
    const std::lock_guard guard(lock_);
    return free_.empty() ? nullptr : pop(free_);
}

void InstancePool::give_back(ucc_t& instance) {
    const std::lock_guard guard(lock_);
    free_.push_back(&instance);
}

AsyncTaskPool::AsyncTaskPool(const CExtAllocator& allocator, size_t count)
    : tasks_(count, allocator), free_(allocator) {
    for (AsyncTask& task : tasks_) free_.push_back(&task);
}

AsyncTask& AsyncTaskPool::take() {
    const std::lock_guard guard(lock_);
    while (free_.empty()) returned_.wait(lock_);
    return *pop(free_);
}

void AsyncTaskPool::give_back(AsyncTask& task) {
    const std::lock_guard guard(lock_);
    free_.push_back(&task);
    // One returned record can serve one waiter.
    returned_.wake_one();
}

}  // namespace mp2vdec
