// The portable kernels between the RGB layouts.
#include "colour/kernels/layout/float_steps.h"
#include "colour/kernels/layout/tables.h"
#include "colour/kernels/rows.h"

namespace mp2vdec {
namespace {

// The digits of a shuffle tell, for each byte of a pixel, which byte of the source it is; f stands for 255.
constexpr std::array BYTES{
    repack_c_row<FORMAT_BGRA, FORMAT_ARGB>("ucc_shuffle32_3210_c"),
    repack_c_row<FORMAT_BGRA, FORMAT_RGBA>("ucc_shuffle32_210f_c"),
    repack_c_row<FORMAT_BGRA, FORMAT_BGR4>("ucc_bgra_to_bgr4_c"),
    repack_c_row<FORMAT_BGRA, FORMAT_RGB3>("ucc_shuffle32to24_210_c"),
    repack_c_row<FORMAT_BGRA, FORMAT_BGR3>("ucc_shuffle32to24_012_c"),
    repack_c_row<FORMAT_BGRA, FORMAT_R24P>("ucc_bgra_to_r24p_c"),
    repack_c_row<FORMAT_ARGB, FORMAT_BGRA>("ucc_shuffle32_3210_c"),
    repack_c_row<FORMAT_ARGB, FORMAT_RGBA>("ucc_argb_to_rgba_c"),
    repack_c_row<FORMAT_ARGB, FORMAT_BGR4>("ucc_argb_to_bgr4_c"),
    repack_c_row<FORMAT_ARGB, FORMAT_RGB3>("ucc_argb_to_rgb3_c"),
    repack_c_row<FORMAT_ARGB, FORMAT_BGR3>("ucc_argb_to_bgr3_c"),
    repack_c_row<FORMAT_ARGB, FORMAT_R24P>("ucc_argb_to_r24p_c"),
    repack_c_row<FORMAT_RGBA, FORMAT_BGRA>("ucc_shuffle32_210f_c"),
    repack_c_row<FORMAT_RGBA, FORMAT_ARGB>("ucc_rgba_to_argb_c"),
    repack_c_row<FORMAT_RGBA, FORMAT_BGR4>("ucc_rgba_to_bgr4_c"),
    repack_c_row<FORMAT_RGBA, FORMAT_RGB3>("ucc_shuffle32to24_012_c"),
    repack_c_row<FORMAT_RGBA, FORMAT_BGR3>("ucc_shuffle32to24_210_c"),
    repack_c_row<FORMAT_RGBA, FORMAT_R24P>("ucc_rgba_to_r24p_c"),
    repack_c_row<FORMAT_BGR4, FORMAT_BGRA>("ucc_bgr4_to_bgra_c"),
    repack_c_row<FORMAT_BGR4, FORMAT_ARGB>("ucc_bgr4_to_argb_c"),
    repack_c_row<FORMAT_BGR4, FORMAT_RGBA>("ucc_shuffle32_210f_c"),
    repack_c_row<FORMAT_BGR4, FORMAT_RGB3>("ucc_shuffle32to24_210_c"),
    repack_c_row<FORMAT_BGR4, FORMAT_BGR3>("ucc_shuffle32to24_012_c"),
    repack_c_row<FORMAT_BGR4, FORMAT_R24P>("ucc_bgr4_to_r24p_c"),
    repack_c_row<FORMAT_RGB3, FORMAT_BGRA>("ucc_shuffle24to32_210f_c"),
    repack_c_row<FORMAT_RGB3, FORMAT_ARGB>("ucc_rgb3_to_argb_c"),
    repack_c_row<FORMAT_RGB3, FORMAT_RGBA>("ucc_shuffle24to32_012f_c"),
    repack_c_row<FORMAT_RGB3, FORMAT_BGR4>("ucc_rgb3_to_bgr4_c"),
    repack_c_row<FORMAT_RGB3, FORMAT_BGR3>("ucc_shuffle24_210_c"),
    repack_c_row<FORMAT_RGB3, FORMAT_R24P>("ucc_rgb3_to_r24p_c"),
    repack_c_row<FORMAT_BGR3, FORMAT_BGRA>("ucc_shuffle24to32_012f_c"),
    repack_c_row<FORMAT_BGR3, FORMAT_ARGB>("ucc_bgr3_to_argb_c"),
    repack_c_row<FORMAT_BGR3, FORMAT_RGBA>("ucc_shuffle24to32_210f_c"),
    repack_c_row<FORMAT_BGR3, FORMAT_BGR4>("ucc_bgr3_to_bgr4_c"),
    repack_c_row<FORMAT_BGR3, FORMAT_RGB3>("ucc_shuffle24_210_c"),
    repack_c_row<FORMAT_BGR3, FORMAT_R24P>("ucc_bgr3_to_r24p_c"),
    repack_c_row<FORMAT_R24P, FORMAT_BGRA>("ucc_r24p_to_bgra_c"),
    repack_c_row<FORMAT_R24P, FORMAT_ARGB>("ucc_r24p_to_argb_c"),
    repack_c_row<FORMAT_R24P, FORMAT_RGBA>("ucc_r24p_to_rgba_c"),
    repack_c_row<FORMAT_R24P, FORMAT_BGR4>("ucc_r24p_to_bgr4_c"),
    repack_c_row<FORMAT_R24P, FORMAT_RGB3>("ucc_r24p_to_rgb3_c"),
    repack_c_row<FORMAT_R24P, FORMAT_BGR3>("ucc_r24p_to_bgr3_c"),
};

// Both directions between the two 16-bit formats and the seven byte layouts, and between the two
// themselves. A narrow field keeps the top bits of a sample, so going down loses detail: 203 is
// 11001011 in binary, and its top five bits are 11001, or 25. From R565 to R555 green alone loses
// a bit, 45 (101101) becoming 22 (10110). BGRA and BGR4 share their kernel names here, as their
// fourth byte has no place in the result. A name therefore does not identify a row, but its pair
// of formats does.
constexpr std::array SIXTEEN_BIT_PIXELS{
    repack_c_row<FORMAT_R555, FORMAT_BGRA>("ucc_r555_to_bgra_c"),
    repack_c_row<FORMAT_R555, FORMAT_ARGB>("ucc_r555_to_argb_c"),
    repack_c_row<FORMAT_R555, FORMAT_RGBA>("ucc_r555_to_rgba_c"),
    repack_c_row<FORMAT_R555, FORMAT_BGR4>("ucc_r555_to_bgr4_c"),
    repack_c_row<FORMAT_R555, FORMAT_RGB3>("ucc_r555_to_rgb3_c"),
    repack_c_row<FORMAT_R555, FORMAT_BGR3>("ucc_r555_to_bgr3_c"),
    repack_c_row<FORMAT_R555, FORMAT_R24P>("ucc_r555_to_r24p_c"),
    repack_c_row<FORMAT_R555, FORMAT_R565>("ucc_r555_to_r565_c"),
    repack_c_row<FORMAT_R565, FORMAT_BGRA>("ucc_r565_to_bgra_c"),
    repack_c_row<FORMAT_R565, FORMAT_ARGB>("ucc_r565_to_argb_c"),
    repack_c_row<FORMAT_R565, FORMAT_RGBA>("ucc_r565_to_rgba_c"),
    repack_c_row<FORMAT_R565, FORMAT_BGR4>("ucc_r565_to_bgr4_c"),
    repack_c_row<FORMAT_R565, FORMAT_RGB3>("ucc_r565_to_rgb3_c"),
    repack_c_row<FORMAT_R565, FORMAT_BGR3>("ucc_r565_to_bgr3_c"),
    repack_c_row<FORMAT_R565, FORMAT_R24P>("ucc_r565_to_r24p_c"),
    repack_c_row<FORMAT_R565, FORMAT_R555>("ucc_r565_to_r555_c"),
    repack_c_row<FORMAT_BGRA, FORMAT_R555>("ucc_bgrx_to_r555_c"),
    repack_c_row<FORMAT_BGRA, FORMAT_R565>("ucc_bgrx_to_r565_c"),
    repack_c_row<FORMAT_ARGB, FORMAT_R555>("ucc_argb_to_r555_c"),
    repack_c_row<FORMAT_ARGB, FORMAT_R565>("ucc_argb_to_r565_c"),
    repack_c_row<FORMAT_RGBA, FORMAT_R555>("ucc_rgba_to_r555_c"),
    repack_c_row<FORMAT_RGBA, FORMAT_R565>("ucc_rgba_to_r565_c"),
    repack_c_row<FORMAT_BGR4, FORMAT_R555>("ucc_bgrx_to_r555_c"),
    repack_c_row<FORMAT_BGR4, FORMAT_R565>("ucc_bgrx_to_r565_c"),
    repack_c_row<FORMAT_RGB3, FORMAT_R555>("ucc_rgb3_to_r555_c"),
    repack_c_row<FORMAT_RGB3, FORMAT_R565>("ucc_rgb3_to_r565_c"),
    repack_c_row<FORMAT_BGR3, FORMAT_R555>("ucc_bgr3_to_r555_c"),
    repack_c_row<FORMAT_BGR3, FORMAT_R565>("ucc_bgr3_to_r565_c"),
    repack_c_row<FORMAT_R24P, FORMAT_R555>("ucc_r24p_to_r555_c"),
    repack_c_row<FORMAT_R24P, FORMAT_R565>("ucc_r24p_to_r565_c"),
};

// Each row pairs a packed format with the planar one of its depth: R30P for 10 bits and R48P for
// 16. There is no row straight from one packed format to another. Byte order and field positions
// come from the layouts, not from these rows: in a big-endian layout of four-byte words,
// layout_t::address finds byte 0 of a word at offset 3. Where alpha has no source, all its bits
// are set, which is 3 in two bits and 65535 in sixteen.
constexpr std::array PACKED_DEEP{
    repack_c_row<FORMAT_R30P, FORMAT_AR10>("ucc_r30p_to_ar10_c"),
    repack_c_row<FORMAT_AR10, FORMAT_R30P>("ucc_ar10_to_r30p_c"),
    repack_c_row<FORMAT_R30P, FORMAT_AB10>("ucc_r30p_to_ab10_c"),
    repack_c_row<FORMAT_AB10, FORMAT_R30P>("ucc_ab10_to_r30p_c"),
    repack_c_row<FORMAT_R30P, FORMAT_DPX10>("ucc_r30p_to_dpx10_c"),
    repack_c_row<FORMAT_DPX10, FORMAT_R30P>("ucc_dpx10_to_r30p_c"),
    repack_c_row<FORMAT_R48P, FORMAT_B64A>("ucc_r48p_to_b64a_c"),
    repack_c_row<FORMAT_B64A, FORMAT_R48P>("ucc_b64a_to_r48p_c"),
    repack_c_row<FORMAT_R48P, FORMAT_A64L>("ucc_r48p_to_a64l_c"),
    repack_c_row<FORMAT_A64L, FORMAT_R48P>("ucc_a64l_to_r48p_c"),
};

constexpr auto FLOATS =
    join(std::array{convert_c_row<FORMAT_R24P, FORMAT_B32F, rgb_to_float_c>("ucc_r24p_to_bgra32f_c"),
                    convert_c_row<FORMAT_B32F, FORMAT_R24P, float_to_rgb_c>("ucc_bgra32f_to_r24p_c")},
         at_every_depth(convert_c_row<FORMAT_R48P, FORMAT_B32F, rgb_to_float_c>("ucc_rxxp_to_bgra32f_c")),
         at_every_depth(convert_c_row<FORMAT_B32F, FORMAT_R48P, float_to_rgb_c>("ucc_bgra32f_to_rxxp_c")));

// A list defined above has no effect until it is named here. The lists differ in length, and the
// compiler works out the size of the result. No pair of formats occurs in two of them: byte
// layouts, 16-bit pixels, packed deep formats and B32F keep the lists apart.
constexpr auto ROWS = join(BYTES, SIXTEEN_BIT_PIXELS, PACKED_DEEP, FLOATS);

}  // namespace

// ROWS is private to this file, and this table is the way to it from outside. constinit makes the
// compiler reject an initialiser that would have to run at start-up, so the table is complete
// before any static initialiser can look at it. A const object also has internal linkage unless it
// was declared extern earlier, so the include of tables.h has to stay.
constinit const ucc_kernel_table_t RGB_LAYOUT_KERNELS = ROWS;

}  // namespace mp2vdec
