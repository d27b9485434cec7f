// DXVA 2.0: the device manager, the decoder and the video processor, with their services and records.
#pragma once

#include "decoder/hwaccel/api/direct3d9.h"
#include "decoder/hwaccel/api/dxva_buffers.h"

namespace mp2vdec {

inline constexpr GUID IID_IDirect3DDeviceManager9 = make_guid(0xA0CADE0F, 0x06D5, 0x4CF4, 0xA1C7, 0xF3CDD725AA75);
inline constexpr GUID IID_IDirectXVideoDecoderService = make_guid(0xFC51A551, 0xD5E7, 0x11D9, 0xAF55, 0x00054E43FF02);
inline constexpr GUID IID_IDirectXVideoProcessorService = make_guid(0xFC51A552, 0xD5E7, 0x11D9, 0xAF55, 0x00054E43FF02);

inline constexpr GUID DXVA2_ModeMPEG2_MoComp = make_guid(0xE6A9F44B, 0x61B0, 0x4563, 0x9EA4, 0x63D2A3C6FE66);
inline constexpr GUID DXVA2_ModeMPEG2_IDCT = make_guid(0xBF22AD00, 0x03EA, 0x4690, 0x8077, 0x473346209B7E);
inline constexpr GUID DXVA2_ModeMPEG2_VLD = make_guid(0xEE27417F, 0x5E28, 0x4E65, 0xBEEA, 0x1D26B508ADC9);
inline constexpr GUID DXVA2_VideoProcProgressiveDevice = make_guid(0x5A54A0C9, 0xC7EC, 0x4BD9, 0x8EDE, 0xF3C75DC4393B);
inline constexpr GUID DXVA2_VideoProcBobDevice = make_guid(0x335AA36E, 0x7884, 0x43A4, 0x9C91, 0x7F87FAF3E37E);

enum dxva2_buffer_type_e : uint32_t {
    DXVA2_BUFFER_PICTURE_PARAMETERS = 0,
    DXVA2_BUFFER_MACROBLOCK_CONTROL = 1,
    DXVA2_BUFFER_RESIDUAL = 2,
    DXVA2_BUFFER_QUANTISER_MATRICES = 4,
    DXVA2_BUFFER_SLICE_CONTROL = 5,
    DXVA2_BUFFER_BITSTREAM = 6,
};

enum dxva2_surface_type_e : uint32_t {
    DXVA2_DECODER_RENDER_TARGET = 0,
    DXVA2_PROCESSOR_RENDER_TARGET = 1,
};

// The low byte of a DXVA2_ExtendedFormat word.
enum dxva2_sample_format_e : uint32_t {
    DXVA2_SAMPLE_PROGRESSIVE = 2,
    DXVA2_SAMPLE_EVEN_FIELD_FIRST = 3,
    DXVA2_SAMPLE_ODD_FIELD_FIRST = 4,
    DXVA2_SAMPLE_SUBSTREAM = 7,
};

// Bits of VideoProcessorOperations.
enum dxva2_operation_e : uint32_t {
    DXVA2_PROCESS_SUBSTREAMS = 0x020,
    DXVA2_PROCESS_SUBSTREAMS_EXTENDED = 0x040,
    DXVA2_PROCESS_NOISE_FILTER = 0x400,
    DXVA2_PROCESS_DETAIL_FILTER = 0x800,
};

enum dxva2_procamp_e : uint32_t {
    DXVA2_PROCAMP_BRIGHTNESS = 1,
    DXVA2_PROCAMP_CONTRAST = 2,
    DXVA2_PROCAMP_HUE = 4,
    DXVA2_PROCAMP_SATURATION = 8,
};

// The first of three filter settings each: level, threshold, radius.
enum dxva2_filter_e : uint32_t {
    DXVA2_FILTER_NOISE_LUMA = 1,
    DXVA2_FILTER_NOISE_CHROMA = 4,
    DXVA2_FILTER_DETAIL_LUMA = 7,
    DXVA2_FILTER_DETAIL_CHROMA = 10,
    DXVA2_FILTER_END = 13,
};

// 16.16 fixed point.
using DXVA2_Fixed32 = int32_t;
inline constexpr DXVA2_Fixed32 DXVA2_OPAQUE = 0x10000;

struct DXVA2_Frequency {
    uint32_t Numerator;
    uint32_t Denominator;
};

struct DXVA2_VideoDesc {
    uint32_t SampleWidth;
    uint32_t SampleHeight;
    uint32_t SampleFormat;
    uint32_t Format;
    DXVA2_Frequency InputSampleFreq;
    DXVA2_Frequency OutputFrameFreq;
    uint32_t UABProtectionLevel;
    uint32_t Reserved;
};

struct DXVA2_ConfigPictureDecode {
    GUID guidConfigBitstreamEncryption;
    GUID guidConfigMBcontrolEncryption;
    GUID guidConfigResidDiffEncryption;
    uint32_t ConfigBitstreamRaw;
    uint32_t ConfigMBcontrolRasterOrder;
    uint32_t ConfigResidDiffHost;
    uint32_t ConfigSpatialResid8;
    uint32_t ConfigResid8Subtraction;
    uint32_t ConfigSpatialHost8or9Clipping;
    uint32_t ConfigSpatialResidInterleaved;
    uint32_t ConfigIntraResidUnsigned;
    uint32_t ConfigResidDiffAccelerator;
    uint32_t ConfigHostInverseScan;
    uint32_t ConfigSpecificIDCT;
    uint32_t Config4GroupedCoefs;
    uint16_t ConfigMinRenderTargetBuffCount;
    uint16_t ConfigDecoderSpecific;
};

struct DXVA2_DecodeBufferDesc {
    uint32_t CompressedBufferType;
    uint32_t BufferIndex;
    uint32_t DataOffset;
    uint32_t DataSize;
    uint32_t FirstMBaddress;
    uint32_t NumMBsInBuffer;
    uint32_t Width;
    uint32_t Height;
    uint32_t Stride;
    uint32_t ReservedBits;
    void* pvPVPState;
};

struct DXVA2_DecodeExecuteParams {
    uint32_t NumCompBuffers;
    DXVA2_DecodeBufferDesc* pCompressedBuffers;
    void* pExtensionData;
};

struct DXVA2_VideoProcessorCaps {
    uint32_t DeviceCaps;
    uint32_t InputPool;
    uint32_t NumForwardRefSamples;
    uint32_t NumBackwardRefSamples;
    uint32_t Reserved;
    uint32_t DeinterlaceTechnology;
    uint32_t ProcAmpControlCaps;
    uint32_t VideoProcessorOperations;
    uint32_t NoiseFilterTechnology;
    uint32_t DetailFilterTechnology;
};

struct DXVA2_ValueRange {
    DXVA2_Fixed32 MinValue, MaxValue, DefaultValue, StepSize;
};

struct DXVA2_ProcAmpValues {
    DXVA2_Fixed32 Brightness, Contrast, Hue, Saturation;
};

struct DXVA2_FilterValues {
    DXVA2_Fixed32 Level, Threshold, Radius;
};

struct DXVA2_AYUVSample8 {
    uint8_t Cr, Cb, Y, Alpha;
};

struct DXVA2_AYUVSample16 {
    uint16_t Cr, Cb, Y, Alpha;
};

struct DXVA2_VideoSample {
    int64_t Start;
    int64_t End;
    uint32_t SampleFormat;
    IDirect3DSurface9* SrcSurface;
    RECT SrcRect;
    RECT DstRect;
    DXVA2_AYUVSample8 Pal[16];
    DXVA2_Fixed32 PlanarAlpha;
    uint32_t SampleData;
};

struct DXVA2_VideoProcessBltParams {
    int64_t TargetFrame;
    RECT TargetRect;
    SIZE ConstrictionSize;
    uint32_t StreamingFlags;
    DXVA2_AYUVSample16 BackgroundColor;
    uint32_t DestFormat;
    DXVA2_ProcAmpValues ProcAmpValues;
    DXVA2_Fixed32 Alpha;
    DXVA2_FilterValues NoiseFilterLuma;
    DXVA2_FilterValues NoiseFilterChroma;
    DXVA2_FilterValues DetailFilterLuma;
    DXVA2_FilterValues DetailFilterChroma;
    uint32_t DestData;
};

static_assert(sizeof(DXVA2_VideoDesc) == 40);
static_assert(sizeof(DXVA2_ConfigPictureDecode) == 100);
static_assert(sizeof(DXVA2_DecodeBufferDesc) == 48);
static_assert(sizeof(DXVA2_DecodeExecuteParams) == 24);
static_assert(sizeof(DXVA2_VideoProcessorCaps) == 40);
static_assert(sizeof(DXVA2_VideoSample) == 136);
static_assert(sizeof(DXVA2_VideoProcessBltParams) == 120);

struct IDirect3DDeviceManager9 : IUnknown {
    virtual HRESULT ResetDevice(IDirect3DDevice9* device, uint32_t reset_token) = 0;
    virtual HRESULT OpenDeviceHandle(void** handle) = 0;
    virtual HRESULT CloseDeviceHandle(void* handle) = 0;
    virtual HRESULT TestDevice() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT LockDevice() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT UnlockDevice() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT GetVideoService(void* handle, const GUID& iid, void** service) = 0;
};

struct IDirectXVideoDecoder : IUnknown {
    virtual HRESULT GetVideoDecoderService() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT GetCreationParameters() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT GetBuffer(uint32_t type, void** buffer, uint32_t* size) = 0;
    virtual HRESULT ReleaseBuffer(uint32_t type) = 0;
    virtual HRESULT BeginFrame(IDirect3DSurface9* target, void* private_data) = 0;
    virtual HRESULT EndFrame(void** completion_handle) = 0;
    virtual HRESULT Execute(const DXVA2_DecodeExecuteParams* parameters) = 0;
};

struct IDirectXVideoProcessor : IUnknown {
    virtual HRESULT GetVideoProcessorService() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT GetCreationParameters() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT GetVideoProcessorCaps() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT GetProcAmpRange(uint32_t property, DXVA2_ValueRange* range) = 0;
    virtual HRESULT GetFilterPropertyRange(uint32_t setting, DXVA2_ValueRange* range) = 0;
    virtual HRESULT VideoProcessBlt(IDirect3DSurface9* target, const DXVA2_VideoProcessBltParams* parameters,
                                    const DXVA2_VideoSample* samples, uint32_t sample_count,
                                    void** completion_handle) = 0;
};

struct IDirectXVideoAccelerationService : IUnknown {
    virtual HRESULT CreateSurface(uint32_t width, uint32_t height, uint32_t back_buffers, uint32_t format,
                                  uint32_t pool, uint32_t usage, uint32_t type, IDirect3DSurface9** surfaces,
                                  void** shared_handle) = 0;
};

// The lists that the two services give are task memory, which the caller frees.
struct IDirectXVideoDecoderService : IDirectXVideoAccelerationService {
    virtual HRESULT GetDecoderDeviceGuids(uint32_t* count, GUID** guids) = 0;
    virtual HRESULT GetDecoderRenderTargets(const GUID& mode, uint32_t* count, uint32_t** formats) = 0;
    virtual HRESULT GetDecoderConfigurations(const GUID& mode, const DXVA2_VideoDesc* video, void* reserved,
                                             uint32_t* count, DXVA2_ConfigPictureDecode** configs) = 0;
    virtual HRESULT CreateVideoDecoder(const GUID& mode, const DXVA2_VideoDesc* video,
                                       const DXVA2_ConfigPictureDecode* config, IDirect3DSurface9** surfaces,
                                       uint32_t surface_count, IDirectXVideoDecoder** decoder) = 0;
};

struct IDirectXVideoProcessorService : IDirectXVideoAccelerationService {
    virtual HRESULT RegisterVideoProcessorSoftwareDevice() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT GetVideoProcessorDeviceGuids(const DXVA2_VideoDesc* video, uint32_t* count, GUID** guids) = 0;
    virtual HRESULT GetVideoProcessorRenderTargets(const GUID& device, const DXVA2_VideoDesc* video, uint32_t* count,
                                                   uint32_t** formats) = 0;
    virtual HRESULT GetVideoProcessorSubStreamFormats(const GUID& device, const DXVA2_VideoDesc* video,
                                                      uint32_t target_format, uint32_t* count, uint32_t** formats) = 0;
    virtual HRESULT GetVideoProcessorCaps(const GUID& device, const DXVA2_VideoDesc* video, uint32_t target_format,
                                          DXVA2_VideoProcessorCaps* caps) = 0;
    virtual HRESULT GetProcAmpRange() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT GetFilterPropertyRange() { return HR_NOT_IMPLEMENTED; }
    virtual HRESULT CreateVideoProcessor(const GUID& device, const DXVA2_VideoDesc* video, uint32_t target_format,
                                         uint32_t max_substreams, IDirectXVideoProcessor** processor) = 0;
};

// "DXVA2CreateDirect3DDeviceManager9" of dxva2.dll.
using create_device_manager9_t = HRESULT (*)(uint32_t* reset_token, IDirect3DDeviceManager9** manager);

}  // namespace mp2vdec
