/*
 * Builds a Direct3D 9 device and its DXVA2 device manager on demand, finding the entry points in
 * d3d9.dll and dxva2.dll at run time. The steps run in a fixed order, window, device, then
 * manager, because each needs the result of the one before. A finished manager is kept and handed
 * out again, while a failed step undoes the partial work, so a later call starts afresh.
 */
#include "decoder/hwaccel/dxva2/own_device.h"

namespace mp2vdec {

IDirect3DDeviceManager9* c_own_device::manager() {
    if (manager_) return manager_.get();

    // Read before the attempt, because create_d3d_device() loads d3d9.dll on its way and the
    // pointer would then tell nothing about earlier devices.
    const bool had_libraries = d3d9_library_ != nullptr;
    window_.reset(current_system().create_hidden_window());
    if (window_ && create_d3d_device() && create_device_manager()) return manager_.get();

    close();
    // The host may still hold surfaces of an earlier device, whose code is in those libraries.
    if (!had_libraries) unload_acceleration_libraries();
    return nullptr;
}

void c_own_device::unload_acceleration_libraries() {
    dxva2_library_.reset();
    d3d9_library_.reset();
}

void c_own_device::close() {
    // Users go before what they use: the manager refers to the device, the device to its window.
    // Resetting an empty pointer does nothing, so this also clears up a half-made set.
    manager_.reset();
    device_.reset();
    direct3d_.reset();
    window_.reset();
}

template <typename Function>
Function c_own_device::find_function(library_ptr& library, const char* library_name, const char* name) {
    // A library is loaded at the first request for one of its functions. A missing library and a
    // missing function both give null, which the callers test.
    if (!library) library.reset(current_system().load_library(library_name));
    return library ? reinterpret_cast<Function>(current_system().find_function(library.get(), name)) : nullptr;
}

bool c_own_device::create_d3d_device() {
    const auto create = find_function<direct3d_create9_t>(d3d9_library_, "d3d9.dll", "Direct3DCreate9");
    if (create) direct3d_.reset(create(D3D9_SDK_VERSION));
    if (!direct3d_) return false;

    D3DADAPTER_IDENTIFIER9 adapter{};
    const bool identified = direct3d_->GetAdapterIdentifier(D3D9_ADAPTER_DEFAULT, 0, &adapter) == HR_OK;
    // Failing to identify the adapter does not stop the making of the device; 0 just replaces the
    // vendor of an earlier one.
    adapter_vendor_id_ = identified ? adapter.VendorId : 0;

    // The back buffer's width and height stay zero, which in windowed mode makes Direct3D take
    // them from the window's client area.
    D3DPRESENT_PARAMETERS parameters{
        .BackBufferFormat = SURFACE_X8R8G8B8,
        .BackBufferCount = 1,
        .SwapEffect = D3D9_SWAPEFFECT_DISCARD,
        .hDeviceWindow = window_.get(),
        .Windowed = true,
        .Flags = D3D9_PRESENTFLAG_VIDEO,
        .PresentationInterval = D3D9_PRESENT_INTERVAL_ONE,
    };
    device_ = receive_object<IDirect3DDevice9>([&](IDirect3DDevice9** device) {
        return direct3d_->CreateDevice(D3D9_ADAPTER_DEFAULT, D3D9_DEVTYPE_HAL, window_.get(),
                                       D3D9_CREATE_HARDWARE_VERTEXPROCESSING | D3D9_CREATE_MULTITHREADED, &parameters,
                                       device);
    });
    return device_ != nullptr;
}

bool c_own_device::create_device_manager() {
    const auto create =
        find_function<create_device_manager9_t>(dxva2_library_, "dxva2.dll", "DXVA2CreateDirect3DDeviceManager9");
    if (!create) return false;

    uint32_t reset_token = 0;
    const auto created = receive_object<IDirect3DDeviceManager9>(
        [&](IDirect3DDeviceManager9** manager) { return create(&reset_token, manager); });
    // The token comes from the creating call and must accompany the device; until ResetDevice
    // succeeds the manager has no device to lend.
    if (!created || failed(created->ResetDevice(device_.get(), reset_token))) return false;
    // Set last, since manager() takes a non-null pointer as proof that the whole chain is ready.
    manager_ = query_interface<IDirect3DDeviceManager9>(*created, IID_IDirect3DDeviceManager9);
    return manager_ != nullptr;
}

}  // namespace mp2vdec
