/*
 * Plays the operating system for one driver: task memory, a hidden window, and the two libraries
 * through which a device is made. Calls that hand something out enter the driver's ledger first
 * and fail when it says so; what they hand out is lent there by name and taken back on release.
 * Those names let the release calls check that no object outlives its library or window. The entry
 * points are plain functions, so they find their driver in a file-wide pointer that the
 * constructor sets.
 */
#include "support/accelerator/stand_in_system.h"

#include "support/accelerator/device_manager.h"
#include "support/accelerator/yuv_picture.h"

namespace mp2vdec::test {
namespace {

// The libraries' entry points take no context.
driver_t* current_driver = nullptr;

class direct3d_device final : public com_object<IDirect3DDevice9> {
public:
    explicit direct3d_device(driver_t& driver) : com_object(driver, "IDirect3DDevice9") {}
};

class direct3d final : public com_object<IDirect3D9> {
public:
    explicit direct3d(driver_t& driver) : com_object(driver, "IDirect3D9") {}

    HRESULT GetAdapterIdentifier(uint32_t, uint32_t, D3DADAPTER_IDENTIFIER9* identifier) override {
        if (const HRESULT result = enter("GetAdapterIdentifier"); failed(result)) return result;
        *identifier = {};
        // The vendor is the one identity the offer supplies; the other fields stay zero.
        identifier->VendorId = driver_.offer.dxva2.vendor_id;
        return HR_OK;
    }

    HRESULT CreateDevice(uint32_t, uint32_t, void* focus_window, uint32_t behaviour, D3DPRESENT_PARAMETERS* parameters,
                         IDirect3DDevice9** device) override {
        if (const HRESULT result = enter("CreateDevice"); failed(result)) return result;
        // Both window arguments must name the same non-null window.
        require(focus_window && parameters->hDeviceWindow == focus_window && parameters->Windowed, "no window");
        require(behaviour & D3D9_CREATE_MULTITHREADED, "a shared device must be multithreaded");
        *device = driver_.create<direct3d_device>();
        return HR_OK;
    }
};

// Failure shows as a null pointer, for a refusal by the ledger as for a wrong SDK version, because
// this function has no HRESULT to return.
IDirect3D9* create_direct3d(uint32_t sdk_version) {
    if (failed(current_driver->ledger.enter("Direct3DCreate9")) || sdk_version != D3D9_SDK_VERSION) return nullptr;
    return current_driver->create<direct3d>();
}

// On failure neither output is written. The name given to the manager is the one free_library
// looks up, so the two must match.
HRESULT create_device_manager(uint32_t* reset_token, IDirect3DDeviceManager9** manager) {
    const HRESULT result = current_driver->ledger.enter("DXVA2CreateDirect3DDeviceManager9");
    if (failed(result)) return result;
    *reset_token = device_manager::RESET_TOKEN;
    *manager = current_driver->create<device_manager>("own device manager");
    return HR_OK;
}

// The address of an entry serves as the library handle, which find_function and free_library cast
// back.
struct library_t {
    std::string name;
    std::string entry_name;
    i_system::function_t entry;
};

library_t libraries[] = {
    {"d3d9.dll", "Direct3DCreate9", reinterpret_cast<i_system::function_t>(create_direct3d)},
    {"dxva2.dll", "DXVA2CreateDirect3DDeviceManager9", reinterpret_cast<i_system::function_t>(create_device_manager)},
};

}  // namespace

stand_in_system::stand_in_system(driver_t& driver) : driver_(driver) {
    current_driver = &driver;
    replace_system(this);
}

stand_in_system::~stand_in_system() { replace_system(nullptr); }

void* stand_in_system::task_alloc(size_t size) {
    if (failed(driver_.ledger.enter("task_alloc"))) return nullptr;
    // A request for no bytes still gets one, as the data() of an empty vector may be null and
    // would read as a failure.
    bytes_t block(std::max<size_t>(size, 1), LEFTOVER_BYTE);
    void* address = block.data();
    // Moving a vector keeps its buffer, so the address taken before stays valid as key and as the
    // caller's block.
    task_memory_[address] = std::move(block);
    driver_.ledger.lend("task memory");
    return address;
}

void stand_in_system::task_free(void* block) {
    // Null is ignored. A foreign or already freed block erases nothing, which fails the
    // requirement and leaves the ledger's loan untouched.
    if (block && driver_.ledger.require(task_memory_.erase(block) == 1, "not task memory")) {
        driver_.ledger.take_back("task memory");
    }
}

void* stand_in_system::load_library(const char* name) {
    if (failed(driver_.ledger.enter("load_library"))) return nullptr;
    for (library_t& library : libraries) {
        if (library.name != name) continue;
        driver_.ledger.lend(name);
        return &library;
    }
    return nullptr;
}

i_system::function_t stand_in_system::find_function(void* library, const char* name) {
    const library_t& loaded = *static_cast<library_t*>(library);
    return succeeded(driver_.ledger.enter("find_function")) && loaded.entry_name == name ? loaded.entry : nullptr;
}

void stand_in_system::free_library(void* library) {
    call_ledger& ledger = driver_.ledger;
    // This load is taken back before the checks, so that they ask whether the library is still
    // held by another one.
    ledger.take_back(static_cast<library_t*>(library)->name);
    ledger.require(ledger.held("d3d9.dll") || !(ledger.held("IDirect3D9") || ledger.held("IDirect3DDevice9")),
                   "d3d9.dll unloaded under its objects");
    ledger.require(ledger.held("dxva2.dll") || !ledger.held("own device manager"),
                   "dxva2.dll unloaded under its objects");
}

void* stand_in_system::create_hidden_window() {
    if (failed(driver_.ledger.enter("create_hidden_window"))) return nullptr;
    driver_.ledger.lend("window");
    // The handle only has to be non-null, since destroy_hidden_window ignores its argument.
    return this;
}

void stand_in_system::destroy_hidden_window(void*) {
    call_ledger& ledger = driver_.ledger;
    ledger.take_back("window");
    ledger.require(ledger.held("window") || !ledger.held("IDirect3DDevice9"), "window destroyed under its device");
}

}  // namespace mp2vdec::test
