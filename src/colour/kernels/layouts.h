// The storage layout of every format that a line kernel reads or writes, in the notation of layout.h.
#pragma once

#include "colour/format/pixel_format.h"
#include "colour/kernels/layout.h"

namespace mp2vdec {

// A kernel that serves every depth from 9 to 16 bits is written for the 16-bit format of the series: it moves whole
// words, and takes whatever depends on the depth from its block.
constexpr layout_t layout_of(ucc_format_e format) {
    switch (format) {
        case FORMAT_YV24: return yuv_layout("Y8 | V8 | U8");
        case FORMAT_W410:
        case FORMAT_W416: return yuv_layout("Y16 | V16 | U16");
        case FORMAT_AYUV: return yuv_layout("A8 Y8 U8 V8");
        case FORMAT_VUYA: return yuv_layout("V8 U8 Y8 A8");
        case FORMAT_Y410: return yuv_layout("U10 Y10 V10 O2");
        case FORMAT_Y416: return yuv_layout("U16 Y16 V16 O16");
        case FORMAT_Y32F: return yuv_layout("V32 U32 Y32 O32");

        // The 2:1:1 formats are 4:2:2 ones whose luma samples count as pixels.
        case FORMAT_211P:
        case FORMAT_YV16: return yuv_layout("Y8 Y8 | V8 | U8");
        case FORMAT_W210:
        case FORMAT_W216: return yuv_layout("Y16 Y16 | V16 | U16");
        case FORMAT_Y211:
        case FORMAT_YUY2: return yuv_layout("Y8 U8 Y8 V8");
        case FORMAT_UYVY: return yuv_layout("U8 Y8 V8 Y8");
        case FORMAT_YVYU: return yuv_layout("Y8 V8 Y8 U8");
        case FORMAT_VYUY: return yuv_layout("V8 Y8 U8 Y8");
        case FORMAT_Y210: return yuv_layout("-6 Y10  -6 U10  -6 Y10  -6 V10");
        case FORMAT_Y216: return yuv_layout("Y16 U16 Y16 V16");
        case FORMAT_V210: return yuv_layout("U10 Y10 V10 -2  Y10 U10 Y10 -2  V10 Y10 U10 -2  Y10 V10 Y10 -2");
        case FORMAT_V216: return yuv_layout("U16 Y16 V16 Y16");

        case FORMAT_411P: return yuv_layout("Y8 Y8 Y8 Y8 | V8 | U8");
        case FORMAT_Y41P: return yuv_layout("U8 Y8 V8 Y8  U8 Y8 V8 Y8  Y8 Y8 Y8 Y8");
        case FORMAT_CLJR: return yuv_layout("V6 U6 Y5 Y5 Y5 Y5");

        // Between planar and semi-planar formats a kernel sees only chroma, and pairs count as pixels.
        case FORMAT_YV12: return yuv_layout("U8 | V8");
        case FORMAT_W016: return yuv_layout("U16 | V16");
        case FORMAT_NV12: return yuv_layout("U8 V8");
        case FORMAT_P016: return yuv_layout("U16 V16");

        case FORMAT_R24P: return rgb_layout("R8 | G8 | B8");
        case FORMAT_BGRA: return rgb_layout("B8 G8 R8 A8");
        case FORMAT_ARGB: return rgb_layout("A8 R8 G8 B8");
        case FORMAT_RGBA: return rgb_layout("R8 G8 B8 O8");
        case FORMAT_BGR4: return rgb_layout("B8 G8 R8 -8");
        case FORMAT_RGB3: return rgb_layout("R8 G8 B8");
        case FORMAT_BGR3: return rgb_layout("B8 G8 R8");
        case FORMAT_R555: return rgb_layout("B5 G5 R5 -1");
        case FORMAT_R565: return rgb_layout("B5 G6 R5");

        case FORMAT_R30P:
        case FORMAT_R48P: return rgb_layout("R16 | G16 | B16");
        case FORMAT_AR10: return rgb_layout("O2 R10 G10 B10");
        case FORMAT_AB10: return rgb_layout("O2 B10 G10 R10");
        case FORMAT_DPX10: return big_endian(rgb_layout("-2 R10 G10 B10"));
        case FORMAT_B64A: return big_endian(rgb_layout("O16 R16 G16 B16"));
        case FORMAT_A64L: return rgb_layout("B16 G16 R16 O16");
        case FORMAT_B32F: return rgb_layout("B32 G32 R32 O32");

        case FORMAT_PLXYZ8: return xyz_layout("X8 | Y8 | Z8");
        case FORMAT_PLXYZ10:
        case FORMAT_PLXYZ12:
        case FORMAT_PLXYZ16: return xyz_layout("X16 | Y16 | Z16");
        case FORMAT_XYZ8: return xyz_layout("X8 Y8 Z8");
        case FORMAT_XYZ12: return xyz_layout("X16 Y16 Z16");

        default: return {};
    }
}

template <ucc_format_e Format>
inline constexpr layout_t LAYOUT = layout_of(Format);

}  // namespace mp2vdec
