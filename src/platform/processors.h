// How many logical processors there are, and how Windows has grouped them. Linux has one group.
#pragma once

#include <cstdint>
#include <span>

#include "platform/os.h"

namespace mp2vdec {

enum processor_count_e : int32_t {
    PROCESSORS_OF_GROUP = 0,    // all in the caller's processor group
    PROCESSORS_OF_PROCESS = 1,  // those that the process may run on, in any group
};

// At least 1.
uint32_t os_processor_count(processor_count_e mode);

inline constexpr uint32_t MAX_PROCESSOR_GROUPS = 16;

// Laid out as Windows' GROUP_AFFINITY.
struct group_affinity_t {
    uint64_t mask = 0;
    uint16_t group = 0;
    uint16_t reserved[3] = {};
};

// Lists the groups that the process may use and returns their number: 0 on a machine with only one.
uint32_t os_group_affinities(std::span<group_affinity_t> out);

bool os_thread_set_group_affinity(os_thread_t* slot, const group_affinity_t& affinity);

}  // namespace mp2vdec
