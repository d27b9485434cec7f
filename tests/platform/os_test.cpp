/*
 * Checks the thin layer over the system's events, semaphores and threads. Most tests use a timeout
 * of 0 to read the state without blocking. Those with several threads rely on jthread, which joins
 * on destruction, so the objects the threads use are declared before them and outlive them.
 */
#include "platform/os.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace mp2vdec {
namespace {

TEST(Event, StaysSetOnlyIfManual) {
    for (const bool manual : {false, true}) {
        os_event_t event;
        ASSERT_EQ(os_event_create(&event, manual, false), 0);
        EXPECT_EQ(os_event_wait(&event, 0), OS_WAIT_TIMEOUT);
        os_event_set(&event);
        // Setting twice does not add up: an automatic event still lets just one wait through.
        os_event_set(&event);
        EXPECT_EQ(os_event_wait(&event, 0), OS_WAIT_SIGNALLED);
        EXPECT_EQ(os_event_wait(&event, 0), manual ? OS_WAIT_SIGNALLED : OS_WAIT_TIMEOUT);
        os_event_reset(&event);
        EXPECT_EQ(os_event_wait(&event, 0), OS_WAIT_TIMEOUT);
    }
}

TEST(Event, TimesOutNoEarlierThanAsked) {
    os_event_t event;
    os_event_create(&event, true, false);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(os_event_wait(&event, 40), OS_WAIT_TIMEOUT);
    // Windows may round down by one tick of its clock.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

TEST(Event, WakesEveryWaiterIfManual) {
    os_event_t event;
    os_event_create(&event, true, false);
    std::vector<std::jthread> waiters;
    for (int i = 0; i < 4; ++i)
        waiters.emplace_back([&] { EXPECT_EQ(os_event_wait(&event, OS_INFINITE), OS_WAIT_SIGNALLED); });
    // Gives the waiters time to block first. The result does not depend on it, since a manual
    // event stays set for latecomers.
    os_sleep(10);
    os_event_set(&event);
}

TEST(Event, MayBeDestroyedByItsWaiterAtOnce) {
    // The wait can return while the setter is still inside os_event_set, so that call must not
    // touch the event once the waiter can proceed. Many rounds make this overlap likely.
    for (int round = 0; round < 200; ++round) {
        auto event = std::make_unique<os_event_t>();
        os_event_create(event.get(), false, false);
        const std::jthread setter(os_event_set, event.get());
        EXPECT_EQ(os_event_wait(event.get(), OS_INFINITE), OS_WAIT_SIGNALLED);
        // Frees the event before the setter is joined at the end of the round, which is the point
        // of the test.
        event.reset();
    }
}

TEST(Semaphore, CountsUpToItsMaximum) {
    os_semaphore_t semaphore;
    // An initial count above the maximum is refused.
    EXPECT_EQ(os_semaphore_create(&semaphore, 3, 2), 1);
    ASSERT_EQ(os_semaphore_create(&semaphore, 1, 2), 0);
    int32_t previous = -1;
    os_semaphore_release(&semaphore, &previous);
    os_semaphore_release(&semaphore, &previous);
    // The first release raises the count from 1 to 2. The second would exceed the maximum, so it
    // fails and leaves the previous count of 1 in place.
    EXPECT_EQ(previous, 1);
    EXPECT_EQ(os_semaphore_wait(&semaphore, 0), OS_WAIT_SIGNALLED);
    EXPECT_EQ(os_semaphore_wait(&semaphore, -5), OS_WAIT_SIGNALLED);
    // Two waits have used up both counts, so this one must time out.
    EXPECT_EQ(os_semaphore_wait(&semaphore, 1), OS_WAIT_TIMEOUT);
}

TEST(Semaphore, LosesNoReleaseAmongManyWaiters) {
    constexpr int WAITERS = 4;
    constexpr int ROUNDS = 500;
    os_semaphore_t work, done;
    // The maximum allows for all releases at once, so none can be refused for being over the
    // limit.
    os_semaphore_create(&work, 0, WAITERS * ROUNDS);
    os_semaphore_create(&done, 0, WAITERS * ROUNDS);
    std::vector<std::jthread> waiters;
    for (int i = 0; i < WAITERS; ++i) {
        waiters.emplace_back([&] {
            for (int round = 0; round < ROUNDS; ++round) {
                os_semaphore_wait(&work, -1);
                os_semaphore_release(&done, nullptr);
            }
        });
    }
    for (int round = 0; round < ROUNDS; ++round) {
        for (int i = 0; i < WAITERS; ++i) os_semaphore_release(&work, nullptr);
        // Collects as many answers as were handed out. It does not matter which waiter takes them,
        // since the waiters' 4 * 500 waits match the total number of releases.
        for (int i = 0; i < WAITERS; ++i) ASSERT_EQ(os_semaphore_wait(&done, -1), OS_WAIT_SIGNALLED);
    }
    waiters.clear();
    // With the waiters joined, a count left over would mean that a wait was let through without a
    // release.
    EXPECT_EQ(os_semaphore_wait(&done, 0), OS_WAIT_TIMEOUT);
}

TEST(Handles, AreHarmlessWhenNullOrClosed) {
    os_event_t closed;
    // Created as set, so a wait that reached the event would succeed. The timeout below shows that
    // closing took effect.
    os_event_create(&closed, true, true);
    os_handle_close(&closed);
    for (os_event_t* event : {&closed, static_cast<os_event_t*>(nullptr)}) {
        EXPECT_FALSE(os_event_set(event));
        // Even an infinite wait returns at once instead of blocking forever. Tasks without a gate
        // in the thread pool tests depend on this.
        EXPECT_EQ(os_event_wait(event, OS_INFINITE), OS_WAIT_TIMEOUT);
        os_handle_close(event);
    }
    os_thread_t never_started;
    EXPECT_EQ(os_thread_join(&never_started, OS_INFINITE), 0);
    EXPECT_EQ(os_thread_set_affinity(&never_started, 1), 0);
}

TEST(Thread, RunsItsRoutineAndIsJoined) {
    int value = 0;
    uint32_t id = 0;
    os_thread_t thread;
    const auto routine = [](void* parameter) -> uint32_t { return *static_cast<int*>(parameter) = 7; };
    ASSERT_EQ(os_thread_create(&thread, routine, &value, &id), 0);
    // The value may be read only after the join, which guarantees that the routine has finished
    // writing it.
    os_thread_join(&thread, OS_INFINITE);
    EXPECT_EQ(value, 7);
    EXPECT_NE(id, 0u);
}

}  // namespace
}  // namespace mp2vdec
