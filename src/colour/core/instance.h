// One converter. It keeps the graphs of its last request, so that a stream of like frames only runs them again.
#pragma once

#include <atomic>
#include <optional>

#include "colour/core/conversion.h"
#include "colour/core/slice_context.h"
#include "platform/memory.h"
#include "platform/thread_pool.h"

namespace mp2vdec {

class ucc_t final : public ucc_base_instance_t {
public:
    // Called on the thread of the last slice to finish. From then on the instance is idle.
    struct finish_t {
        void (*function)(void* argument) = nullptr;
        void* argument = nullptr;
    };

    ucc_t(const ucc_callbacks_t* callbacks, const cpu_info_t& cpu, bool asynchronous);

    // For a synchronous instance: the first slice runs on the calling thread, and the call waits for the others.
    ucc_status_e ucc_convert_frame(const ucc_request_t& request);

    // For an asynchronous instance: hands every slice to the pool. `finish` is called only if this answers UCC_OK.
    ucc_status_e start_frame(const ucc_request_t& request, finish_t finish);

private:
    struct slice_task_t {
        slice_task_t(ucc_t& instance, line_range_t band) : owner(instance), context(instance.allocator(), band) {}

        ucc_t& owner;
        ucc_slice_context_t context;
        os_event_t done;  // open only where the caller waits for it
    };

    static uint32_t ucc_slice_task(void* argument);  // a slice_task_t

    ucc_status_e make_ready(const ucc_request_t& request);
    ucc_status_e configure(const ucc_request_t& request);
    ucc_status_e ucc_build_slices(const ucc_plan_t& plan, const ucc_conversion_t& conversion, uint32_t count);
    void choose_pool(IThreadPool* host_pool, uint32_t slice_count);
    void ucc_reset();
    void locate_pictures(const ucc_request_t& request);
    void submit(slice_task_t& task);

    const cpu_info_t cpu_;
    const bool asynchronous_;
    ucc_shared_tables_t tables_;

    std::optional<ucc_request_t> configured_;  // empty unless the graphs are whole
    ucc_format_info_t destination_info_;
    host_vector<host_ptr<slice_task_t>> slices_;

    ucc_pictures_t pictures_;
    finish_t finish_;
    std::atomic<size_t> pending_slices_ = 0;

    IThreadPool* pool_ = nullptr;
    host_ptr<SharedThreadPool> own_pool_;  // last, so that its threads end before anything they use
};

}  // namespace mp2vdec
