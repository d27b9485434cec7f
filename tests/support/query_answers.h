// Frees the lists with which a capability query answers, as a host must.
#pragma once

#include <mp2vdec/acceleration.h>

#include <span>

#include "decoder/hwaccel/system.h"

namespace mp2vdec::test {

// The lists go back to the system that is current now, so the one that allocated them must still
// be installed.
inline void free_answer(const mp2vdec_hw_query_dxva1_t& query) {
    for (void* list : {query.configs, query.alpha_load, query.alpha_combine}) current_system().task_free(list);
}

inline void free_answer(const mp2vdec_hw_query_dxva2_t& query) {
    i_system& system = current_system();
    for (const auto& mode : std::span(query.modes, query.mode_count)) {
        // The inner lists go first, because the pointers to them lie in the arrays freed
        // afterwards. The query keeps its stale pointers, so it must not be freed or read a second
        // time.
        for (const auto& target : std::span(mode.targets, mode.target_count)) system.task_free(target.configs);
        system.task_free(mode.targets);
    }
    for (const auto& processor : std::span(query.processors, query.processor_count)) {
        for (const auto& target : std::span(processor.targets, processor.target_count)) {
            system.task_free(target.substream_formats);
        }
        system.task_free(processor.targets);
    }
    system.task_free(query.modes);
    system.task_free(query.processors);
}

}  // namespace mp2vdec::test
