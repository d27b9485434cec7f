// The Direct3D 9 device that the library makes for itself, on a hidden window, when the host supplies none.
#pragma once

#include <memory>

#include "decoder/hwaccel/api/dxva2.h"
#include "decoder/hwaccel/com_support.h"

namespace mp2vdec {

class c_own_device {
public:
    // Makes the device unless it exists; null when that fails. Queries and decoding share it.
    IDirect3DDeviceManager9* manager();
    // Gives up the device and its window. The libraries stay loaded for as long as this object lives.
    void close();

    // The PCI vendor of the adapter that the latest device was made on, or 0.
    uint32_t adapter_vendor_id() const { return adapter_vendor_id_; }

private:
    struct library_unloader {
        void operator()(void* library) const { current_system().free_library(library); }
    };
    struct window_destroyer {
        void operator()(void* window) const { current_system().destroy_hidden_window(window); }
    };
    using library_ptr = std::unique_ptr<void, library_unloader>;

    template <typename Function>
    static Function find_function(library_ptr& library, const char* library_name, const char* name);

    bool create_d3d_device();
    bool create_device_manager();
    void unload_acceleration_libraries();

    // In the order of their making, so that they go in reverse.
    library_ptr d3d9_library_;
    library_ptr dxva2_library_;
    std::unique_ptr<void, window_destroyer> window_;
    com_ptr<IDirect3D9> direct3d_;
    com_ptr<IDirect3DDevice9> device_;
    com_ptr<IDirect3DDeviceManager9> manager_;
    uint32_t adapter_vendor_id_ = 0;
};

}  // namespace mp2vdec
