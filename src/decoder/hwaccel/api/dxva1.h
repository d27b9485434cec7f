// DXVA 1.0: DirectShow's IAMVideoAccelerator, and the records of its query-and-reply exchange.
#pragma once

#include "decoder/hwaccel/api/dxva_buffers.h"

namespace mp2vdec {

inline constexpr GUID IID_IAMVideoAccelerator = make_guid(0x256A6A22, 0xFBAD, 0x11D1, 0x82BF, 0x00A0C9696C8F);

inline constexpr GUID DXVA_ModeMPEG1_A = make_guid(0x1B81BE09, 0xA0C7, 0x11D3, 0xB984, 0x00C04F2E73C5);
inline constexpr GUID DXVA_ModeMPEG2_A = make_guid(0x1B81BE0A, 0xA0C7, 0x11D3, 0xB984, 0x00C04F2E73C5);
inline constexpr GUID DXVA_ModeMPEG2_B = make_guid(0x1B81BE0B, 0xA0C7, 0x11D3, 0xB984, 0x00C04F2E73C5);
inline constexpr GUID DXVA_ModeMPEG2_C = make_guid(0x1B81BE0C, 0xA0C7, 0x11D3, 0xB984, 0x00C04F2E73C5);
inline constexpr GUID DXVA_ModeMPEG2_D = make_guid(0x1B81BE0D, 0xA0C7, 0x11D3, 0xB984, 0x00C04F2E73C5);

enum dxva1_buffer_type_e : uint32_t {
    DXVA1_BUFFER_PICTURE_PARAMETERS = 1,
    DXVA1_BUFFER_MACROBLOCK_CONTROL = 2,
    DXVA1_BUFFER_RESIDUAL = 3,
    DXVA1_BUFFER_QUANTISER_MATRICES = 5,
    DXVA1_BUFFER_SLICE_CONTROL = 6,
    DXVA1_BUFFER_BITSTREAM = 7,
    DXVA1_BUFFER_AYUV = 8,
    DXVA1_BUFFER_IA44_SURFACE = 9,
    DXVA1_BUFFER_BLEND_COMBINATION = 13,
    DXVA1_BUFFER_TYPE_COUNT = 18,
};

// The first argument of Execute, and dwFunction of a configuration record.
enum dxva1_function_e : uint32_t {
    DXVA1_DECODE_PICTURE = 0x01000000,
    DXVA1_LOAD_ALPHA = 0x02000000,
    DXVA1_COMBINE_ALPHA = 0x03000000,
    DXVA1_PROBE_DECODE = 0xFFFFF101,
    DXVA1_PROBE_ALPHA_LOAD = 0xFFFFF102,
    DXVA1_PROBE_ALPHA_COMBINE = 0xFFFFF103,
    DXVA1_LOCK_DECODE = 0xFFFFF501,
    DXVA1_LOCK_ALPHA_LOAD = 0xFFFFF502,
    DXVA1_LOCK_ALPHA_COMBINE = 0xFFFFF503,
};

// Set in dwFunction of a reply that carries a configuration of the accelerator's own.
inline constexpr uint32_t DXVA1_REPLY_PLUS = 0x100;

// bConfigDataType.
enum dxva1_alpha_data_e : uint8_t {
    DXVA1_ALPHA_IA44 = 0,
    DXVA1_ALPHA_AI44 = 1,
    DXVA1_ALPHA_DPXD = 2,
    DXVA1_ALPHA_AYUV = 3,
};

#pragma pack(push, 1)

struct DXVA_ConfigPictureDecode {
    uint32_t dwFunction;
    uint32_t dwReservedBits[3];
    GUID guidConfigBitstreamEncryption;
    GUID guidConfigMBcontrolEncryption;
    GUID guidConfigResidDiffEncryption;
    uint8_t bConfigBitstreamRaw;
    uint8_t bConfigMBcontrolRasterOrder;
    uint8_t bConfigResidDiffHost;
    uint8_t bConfigSpatialResid8;
    uint8_t bConfigResid8Subtraction;
    uint8_t bConfigSpatialHost8or9Clipping;
    uint8_t bConfigSpatialResidInterleaved;
    uint8_t bConfigIntraResidUnsigned;
    uint8_t bConfigResidDiffAccelerator;
    uint8_t bConfigHostInverseScan;
    uint8_t bConfigSpecificIDCT;
    uint8_t bConfig4GroupedCoefs;
};

struct DXVA_ConfigAlphaLoad {
    uint32_t dwFunction;
    uint32_t dwReservedBits[3];
    uint8_t bConfigDataType;
};

struct DXVA_ConfigAlphaCombine {
    uint32_t dwFunction;
    uint32_t dwReservedBits[3];
    uint8_t bConfigBlendType;
    uint8_t bConfigPictureResizing;
    uint8_t bConfigOnlyUsePicDestRectArea;
    uint8_t bConfigGraphicResizing;
    uint8_t bConfigWholePlaneAlpha;
};

struct DXVA_BufferDescription {
    uint32_t dwTypeIndex;
    uint32_t dwBufferIndex;
    uint32_t dwDataOffset;
    uint32_t dwDataSize;
    uint32_t dwFirstMBaddress;
    uint32_t dwNumMBsInBuffer;
    uint32_t dwWidth;
    uint32_t dwHeight;
    uint32_t dwStride;
    uint32_t dwReservedBits;
};

#pragma pack(pop)

struct AMVACompBufferInfo {
    uint32_t dwNumCompBuffers;
    uint32_t dwWidthToCreate;
    uint32_t dwHeightToCreate;
    uint32_t dwBytesToAllocate;
    uint32_t ddCompCaps[4];     // DDSCAPS2
    uint32_t ddPixelFormat[8];  // DDPIXELFORMAT
};

struct AMVABeginFrameInfo {
    uint32_t dwDestSurfaceIndex;
    void* pInputData;
    uint32_t dwSizeInputData;
    void* pOutputData;
    uint32_t dwSizeOutputData;
};

struct AMVAEndFrameInfo {
    uint32_t dwSizeMiscData;
    void* pMiscData;
};

struct AMVABUFFERINFO {
    uint32_t dwTypeIndex;
    uint32_t dwBufferIndex;
    uint32_t dwDataOffset;
    uint32_t dwDataSize;
};

static_assert(sizeof(DXVA_ConfigPictureDecode) == 76);
static_assert(sizeof(DXVA_ConfigAlphaLoad) == 17);
static_assert(sizeof(DXVA_ConfigAlphaCombine) == 21);
static_assert(sizeof(DXVA_BufferDescription) == 40);
static_assert(sizeof(AMVACompBufferInfo) == 64);
static_assert(sizeof(AMVABeginFrameInfo) == 40);
static_assert(sizeof(AMVAEndFrameInfo) == 16);
static_assert(sizeof(AMVABUFFERINFO) == 16);

struct IAMVideoAccelerator : IUnknown {
    virtual HRESULT GetVideoAcceleratorGUIDs(uint32_t* count, GUID* guids) = 0;
    virtual HRESULT GetUncompFormatsSupported(const GUID* mode, uint32_t* count, void* pixel_formats) = 0;
    virtual HRESULT GetInternalMemInfo() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT GetCompBufferInfo() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT GetInternalCompBufferInfo(uint32_t* type_count, AMVACompBufferInfo* info) = 0;
    virtual HRESULT BeginFrame(const AMVABeginFrameInfo* info) = 0;
    virtual HRESULT EndFrame(const AMVAEndFrameInfo* info) = 0;
    virtual HRESULT GetBuffer(uint32_t type, uint32_t index, int32_t read_only, void** buffer, int32_t* stride) = 0;
    virtual HRESULT ReleaseBuffer(uint32_t type, uint32_t index) = 0;
    virtual HRESULT Execute(uint32_t function, void* input, uint32_t input_size, void* output, uint32_t output_size,
                            uint32_t buffer_count, const AMVABUFFERINFO* buffers) = 0;
    virtual HRESULT QueryRenderStatus(uint32_t type, uint32_t index, uint32_t flags) = 0;
    virtual HRESULT DisplayFrame() { return HR_NOT_IMPLEMENTED; }
};

}  // namespace mp2vdec
