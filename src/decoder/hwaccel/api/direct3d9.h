// What acceleration uses of Direct3D 9: making a device, and locking surfaces.
#pragma once

#include "decoder/hwaccel/api/com.h"

namespace mp2vdec {

constexpr uint32_t surface_format(const char (&name)[5]) {
    return static_cast<uint32_t>(name[0] | name[1] << 8 | name[2] << 16 | name[3] << 24);
}

// D3DFORMAT values.
inline constexpr uint32_t SURFACE_X8R8G8B8 = 22;
inline constexpr uint32_t SURFACE_NV12 = surface_format("NV12");
inline constexpr uint32_t SURFACE_IMC3 = surface_format("IMC3");
inline constexpr uint32_t SURFACE_YUY2 = surface_format("YUY2");
inline constexpr uint32_t SURFACE_AYUV = surface_format("AYUV");
inline constexpr uint32_t SURFACE_AI44 = surface_format("AI44");
inline constexpr uint32_t SURFACE_IA44 = surface_format("IA44");

inline constexpr uint32_t D3D9_SDK_VERSION = 32;
inline constexpr uint32_t D3D9_ADAPTER_DEFAULT = 0;
inline constexpr uint32_t D3D9_DEVTYPE_HAL = 1;
inline constexpr uint32_t D3D9_CREATE_MULTITHREADED = 0x04;
inline constexpr uint32_t D3D9_CREATE_HARDWARE_VERTEXPROCESSING = 0x40;
inline constexpr uint32_t D3D9_SWAPEFFECT_DISCARD = 1;
inline constexpr uint32_t D3D9_PRESENTFLAG_VIDEO = 0x10;
inline constexpr uint32_t D3D9_PRESENT_INTERVAL_ONE = 1;
inline constexpr uint32_t D3D9_POOL_DEFAULT = 0;
inline constexpr uint32_t D3D9_LOCK_READONLY = 0x10;
inline constexpr uint32_t D3D9_LOCK_NOSYSLOCK = 0x800;

struct D3DLOCKED_RECT {
    int32_t Pitch;
    void* pBits;
};

struct D3DADAPTER_IDENTIFIER9 {
    char Driver[512];
    char Description[512];
    char DeviceName[32];
    int64_t DriverVersion;
    uint32_t VendorId;
    uint32_t DeviceId;
    uint32_t SubSysId;
    uint32_t Revision;
    GUID DeviceIdentifier;
    uint32_t WHQLLevel;
};

struct D3DPRESENT_PARAMETERS {
    uint32_t BackBufferWidth;
    uint32_t BackBufferHeight;
    uint32_t BackBufferFormat;
    uint32_t BackBufferCount;
    uint32_t MultiSampleType;
    uint32_t MultiSampleQuality;
    uint32_t SwapEffect;
    void* hDeviceWindow;
    int32_t Windowed;
    int32_t EnableAutoDepthStencil;
    uint32_t AutoDepthStencilFormat;
    uint32_t Flags;
    uint32_t FullScreen_RefreshRateInHz;
    uint32_t PresentationInterval;
};

static_assert(sizeof(D3DLOCKED_RECT) == 16);
static_assert(sizeof(D3DADAPTER_IDENTIFIER9) == 1104);
static_assert(sizeof(D3DPRESENT_PARAMETERS) == 64);

// Only ever handed on and released.
struct IDirect3DDevice9 : IUnknown {};

struct IDirect3DSurface9 : IUnknown {
    virtual HRESULT GetDevice() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT SetPrivateData() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT GetPrivateData() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT FreePrivateData() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT SetPriority() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT GetPriority() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT PreLoad() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT GetType() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT GetContainer() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT GetDesc() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* area, uint32_t flags) = 0;
    virtual HRESULT UnlockRect() = 0;
    virtual HRESULT GetDC() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT ReleaseDC() { return HR_NOT_IMPLEMENTED; }
};

struct IDirect3D9 : IUnknown {
    virtual HRESULT RegisterSoftwareDevice() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT GetAdapterCount() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT GetAdapterIdentifier(uint32_t adapter, uint32_t flags, D3DADAPTER_IDENTIFIER9* identifier) = 0;
    virtual HRESULT GetAdapterModeCount() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT EnumAdapterModes() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT GetAdapterDisplayMode() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT CheckDeviceType() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT CheckDeviceFormat() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT CheckDeviceMultiSampleType() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT CheckDepthStencilMatch() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT CheckDeviceFormatConversion() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT GetDeviceCaps() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT GetAdapterMonitor() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT CreateDevice(uint32_t adapter, uint32_t device_type, void* focus_window, uint32_t behaviour,
                                 D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device) = 0;
};

// "Direct3DCreate9" of d3d9.dll.
using direct3d_create9_t = IDirect3D9* (*)(uint32_t sdk_version);

}  // namespace mp2vdec
