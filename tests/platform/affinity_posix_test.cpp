/*
 * Checks that threads stay within the processors the process may use, whatever affinity mask they
 * are given. The fixture narrows the test's own affinity to two processors, which the threads it
 * starts inherit, and restores the old set afterwards. A helper starts an idle thread, applies a
 * mask and counts the processors left to it.
 */
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include "platform/os.h"
#include "platform/processors.h"

namespace mp2vdec {
namespace {

// Confines the process to its first two processors, as taskset would.
class Affinity : public testing::Test {
protected:
    void SetUp() override {
        sched_getaffinity(0, sizeof before_, &before_);
        cpu_set_t two{};
        // Stops at processor 31 because the masks under test have 32 bits, and the last test
        // shifts a bit by this number.
        for (int processor = 0; processor < 32 && CPU_COUNT(&two) < 2; ++processor) {
            if (!CPU_ISSET(processor, &before_)) continue;
            CPU_SET(processor, &two);
            last_processor_ = processor;
        }
        if (CPU_COUNT(&two) < 2) GTEST_SKIP() << "needs two processors";
        sched_setaffinity(0, sizeof two, &two);
    }
    // Also runs after a skipped set-up, so the old set must be stored before anything can skip.
    void TearDown() override { sched_setaffinity(0, sizeof before_, &before_); }

    static int processors_of_thread_given(uint32_t mask) {
        os_event_t quit;
        os_event_create(&quit, true, false);
        os_thread_t thread;
        // Keeps the thread alive until its affinity has been set and read back.
        const auto idle = [](void* event) { return os_event_wait(static_cast<os_event_t*>(event), OS_INFINITE); };
        os_thread_create(&thread, idle, &quit, nullptr);
        os_thread_set_affinity(&thread, mask);
        cpu_set_t set{};
        pthread_getaffinity_np(thread.handle, sizeof set, &set);
        os_event_set(&quit);
        // The thread waits on an event in this stack frame, so it must have ended before the
        // function returns.
        os_thread_join(&thread, OS_INFINITE);
        return CPU_COUNT(&set);
    }

    cpu_set_t before_{};
    int last_processor_ = 0;
};

TEST_F(Affinity, NeverEscapesTheProcesssOwn) {
    EXPECT_EQ(os_processor_count(PROCESSORS_OF_PROCESS), 2u);
    EXPECT_EQ(processors_of_thread_given(0xFFFFFFFF), 2);
    // An empty mask counts as no restriction, not as a thread without processors.
    EXPECT_EQ(processors_of_thread_given(0), 2);
    EXPECT_EQ(processors_of_thread_given(1u << last_processor_), 1);
}

}  // namespace
}  // namespace mp2vdec
