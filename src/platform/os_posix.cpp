/*
 * Builds events and semaphores on a futex word, and locks, conditions and threads on pthreads. The
 * word holds a count and a bit that tells a raiser whether anyone may be asleep, so a set or
 * release with nobody waiting makes no wake call. A wait first tries to take a count, then marks
 * the word and sleeps until the word changes or the deadline passes. A new thread copies its
 * routine and parameter from the owner's slot and sets `started`; closing an unjoined thread waits
 * for that event, because the slot may vanish afterwards.
 */
#include <linux/futex.h>
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>

#include "platform/os.h"

namespace mp2vdec {
namespace {

// An event is a semaphore with a maximum of 1, so both are one futex word: a count, and this bit.
constexpr uint32_t HAS_SLEEPERS = 0x80000000;

constexpr uint32_t count_of(uint32_t state) { return state & ~HAS_SLEEPERS; }

// Carries whole seconds out of the sum, as a timespec needs less than a second of nanoseconds. At
// 10.9 s, 250 ms more gives 1,150,000,000 ns, which becomes 11 s and 150,000,000 ns.
timespec time_after(clockid_t clock, uint32_t milliseconds) {
    constexpr int64_t NANOSECONDS_PER_SECOND = 1'000'000'000;
    timespec now{};
    clock_gettime(clock, &now);
    const int64_t nanoseconds = now.tv_nsec + int64_t{milliseconds} * 1'000'000;
    return {now.tv_sec + nanoseconds / NANOSECONDS_PER_SECOND, nanoseconds % NANOSECONDS_PER_SECOND};
}

// False once the deadline, on the monotonic clock, has passed.
bool sleep_while(std::atomic<uint32_t>& word, uint32_t value, const timespec* deadline) {
    // The kernel sleeps only if the word still equals `value`, so a raise just before the call is
    // not missed. A changed word or a signal also returns true, and the caller must look at the
    // count again.
    return syscall(SYS_futex, &word, FUTEX_WAIT_BITSET_PRIVATE, value, deadline, nullptr, FUTEX_BITSET_MATCH_ANY) ==
               0 ||
           errno != ETIMEDOUT;
}

bool is_open(const os_waitable_t* slot) { return slot && slot->maximum != 0; }

// A negative maximum fails too, since `initial` is at least 0 and would exceed it.
int32_t open_waitable(os_waitable_t* slot, int32_t initial, int32_t maximum, bool manual_reset) {
    if (!slot || initial < 0 || initial > maximum || maximum == 0) return 1;
    slot->state = initial;
    slot->maximum = maximum;
    slot->manual_reset = manual_reset;
    return 0;
}

// Adds one to the count unless it is at its maximum, and returns the count before.
uint32_t raise_count(os_waitable_t& slot) {
    // Both are read before the exchange, after which a woken waiter may close or destroy the slot.
    const uint32_t maximum = slot.maximum;
    std::atomic<uint32_t>* const word = &slot.state;
    uint32_t state = word->load(std::memory_order_relaxed);
    // The new value never carries the sleepers bit, so everyone must be woken; those who get
    // nothing set it again. With a maximum of 1, 0x80000000 becomes 1 and the sleepers wake, while
    // 1 stays 1.
    while (!word->compare_exchange_weak(state, count_of(state) + (count_of(state) < maximum))) {
    }
    // A waiter may have destroyed the slot by now. The kernel only uses the address as a key.
    if (state & HAS_SLEEPERS) syscall(SYS_futex, word, FUTEX_WAKE_PRIVATE, INT_MAX);
    return count_of(state);
}

bool try_take(os_waitable_t& slot) {
    // The bit is set only on a count of 0 and cleared by a raise, so a non-zero count stands alone
    // in the word and `state - 1` cannot disturb the bit.
    uint32_t state = slot.state.load(std::memory_order_acquire);
    while (count_of(state) != 0)
        if (slot.manual_reset || slot.state.compare_exchange_weak(state, state - 1)) return true;
    return false;
}

uint32_t wait_for(os_waitable_t* slot, uint32_t milliseconds) {
    if (!is_open(slot)) return OS_WAIT_TIMEOUT;
    if (try_take(*slot)) return OS_WAIT_SIGNALLED;
    if (milliseconds == 0) return OS_WAIT_TIMEOUT;

    const timespec deadline = time_after(CLOCK_MONOTONIC, milliseconds);
    do {
        uint32_t state = 0;
        // Marks the word only if it is 0. If a count has arrived meanwhile, the exchange fails,
        // the sleep returns at once because the word differs, and the loop tries to take the
        // count.
        slot->state.compare_exchange_strong(state, HAS_SLEEPERS);
        if (!sleep_while(slot->state, HAS_SLEEPERS, milliseconds == OS_INFINITE ? nullptr : &deadline))
            return OS_WAIT_TIMEOUT;
    } while (!try_take(*slot));
    return OS_WAIT_SIGNALLED;
}

void* run_thread(void* argument) {
    auto& slot = *static_cast<os_thread_t*>(argument);
    // Copied before the event is set, because the owner may then destroy the slot.
    const os_thread_routine_t routine = slot.routine;
    void* const parameter = slot.parameter;
    slot.id = gettid();
    os_event_set(&slot.started);  // from here on the slot may be gone
    routine(parameter);
    return nullptr;
}

bool is_joinable(const os_thread_t* slot) { return slot && slot->handle && !slot->joined; }

}  // namespace

int32_t os_cs_init(os_cs_t* section) {
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    // Recursive, since the holder of a c_lock may enter it again.
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(section->as<pthread_mutex_t>(), &attributes);
    pthread_mutexattr_destroy(&attributes);
    return 0;
}

void os_cs_delete(os_cs_t* section) { pthread_mutex_destroy(section->as<pthread_mutex_t>()); }
void os_cs_enter(os_cs_t* section) { pthread_mutex_lock(section->as<pthread_mutex_t>()); }
void os_cs_leave(os_cs_t* section) { pthread_mutex_unlock(section->as<pthread_mutex_t>()); }

c_condition::c_condition() { pthread_cond_init(variable_.as<pthread_cond_t>(), nullptr); }
c_condition::~c_condition() { pthread_cond_destroy(variable_.as<pthread_cond_t>()); }

// The wait gives up only one level of the recursive mutex. Had the caller entered twice, other
// threads would stay locked out and could not change what it waits for.
void c_condition::wait(c_lock& held) {
    pthread_cond_wait(variable_.as<pthread_cond_t>(), held.section_.as<pthread_mutex_t>());
}

void c_condition::wake_one() { pthread_cond_signal(variable_.as<pthread_cond_t>()); }
void c_condition::wake_all() { pthread_cond_broadcast(variable_.as<pthread_cond_t>()); }

void os_handle_close(os_waitable_t* slot) {
    if (slot) slot->maximum = 0;
}

int32_t os_event_create(os_event_t* slot, bool manual_reset, bool initially_set) {
    return open_waitable(slot, initially_set, 1, manual_reset);
}

bool os_event_set(os_event_t* slot) {
    if (!is_open(slot)) return false;
    raise_count(*slot);
    return true;
}

bool os_event_reset(os_event_t* slot) {
    if (!is_open(slot)) return false;
    // Clears the count but keeps the sleepers bit, without which the next set would wake nobody.
    slot->state &= HAS_SLEEPERS;
    return true;
}

uint32_t os_event_wait(os_event_t* slot, uint32_t milliseconds) { return wait_for(slot, milliseconds); }

int32_t os_semaphore_create(os_semaphore_t* slot, int32_t initial, int32_t maximum) {
    return open_waitable(slot, initial, maximum, false);
}

void os_semaphore_release(os_semaphore_t* slot, int32_t* previous_count) {
    if (!is_open(slot)) return;
    // Read first, as the slot may be gone after the raise. At the maximum, `previous_count` is
    // left untouched.
    const uint32_t maximum = slot->maximum;
    const uint32_t previous = raise_count(*slot);
    if (previous_count && previous < maximum) *previous_count = static_cast<int32_t>(previous);
}

uint32_t os_semaphore_wait(os_semaphore_t* slot, int32_t milliseconds) {
    return wait_for(slot, milliseconds < 0 ? OS_INFINITE : milliseconds);
}

int32_t os_thread_create(os_thread_t* slot, os_thread_routine_t routine, void* parameter, uint32_t* id) {
    if (!slot) return 1;
    slot->routine = routine;
    slot->parameter = parameter;
    slot->joined = false;
    // Manual reset, so that both the wait for the id here and a later close can pass the same
    // event.
    os_event_create(&slot->started, true, false);
    pthread_t thread = 0;
    if (pthread_create(&thread, nullptr, run_thread, slot) != 0) return 1;
    slot->handle = thread;
    if (id) {
        os_event_wait(&slot->started, OS_INFINITE);
        *id = slot->id;
    }
    return 0;
}

int32_t os_thread_join(os_thread_t* slot, uint32_t milliseconds) {
    // A thread may be joined only once. A timed join that runs out leaves `joined` false, so the
    // thread can still be joined or closed later.
    if (!is_joinable(slot)) return 0;
    if (milliseconds == OS_INFINITE) {
        slot->joined = pthread_join(slot->handle, nullptr) == 0;
    } else {
        const timespec deadline = time_after(CLOCK_MONOTONIC, milliseconds);
        slot->joined = pthread_clockjoin_np(slot->handle, nullptr, CLOCK_MONOTONIC, &deadline) == 0;
    }
    return 0;
}

int32_t os_thread_close(os_thread_t* slot) {
    if (is_joinable(slot)) {
        os_event_wait(&slot->started, OS_INFINITE);
        pthread_detach(slot->handle);
    }
    if (slot) slot->handle = 0;
    return 0;
}

int32_t os_thread_set_affinity(os_thread_t* slot, uint32_t mask) {
    cpu_set_t allowed;
    if (!is_joinable(slot) || mask == 0 || sched_getaffinity(getpid(), sizeof allowed, &allowed) != 0) return 0;
    cpu_set_t wanted;
    CPU_ZERO(&wanted);
    // Bit n stands for processor n: a mask of 5 asks for processors 0 and 2. One that is not
    // allowed drops the whole request.
    for (unsigned processor = 0; processor < 32; ++processor) {
        if (!(mask >> processor & 1)) continue;
        if (!CPU_ISSET(processor, &allowed)) return 0;
        CPU_SET(processor, &wanted);
    }
    pthread_setaffinity_np(slot->handle, sizeof wanted, &wanted);
    return 0;
}

void os_thread_set_name(os_thread_t* slot, const char* name) {
    if (!is_joinable(slot)) return;
    char short_name[16];  // the kernel's limit
    std::snprintf(short_name, sizeof short_name, "%s", name);
    pthread_setname_np(slot->handle, short_name);
}

void os_sleep(uint32_t milliseconds) {
    if (milliseconds == 0) {
        sched_yield();
        return;
    }
    // With an absolute deadline, a sleep resumed after a signal does not grow longer.
    const timespec deadline = time_after(CLOCK_MONOTONIC, milliseconds);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

}  // namespace mp2vdec
