/*
 * Leads the library into the DXVA2 face: it opens device handles and exchanges them for decoder or
 * processor services. A handle is a bare counter value that serves as a key in a set, and it is a
 * loan in the ledger until it is closed. A device set by ResetDevice is held with one reference
 * until the manager itself expires.
 */
#include "support/accelerator/device_manager.h"

#include <utility>

#include "support/accelerator/dxva2_services.h"

namespace mp2vdec::test {

HRESULT device_manager::ResetDevice(IDirect3DDevice9* device, uint32_t reset_token) {
    if (const HRESULT result = enter("ResetDevice"); failed(result)) return result;
    // A second reset is refused, so there is just one reference for expire to give back.
    if (!require(device && !device_ && reset_token == RESET_TOKEN, "unsound reset")) return HR_FAIL;
    device_ = device;
    device_->AddRef();
    return HR_OK;
}

HRESULT device_manager::OpenDeviceHandle(void** handle) {
    if (const HRESULT result = enter("OpenDeviceHandle"); failed(result)) return result;
    *handle = reinterpret_cast<void*>(++last_handle_);
    handles_.insert(*handle);
    driver_.ledger.lend("device handle");
    return HR_OK;
}

HRESULT device_manager::CloseDeviceHandle(void* handle) {
    // A failing result does not stop the handle from being closed, which keeps the ledger in
    // balance.
    const HRESULT result = enter("CloseDeviceHandle");
    if (!require(handles_.erase(handle) == 1, "handle not open")) return HR_FAIL;
    driver_.ledger.take_back("device handle");
    return result;
}

HRESULT device_manager::GetVideoService(void* handle, const GUID& iid, void** service) {
    *service = nullptr;
    if (const HRESULT result = enter("GetVideoService"); failed(result)) return result;
    if (!require(handles_.contains(handle), "handle not open")) return HR_FAIL;
    if (iid == IID_IDirectXVideoDecoderService) *service = create_decoder_service(driver_);
    if (iid == IID_IDirectXVideoProcessorService) *service = create_processor_service(driver_);
    return require(*service, "no such service") ? HR_OK : HR_FAIL;
}

void device_manager::expire() {
    if (device_) std::exchange(device_, nullptr)->Release();
}

}  // namespace mp2vdec::test
