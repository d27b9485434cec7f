// The 16-byte kernels between the RGB layouts, each with its step in pixels. RGBA, b64a and A64L have none.
#include "colour/kernels/layout/simd_float_steps.h"
#include "colour/kernels/layout/tables.h"
#include "colour/kernels/rows.h"

namespace mp2vdec {
namespace {

// The last argument is how many pixels one step handles. Four pixels of 32 bits fill a register,
// while four of 24 bits take 12 bytes of it. From planes to 24 bits the step is 16 pixels: a full
// register from each plane, and 48 bytes or three registers written.
constexpr std::array BYTES{
    repack_row<FORMAT_BGRA, FORMAT_ARGB, 4>("ucc_bgra_to_argb"),
    repack_row<FORMAT_BGRA, FORMAT_BGR4, 4>("ucc_bgra_to_bgr4"),
    repack_row<FORMAT_BGRA, FORMAT_RGB3, 4>("ucc_bgra_to_rgb3"),
    repack_row<FORMAT_BGRA, FORMAT_BGR3, 4>("ucc_bgra_to_bgr3"),
    repack_row<FORMAT_BGRA, FORMAT_R24P, 4>("ucc_bgra_to_r24p"),
    repack_row<FORMAT_ARGB, FORMAT_BGRA, 4>("ucc_argb_to_bgra"),
    repack_row<FORMAT_ARGB, FORMAT_BGR4, 4>("ucc_argb_to_bgr4"),
    repack_row<FORMAT_ARGB, FORMAT_RGB3, 4>("ucc_argb_to_rgb3"),
    repack_row<FORMAT_ARGB, FORMAT_BGR3, 4>("ucc_argb_to_bgr3"),
    repack_row<FORMAT_ARGB, FORMAT_R24P, 4>("ucc_argb_to_r24p"),
    repack_row<FORMAT_BGR4, FORMAT_BGRA, 4>("ucc_bgr4_to_bgra"),
    repack_row<FORMAT_BGR4, FORMAT_ARGB, 4>("ucc_bgr4_to_argb"),
    repack_row<FORMAT_BGR4, FORMAT_RGB3, 4>("ucc_bgr4_to_rgb3"),
    repack_row<FORMAT_BGR4, FORMAT_BGR3, 4>("ucc_bgr4_to_bgr3"),
    repack_row<FORMAT_BGR4, FORMAT_R24P, 4>("ucc_bgr4_to_r24p"),
    repack_row<FORMAT_RGB3, FORMAT_BGRA, 4>("ucc_rgb3_to_bgra"),
    repack_row<FORMAT_RGB3, FORMAT_ARGB, 4>("ucc_rgb3_to_argb"),
    repack_row<FORMAT_RGB3, FORMAT_BGR4, 4>("ucc_rgb3_to_bgr4"),
    repack_row<FORMAT_RGB3, FORMAT_BGR3, 4>("ucc_rgb3_to_bgr3"),
    repack_row<FORMAT_RGB3, FORMAT_R24P, 8>("ucc_rgb3_to_r24p"),
    repack_row<FORMAT_BGR3, FORMAT_BGRA, 4>("ucc_bgr3_to_bgra"),
    repack_row<FORMAT_BGR3, FORMAT_ARGB, 4>("ucc_bgr3_to_argb"),
    repack_row<FORMAT_BGR3, FORMAT_BGR4, 4>("ucc_bgr3_to_bgr4"),
    repack_row<FORMAT_BGR3, FORMAT_RGB3, 4>("ucc_bgr3_to_rgb3"),
    repack_row<FORMAT_BGR3, FORMAT_R24P, 8>("ucc_bgr3_to_r24p"),
    repack_row<FORMAT_R24P, FORMAT_BGRA, 4>("ucc_r24p_to_bgra"),
    repack_row<FORMAT_R24P, FORMAT_ARGB, 4>("ucc_r24p_to_argb"),
    repack_row<FORMAT_R24P, FORMAT_BGR4, 4>("ucc_r24p_to_bgr4"),
    repack_row<FORMAT_R24P, FORMAT_RGB3, 16>("ucc_r24p_to_rgb3"),
    repack_row<FORMAT_R24P, FORMAT_BGR3, 16>("ucc_r24p_to_bgr3"),
};

// Eight pixels of 16 bits fill a register. From BGR4 and BGR3 the step is 4, which makes only 8
// bytes. The step can't be told from the size of a pixel, since BGRA also has four bytes and goes
// by 8, so check it row by row.
constexpr std::array SIXTEEN_BIT_PIXELS{
    repack_row<FORMAT_R555, FORMAT_BGRA, 8>("ucc_r555_to_bgra"),
    repack_row<FORMAT_R555, FORMAT_ARGB, 8>("ucc_r555_to_argb"),
    repack_row<FORMAT_R555, FORMAT_BGR4, 8>("ucc_r555_to_bgr4"),
    repack_row<FORMAT_R555, FORMAT_RGB3, 8>("ucc_r555_to_rgb3"),
    repack_row<FORMAT_R555, FORMAT_BGR3, 8>("ucc_r555_to_bgr3"),
    repack_row<FORMAT_R555, FORMAT_R24P, 8>("ucc_r555_to_r24p"),
    repack_row<FORMAT_R555, FORMAT_R565, 8>("ucc_r555_to_r565"),
    repack_row<FORMAT_R565, FORMAT_BGRA, 8>("ucc_r565_to_bgra"),
    repack_row<FORMAT_R565, FORMAT_ARGB, 8>("ucc_r565_to_argb"),
    repack_row<FORMAT_R565, FORMAT_BGR4, 8>("ucc_r565_to_bgr4"),
    repack_row<FORMAT_R565, FORMAT_RGB3, 8>("ucc_r565_to_rgb3"),
    repack_row<FORMAT_R565, FORMAT_BGR3, 8>("ucc_r565_to_bgr3"),
    repack_row<FORMAT_R565, FORMAT_R24P, 8>("ucc_r565_to_r24p"),
    repack_row<FORMAT_R565, FORMAT_R555, 8>("ucc_r565_to_r555"),
    repack_row<FORMAT_BGRA, FORMAT_R555, 8>("ucc_bgra_to_r555"),
    repack_row<FORMAT_BGRA, FORMAT_R565, 8>("ucc_bgra_to_r565"),
    repack_row<FORMAT_ARGB, FORMAT_R555, 8>("ucc_argb_to_r555"),
    repack_row<FORMAT_ARGB, FORMAT_R565, 8>("ucc_argb_to_r565"),
    repack_row<FORMAT_BGR4, FORMAT_R555, 4>("ucc_bgr4_to_r555"),
    repack_row<FORMAT_BGR4, FORMAT_R565, 4>("ucc_bgr4_to_r565"),
    repack_row<FORMAT_RGB3, FORMAT_R555, 8>("ucc_rgb3_to_r555"),
    repack_row<FORMAT_RGB3, FORMAT_R565, 8>("ucc_rgb3_to_r565"),
    repack_row<FORMAT_BGR3, FORMAT_R555, 4>("ucc_bgr3_to_r555"),
    repack_row<FORMAT_BGR3, FORMAT_R565, 4>("ucc_bgr3_to_r565"),
    repack_row<FORMAT_R24P, FORMAT_R555, 8>("ucc_r24p_to_r555"),
    repack_row<FORMAT_R24P, FORMAT_R565, 8>("ucc_r24p_to_r565"),
};

// Four packed pixels fill one register and give 8 bytes for each plane. The DPX10 rows go by 8,
// which is two registers of packed words and one full register of two-byte samples for each plane.
constexpr std::array PACKED_DEEP{
    repack_row<FORMAT_R30P, FORMAT_AR10, 4>("ucc_r30p_to_ar10"),
    repack_row<FORMAT_AR10, FORMAT_R30P, 4>("ucc_ar10_to_r30p"),
    repack_row<FORMAT_R30P, FORMAT_AB10, 4>("ucc_r30p_to_ab10"),
    repack_row<FORMAT_AB10, FORMAT_R30P, 4>("ucc_ab10_to_r30p"),
    repack_row<FORMAT_R30P, FORMAT_DPX10, 8>("ucc_r30p_to_dpx10"),
    repack_row<FORMAT_DPX10, FORMAT_R30P, 8>("ucc_dpx10_to_r30p"),
};

// A B32F pixel takes a whole register, so four pixels are four registers on that side and one
// float lane per pixel for each component. Only the rows into deep planes go by 8, enough two-byte
// samples to fill a register per plane. The steps have to match rgb_to_float_c and float_to_rgb_c
// bit for bit, so a division can't be replaced by multiplying with a reciprocal.
constexpr auto FLOATS =
    join(std::array{convert_row<FORMAT_R24P, FORMAT_B32F, rgb_to_float, 4>("ucc_r24p_to_bgra32f"),
                    convert_row<FORMAT_B32F, FORMAT_R24P, float_to_rgb, 4>("ucc_bgra32f_to_r24p")},
         at_every_depth(convert_row<FORMAT_R48P, FORMAT_B32F, rgb_to_float, 4>("ucc_rxxp_to_bgra32f")),
         at_every_depth(convert_row<FORMAT_B32F, FORMAT_R48P, float_to_rgb, 8>("ucc_bgra32f_to_rxxp")));

// Every pair of formats listed here also has a portable row in rgb.cpp, but not the other way
// round.
constexpr auto ROWS = join(BYTES, SIXTEEN_BIT_PIXELS, PACKED_DEEP, FLOATS);

}  // namespace

// With constinit no code has to run at start-up to fill the table. That matters where a file is
// compiled for SSE4.1, as such code could run before the processor has been checked.
constinit const ucc_kernel_table_t RGB_LAYOUT_SSE41_KERNELS = ROWS;

}  // namespace mp2vdec
