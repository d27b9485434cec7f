/*
 * Maps each call onto its Win32 counterpart, with the kernel handle kept in the owner's slot. A
 * null handle marks a closed slot, and the functions test for it before they use the handle.
 * Critical sections and condition variables are built in place in the slot's bytes and have no
 * handle. Failures of waits, affinity and naming are not told apart: a failed wait reads as a
 * timeout, and the others are ignored.
 */
#include <windows.h>

#include <cstdlib>

#include "platform/os.h"

namespace mp2vdec {
namespace {

bool is_open(const os_waitable_t* slot) { return slot && slot->handle; }

HANDLE handle_of(const os_thread_t* slot) { return slot ? reinterpret_cast<HANDLE>(slot->handle) : nullptr; }

// A closed slot gives a timeout at once, even when asked to wait for ever. OS_INFINITE has the
// value of INFINITE, so it passes straight through.
uint32_t wait_for(const os_waitable_t* slot, uint32_t milliseconds) {
    const bool signalled = is_open(slot) && WaitForSingleObject(slot->handle, milliseconds) == WAIT_OBJECT_0;
    return signalled ? OS_WAIT_SIGNALLED : OS_WAIT_TIMEOUT;
}

// Goes by way of `void (*)()`, which GCC and Clang accept between unlike function types without a
// warning.
template <typename To, typename From>
To function_cast(From function) {
    return reinterpret_cast<To>(reinterpret_cast<void (*)()>(function));
}

}  // namespace

int32_t os_cs_init(os_cs_t* section) {
    InitializeCriticalSection(section->as<CRITICAL_SECTION>());
    return 0;
}

void os_cs_delete(os_cs_t* section) { DeleteCriticalSection(section->as<CRITICAL_SECTION>()); }
void os_cs_enter(os_cs_t* section) { EnterCriticalSection(section->as<CRITICAL_SECTION>()); }
void os_cs_leave(os_cs_t* section) { LeaveCriticalSection(section->as<CRITICAL_SECTION>()); }

c_condition::c_condition() { InitializeConditionVariable(variable_.as<CONDITION_VARIABLE>()); }
// Windows condition variables hold nothing that needs to be released.
c_condition::~c_condition() = default;

void c_condition::wait(c_lock& held) {
    SleepConditionVariableCS(variable_.as<CONDITION_VARIABLE>(), held.section_.as<CRITICAL_SECTION>(), INFINITE);
}

void c_condition::wake_one() { WakeConditionVariable(variable_.as<CONDITION_VARIABLE>()); }
void c_condition::wake_all() { WakeAllConditionVariable(variable_.as<CONDITION_VARIABLE>()); }

void os_handle_close(os_waitable_t* slot) {
    if (!is_open(slot)) return;
    CloseHandle(slot->handle);
    slot->handle = nullptr;
}

// The slot must be closed beforehand, since an old handle would be overwritten without being
// closed. A failed creation leaves null, which turns into the result 1.
int32_t os_event_create(os_event_t* slot, bool manual_reset, bool initially_set) {
    if (slot) slot->handle = CreateEventA(nullptr, manual_reset, initially_set, nullptr);
    return !is_open(slot);
}

bool os_event_set(os_event_t* slot) { return is_open(slot) && SetEvent(slot->handle); }
bool os_event_reset(os_event_t* slot) { return is_open(slot) && ResetEvent(slot->handle); }
uint32_t os_event_wait(os_event_t* slot, uint32_t milliseconds) { return wait_for(slot, milliseconds); }

int32_t os_semaphore_create(os_semaphore_t* slot, int32_t initial, int32_t maximum) {
    if (slot) slot->handle = CreateSemaphoreA(nullptr, initial, maximum, nullptr);
    return !is_open(slot);
}

void os_semaphore_release(os_semaphore_t* slot, int32_t* previous_count) {
    LONG previous = 0;
    // ReleaseSemaphore fails when the count would pass the maximum, and `previous_count` then
    // keeps its value.
    if (is_open(slot) && ReleaseSemaphore(slot->handle, 1, &previous) && previous_count) *previous_count = previous;
}

uint32_t os_semaphore_wait(os_semaphore_t* slot, int32_t milliseconds) {
    return wait_for(slot, milliseconds < 0 ? OS_INFINITE : milliseconds);
}

int32_t os_thread_create(os_thread_t* slot, os_thread_routine_t routine, void* parameter, uint32_t* id) {
    if (!slot) return 1;
    DWORD new_id = 0;
    const auto start = function_cast<LPTHREAD_START_ROUTINE>(routine);
    // CreateThread itself reports the id, so there is no need to wait for the new thread to start.
    slot->handle = reinterpret_cast<uintptr_t>(CreateThread(nullptr, 0, start, parameter, 0, &new_id));
    if (!slot->handle) return 1;
    if (id) *id = new_id;
    return 0;
}

int32_t os_thread_join(os_thread_t* slot, uint32_t milliseconds) {
    if (handle_of(slot)) WaitForSingleObject(handle_of(slot), milliseconds);
    return 0;
}

int32_t os_thread_close(os_thread_t* slot) {
    if (!handle_of(slot)) return 0;
    CloseHandle(handle_of(slot));
    // Zero makes a second close, such as the one in the destructor, do nothing.
    slot->handle = 0;
    return 0;
}

int32_t os_thread_set_affinity(os_thread_t* slot, uint32_t mask) {
    // Windows itself refuses a mask that is zero or goes beyond the process's own, and the thread
    // then keeps its old one.
    if (handle_of(slot)) SetThreadAffinityMask(handle_of(slot), mask);
    return 0;
}

void os_thread_set_name(os_thread_t* slot, const char* name) {
    // Windows has had this call only since 2016.
    static const auto set_description = function_cast<HRESULT (*)(HANDLE, PCWSTR)>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "SetThreadDescription"));
    if (!set_description || !handle_of(slot)) return;
    constexpr size_t LONGEST_NAME = 127;
    // One element more than mbstowcs may write, so a name cut at 127 characters still ends in a
    // zero. A name that is invalid in the current locale is not set at all.
    wchar_t wide_name[LONGEST_NAME + 1] = {};
    if (std::mbstowcs(wide_name, name, LONGEST_NAME) != static_cast<size_t>(-1))
        set_description(handle_of(slot), wide_name);
}

void os_sleep(uint32_t milliseconds) { Sleep(milliseconds); }

}  // namespace mp2vdec
