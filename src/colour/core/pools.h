// What a master lends out and takes back: converter instances, and the records of asynchronous conversions.
#pragma once

#include "colour/core/instance.h"
#include "colour/core/master.h"
#include "platform/memory.h"
#include "platform/os.h"

namespace mp2vdec {

class InputQueue;

class InstancePool {
public:
    InstancePool(const ucc_base_instance_t& owner, const ucc_master_config_t& config, const cpu_info_t& cpu);

    // The one instance of a synchronous master, which is never taken.
    ucc_t& front() { return *instances_.front(); }

    // Null while all are busy.
    ucc_t* take();
    void give_back(ucc_t& instance);

private:
    host_vector<host_ptr<ucc_t>> instances_;
    c_lock lock_;
    host_vector<ucc_t*> free_;
};

struct AsyncTask {
    ucc_job_t job;
    uint64_t sequence = 0;        // its place in the order of submission
    InputQueue* queue = nullptr;  // that started it
    ucc_t* instance = nullptr;    // that it runs on
};

// There are as many tasks as the queues have slots, so no queue can overflow.
class AsyncTaskPool {
public:
    AsyncTaskPool(const CExtAllocator& allocator, size_t count);

    // Waits until one is free.
    AsyncTask& take();
    void give_back(AsyncTask& task);

private:
    host_vector<AsyncTask> tasks_;
    c_lock lock_;
    c_condition returned_;
    host_vector<AsyncTask*> free_;
};

}  // namespace mp2vdec
