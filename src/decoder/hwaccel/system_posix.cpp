/*
 * Takes task memory from the C heap and answers every request for a library, function or window
 * with null, the interface's sign of failure.
 */
#include "decoder/hwaccel/system.h"

#include <cstdlib>

namespace mp2vdec {
namespace {

class c_native_system final : public i_system {
public:
    void* task_alloc(size_t size) override { return std::malloc(size); }
    void task_free(void* block) override { std::free(block); }

    void* load_library(const char*) override { return nullptr; }
    function_t find_function(void*, const char*) override { return nullptr; }
    void free_library(void*) override {}
    void* create_hidden_window() override { return nullptr; }
    void destroy_hidden_window(void*) override {}
};

}  // namespace

i_system& native_system() {
    // Initialised at compile time, so it needs no guard on first use.
    static constinit c_native_system system;
    return system;
}

}  // namespace mp2vdec
