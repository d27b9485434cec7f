// Locks, events, semaphores and threads with the manners of Windows, on Windows (os_win32.cpp) and on Linux
// (os_posix.cpp). Each object lives in a slot of its owner's, allocates nothing and closes itself; a null or closed
// slot is harmless to every function.
#pragma once

#include <atomic>
#include <cstdint>

namespace mp2vdec {

inline constexpr uint32_t OS_INFINITE = 0xFFFFFFFF;
inline constexpr uint32_t OS_WAIT_SIGNALLED = 0;
inline constexpr uint32_t OS_WAIT_TIMEOUT = 258;

// Storage for a system object whose type only the two implementation files know.
template <unsigned Size>
struct os_opaque_t {
    os_opaque_t() = default;
    os_opaque_t(const os_opaque_t&) = delete;
    os_opaque_t& operator=(const os_opaque_t&) = delete;

    template <typename T>
    T* as() {
        static_assert(sizeof(T) <= Size && alignof(T) <= 8);
        return reinterpret_cast<T*>(bytes);
    }

    alignas(8) unsigned char bytes[Size] = {};
};

// Critical sections and condition variables.

struct os_cs_t : os_opaque_t<40> {};

int32_t os_cs_init(os_cs_t* section);
void os_cs_delete(os_cs_t* section);
void os_cs_enter(os_cs_t* section);
void os_cs_leave(os_cs_t* section);

// A critical section for std::lock_guard. Its holder may enter it again.
class c_lock {
public:
    c_lock() { os_cs_init(&section_); }
    ~c_lock() { os_cs_delete(&section_); }

    void lock() { os_cs_enter(&section_); }
    void unlock() { os_cs_leave(&section_); }

private:
    friend class c_condition;
    os_cs_t section_;
};

class c_condition {
public:
    c_condition();
    ~c_condition();

    // `held` must be entered exactly once. The wait may end without a wake-up.
    void wait(c_lock& held);
    void wake_one();
    void wake_all();

private:
    os_opaque_t<48> variable_;
};

// Events and semaphores. The create functions return 0, or 1 on failure; the waits OS_WAIT_SIGNALLED or
// OS_WAIT_TIMEOUT. A thread may close an object as soon as its wait has ended.

struct os_waitable_t {
    os_waitable_t() = default;
    os_waitable_t(const os_waitable_t&) = delete;
    os_waitable_t& operator=(const os_waitable_t&) = delete;
    ~os_waitable_t();

#ifdef _WIN32
    void* handle = nullptr;
#else
    std::atomic<uint32_t> state = 0;  // the futex word: a count, and whether anyone sleeps on it
    uint32_t maximum = 0;             // of the count; 0 while closed
    bool manual_reset = false;        // a wait leaves the count as it is
#endif
};

struct os_event_t : os_waitable_t {};
struct os_semaphore_t : os_waitable_t {};

void os_handle_close(os_waitable_t* slot);

int32_t os_event_create(os_event_t* slot, bool manual_reset, bool initially_set);
bool os_event_set(os_event_t* slot);
bool os_event_reset(os_event_t* slot);
uint32_t os_event_wait(os_event_t* slot, uint32_t milliseconds);

int32_t os_semaphore_create(os_semaphore_t* slot, int32_t initial, int32_t maximum);
// A release past the maximum changes nothing.
void os_semaphore_release(os_semaphore_t* slot, int32_t* previous_count);
// Any negative time waits for ever.
uint32_t os_semaphore_wait(os_semaphore_t* slot, int32_t milliseconds);

// Threads.

using os_thread_routine_t = uint32_t (*)(void* parameter);

struct os_thread_t {
    os_thread_t() = default;
    os_thread_t(const os_thread_t&) = delete;
    os_thread_t& operator=(const os_thread_t&) = delete;
    ~os_thread_t();

    uintptr_t handle = 0;
#ifndef _WIN32
    // The new thread reads these from the slot, and reports back through it.
    os_thread_routine_t routine = nullptr;
    void* parameter = nullptr;
    uint32_t id = 0;
    os_event_t started;
    bool joined = false;
#endif
};

// Returns 0, or 1 on failure; `id` may be null.
int32_t os_thread_create(os_thread_t* slot, os_thread_routine_t routine, void* parameter, uint32_t* id);
int32_t os_thread_join(os_thread_t* slot, uint32_t milliseconds);
// Lets go of the thread, which runs on if it has not ended.
int32_t os_thread_close(os_thread_t* slot);
// A mask that is zero, or no subset of the process's own, is ignored.
int32_t os_thread_set_affinity(os_thread_t* slot, uint32_t mask);
// Names the thread for debuggers, where the system can.
void os_thread_set_name(os_thread_t* slot, const char* name);

// 0 yields the processor.
void os_sleep(uint32_t milliseconds);

inline os_waitable_t::~os_waitable_t() { os_handle_close(this); }
inline os_thread_t::~os_thread_t() { os_thread_close(this); }

}  // namespace mp2vdec
