// The colour engine as its clients see it: a master is made once and handed pairs of frames.
#pragma once

#include <cstdint>

#include <mp2vdec/callbacks.h>

#include "colour/core/conversion.h"
#include "colour/format/status.h"

namespace mp2vdec {

struct ucc_master_t;

struct ucc_master_config_t {
    uint16_t instance_count = 0;  // conversions that run at once; 0 for the queue depth. A synchronous master has one.
    uint16_t queue_depth = 0;     // conversions submitted and not yet delivered
    bool asynchronous = false;
    bool unordered = false;  // deliver as conversions finish, not as they were submitted
};

// Told of every conversion. On an asynchronous master it may run on any thread, and must not call the master.
struct ucc_completion_t {
    void (*callback)(void* host_context, const ucc_frame_t* destination, const ucc_frame_t* source, uint64_t user_data,
                     ucc_status_e status) = nullptr;
};

// Null when memory runs out, or when an asynchronous queue would be shallower than its instances need.
ucc_master_t* ucc_master_create(const ucc_callbacks_t* callbacks, const ucc_completion_t& completion,
                                ucc_master_config_t config);

// A synchronous master without a completion callback.
ucc_master_t* ucc_master_create_default(const ucc_callbacks_t* callbacks);

// Waits for the conversions that were submitted. Null is ignored.
void ucc_master_destroy(ucc_master_t* master);

// Converts on a synchronous master. While only the planes' addresses change between calls, nothing is planned or
// allocated again.
ucc_status_e ucc_master_convert(ucc_master_t* master, const ucc_frame_t* destination, const ucc_frame_t* source,
                                const ucc_settings_t* settings);

// A conversion on its way through an asynchronous master. Its planes and overlays must last until it is delivered.
struct ucc_job_t : ucc_request_t {
    uint64_t user_data = 0;
    ucc_status_e status = UCC_OK;  // submitted as UCC_UNCONVERTED, the job only keeps its place in the order
};

// Queues a conversion, waiting while the queue is full.
ucc_status_e ucc_master_submit(ucc_master_t* master, const ucc_job_t& job);

// Waits for the next finished conversion of a master that has no completion callback.
ucc_status_e ucc_master_receive(ucc_master_t* master, ucc_job_t& job);

}  // namespace mp2vdec
