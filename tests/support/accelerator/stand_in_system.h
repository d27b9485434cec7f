// The operating system as the stand-in accelerator plays it: task memory, a hidden window, and the two libraries from
// which the decoder makes a device of its own. It replaces the real one while it exists, so there is one at a time.
#pragma once

#include <map>

#include "decoder/hwaccel/system.h"
#include "support/accelerator/driver.h"

namespace mp2vdec::test {

class stand_in_system final : public i_system {
public:
    explicit stand_in_system(driver_t& driver);
    stand_in_system(const stand_in_system&) = delete;
    ~stand_in_system();

    void* task_alloc(size_t size) override;
    void task_free(void* block) override;
    void* load_library(const char* name) override;
    function_t find_function(void* library, const char* name) override;
    void free_library(void* library) override;
    void* create_hidden_window() override;
    void destroy_hidden_window(void* window) override;

private:
    driver_t& driver_;
    std::map<void*, bytes_t> task_memory_;
};

}  // namespace mp2vdec::test
