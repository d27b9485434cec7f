// The two ends of an asynchronous master: tasks that wait for an instance, and tasks that wait for their client.
//
// Locks are taken in the order input queue, output queue, pool.
#pragma once

#include "colour/core/pools.h"

namespace mp2vdec {

class OutputQueue {
public:
    OutputQueue(const ucc_base_instance_t& owner, const ucc_master_config_t& config, const ucc_completion_t& completion,
                AsyncTaskPool& tasks);

    // Takes a task that is finished or has failed, and delivers every task whose turn has come.
    void push(AsyncTask& task);

    // Without a completion callback: waits for the next delivered task.
    ucc_job_t receive();

private:
    AsyncTask*& slot(uint64_t position) { return ring_[position % ring_.size()]; }
    void deliver(AsyncTask& task);

    void* const host_context_;
    const ucc_completion_t completion_;
    const bool unordered_;
    AsyncTaskPool& tasks_;

    c_lock lock_;  // held during the completion callback, so that deliveries do not overlap
    c_condition delivered_one_;
    host_vector<AsyncTask*> ring_;  // by place in the order of delivery; null while that task is still to come
    uint64_t pushed_ = 0;
    uint64_t delivered_ = 0;
    uint64_t received_ = 0;
};

class InputQueue {
public:
    InputQueue(const CExtAllocator& allocator, size_t depth, InstancePool& instances, OutputQueue& output);

    // Waits until every task has been handed to the output queue, and no thread is left in either.
    ~InputQueue();

    void submit(AsyncTask& task);

private:
    static void finish(void* argument);  // an AsyncTask
    void dispatch();

    InstancePool& instances_;
    OutputQueue& output_;

    c_lock lock_;  // entered again when a pool runs a slice on the submitting thread
    c_condition idle_;
    host_vector<AsyncTask*> ring_;
    uint64_t submitted_ = 0;
    uint64_t taken_ = 0;
    size_t running_ = 0;
};

}  // namespace mp2vdec
