/*
 * Checks through the kernel's list of threads that the affinity mask reaches every worker of a
 * decoder.
 */
#include <sched.h>

#include <filesystem>

#include "flat_frames.h"

namespace mp2vdec::test {
namespace {

int threads_on_one_processor() {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        cpu_set_t allowed;
        // Each entry is named after a thread id. A thread that has ended meanwhile fails the call
        // and is not counted.
        const pid_t id = std::stoi(task.path().filename());
        count += sched_getaffinity(id, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) == 1;
    }
    return count;
}

TEST(Threading, PutsEveryWorkerOnTheProcessorsOfTheAffinityMask) {
    const int processor = sched_getcpu();
    // The mask has 32 bits, and threads already bound to one processor would spoil the count.
    if (processor >= 32 || threads_on_one_processor() != 0) GTEST_SKIP() << "no mask can narrow this process";
    test_decoder decoder({4, MP2VDEC_THREADING_PICTURES});  // three workers
    decoder.control(MP2VDEC_CMD_SET_AFFINITY_MASK, 1u << processor);
    decoder.decode(stream_writer().sequence().flat_picture().bytes());
    EXPECT_EQ(threads_on_one_processor(), 3);
}

}  // namespace
}  // namespace mp2vdec::test
