// The byte-packed records inside the compressed buffers of DirectX Video Acceleration, the same for DXVA1 and DXVA2.
#pragma once

#include "decoder/hwaccel/api/com.h"

namespace mp2vdec {

inline constexpr GUID DXVA_NoEncrypt = make_guid(0x1B81BED0, 0xA0C7, 0x11D3, 0xB984, 0x00C04F2E73C5);

// In place of a surface index.
inline constexpr uint16_t DXVA_NO_PICTURE = 0xFFFF;

// The side of a macroblock, in luma samples.
inline constexpr uint32_t DXVA_MB_SIZE = 16;

// The bits of wMBtype.
enum dxva_mb_type_e : uint16_t {
    DXVA_MB_INTRA = 0x0001,
    DXVA_MB_FORWARD = 0x0002,
    DXVA_MB_BACKWARD = 0x0004,
    DXVA_MB_FIELD_RESIDUAL = 0x0020,
    DXVA_MB_SCAN_ALTERNATE = 0x0040,
    DXVA_MB_SCAN_RASTER = 0x00C0,
    DXVA_MB_MOTION_TYPE = 0x0100,   // times frame_motion_type or field_motion_type
    DXVA_MB_FIELD_SELECT = 0x1000,  // shifted left by the index of the vector
};

#pragma pack(push, 1)

struct DXVA_PictureParameters {
    uint16_t wDecodedPictureIndex;
    uint16_t wDeblockedPictureIndex;
    uint16_t wForwardRefPictureIndex;
    uint16_t wBackwardRefPictureIndex;
    uint16_t wPicWidthInMBminus1;
    uint16_t wPicHeightInMBminus1;
    uint8_t bMacroblockWidthMinus1;
    uint8_t bMacroblockHeightMinus1;
    uint8_t bBlockWidthMinus1;
    uint8_t bBlockHeightMinus1;
    uint8_t bBPPminus1;
    uint8_t bPicStructure;
    uint8_t bSecondField;
    uint8_t bPicIntra;
    uint8_t bPicBackwardPrediction;
    uint8_t bBidirectionalAveragingMode;
    uint8_t bMVprecisionAndChromaRelation;
    uint8_t bChromaFormat;
    uint8_t bPicScanFixed;
    uint8_t bPicScanMethod;
    uint8_t bPicReadbackRequests;
    uint8_t bRcontrol;
    uint8_t bPicSpatialResid8;
    uint8_t bPicOverflowBlocks;
    uint8_t bPicExtrapolation;
    uint8_t bPicDeblocked;
    uint8_t bPicDeblockConfined;
    uint8_t bPic4MVallowed;
    uint8_t bPicOBMC;
    uint8_t bPicBinPB;
    uint8_t bMV_RPS;
    uint8_t bReservedBits;
    uint16_t wBitstreamFcodes;
    uint16_t wBitstreamPCEelements;
    uint8_t bBitstreamConcealmentNeed;
    uint8_t bBitstreamConcealmentMethod;
};

struct DXVA_QmatrixData {
    uint8_t bNewQmatrix[4];
    uint16_t Qmatrix[4][64];
};

struct DXVA_SliceInfo {
    uint16_t wHorizontalPosition;
    uint16_t wVerticalPosition;
    uint32_t dwSliceBitsInBuffer;
    uint32_t dwSliceDataLocation;
    uint8_t bStartCodeBitOffset;
    uint8_t bReservedBits;
    uint16_t wMBbitOffset;
    uint16_t wNumberMBsInSlice;
    uint16_t wQuantizerScaleCode;
    uint16_t wBadSliceChopping;
};

struct DXVA_MVvalue {
    int16_t horz;
    int16_t vert;
};

struct DXVA_MBctrl_I_OffHostIDCT_1 {
    uint16_t wMBaddress;
    uint16_t wMBtype;
    uint32_t dwMB_SNL;
    uint16_t wPatternCode;
    uint8_t bNumCoef[6];
};

struct DXVA_MBctrl_P_OffHostIDCT_1 {
    uint16_t wMBaddress;
    uint16_t wMBtype;
    uint32_t dwMB_SNL;
    uint16_t wPatternCode;
    uint8_t bNumCoef[6];
    DXVA_MVvalue MVector[4];
};

struct DXVA_TCoefSingle {
    uint16_t wIndexWithEOB;
    int16_t TCoefValue;
};

struct DXVA_TCoef4Group {
    uint8_t TCoefIDX[4];
    int16_t TCoefValue[4];
};

struct DXVA_AYUVsample2 {
    uint8_t bCrValue;
    uint8_t bCbValue;
    uint8_t bY_Value;
    uint8_t bSampleAlpha8;
};

struct DXVA_BlendCombination {
    uint16_t wPictureSourceIndex;
    uint16_t wBlendedDestinationIndex;
    RECT PictureSourceRect16thPel;
    RECT PictureDestinationRect;
    RECT GraphicSourceRect;
    RECT GraphicDestinationRect;
    uint16_t wBlendDelay;
    uint8_t bBlendOn;
    uint8_t bWholePlaneAlpha;
    DXVA_AYUVsample2 OutsideYUVcolor;
};

#pragma pack(pop)

static_assert(sizeof(DXVA_PictureParameters) == 44);
static_assert(sizeof(DXVA_QmatrixData) == 516);
static_assert(sizeof(DXVA_SliceInfo) == 22);
static_assert(sizeof(DXVA_MBctrl_I_OffHostIDCT_1) == 16);
static_assert(sizeof(DXVA_MBctrl_P_OffHostIDCT_1) == 32);
static_assert(sizeof(DXVA_TCoefSingle) == 4);
static_assert(sizeof(DXVA_TCoef4Group) == 12);
static_assert(sizeof(DXVA_AYUVsample2) == 4);
static_assert(sizeof(DXVA_BlendCombination) == 76);

}  // namespace mp2vdec
