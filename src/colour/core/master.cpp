/*
 * Offers two ways to use a pool of converters. A synchronous master has one instance and converts
 * during the call; an asynchronous one has queues, through which a job passes from submit to
 * either receive or the completion callback. Whether queues is filled tells the two kinds apart,
 * and a call meant for the other kind answers UCC_NO_PATH.
 */
#include "colour/core/master.h"

#include <optional>

#include "colour/core/queues.h"

namespace mp2vdec {
namespace {

const cpu_info_t& ucc_cpu_info() {
    // Detection runs once per process, on first use.
    static const cpu_info_t cpu = cpu_detect();
    return cpu;
}

}  // namespace

struct ucc_master_t final : ucc_base_instance_t {
    // The input queue goes first, and waits for the work that uses everything else.
    struct queues_t {
        queues_t(ucc_master_t& master, const ucc_master_config_t& config)
            : tasks(master.allocator(), config.queue_depth),
              output(master, config, master.completion, tasks),
              input(master.allocator(), config.queue_depth, master.instances, output) {}

        AsyncTaskPool tasks;
        OutputQueue output;
        InputQueue input;
    };

    ucc_master_t(const ucc_callbacks_t* callbacks, const ucc_completion_t& on_completion,
                 const ucc_master_config_t& config)
        : ucc_base_instance_t(callbacks), completion(on_completion), instances(*this, config, ucc_cpu_info()) {
        if (config.asynchronous) queues.emplace(*this, config);
    }

    // The queues hold on to completion and instances, so both are declared before them: they are
    // built earlier and destroyed later.
    const ucc_completion_t completion;
    InstancePool instances;
    std::optional<queues_t> queues;  // of an asynchronous master
};

ucc_master_t* ucc_master_create(const ucc_callbacks_t* callbacks, const ucc_completion_t& completion,
                                ucc_master_config_t config) {
    if (!config.asynchronous) {
        config.instance_count = 1;
    } else {
        // A depth of 4 with a count of 0 gives 4 instances, while a depth of 4 with a count of 6
        // is refused, as is a depth of 0.
        if (config.queue_depth == 0 || config.queue_depth < config.instance_count) return nullptr;
        if (config.instance_count == 0) config.instance_count = config.queue_depth;
    }
    try {
        // Ownership passes to the client as a plain pointer, to be given back through
        // ucc_master_destroy.
        return make_host<ucc_master_t>(CExtAllocator(callbacks), callbacks, completion, config).release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

ucc_master_t* ucc_master_create_default(const ucc_callbacks_t* callbacks) {
    return ucc_master_create(callbacks, {}, {});
}

void ucc_master_destroy(ucc_master_t* master) {
    if (master) host_deleter(master->allocator())(master);
}

ucc_status_e ucc_master_convert(ucc_master_t* master, const ucc_frame_t* destination, const ucc_frame_t* source,
                                const ucc_settings_t* settings) {
    if (!master) return UCC_INVALID;
    if (master->queues) return UCC_NO_PATH;
    // A null frame or null settings gives UCC_INVALID, but the completion callback is still told,
    // with the pointers as they came. The two early returns above do not call it.
    const ucc_status_e status = destination && source && settings
                                    ? master->instances.front().ucc_convert_frame({*destination, *source, *settings})
                                    : UCC_INVALID;
    if (master->completion.callback) {
        master->completion.callback(master->callbacks().context, destination, source, 0, status);
    }
    return status;
}

ucc_status_e ucc_master_submit(ucc_master_t* master, const ucc_job_t& job) {
    if (!master) return UCC_INVALID;
    if (!master->queues) return UCC_NO_PATH;
    AsyncTask& task = master->queues->tasks.take();
    // The job is copied into the task, so the caller's own ucc_job_t need not outlive the call,
    // unlike the planes and overlays it points to.
    task.job = job;
    master->queues->input.submit(task);
    return UCC_OK;
}

ucc_status_e ucc_master_receive(ucc_master_t* master, ucc_job_t& job) {
    if (!master) return UCC_INVALID;
    // With a callback set, finished jobs are delivered through it, so there is nothing to receive.
    if (!master->queues || master->completion.callback) return UCC_NO_PATH;
    job = master->queues->output.receive();
    return UCC_OK;
}

}  // namespace mp2vdec
