/*
 * Counts processors from the affinity mask or, failing that, from those online, and reports no
 * groups, so listing them gives 0 and placing a thread in one fails.
 */
#include <sched.h>
#include <unistd.h>

#include <algorithm>

#include "platform/processors.h"

namespace mp2vdec {

uint32_t os_processor_count(processor_count_e mode) {
    cpu_set_t allowed;
    if (mode != PROCESSORS_OF_GROUP && sched_getaffinity(getpid(), sizeof allowed, &allowed) == 0)
        return std::max(CPU_COUNT(&allowed), 1);
    return std::max(sysconf(_SC_NPROCESSORS_ONLN), 1L);
}

uint32_t os_group_affinities(std::span<group_affinity_t>) { return 0; }

bool os_thread_set_group_affinity(os_thread_t*, const group_affinity_t&) { return false; }

}  // namespace mp2vdec
