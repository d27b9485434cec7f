// The project's own declarations of Direct3D and DXVA against the platform's, wherever MinGW has them.
#include <gtest/gtest.h>

#include <cstring>

#include "decoder/hwaccel/api/dxva1.h"
#include "decoder/hwaccel/api/dxva2.h"

// Last, since their macros would rewrite the names above; and in this order.
// clang-format off
#include <windows.h>
#include <initguid.h>
#include <d3d9.h>
#include <dxva2api.h>
#include <dxva.h>
// clang-format on

namespace {

// Of two pointers to members: whether they name the same offset, or the same slot of a virtual table.
template <typename Ours, typename Theirs>
bool same_bytes(const Ours& ours, const Theirs& theirs) {
    // The two sides are of unrelated types, so == would not compile and their bytes are compared
    // instead. Two pointers of different sizes stop the build here, before memcmp could read past
    // the smaller one.
    static_assert(sizeof ours == sizeof theirs);
    // In the C++ ABI that MinGW follows, a pointer to a data member is the offset of that member,
    // and a pointer to a virtual function holds its place in the table. Equal bytes therefore mean
    // equal layout, and no object or call is needed to find out.
    return std::memcmp(&ours, &theirs, sizeof ours) == 0;
}

// The preprocessor has no loops, so each member is taken off the list in one of many rescans.
#define RESCAN(...) RESCAN_16(RESCAN_16(RESCAN_16(__VA_ARGS__)))
// Four of RESCAN_4, each of four RESCAN_1, make 16 passes, and RESCAN nests three of these: at
// least 48 passes over the list. A list too long for them leaves a macro name unexpanded in the
// text, which fails to compile rather than passing with members unchecked.
#define RESCAN_16(...) RESCAN_4(RESCAN_4(RESCAN_4(RESCAN_4(__VA_ARGS__))))
#define RESCAN_4(...) RESCAN_1(RESCAN_1(RESCAN_1(RESCAN_1(__VA_ARGS__))))
#define RESCAN_1(...) __VA_ARGS__
// Standing between NEXT_MEMBER and its arguments, this delays the expansion by one pass. When it
// has turned into (), the scan is already past NEXT_MEMBER, which is then expanded in the next
// rescan.
#define PARENTHESES ()
// EACH_MEMBER cannot name itself, since the preprocessor does not expand a macro inside its own
// expansion and marks the name for good. It reaches itself by way of this one.
#define NEXT_MEMBER() EACH_MEMBER
// For SIZE, cx, cy the first pass checks cx and leaves NEXT_MEMBER ()(SIZE, cy). The next pass
// checks cy, finds no further arguments, and __VA_OPT__ drops the tail, which ends the chain.
#define EACH_MEMBER(type, member, ...)                                \
    EXPECT_TRUE(same_bytes(&mp2vdec::type::member, &::type::member)); \
    __VA_OPT__(NEXT_MEMBER PARENTHESES(type, __VA_ARGS__))

// The type and its members must bear the same names in mp2vdec and in the global namespace. A
// member left out of the list is not compared, so a new one has to be added here too.
#define EXPECT_MEMBERS(type, ...) RESCAN(EACH_MEMBER(type, __VA_ARGS__))
// Size and offsets complement each other: two fields swapped keep the size but move the offsets,
// while an extra field at the end changes the size alone. Types of fields are not compared, only
// where they lie.
#define EXPECT_RECORD(type, ...)                      \
    EXPECT_EQ(sizeof(mp2vdec::type), sizeof(::type)); \
    EXPECT_MEMBERS(type, __VA_ARGS__)
// Here same_bytes gets the identifiers themselves, 16 bytes each, and not pointers to members. The
// platform's have storage in this program because initguid.h, included before the other headers,
// turns their declarations into definitions.
#define EXPECT_GUID(name) EXPECT_TRUE(same_bytes(mp2vdec::name, ::name))
// The platform's name goes without a leading :: because some are macros that expand to a cast,
// such as S_FALSE. Converting both to uint32_t lets a negative HRESULT, an enumerator and a plain
// number compare alike.
#define EXPECT_VALUE(ours, theirs) EXPECT_EQ(static_cast<uint32_t>(mp2vdec::ours), static_cast<uint32_t>(theirs))

TEST(PlatformDeclarations, Direct3DRecordsAgree) {
    EXPECT_RECORD(RECT, left, top, right, bottom);
    EXPECT_RECORD(SIZE, cx, cy);
    // A pointer follows a 32-bit number: in a 64-bit build pBits is at offset 8 and the record has
    // 16 bytes, in a 32-bit build 4 and 8. The tests prove only the build they are compiled for.
    EXPECT_RECORD(D3DLOCKED_RECT, Pitch, pBits);
    // The three character arrays come first, with 512, 512 and 32 characters, so DriverVersion
    // starts at 1056. A wrong length in one of them would show in the offsets of the fields after
    // it.
    EXPECT_RECORD(D3DADAPTER_IDENTIFIER9, Driver, Description, DeviceName, DriverVersion, VendorId, DeviceId, SubSysId,
                  Revision, DeviceIdentifier, WHQLLevel);
    EXPECT_RECORD(D3DPRESENT_PARAMETERS, BackBufferWidth, BackBufferHeight, BackBufferFormat, BackBufferCount,
                  MultiSampleType, MultiSampleQuality, SwapEffect, hDeviceWindow, Windowed, EnableAutoDepthStencil,
                  AutoDepthStencilFormat, Flags, FullScreen_RefreshRateInHz, PresentationInterval);
}

// The longest list is here: the 36 members of DXVA_PictureParameters, which the 48 passes of
// RESCAN still cover.
TEST(PlatformDeclarations, BufferRecordsAgree) {
    EXPECT_RECORD(DXVA_PictureParameters, wDecodedPictureIndex, wDeblockedPictureIndex, wForwardRefPictureIndex,
                  wBackwardRefPictureIndex, wPicWidthInMBminus1, wPicHeightInMBminus1, bMacroblockWidthMinus1,
                  bMacroblockHeightMinus1, bBlockWidthMinus1, bBlockHeightMinus1, bBPPminus1, bPicStructure,
                  bSecondField, bPicIntra, bPicBackwardPrediction, bBidirectionalAveragingMode,
                  bMVprecisionAndChromaRelation, bChromaFormat, bPicScanFixed, bPicScanMethod, bPicReadbackRequests,
                  bRcontrol, bPicSpatialResid8, bPicOverflowBlocks, bPicExtrapolation, bPicDeblocked,
                  bPicDeblockConfined, bPic4MVallowed, bPicOBMC, bPicBinPB, bMV_RPS, bReservedBits, wBitstreamFcodes,
                  wBitstreamPCEelements, bBitstreamConcealmentNeed, bBitstreamConcealmentMethod);
    // Both members are arrays, and a pointer to one tells only where it starts. The size tells the
    // rest: 4 flags and 4 matrices of 64 words make 4 + 512 = 516 bytes.
    EXPECT_RECORD(DXVA_QmatrixData, bNewQmatrix, Qmatrix);
    // The fields add up to 22 bytes, which default alignment would round up to 24. As such records
    // lie end to end in a buffer, both sides must pack them alike or the second one would be read
    // from the wrong place.
    EXPECT_RECORD(DXVA_SliceInfo, wHorizontalPosition, wVerticalPosition, dwSliceBitsInBuffer, dwSliceDataLocation,
                  bStartCodeBitOffset, bReservedBits, wMBbitOffset, wNumberMBsInSlice, wQuantizerScaleCode,
                  wBadSliceChopping);
}

TEST(PlatformDeclarations, Dxva2RecordsAgree) {
    EXPECT_RECORD(DXVA2_Frequency, Numerator, Denominator);
    // SampleFormat is compared as a whole, because a pointer to a bit field, of which it consists,
    // cannot be formed.
    EXPECT_RECORD(DXVA2_VideoDesc, SampleWidth, SampleHeight, SampleFormat, Format, InputSampleFreq, OutputFrameFreq,
                  UABProtectionLevel, Reserved);
    // MinGW's is four bytes longer than the published record, whose last two fields have 16 bits each.
    EXPECT_MEMBERS(DXVA2_ConfigPictureDecode, guidConfigBitstreamEncryption, guidConfigMBcontrolEncryption,
                   guidConfigResidDiffEncryption, ConfigBitstreamRaw, ConfigMBcontrolRasterOrder, ConfigResidDiffHost,
                   ConfigSpatialResid8, ConfigResid8Subtraction, ConfigSpatialHost8or9Clipping,
                   ConfigSpatialResidInterleaved, ConfigIntraResidUnsigned, ConfigResidDiffAccelerator,
                   ConfigHostInverseScan, ConfigSpecificIDCT, Config4GroupedCoefs, ConfigMinRenderTargetBuffCount);
    // Ten 32-bit fields put the pointer at offset 40. The accelerator steps through an array of
    // these, the one that pCompressedBuffers below points to, so the total size counts as much as
    // the offsets.
    EXPECT_RECORD(DXVA2_DecodeBufferDesc, CompressedBufferType, BufferIndex, DataOffset, DataSize, FirstMBaddress,
                  NumMBsInBuffer, Width, Height, Stride, ReservedBits, pvPVPState);
    EXPECT_RECORD(DXVA2_DecodeExecuteParams, NumCompBuffers, pCompressedBuffers, pExtensionData);
    EXPECT_RECORD(DXVA2_VideoProcessorCaps, DeviceCaps, InputPool, NumForwardRefSamples, NumBackwardRefSamples,
                  Reserved, DeinterlaceTechnology, ProcAmpControlCaps, VideoProcessorOperations, NoiseFilterTechnology,
                  DetailFilterTechnology);
    EXPECT_RECORD(DXVA2_ValueRange, MinValue, MaxValue, DefaultValue, StepSize);
    EXPECT_RECORD(DXVA2_ProcAmpValues, Brightness, Contrast, Hue, Saturation);
    EXPECT_RECORD(DXVA2_FilterValues, Level, Threshold, Radius);
    // The two samples differ in the width of their fields only: Y is at offset 2 here and at 4 in
    // the next.
    EXPECT_RECORD(DXVA2_AYUVSample8, Cr, Cb, Y, Alpha);
    EXPECT_RECORD(DXVA2_AYUVSample16, Cr, Cb, Y, Alpha);
    // This record and the next embed others, such as RECT and the samples and filter values above.
    // If several checks fail, begin with the innermost record.
    EXPECT_RECORD(DXVA2_VideoSample, Start, End, SampleFormat, SrcSurface, SrcRect, DstRect, Pal, PlanarAlpha,
                  SampleData);
    EXPECT_RECORD(DXVA2_VideoProcessBltParams, TargetFrame, TargetRect, ConstrictionSize, StreamingFlags,
                  BackgroundColor, DestFormat, ProcAmpValues, Alpha, NoiseFilterLuma, NoiseFilterChroma,
                  DetailFilterLuma, DetailFilterChroma, DestData);
}

// A COM call goes by the number of the slot, not by the name, so a method out of place would call
// another function with the wrong arguments.
TEST(PlatformDeclarations, MethodsAreInTheirSlots) {
    // QueryInterface is not compared itself, but with AddRef in slot 1 and Release in slot 2, slot
    // 0 is what remains for it.
    EXPECT_MEMBERS(IUnknown, AddRef, Release);
    // Inherited methods count as well: after the three of IUnknown, GetDevice is in slot 3 and
    // LockRect in 13.
    EXPECT_MEMBERS(IDirect3DSurface9, GetDevice, SetPrivateData, GetPrivateData, FreePrivateData, SetPriority,
                   GetPriority, PreLoad, GetType, GetContainer, GetDesc, LockRect, UnlockRect, GetDC, ReleaseDC);
    EXPECT_MEMBERS(IDirect3D9, RegisterSoftwareDevice, GetAdapterCount, GetAdapterIdentifier, GetAdapterModeCount,
                   EnumAdapterModes, GetAdapterDisplayMode, CheckDeviceType, CheckDeviceFormat,
                   CheckDeviceMultiSampleType, CheckDepthStencilMatch, CheckDeviceFormatConversion, GetDeviceCaps,
                   GetAdapterMonitor, CreateDevice);
    EXPECT_MEMBERS(IDirect3DDeviceManager9, ResetDevice, OpenDeviceHandle, CloseDeviceHandle, TestDevice, LockDevice,
                   UnlockDevice, GetVideoService);
    EXPECT_MEMBERS(IDirectXVideoDecoder, GetVideoDecoderService, GetCreationParameters, GetBuffer, ReleaseBuffer,
                   BeginFrame, EndFrame, Execute);
    EXPECT_MEMBERS(IDirectXVideoProcessor, GetVideoProcessorService, GetCreationParameters, GetVideoProcessorCaps,
                   GetProcAmpRange, GetFilterPropertyRange, VideoProcessBlt);
    // Both services below inherit this method in slot 3, so their own begin at slot 4.
    EXPECT_MEMBERS(IDirectXVideoAccelerationService, CreateSurface);
    EXPECT_MEMBERS(IDirectXVideoDecoderService, GetDecoderDeviceGuids, GetDecoderRenderTargets,
                   GetDecoderConfigurations, CreateVideoDecoder);
    // Some names recur from IDirectXVideoProcessor in other slots: GetVideoProcessorCaps is in
    // slot 5 there and in slot 8 here.
    EXPECT_MEMBERS(IDirectXVideoProcessorService, RegisterVideoProcessorSoftwareDevice, GetVideoProcessorDeviceGuids,
                   GetVideoProcessorRenderTargets, GetVideoProcessorSubStreamFormats, GetVideoProcessorCaps,
                   GetProcAmpRange, GetFilterPropertyRange, CreateVideoProcessor);
}

TEST(PlatformDeclarations, GuidsAgree) {
    EXPECT_GUID(DXVA_NoEncrypt);
    EXPECT_GUID(IID_IDirect3DDeviceManager9);
    EXPECT_GUID(IID_IDirectXVideoDecoderService);
    EXPECT_GUID(IID_IDirectXVideoProcessorService);
    EXPECT_GUID(DXVA2_ModeMPEG2_MoComp);
    EXPECT_GUID(DXVA2_ModeMPEG2_IDCT);
    EXPECT_GUID(DXVA2_ModeMPEG2_VLD);
    EXPECT_GUID(DXVA2_VideoProcProgressiveDevice);
    EXPECT_GUID(DXVA2_VideoProcBobDevice);
}

TEST(PlatformDeclarations, ConstantsAgree) {
    EXPECT_VALUE(HR_FALSE, S_FALSE);
    EXPECT_VALUE(HR_PENDING, E_PENDING);
    EXPECT_VALUE(HR_FAIL, E_FAIL);
    EXPECT_VALUE(HR_OUT_OF_MEMORY, E_OUTOFMEMORY);
    // The platform composes this one from a facility and a code: 0x876 and 540 give 0x8876021C.
    EXPECT_VALUE(HR_WAS_STILL_DRAWING, D3DERR_WASSTILLDRAWING);
    EXPECT_VALUE(SURFACE_X8R8G8B8, D3DFMT_X8R8G8B8);
    // A four-character code, first letter in the lowest byte: 0x32595559.
    EXPECT_VALUE(SURFACE_YUY2, D3DFMT_YUY2);
    EXPECT_VALUE(D3D9_SDK_VERSION, D3D_SDK_VERSION);
    EXPECT_VALUE(D3D9_ADAPTER_DEFAULT, D3DADAPTER_DEFAULT);
    EXPECT_VALUE(D3D9_DEVTYPE_HAL, D3DDEVTYPE_HAL);
    EXPECT_VALUE(D3D9_CREATE_MULTITHREADED, D3DCREATE_MULTITHREADED);
    EXPECT_VALUE(D3D9_CREATE_HARDWARE_VERTEXPROCESSING, D3DCREATE_HARDWARE_VERTEXPROCESSING);
    EXPECT_VALUE(D3D9_SWAPEFFECT_DISCARD, D3DSWAPEFFECT_DISCARD);
    EXPECT_VALUE(D3D9_PRESENTFLAG_VIDEO, D3DPRESENTFLAG_VIDEO);
    EXPECT_VALUE(D3D9_PRESENT_INTERVAL_ONE, D3DPRESENT_INTERVAL_ONE);
    EXPECT_VALUE(D3D9_POOL_DEFAULT, D3DPOOL_DEFAULT);
    EXPECT_VALUE(D3D9_LOCK_READONLY, D3DLOCK_READONLY);
    EXPECT_VALUE(D3D9_LOCK_NOSYSLOCK, D3DLOCK_NOSYSLOCK);
    // DXVA2 numbers its buffer types from 0, where the first DXVA starts at 1, so the two sets
    // must not be mixed.
    EXPECT_VALUE(DXVA2_BUFFER_PICTURE_PARAMETERS, DXVA2_PictureParametersBufferType);
    EXPECT_VALUE(DXVA2_BUFFER_MACROBLOCK_CONTROL, DXVA2_MacroBlockControlBufferType);
    EXPECT_VALUE(DXVA2_BUFFER_RESIDUAL, DXVA2_ResidualDifferenceBufferType);
    EXPECT_VALUE(DXVA2_BUFFER_QUANTISER_MATRICES, DXVA2_InverseQuantizationMatrixBufferType);
    EXPECT_VALUE(DXVA2_BUFFER_SLICE_CONTROL, DXVA2_SliceControlBufferType);
    // "Date" is how the platform's header spells it.
    EXPECT_VALUE(DXVA2_BUFFER_BITSTREAM, DXVA2_BitStreamDateBufferType);
    EXPECT_VALUE(DXVA2_DECODER_RENDER_TARGET, DXVA2_VideoDecoderRenderTarget);
    EXPECT_VALUE(DXVA2_PROCESSOR_RENDER_TARGET, DXVA2_VideoProcessorRenderTarget);
    EXPECT_VALUE(DXVA2_SAMPLE_PROGRESSIVE, DXVA2_SampleProgressiveFrame);
    EXPECT_VALUE(DXVA2_SAMPLE_EVEN_FIELD_FIRST, DXVA2_SampleFieldInterleavedEvenFirst);
    EXPECT_VALUE(DXVA2_SAMPLE_ODD_FIELD_FIRST, DXVA2_SampleFieldInterleavedOddFirst);
    EXPECT_VALUE(DXVA2_SAMPLE_SUBSTREAM, DXVA2_SampleSubStream);
    EXPECT_VALUE(DXVA2_PROCESS_SUBSTREAMS, DXVA2_VideoProcess_SubStreams);
    EXPECT_VALUE(DXVA2_PROCESS_SUBSTREAMS_EXTENDED, DXVA2_VideoProcess_SubStreamsExtended);
    EXPECT_VALUE(DXVA2_PROCESS_NOISE_FILTER, DXVA2_VideoProcess_NoiseFilter);
    EXPECT_VALUE(DXVA2_PROCESS_DETAIL_FILTER, DXVA2_VideoProcess_DetailFilter);
    // These four are bits of a mask, 1, 2, 4 and 8.
    EXPECT_VALUE(DXVA2_PROCAMP_BRIGHTNESS, DXVA2_ProcAmp_Brightness);
    EXPECT_VALUE(DXVA2_PROCAMP_CONTRAST, DXVA2_ProcAmp_Contrast);
    EXPECT_VALUE(DXVA2_PROCAMP_HUE, DXVA2_ProcAmp_Hue);
    EXPECT_VALUE(DXVA2_PROCAMP_SATURATION, DXVA2_ProcAmp_Saturation);
    // These are consecutive numbers and not bits. Each filter has a level, a threshold and a
    // radius in a row, so the four levels are 1, 4, 7 and 10.
    EXPECT_VALUE(DXVA2_FILTER_NOISE_LUMA, DXVA2_NoiseFilterLumaLevel);
    EXPECT_VALUE(DXVA2_FILTER_NOISE_CHROMA, DXVA2_NoiseFilterChromaLevel);
    EXPECT_VALUE(DXVA2_FILTER_DETAIL_LUMA, DXVA2_DetailFilterLumaLevel);
    EXPECT_VALUE(DXVA2_FILTER_DETAIL_CHROMA, DXVA2_DetailFilterChromaLevel);
}

}  // namespace
