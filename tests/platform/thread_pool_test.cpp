/*
 * Checks the thread pool and the queue beneath it: where tasks run, that none is lost or run
 * twice, when completion events are set, and what happens when memory runs out. The test task
 * records its thread and its number of runs, can be held at a gate, and is given to the pool by
 * address. Tasks must therefore stay in place until they have finished, so they are kept in deques
 * or declared before the pool. The last two tests check worker placement and keyed queue order
 * without a pool.
 */
#include "platform/thread_pool.h"

#include <gmock/gmock.h>

#include <deque>
#include <thread>

#include "support/counting_host.h"

namespace mp2vdec {
namespace {

// A task that counts its runs.
struct task_t {
    task_t() { os_event_create(&done, true, false); }

    void submit_to(IThreadPool& pool, uint32_t flag = 0) {
        // The item lives only for the duration of the call, while the task and its event must last
        // until the task has run.
        const ThreadTaskItem item{.function = run, .argument = this, .event = &done, .flag = flag};
        pool.Submit(&item);
    }
    bool finishes(uint32_t milliseconds = OS_INFINITE) {
        return os_event_wait(&done, milliseconds) == OS_WAIT_SIGNALLED;
    }
    static uint32_t run(void* argument) {
        auto& task = *static_cast<task_t*>(argument);
        task.thread = std::this_thread::get_id();
        // Counted before the wait at the gate, so a test can see that a worker has taken the task
        // and is now held.
        ++task.runs;
        os_event_wait(task.gate, OS_INFINITE);
        return task.result;
    }

    os_event_t done;
    os_event_t* gate = nullptr;
    uint32_t result = 0;
    std::atomic<int> runs = 0;
    std::thread::id thread;
};

void expect_each_to_run_once(std::deque<task_t>& tasks) {
    // Waits for all tasks before checking any count, so that a second run of an early task has a
    // chance to show.
    for (task_t& task : tasks) ASSERT_TRUE(task.finishes());
    for (const task_t& task : tasks) ASSERT_EQ(task.runs, 1);
}

class ThreadPool : public testing::Test {
protected:
    SharedThreadPool make_pool(int32_t threads, uint32_t default_threads = 0) {
        return {host_.allocator(), QUEUE_FIFO, threads, default_threads, "a name longer than Linux allows"};
    }

    test::counting_host host_;
};

TEST_F(ThreadPool, RunsTasksOnTheCallersThreadWithoutWorkers) {
    SharedThreadPool pool = make_pool(0);
    task_t task;
    task.result = 1;
    task.submit_to(pool, 1);
    // The result of 1 means failure and the task is flagged, yet its event is set. On a worker
    // such a task leaves the event unset.
    EXPECT_TRUE(task.finishes(0));
    EXPECT_EQ(task.thread, std::this_thread::get_id());
}

TEST_F(ThreadPool, RunsTasksOnTheCallersThreadOnceTheRingIsFull) {
    os_event_t gate;
    os_event_create(&gate, true, false);
    // One task to occupy the worker, 512 to fill the ring, and one that finds no room.
    std::deque<task_t> tasks(1 + 512 + 1);
    SharedThreadPool pool = make_pool(1);
    tasks[0].gate = &gate;
    tasks[0].submit_to(pool);
    while (tasks[0].runs == 0) os_sleep(0);

    // The loop above must have seen the first task start. Otherwise that task would still take a
    // place in the ring, and task 512 would already be run by the caller.
    for (size_t i = 1; i < tasks.size(); ++i) tasks[i].submit_to(pool);
    EXPECT_EQ(tasks[512].runs, 0);
    EXPECT_EQ(tasks[513].thread, std::this_thread::get_id());
    os_event_set(&gate);
    expect_each_to_run_once(tasks);
}

TEST_F(ThreadPool, RunsEachTaskOnceWhileItsThreadCountChanges) {
    std::deque<task_t> tasks;
    SharedThreadPool pool = make_pool(4, 3);
    // Pairs of the count asked for and the count expected. Both -1 and 0 give the default of 3 set
    // above, and -2 gives no workers at all.
    const std::pair<int32_t, uint32_t> steps[] = {{2, 2}, {8, 8}, {-1, 3}, {-2, 0}, {0, 3}, {1, 1}};
    for (const auto& [asked, threads] : steps) {
        // Submitted just before each change, so that tasks are likely still waiting when workers
        // are stopped or added.
        for (int i = 0; i < 200; ++i) tasks.emplace_back().submit_to(pool);
        pool.SetThreadCount(asked);
        EXPECT_EQ(pool.GetThreadCount(), threads);
    }
    expect_each_to_run_once(tasks);
    EXPECT_THROW(pool.SetThreadCount(-3), std::bad_alloc);
}

TEST_F(ThreadPool, LeavesTheEventUnsetOnlyForAFlaggedTaskThatFails) {
    task_t failing_flagged, failing, flagged;
    SharedThreadPool pool = make_pool(1);
    failing_flagged.result = failing.result = 1;
    failing_flagged.submit_to(pool, 1);
    failing.submit_to(pool, 0);
    flagged.submit_to(pool, 1);
    EXPECT_TRUE(failing.finishes() && flagged.finishes());
    // The single worker takes tasks in order, so this one has already run when the later two have
    // finished. An unset event is thus its final state, not a matter of timing.
    EXPECT_FALSE(failing_flagged.finishes(0));
}

TEST_F(ThreadPool, LeaksNothingWhicheverAllocationIsRefused) {
    size_t refused = 0;
    for (;; ++refused) {
        host_.refuse_allocation(refused);
        try {
            make_pool(3);
            break;
        } catch (const std::bad_alloc&) {
            EXPECT_EQ(host_.live_blocks(), 0u);
        }
    }
    EXPECT_FALSE(host_.has_refused());
    // Guards against a loop that ends too early: building the pool takes at least four
    // allocations, each of which was refused once.
    EXPECT_GE(refused, 4u);
}

TEST_F(ThreadPool, ReportsOnceThatAProcessorGroupIsMissing) {
    EXPECT_EQ(make_pool(2).TakeAffinityError(), 0u);
    SharedThreadPool pool(CExtAllocator(host_.callbacks(), 99), QUEUE_FIFO, 2, 0, nullptr);
    EXPECT_NE(pool.TakeAffinityError(), 0u);
    // Taking the error clears it.
    EXPECT_EQ(pool.TakeAffinityError(), 0u);
}

TEST(ProcessorGroups, GetWorkersInProportionToTheirProcessors) {
    // Six processors against two: of four workers, three go to the first group and one to the
    // second.
    const group_affinity_t groups[] = {{.mask = 0x3F, .group = 0}, {.mask = 0x3, .group = 1}};
    std::vector<int> placed;
    for (size_t worker = 0; worker < 4; ++worker) placed.push_back(group_of_worker(groups, worker, 4).group);
    EXPECT_THAT(placed, testing::ElementsAre(0, 0, 0, 1));
}

TEST(KeyedQueue, GivesThePreferredKeyFirstAndKeepsTheOrderOfTheRest) {
    test::counting_host host;
    TaskQueue queue(host.allocator(), 5, QUEUE_KEYED);
    const std::atomic<bool> stop = false;
    for (int start = 0; start < 5; ++start) {  // from every place in the ring
        for (const uint64_t key : {7, 8, 5, 9}) ASSERT_TRUE(queue.push({.key = key}));
        std::vector<uint64_t> taken;
        // The first take finds key 5 in the middle. The second finds none left and falls back to
        // the oldest, 7, after which 8 and 9 follow in the order they were pushed.
        for (const uint64_t preferred : {5, 5, 0, 0}) taken.push_back(queue.take(preferred, stop)->key);
        EXPECT_THAT(taken, testing::ElementsAre(5, 7, 8, 9));
    }
}

}  // namespace
}  // namespace mp2vdec
