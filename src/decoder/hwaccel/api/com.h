// The little of COM that DirectX Video Acceleration stands on, declared here so that both targets build from it.
//
// The interfaces in this folder have the published order of methods and no virtual destructor. A method that the
// library never calls only holds its place: it has no parameters and answers HR_NOT_IMPLEMENTED.
#pragma once

#include <cstdint>

namespace mp2vdec {

using HRESULT = int32_t;

// Named apart from the macros of <winerror.h>, so that one file can include both.
inline constexpr HRESULT HR_OK = 0;
inline constexpr HRESULT HR_FALSE = 1;
inline constexpr HRESULT HR_PENDING = static_cast<HRESULT>(0x8000000A);
inline constexpr HRESULT HR_NOT_IMPLEMENTED = static_cast<HRESULT>(0x80004001);
inline constexpr HRESULT HR_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT HR_OUT_OF_MEMORY = static_cast<HRESULT>(0x8007000E);
inline constexpr HRESULT HR_WAS_STILL_DRAWING = static_cast<HRESULT>(0x8876021C);

constexpr bool succeeded(HRESULT result) { return result >= 0; }
constexpr bool failed(HRESULT result) { return result < 0; }

struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];

    bool operator==(const GUID&) const = default;
};

// Takes the five groups of a GUID as they are printed.
constexpr GUID make_guid(uint32_t first, uint16_t second, uint16_t third, uint16_t fourth, uint64_t fifth) {
    GUID guid{first, second, third, {}};
    const uint64_t tail = uint64_t{fourth} << 48 | fifth;
    for (int i = 0; i < 8; ++i) guid.Data4[i] = static_cast<uint8_t>(tail >> (56 - 8 * i));
    return guid;
}

struct RECT {
    int32_t left, top, right, bottom;
};

struct SIZE {
    int32_t cx, cy;
};

struct IUnknown {
    virtual HRESULT QueryInterface(const GUID& iid, void** object) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

}  // namespace mp2vdec
