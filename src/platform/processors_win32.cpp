/*
 * Counts processors and lists processor groups, from the job's limits if the process is in a job
 * and from the whole machine otherwise. The process count adds up the listed groups when there are
 * at least two, and falls back on the process affinity mask, which describes a single group.
 */
#include <windows.h>

#include <algorithm>
#include <bit>

#include "platform/processors.h"

namespace mp2vdec {
namespace {

// Windows writes its own structures straight into our array, and std::bit_cast needs equal sizes,
// so the layouts must agree.
static_assert(sizeof(group_affinity_t) == sizeof(GROUP_AFFINITY));
static_assert(offsetof(group_affinity_t, group) == offsetof(GROUP_AFFINITY, Group));

SYSTEM_INFO system_info() {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    return info;
}

uint32_t groups_of_job(std::span<group_affinity_t> out) {
    constexpr auto GROUP_INFORMATION = static_cast<JOBOBJECTINFOCLASS>(14);
    DWORD size = 0;
    if (!QueryInformationJobObject(nullptr, GROUP_INFORMATION, out.data(), out.size_bytes(), &size)) return 0;
    // `size` is in bytes: 48 bytes at 16 an entry are 3 groups.
    const auto listed = out.first(std::min(size / sizeof(group_affinity_t), out.size()));
    // Moves the groups with an empty mask out of the front part. If one of 3 is empty, the first 2
    // entries are valid and 2 is returned.
    const auto unused = std::ranges::remove(listed, uint64_t{0}, &group_affinity_t::mask);
    return listed.size() - unused.size();
}

uint32_t groups_of_machine(std::span<group_affinity_t> out) {
    alignas(SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX) uint8_t buffer[1280];
    auto* info = reinterpret_cast<SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX*>(buffer);
    DWORD size = sizeof buffer;
    // RelationGroup yields a single record that describes all groups, so there is no list of
    // records to walk. If it does not fit the buffer, the call fails and no groups are reported.
    if (!GetLogicalProcessorInformationEx(RelationGroup, info, &size)) return 0;
    const PROCESSOR_GROUP_INFO* groups = info->Group.GroupInfo;
    const uint32_t count = std::min<size_t>(info->Group.ActiveGroupCount, out.size());
    for (uint16_t group = 0; group < count; ++group)
        out[group] = {.mask = groups[group].ActiveProcessorMask, .group = group};
    return count;
}

uint32_t processors_of_process() {
    group_affinity_t groups[MAX_PROCESSOR_GROUPS];
    if (const uint32_t group_count = os_group_affinities(groups); group_count >= 2) {
        uint32_t count = 0;
        // Masks of 0xFF and 0xF count as 8 + 4 = 12 processors.
        for (const group_affinity_t& group : std::span(groups, group_count)) count += std::popcount(group.mask);
        return count;
    }
    DWORD_PTR process_mask = 0;
    DWORD_PTR system_mask = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process_mask, &system_mask))
        process_mask = system_info().dwActiveProcessorMask;
    return std::popcount(process_mask);
}

}  // namespace

uint32_t os_processor_count(processor_count_e mode) {
    return std::max<uint32_t>(
        mode == PROCESSORS_OF_GROUP ? system_info().dwNumberOfProcessors : processors_of_process(), 1);
}

uint32_t os_group_affinities(std::span<group_affinity_t> out) {
    if (GetActiveProcessorGroupCount() <= 1) return 0;
    BOOL in_job = FALSE;
    // A null job handle asks whether the process is in any job at all.
    IsProcessInJob(GetCurrentProcess(), nullptr, &in_job);
    return in_job ? groups_of_job(out) : groups_of_machine(out);
}

bool os_thread_set_group_affinity(os_thread_t* slot, const group_affinity_t& affinity) {
    const auto native = std::bit_cast<GROUP_AFFINITY>(affinity);
    return slot && SetThreadGroupAffinity(reinterpret_cast<HANDLE>(slot->handle), &native, nullptr);
}

}  // namespace mp2vdec
