/*
 * Passes each request to Win32 or the COM task allocator. The hidden window needs a window class,
 * which is registered when first wanted and shared by later windows, and each window's end tries
 * to remove it.
 */
#include "decoder/hwaccel/system.h"

#include <objbase.h>
#include <windows.h>

namespace mp2vdec {
namespace {

constexpr char WINDOW_NAME[] = "Quillbarrow HWACC";

// Succeeds at once if an earlier window has registered the class, since registering a name twice
// fails.
bool register_window_class(HINSTANCE module) {
    WNDCLASSA window_class{};
    if (GetClassInfoA(module, WINDOW_NAME, &window_class)) return true;

    window_class = {};
    window_class.lpfnWndProc = DefWindowProcA;
    window_class.hInstance = module;
    window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
    window_class.lpszClassName = WINDOW_NAME;
    return RegisterClassA(&window_class) != 0;
}

class c_native_system final : public i_system {
public:
    void* task_alloc(size_t size) override { return CoTaskMemAlloc(size); }
    void task_free(void* block) override { CoTaskMemFree(block); }

    void* load_library(const char* name) override { return LoadLibraryA(name); }
    function_t find_function(void* library, const char* name) override {
        // The pointer has a placeholder type: a caller must cast it to the function's real
        // signature before the call.
        return reinterpret_cast<function_t>(GetProcAddress(static_cast<HMODULE>(library), name));
    }
    void free_library(void* library) override { FreeLibrary(static_cast<HMODULE>(library)); }

    void* create_hidden_window() override {
        const HINSTANCE module = GetModuleHandleA(nullptr);
        if (!register_window_class(module)) return nullptr;
        const HWND window =
            CreateWindowExA(0, WINDOW_NAME, WINDOW_NAME, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, module, nullptr);
        // Without a window nothing would later remove the class.
        if (!window) UnregisterClassA(WINDOW_NAME, nullptr);
        return window;
    }
    void destroy_hidden_window(void* window) override {
        // The window goes first, because a class cannot be unregistered while a window of it
        // exists. Windows lets only the thread that created a window destroy it.
        DestroyWindow(static_cast<HWND>(window));
        UnregisterClassA(WINDOW_NAME, nullptr);  // Refused, harmlessly, while another decoder has such a window.
    }
};

}  // namespace

i_system& native_system() {
    static constinit c_native_system system;
    return system;
}

}  // namespace mp2vdec
