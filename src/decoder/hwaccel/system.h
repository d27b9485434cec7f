// All that acceleration asks of the operating system: task memory, libraries loaded at run time, a hidden window.
// Linux has neither the libraries nor the window, so that only devices of the host's can be used there.
#pragma once

#include <cstddef>

namespace mp2vdec {

class i_system {
public:
    using function_t = void (*)();

    // The heap of the lists that pass between driver, library and host: COM task memory, or on Linux the C heap.
    virtual void* task_alloc(size_t size) = 0;
    virtual void task_free(void* block) = 0;

    // The results are null on failure.
    virtual void* load_library(const char* name) = 0;
    virtual function_t find_function(void* library, const char* name) = 0;
    virtual void free_library(void* library) = 0;
    virtual void* create_hidden_window() = 0;
    virtual void destroy_hidden_window(void* window) = 0;

protected:
    ~i_system() = default;
};

i_system& native_system();
i_system& current_system();

// Puts another system in place for the whole process; null brings the native one back. For tests, while no decoder
// exists.
void replace_system(i_system* system);

}  // namespace mp2vdec
