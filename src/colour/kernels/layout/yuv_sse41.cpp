// The 16-byte kernels between the YUV layouts, each with its step in pixels.
#include "colour/kernels/layout/semi_planar.h"
#include "colour/kernels/layout/simd_float_steps.h"
#include "colour/kernels/layout/tables.h"
#include "colour/kernels/rows.h"

namespace mp2vdec {
namespace {

// Builds the table of 16-byte kernels between YUV layouts, grouped like the portable table and
// joined in the same way. The last template number of a row is its step, which must be whole pixel
// groups of both layouts. The loads and stores in pieces.h also reject, at compile time, a run
// that leaves any plane with a tail other than 4, 6, 8 or 12 bytes. For semi-planar rows the step
// counts chroma pairs: 8 pairs of bytes, or 4 pairs of words, make one 16-byte vector.
constexpr auto SEMI_PLANAR =
    join(in_cells(repack_row<FORMAT_YV12, FORMAT_NV12, 8>("ucc_interleave_uv8"), INTERLEAVE_UV8_CELLS),
         in_cells(repack_row<FORMAT_W016, FORMAT_P016, 4>("ucc_interleave_uv16"), INTERLEAVE_UV16_CELLS),
         in_cells(repack_row<FORMAT_NV12, FORMAT_YV12, 8>("ucc_deinterleave_uv8"), DEINTERLEAVE_UV8_CELLS),
         in_cells(repack_row<FORMAT_P016, FORMAT_W016, 4>("ucc_deinterleave_uv16"), DEINTERLEAVE_UV16_CELLS));

// 8 pixels are one full vector in the packed formats, but 8 bytes of luma and 4 of each chroma in
// YV16, so its planes are moved in partial pieces.
constexpr std::array PACKED_422{
    repack_row<FORMAT_YUY2, FORMAT_UYVY, 8>("ucc_yuy2_to_uyvy"),
    repack_row<FORMAT_YUY2, FORMAT_YVYU, 8>("ucc_yuy2_to_yvyu"),
    repack_row<FORMAT_YUY2, FORMAT_VYUY, 8>("ucc_yuy2_to_vyuy"),
    repack_row<FORMAT_UYVY, FORMAT_YUY2, 8>("ucc_uyvy_to_yuy2"),
    repack_row<FORMAT_UYVY, FORMAT_YVYU, 8>("ucc_uyvy_to_yvyu"),
    repack_row<FORMAT_UYVY, FORMAT_VYUY, 8>("ucc_uyvy_to_vyuy"),
    repack_row<FORMAT_YVYU, FORMAT_YUY2, 8>("ucc_yvyu_to_yuy2"),
    repack_row<FORMAT_YVYU, FORMAT_UYVY, 8>("ucc_yvyu_to_uyvy"),
    repack_row<FORMAT_YVYU, FORMAT_VYUY, 8>("ucc_yvyu_to_vyuy"),
    repack_row<FORMAT_VYUY, FORMAT_YUY2, 8>("ucc_vyuy_to_yuy2"),
    repack_row<FORMAT_VYUY, FORMAT_UYVY, 8>("ucc_vyuy_to_uyvy"),
    repack_row<FORMAT_VYUY, FORMAT_YVYU, 8>("ucc_vyuy_to_yvyu"),
    repack_row<FORMAT_YUY2, FORMAT_YV16, 8>("ucc_yuy2_to_yv16"),
    repack_row<FORMAT_UYVY, FORMAT_YV16, 8>("ucc_uyvy_to_yv16"),
    repack_row<FORMAT_YVYU, FORMAT_YV16, 8>("ucc_yvyu_to_yv16"),
    repack_row<FORMAT_VYUY, FORMAT_YV16, 8>("ucc_vyuy_to_yv16"),
    repack_row<FORMAT_YV16, FORMAT_YUY2, 8>("ucc_yv16_to_yuy2"),
    repack_row<FORMAT_YV16, FORMAT_UYVY, 8>("ucc_yv16_to_uyvy"),
    repack_row<FORMAT_YV16, FORMAT_YVYU, 8>("ucc_yv16_to_yvyu"),
    repack_row<FORMAT_YV16, FORMAT_VYUY, 8>("ucc_yv16_to_vyuy"),
};

// 4 pixels fill one packed vector and take 4 bytes in each plane of YV24; a step of 8 takes two
// packed vectors and 8 bytes a plane.
constexpr std::array PACKED_444{
    repack_row<FORMAT_AYUV, FORMAT_VUYA, 4>("ucc_ayuv_to_vuya"),
    repack_row<FORMAT_VUYA, FORMAT_AYUV, 4>("ucc_vuya_to_ayuv"),
    repack_row<FORMAT_YV24, FORMAT_AYUV, 4>("ucc_yv24_to_ayuv"),
    repack_row<FORMAT_YV24, FORMAT_VUYA, 4>("ucc_yv24_to_vuya"),
    repack_row<FORMAT_AYUV, FORMAT_YV24, 8>("ucc_ayuv_to_yv24"),
    repack_row<FORMAT_VUYA, FORMAT_YV24, 4>("ucc_vuya_to_yv24"),
};

// 8 pixels, one Y41P group, would leave 2 bytes in each chroma plane of 411P, a size that
// load_piece cannot move. With 16 pixels the chroma is 4 bytes a plane, the luma 16, and Y41P
// takes 24, a vector and a half.
constexpr std::array QUARTER_CHROMA{
    repack_row<FORMAT_411P, FORMAT_Y41P, 16>("ucc_411p_to_y41p"),
    repack_row<FORMAT_Y41P, FORMAT_411P, 16>("ucc_y41p_to_411p"),
    repack_row<FORMAT_411P, FORMAT_CLJR, 16>("ucc_411p_to_cljr"),
    repack_row<FORMAT_CLJR, FORMAT_411P, 16>("ucc_cljr_to_411p"),
    repack_row<FORMAT_CLJR, FORMAT_Y41P, 16>("ucc_cljr_to_y41p"),
    repack_row<FORMAT_Y41P, FORMAT_CLJR, 16>("ucc_y41p_to_cljr"),
    repack_row<FORMAT_211P, FORMAT_Y211, 16>("ucc_211p_to_y211"),
    repack_row<FORMAT_Y211, FORMAT_211P, 8>("ucc_y211_to_211p"),
};

// Reading V210 goes by its group of 6 pixels: 16 packed bytes become 12 bytes of luma and 6 of
// each chroma, which is why the pieces allow a tail of 6. Writing it goes by the whole unit
// instead; with a shorter step the portable kernel could take over inside a unit and would then
// end the padding at the wrong byte.
constexpr std::array PACKED_DEEP{
    repack_row<FORMAT_W210, FORMAT_V210, V210_UNIT_PIXELS>("ucc_w210_to_v210"),
    repack_row<FORMAT_V210, FORMAT_W210, 6>("ucc_v210_to_w210"),
    repack_row<FORMAT_W216, FORMAT_V216, 8>("ucc_w216_to_v216"),
    repack_row<FORMAT_V216, FORMAT_W216, 8>("ucc_v216_to_w216"),
    repack_row<FORMAT_W210, FORMAT_Y210, 8>("ucc_w210_to_y210"),
    repack_row<FORMAT_Y210, FORMAT_W210, 8>("ucc_y210_to_w210"),
    repack_row<FORMAT_W216, FORMAT_Y216, 8>("ucc_w216_to_y216"),
    repack_row<FORMAT_Y216, FORMAT_W216, 8>("ucc_y216_to_w216"),
    repack_row<FORMAT_W416, FORMAT_Y416, 4>("ucc_w416_to_y416"),
    repack_row<FORMAT_Y416, FORMAT_W416, 4>("ucc_y416_to_w416"),
    repack_row<FORMAT_W410, FORMAT_Y410, 4>("ucc_w410_to_y410"),
    repack_row<FORMAT_Y410, FORMAT_W410, 4>("ucc_y410_to_w410"),
};

// A Y32F pixel takes 16 bytes, so 4 pixels are four vectors. The step of 8 towards the 16-bit
// planes yields 8 * 2 = 16 bytes a plane, the whole vector that can_stream asks for; 4 pixels
// would yield only 8.
constexpr auto FLOATS =
    join(std::array{convert_row<FORMAT_YV24, FORMAT_Y32F, yuv_to_float, 4>("ucc_yv24_to_vuya32f"),
                    convert_row<FORMAT_Y32F, FORMAT_YV24, float_to_yuv, 4>("ucc_vuya32f_to_yv24")},
         at_every_depth(convert_row<FORMAT_W416, FORMAT_Y32F, yuv_to_float, 4>("ucc_w4xx_to_vuya32f")),
         at_every_depth(convert_row<FORMAT_Y32F, FORMAT_W416, float_to_yuv, 8>("ucc_vuya32f_to_w4xx")));

// Each conversion here also has a portable row, those of V210 being in V210_KERNELS. Keep it so
// when adding one, since a line need not be a whole number of steps.
constexpr auto ROWS = join(SEMI_PLANAR, PACKED_422, PACKED_444, QUARTER_CHROMA, PACKED_DEEP, FLOATS);

}  // namespace

constinit const ucc_kernel_table_t YUV_LAYOUT_SSE41_KERNELS = ROWS;

}  // namespace mp2vdec
