/*
 * Completes the host's block of callbacks: default memory functions first, then a silent function
 * for each message channel that is null, so callers need no test.
 */
#include "colour/core/report.h"

#include "platform/memory.h"

namespace mp2vdec {
namespace {

void ucc_log_noop(void*, const char*, ...) {}

}  // namespace

ucc_callbacks_t ucc_callbacks_normalize(const ucc_callbacks_t* callbacks) {
    ucc_callbacks_t complete = with_default_memory(callbacks);
    for (ucc_message_fn_t* channel : {&complete.error, &complete.warning, &complete.info}) {
        if (!*channel) *channel = ucc_log_noop;
    }
    return complete;
}

}  // namespace mp2vdec
