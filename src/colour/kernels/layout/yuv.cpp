// The portable kernels between the YUV layouts.
#include "colour/kernels/layout/float_steps.h"
#include "colour/kernels/layout/semi_planar.h"
#include "colour/kernels/layout/tables.h"
#include "colour/kernels/rows.h"

namespace mp2vdec {
namespace {

// Builds, at compile time, the table of portable kernels between YUV layouts. A row ties a kernel,
// generated from the layouts of two formats, to the conversion it serves; the groups of rows are
// then joined into one array, from which the exported table is set. Where formats differ in name
// or depth but not in how their words lie, one row is written for a representative pair and spread
// over a list of cells, as with the semi-planar kernels here, for which a pixel is one pair of
// chroma samples.
constexpr auto SEMI_PLANAR =
    join(in_cells(repack_c_row<FORMAT_YV12, FORMAT_NV12>("ucc_interleave_uv8_c"), INTERLEAVE_UV8_CELLS),
         in_cells(repack_c_row<FORMAT_W016, FORMAT_P016>("ucc_interleave_uv16_c"), INTERLEAVE_UV16_CELLS),
         in_cells(repack_c_row<FORMAT_NV12, FORMAT_YV12>("ucc_deinterleave_uv8_c"), DEINTERLEAVE_UV8_CELLS),
         in_cells(repack_c_row<FORMAT_P016, FORMAT_W016>("ucc_deinterleave_uv16_c"), DEINTERLEAVE_UV16_CELLS));

// The digits of a shuffle tell, for each byte of a group, which byte of the source it is.
constexpr std::array PACKED_422{
    repack_c_row<FORMAT_YUY2, FORMAT_UYVY>("ucc_shuffle422_1032_c"),
    repack_c_row<FORMAT_YUY2, FORMAT_YVYU>("ucc_shuffle422_0321_c"),
    repack_c_row<FORMAT_YUY2, FORMAT_VYUY>("ucc_shuffle422_3012_c"),
    repack_c_row<FORMAT_UYVY, FORMAT_YUY2>("ucc_shuffle422_1032_c"),
    repack_c_row<FORMAT_UYVY, FORMAT_YVYU>("ucc_shuffle422_1230_c"),
    repack_c_row<FORMAT_UYVY, FORMAT_VYUY>("ucc_shuffle422_2103_c"),
    repack_c_row<FORMAT_YVYU, FORMAT_YUY2>("ucc_shuffle422_0321_c"),
    repack_c_row<FORMAT_YVYU, FORMAT_UYVY>("ucc_shuffle422_3012_c"),
    repack_c_row<FORMAT_YVYU, FORMAT_VYUY>("ucc_shuffle422_1032_c"),
    repack_c_row<FORMAT_VYUY, FORMAT_YUY2>("ucc_shuffle422_1230_c"),
    repack_c_row<FORMAT_VYUY, FORMAT_UYVY>("ucc_shuffle422_2103_c"),
    repack_c_row<FORMAT_VYUY, FORMAT_YVYU>("ucc_shuffle422_1032_c"),
    repack_c_row<FORMAT_YUY2, FORMAT_YV16>("ucc_unpack_yuyv_c"),
    repack_c_row<FORMAT_UYVY, FORMAT_YV16>("ucc_uyvy_to_yv16_c"),
    repack_c_row<FORMAT_YVYU, FORMAT_YV16>("ucc_yvyu_to_yv16_c"),
    repack_c_row<FORMAT_VYUY, FORMAT_YV16>("ucc_vyuy_to_yv16_c"),
    repack_c_row<FORMAT_YV16, FORMAT_YUY2>("ucc_pack_yuyv_c"),
    repack_c_row<FORMAT_YV16, FORMAT_UYVY>("ucc_yv16_to_uyvy_c"),
    repack_c_row<FORMAT_YV16, FORMAT_YVYU>("ucc_yv16_to_yvyu_c"),
    repack_c_row<FORMAT_YV16, FORMAT_VYUY>("ucc_yv16_to_vyuy_c"),
};

// AYUV and VUYA hold the same four bytes in opposite order, so one reversal, 3210, serves both
// directions.
constexpr std::array PACKED_444{
    repack_c_row<FORMAT_AYUV, FORMAT_VUYA>("ucc_shuffle32_3210_c"),
    repack_c_row<FORMAT_VUYA, FORMAT_AYUV>("ucc_shuffle32_3210_c"),
    repack_c_row<FORMAT_YV24, FORMAT_AYUV>("ucc_yv24_to_ayuv_c"),
    repack_c_row<FORMAT_YV24, FORMAT_VUYA>("ucc_yv24_to_vuya_c"),
    repack_c_row<FORMAT_AYUV, FORMAT_YV24>("ucc_ayuv_to_yv24_c"),
    repack_c_row<FORMAT_VUYA, FORMAT_YV24>("ucc_vuya_to_yv24_c"),
};

// Y211 shares the layout of YUY2, where 4 bytes hold 2 luma samples. The layout alone would
// therefore give a group of 2, and the rows below have to pass the 4 themselves.
constexpr uint32_t Y211_GROUP = 4;  // pixels, which are two of the luma samples that its layout counts
// A Y41P group is 12 bytes with 8 luma, 2 U and 2 V samples, whereas CLJR packs 4 pixels into 32
// bits. Only the two rows that do not involve Y41P need to name this constant.
constexpr uint32_t Y41P_GROUP = 8;  // recorded for all the 4:1:1 cells, though CLJR and 411P alone need only 4

// CLJR keeps 6 bits of each chroma sample and 5 of each luma sample, so a trip from 411P through
// CLJR and back does not restore the 8-bit samples. The Y211 rows bear the names of the YUYV
// kernels because 211P and Y211 are laid out as YV16 and YUY2 are.
constexpr std::array QUARTER_CHROMA{
    repack_c_row<FORMAT_411P, FORMAT_Y41P>("ucc_411p_to_y41p_c"),
    repack_c_row<FORMAT_Y41P, FORMAT_411P>("ucc_y41p_to_411p_c"),
    repack_c_row<FORMAT_411P, FORMAT_CLJR>("ucc_411p_to_cljr_c", Y41P_GROUP),
    repack_c_row<FORMAT_CLJR, FORMAT_411P>("ucc_cljr_to_411p_c", Y41P_GROUP),
    repack_c_row<FORMAT_CLJR, FORMAT_Y41P>("ucc_cljr_to_y41p_c"),
    repack_c_row<FORMAT_Y41P, FORMAT_CLJR>("ucc_y41p_to_cljr_c"),
    repack_c_row<FORMAT_211P, FORMAT_Y211>("ucc_pack_yuyv_c", Y211_GROUP),
    repack_c_row<FORMAT_Y211, FORMAT_211P>("ucc_unpack_yuyv_c", Y211_GROUP),
};

// W210 and W216 have one layout, but Y210 and Y216 do not: Y210 keeps its 10 bits above 6 bits of
// padding, so code 512 stands in its word as 512 * 64 = 32768. Y410 goes further and packs a whole
// pixel into 32 bits. V210 is absent here because its portable kernels must also finish a partial
// group and the padding, and so have a table of their own.
constexpr std::array PACKED_DEEP{
    repack_c_row<FORMAT_W216, FORMAT_V216>("ucc_w216_to_v216_c"),
    repack_c_row<FORMAT_V216, FORMAT_W216>("ucc_v216_to_w216_c"),
    repack_c_row<FORMAT_W210, FORMAT_Y210>("ucc_w210_to_y210_c"),
    repack_c_row<FORMAT_Y210, FORMAT_W210>("ucc_y210_to_w210_c"),
    repack_c_row<FORMAT_W216, FORMAT_Y216>("ucc_w216_to_y216_c"),
    repack_c_row<FORMAT_Y216, FORMAT_W216>("ucc_y216_to_w216_c"),
    repack_c_row<FORMAT_W416, FORMAT_Y416>("ucc_w416_to_y416_c"),
    repack_c_row<FORMAT_Y416, FORMAT_W416>("ucc_y416_to_w416_c"),
    repack_c_row<FORMAT_W410, FORMAT_Y410>("ucc_w410_to_y410_c"),
    repack_c_row<FORMAT_Y410, FORMAT_W410>("ucc_y410_to_w410_c"),
};

// The 8-bit planar format has rows of its own, as its samples are bytes. The deeper ones are all
// stored as 16-bit words, so the W416 kernel can serve them, with the offsets and scales of each
// depth coming from the block.
constexpr auto FLOATS =
    join(std::array{convert_c_row<FORMAT_YV24, FORMAT_Y32F, yuv_to_float_c>("ucc_yv24_to_vuya32f_c"),
                    convert_c_row<FORMAT_Y32F, FORMAT_YV24, float_to_yuv_c>("ucc_vuya32f_to_yv24_c")},
         at_every_depth(convert_c_row<FORMAT_W416, FORMAT_Y32F, yuv_to_float_c>("ucc_w4xx_to_vuya32f_c")),
         at_every_depth(convert_c_row<FORMAT_Y32F, FORMAT_W416, float_to_yuv_c>("ucc_vuya32f_to_w4xx_c")));

constexpr auto ROWS = join(SEMI_PLANAR, PACKED_422, PACKED_444, QUARTER_CHROMA, PACKED_DEEP, FLOATS);

}  // namespace

// constinit makes the compiler reject an initialiser that would have to run at start-up, so the
// table is already set when the constructors of other sources run.
constinit const ucc_kernel_table_t YUV_LAYOUT_KERNELS = ROWS;

}  // namespace mp2vdec
