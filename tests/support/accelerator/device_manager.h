// The stand-in accelerator's Direct3D device manager, the way into its DXVA2 face.
#pragma once

#include <set>

#include "support/accelerator/driver.h"

namespace mp2vdec::test {

class device_manager final : public com_object<IDirect3DDeviceManager9> {
public:
    static constexpr uint32_t RESET_TOKEN = 0x70CE;

    device_manager(driver_t& driver, const char* name) : com_object(driver, name, IID_IDirect3DDeviceManager9) {}

    HRESULT ResetDevice(IDirect3DDevice9* device, uint32_t reset_token) override;
    HRESULT OpenDeviceHandle(void** handle) override;
    HRESULT CloseDeviceHandle(void* handle) override;
    HRESULT GetVideoService(void* handle, const GUID& iid, void** service) override;

private:
    void expire() override;

    IDirect3DDevice9* device_ = nullptr;  // only in a manager that the library made
    std::set<void*> handles_;
    uintptr_t last_handle_ = 0;
};

}  // namespace mp2vdec::test
