/*
 * Builds two inventories of the conversion kernels in the same shape, one typed in as tables and
 * one read out of the engine's conversion matrix, so that they can be compared. A census maps a
 * format pair, tier and variant to a kernel name and step, and a format pair to whether it is a
 * plain copy. The typed side passes one census_writer through four functions, and their order
 * matters where a later entry replaces an earlier one under the same key. The remaining functions
 * put keys into words and ask a census whether a cell has floating-point kernels alone.
 */
#include "colour/kernels/census.h"

#include <array>
#include <initializer_list>
#include <vector>

#include "colour/core/conversion_matrix.h"
#include "colour/kernels/cell_runner.h"

namespace mp2vdec::test {
namespace {

using cells_t = std::vector<format_pair_t>;

// Wraps one pair, source first, in a list, so that a row for a single cell and a row for a whole
// series of depths have the same type in the tables.
cells_t cell(ucc_format_e from, ucc_format_e to) { return {{from, to}}; }

// The formats of the depths 9 to 16, in that order.
using series_t = std::array<ucc_format_e, 8>;
// Position is what ties the series together: at_every_depth joins equal indices, so index 1 must
// be the 10-bit format in each of them. FORMAT_W410 here meets FORMAT_R30P in RXXP. Two entries in
// the wrong order would still compile, but would list cells between different depths.
constexpr series_t W4XX{FORMAT_W409, FORMAT_W410, FORMAT_W411, FORMAT_W412,
                        FORMAT_W413, FORMAT_W414, FORMAT_W415, FORMAT_W416};
constexpr series_t W2XX{FORMAT_W209, FORMAT_W210, FORMAT_W211, FORMAT_W212,
                        FORMAT_W213, FORMAT_W214, FORMAT_W215, FORMAT_W216};
// Used as a destination, where one kernel serves the eight depths. The way back from these formats
// has a separately named kernel for each depth, so those rows are written out one by one.
constexpr series_t YXX{FORMAT_Y09, FORMAT_Y10, FORMAT_Y11, FORMAT_Y12, FORMAT_Y13, FORMAT_Y14, FORMAT_Y15, FORMAT_Y16};
// The number in each name is three times the depth: 27 at index 0 for depth 9, 48 at index 7 for
// depth 16. FORMAT_R24P, at depth 8, is not in the series and has rows and kernels of its own.
constexpr series_t RXXP{FORMAT_R27P, FORMAT_R30P, FORMAT_R33P, FORMAT_R36P,
                        FORMAT_R39P, FORMAT_R42P, FORMAT_R45P, FORMAT_R48P};
// FORMAT_PLXYZ8 is left out, as its cells have kernels of their own. FORMAT_PLXYZ12 gets cells
// through this series and also from the rows that pair it with FORMAT_XYZ12.
constexpr series_t PLXYZXX{FORMAT_PLXYZ9,  FORMAT_PLXYZ10, FORMAT_PLXYZ11, FORMAT_PLXYZ12,
                           FORMAT_PLXYZ13, FORMAT_PLXYZ14, FORMAT_PLXYZ15, FORMAT_PLXYZ16};

// One cell for each depth, between formats of the same depth.
cells_t at_every_depth(const series_t& from, const series_t& to) {
    cells_t cells;
    for (size_t i = 0; i < from.size(); ++i) cells.emplace_back(from[i], to[i]);
    return cells;
}

// Pairs one source with eight destinations by repeating it: FORMAT_Y32F with W4XX gives
// FORMAT_Y32F to FORMAT_W409 first and FORMAT_Y32F to FORMAT_W416 last.
cells_t at_every_depth(ucc_format_e from, const series_t& to) {
    return at_every_depth(series_t{from, from, from, from, from, from, from, from}, to);
}

// The mirror case, eight sources to one destination, as from W4XX to FORMAT_Y32F. The repeated
// list must have as many entries as series_t: with fewer, the rest of the array would be
// zero-initialised, and the last cells would lead to the format whose value is 0.
cells_t at_every_depth(const series_t& from, ucc_format_e to) {
    return at_every_depth(from, series_t{to, to, to, to, to, to, to, to});
}

// A row of a family's table: the cells that share its kernels, its 16-byte kernel by its aligned entry with the
// kernel's step, and its portable kernel with the pixel group that is recorded as that kernel's step.
struct member_t {
    cells_t cells;
    const char* simd = nullptr;  // null where the cells have a portable kernel only
    // Counted in the units of the kernel's width, which has to be a multiple of it; cell_runner
    // rounds the width down to one. It is not read where simd is null, so such rows write 0.
    uint32_t step = 0;
    // Must be given in each row, although it has a default: the writer records the portable group
    // without testing this pointer.
    const char* portable = nullptr;
    // Rows that leave it out get a group of one unit. The packed 4:2:2 rows give 2, the rows
    // between FORMAT_411P, FORMAT_Y41P and FORMAT_CLJR give 8.
    uint32_t portable_step = 1;
};

// A row of the table of the kernels to and from CIE XYZ. Every floating-point SIMD kernel has a step of 4.
struct xyz_member_t {
    // A row stands for up to four groups of each of its cells, a SIMD and a portable one in
    // floating point and the same in fixed point, where a row of member_t stands for one variant.
    cells_t cells;
    const char* float_simd;
    const char* fixed_simd;  // null where the cells have floating-point kernels only
    // Goes with fixed_simd, and is written as 0 and not read where that is null. There is no field
    // for the floating-point step, as the writer fills it in.
    uint32_t fixed_step;
    const char* float_portable;
    // Null together with fixed_simd. The writer tests fixed_simd alone and then records both
    // fixed-point names, so a row must set both or neither.
    const char* fixed_portable;
};

// Collects the tables into one census. The overloads for rows break each row down to calls of the
// first add, the one place where groups are written, so its handling of repeated keys holds for
// every table. A row of xyz_member_t passes through a member_t table of one row on the way.
class census_writer {
public:
    void add(kernel_tier_e tier, kernel_variant_e variant, const cells_t& cells, const char* name, uint32_t step) {
        for (const format_pair_t& pair : cells) {
            // An assignment, so a second call with the same pair, tier and variant replaces the
            // name and step. The plain copies depend on this: their 32-byte group is first
            // recorded as ucc_copy_bytes and later becomes ucc_copy_bytes_avx2.
            census.groups[{pair, tier, variant}] = {name, step};
            // Notes that the cell exists and is no plain copy, but leaves an entry that is already
            // there alone. A pair set to true in add_layout_kernels thus stays true when
            // add_kernels_beyond_the_tables gives it more groups; an assignment would turn it back
            // to false.
            census.cells.try_emplace(pair, false);
        }
    }

    void add(kernel_variant_e variant, std::initializer_list<member_t> table) {
        for (const member_t& row : table) {
            // The portable group comes with every row, so a cell that enters through a table has
            // one. floating_point_only relies on this when it looks at the portable tier alone.
            add(TIER_PORTABLE, variant, row.cells, row.portable, row.portable_step);
            if (row.simd) add(TIER_SIMD16, variant, row.cells, row.simd, row.step);
        }
    }

    void add(std::initializer_list<xyz_member_t> table) {
        for (const xyz_member_t& row : table) {
            // The inner braces make a table of one row, whose portable step keeps its default of
            // 1. The row from FORMAT_BGR3 to FORMAT_XYZ8 gives ucc_bgr3_to_xyz8_float with step 4
            // and ucc_bgr3_to_xyz8_float_c with step 1.
            add(VARIANT_FLOAT, {{row.cells, row.float_simd, 4, row.float_portable}});
            // The same row adds ucc_bgr3_to_xyz8_fixed with step 8 and its portable kernel with
            // step 1. Where fixed_simd is null, no fixed-point group is written in either tier,
            // and that absence is what makes floating_point_only answer true for the cell.
            if (row.fixed_simd) add(VARIANT_FIXED, {{row.cells, row.fixed_simd, row.fixed_step, row.fixed_portable}});
        }
    }

    kernel_census_t census;
};

// Each group here goes under VARIANT_DEFAULT, as none of these cells has separate fixed-point and
// floating-point kernels; floating_point_only is therefore false for them. In the semi-planar rows
// a step counts pairs: 8 pairs of bytes and 4 pairs of 16-bit words both make 16 bytes of
// interleaved chroma.
void add_layout_kernels(census_writer& writer) {
    // Semi-planar chroma, in pairs of samples.
    writer.add(VARIANT_DEFAULT,
               {
                   {{{FORMAT_YV24, FORMAT_NV24}, {FORMAT_YV12, FORMAT_NV12}, {FORMAT_YV12, FORMAT_NV21}},
                    "ucc_interleave_uv8",
                    8,
                    "ucc_interleave_uv8_c"},
                   {{{FORMAT_W210, FORMAT_210P},
                     {FORMAT_W216, FORMAT_P210},
                     {FORMAT_W216, FORMAT_P216},
                     {FORMAT_W010, FORMAT_010P},
                     {FORMAT_W016, FORMAT_P010},
                     {FORMAT_W016, FORMAT_P016}},
                    "ucc_interleave_uv16",
                    4,
                    "ucc_interleave_uv16_c"},
                   {{{FORMAT_NV12, FORMAT_YV12}, {FORMAT_NV21, FORMAT_YV12}, {FORMAT_NV24, FORMAT_YV24}},
                    "ucc_deinterleave_uv8",
                    8,
                    "ucc_deinterleave_uv8_c"},
                   {{{FORMAT_P210, FORMAT_W216},
                     {FORMAT_P216, FORMAT_W216},
                     {FORMAT_P010, FORMAT_W016},
                     {FORMAT_P016, FORMAT_W016},
                     {FORMAT_010P, FORMAT_W010},
                     {FORMAT_210P, FORMAT_W210}},
                    "ucc_deinterleave_uv16",
                    4,
                    "ucc_deinterleave_uv16_c"},
               });

    // Formats that store the same bytes: the run-time library's memory move, which the engine calls
    // ucc_copy_bytes_c, and the byte copy in the 32-byte group.
    const cells_t plain_copies{{FORMAT_P016, FORMAT_P010}, {FORMAT_P216, FORMAT_P210}, {FORMAT_Y216, FORMAT_Y210}};
    // The copies go in tier by tier, because the overload for rows would put the SIMD kernel in
    // the 16-byte tier. With a step of 1 the remainder, width % 1, is 0, so a SIMD copy takes the
    // whole width and leaves nothing for the portable kernel.
    writer.add(TIER_PORTABLE, VARIANT_DEFAULT, plain_copies, "ucc_copy_bytes_c", 1);
    writer.add(TIER_SIMD32, VARIANT_DEFAULT, plain_copies, "ucc_copy_bytes", 1);
    // This has to be an assignment: the two calls above have already stored false for these pairs,
    // and another try_emplace would keep that. The pairs of the other tables stay false.
    for (const format_pair_t& pair : plain_copies) writer.census.cells[pair] = true;

    // Packed 4:2:2 and YV16.
    writer.add(VARIANT_DEFAULT, {
                                    {cell(FORMAT_YUY2, FORMAT_UYVY), "ucc_yuy2_to_uyvy", 8, "ucc_shuffle422_1032_c", 2},
                                    {cell(FORMAT_YUY2, FORMAT_YVYU), "ucc_yuy2_to_yvyu", 8, "ucc_shuffle422_0321_c", 2},
                                    {cell(FORMAT_YUY2, FORMAT_VYUY), "ucc_yuy2_to_vyuy", 8, "ucc_shuffle422_3012_c", 2},
                                    {cell(FORMAT_UYVY, FORMAT_YUY2), "ucc_uyvy_to_yuy2", 8, "ucc_shuffle422_1032_c", 2},
                                    {cell(FORMAT_UYVY, FORMAT_YVYU), "ucc_uyvy_to_yvyu", 8, "ucc_shuffle422_1230_c", 2},
                                    {cell(FORMAT_UYVY, FORMAT_VYUY), "ucc_uyvy_to_vyuy", 8, "ucc_shuffle422_2103_c", 2},
                                    {cell(FORMAT_YVYU, FORMAT_YUY2), "ucc_yvyu_to_yuy2", 8, "ucc_shuffle422_0321_c", 2},
                                    {cell(FORMAT_YVYU, FORMAT_UYVY), "ucc_yvyu_to_uyvy", 8, "ucc_shuffle422_3012_c", 2},
                                    {cell(FORMAT_YVYU, FORMAT_VYUY), "ucc_yvyu_to_vyuy", 8, "ucc_shuffle422_1032_c", 2},
                                    {cell(FORMAT_VYUY, FORMAT_YUY2), "ucc_vyuy_to_yuy2", 8, "ucc_shuffle422_1230_c", 2},
                                    {cell(FORMAT_VYUY, FORMAT_UYVY), "ucc_vyuy_to_uyvy", 8, "ucc_shuffle422_2103_c", 2},
                                    {cell(FORMAT_VYUY, FORMAT_YVYU), "ucc_vyuy_to_yvyu", 8, "ucc_shuffle422_1032_c", 2},
                                    {cell(FORMAT_YUY2, FORMAT_YV16), "ucc_yuy2_to_yv16", 8, "ucc_unpack_yuyv_c", 2},
                                    {cell(FORMAT_UYVY, FORMAT_YV16), "ucc_uyvy_to_yv16", 8, "ucc_uyvy_to_yv16_c", 2},
                                    {cell(FORMAT_YVYU, FORMAT_YV16), "ucc_yvyu_to_yv16", 8, "ucc_yvyu_to_yv16_c", 2},
                                    {cell(FORMAT_VYUY, FORMAT_YV16), "ucc_vyuy_to_yv16", 8, "ucc_vyuy_to_yv16_c", 2},
                                    {cell(FORMAT_YV16, FORMAT_YUY2), "ucc_yv16_to_yuy2", 8, "ucc_pack_yuyv_c", 2},
                                    {cell(FORMAT_YV16, FORMAT_UYVY), "ucc_yv16_to_uyvy", 8, "ucc_yv16_to_uyvy_c", 2},
                                    {cell(FORMAT_YV16, FORMAT_YVYU), "ucc_yv16_to_yvyu", 8, "ucc_yv16_to_yvyu_c", 2},
                                    {cell(FORMAT_YV16, FORMAT_VYUY), "ucc_yv16_to_vyuy", 8, "ucc_yv16_to_vyuy_c", 2},
                                });

    // Packed 4:4:4, and floating-point YUV.
    writer.add(VARIANT_DEFAULT,
               {
                   {cell(FORMAT_AYUV, FORMAT_VUYA), "ucc_ayuv_to_vuya", 4, "ucc_shuffle32_3210_c"},
                   {cell(FORMAT_VUYA, FORMAT_AYUV), "ucc_vuya_to_ayuv", 4, "ucc_shuffle32_3210_c"},
                   {cell(FORMAT_YV24, FORMAT_AYUV), "ucc_yv24_to_ayuv", 4, "ucc_yv24_to_ayuv_c"},
                   {cell(FORMAT_YV24, FORMAT_VUYA), "ucc_yv24_to_vuya", 4, "ucc_yv24_to_vuya_c"},
                   {cell(FORMAT_AYUV, FORMAT_YV24), "ucc_ayuv_to_yv24", 8, "ucc_ayuv_to_yv24_c"},
                   {cell(FORMAT_VUYA, FORMAT_YV24), "ucc_vuya_to_yv24", 4, "ucc_vuya_to_yv24_c"},
                   {cell(FORMAT_YV24, FORMAT_Y32F), "ucc_yv24_to_vuya32f", 4, "ucc_yv24_to_vuya32f_c"},
                   {at_every_depth(W4XX, FORMAT_Y32F), "ucc_w4xx_to_vuya32f", 4, "ucc_w4xx_to_vuya32f_c"},
                   {cell(FORMAT_Y32F, FORMAT_YV24), "ucc_vuya32f_to_yv24", 4, "ucc_vuya32f_to_yv24_c"},
                   {at_every_depth(FORMAT_Y32F, W4XX), "ucc_vuya32f_to_w4xx", 8, "ucc_vuya32f_to_w4xx_c"},
               });

    // 4:1:1 and 2:1:1.
    writer.add(VARIANT_DEFAULT, {
                                    {cell(FORMAT_411P, FORMAT_Y41P), "ucc_411p_to_y41p", 16, "ucc_411p_to_y41p_c", 8},
                                    {cell(FORMAT_Y41P, FORMAT_411P), "ucc_y41p_to_411p", 16, "ucc_y41p_to_411p_c", 8},
                                    {cell(FORMAT_411P, FORMAT_CLJR), "ucc_411p_to_cljr", 16, "ucc_411p_to_cljr_c", 8},
                                    {cell(FORMAT_CLJR, FORMAT_411P), "ucc_cljr_to_411p", 16, "ucc_cljr_to_411p_c", 8},
                                    {cell(FORMAT_CLJR, FORMAT_Y41P), "ucc_cljr_to_y41p", 16, "ucc_cljr_to_y41p_c", 8},
                                    {cell(FORMAT_Y41P, FORMAT_CLJR), "ucc_y41p_to_cljr", 16, "ucc_y41p_to_cljr_c", 8},
                                    {cell(FORMAT_211P, FORMAT_Y211), "ucc_211p_to_y211", 16, "ucc_pack_yuyv_c", 4},
                                    {cell(FORMAT_Y211, FORMAT_211P), "ucc_y211_to_211p", 8, "ucc_unpack_yuyv_c", 4},
                                });

    // v210 and v216.
    writer.add(VARIANT_DEFAULT, {
                                    {cell(FORMAT_W210, FORMAT_V210), "ucc_w210_to_v210", 48, "ucc_w210_to_v210_c", 2},
                                    {cell(FORMAT_V210, FORMAT_W210), "ucc_v210_to_w210", 6, "ucc_v210_to_w210_c", 2},
                                    {cell(FORMAT_W216, FORMAT_V216), "ucc_w216_to_v216", 8, "ucc_w216_to_v216_c", 2},
                                    {cell(FORMAT_V216, FORMAT_W216), "ucc_v216_to_w216", 8, "ucc_v216_to_w216_c", 2},
                                });
    // Gives this cell a third tier. v210 packs 6 pixels in 16 bytes, so the steps of 6 and 24 read
    // 16 and 64 bytes, and the step of 48 in the opposite direction writes 128. Of 40 pixels the
    // 32-byte kernel takes 24 and leaves 16 to the portable one, while the 16-byte kernel takes 36
    // and leaves 4.
    writer.add(TIER_SIMD32, VARIANT_DEFAULT, cell(FORMAT_V210, FORMAT_W210), "ucc_v210_to_w210_avx2", 24);

    // Y210, Y216, Y410, Y416, and the formats of luma alone.
    writer.add(VARIANT_DEFAULT, {
                                    {cell(FORMAT_W210, FORMAT_Y210), "ucc_w210_to_y210", 8, "ucc_w210_to_y210_c", 2},
                                    {cell(FORMAT_Y210, FORMAT_W210), "ucc_y210_to_w210", 8, "ucc_y210_to_w210_c", 2},
                                    {cell(FORMAT_W216, FORMAT_Y216), "ucc_w216_to_y216", 8, "ucc_w216_to_y216_c", 2},
                                    {cell(FORMAT_Y216, FORMAT_W216), "ucc_y216_to_w216", 8, "ucc_y216_to_w216_c", 2},
                                    {cell(FORMAT_W416, FORMAT_Y416), "ucc_w416_to_y416", 4, "ucc_w416_to_y416_c", 1},
                                    {cell(FORMAT_Y416, FORMAT_W416), "ucc_y416_to_w416", 4, "ucc_y416_to_w416_c", 1},
                                    {cell(FORMAT_W410, FORMAT_Y410), "ucc_w410_to_y410", 4, "ucc_w410_to_y410_c", 1},
                                    {cell(FORMAT_Y410, FORMAT_W410), "ucc_y410_to_w410", 4, "ucc_y410_to_w410_c", 1},
                                    {cell(FORMAT_GRAY, FORMAT_YV16), nullptr, 0, "ucc_gray_to_yv16_c", 2},
                                    {cell(FORMAT_YV16, FORMAT_GRAY), nullptr, 0, "ucc_yv16_to_gray_c", 2},
                                    {cell(FORMAT_Y09, FORMAT_W209), nullptr, 0, "ucc_y09_to_w209_c", 2},
                                    {cell(FORMAT_Y10, FORMAT_W210), nullptr, 0, "ucc_y10_to_w210_c", 2},
                                    {cell(FORMAT_Y11, FORMAT_W211), nullptr, 0, "ucc_y11_to_w211_c", 2},
                                    {cell(FORMAT_Y12, FORMAT_W212), nullptr, 0, "ucc_y12_to_w212_c", 2},
                                    {cell(FORMAT_Y13, FORMAT_W213), nullptr, 0, "ucc_y13_to_w213_c", 2},
                                    {cell(FORMAT_Y14, FORMAT_W214), nullptr, 0, "ucc_y14_to_w214_c", 2},
                                    {cell(FORMAT_Y15, FORMAT_W215), nullptr, 0, "ucc_y15_to_w215_c", 2},
                                    {cell(FORMAT_Y16, FORMAT_W216), nullptr, 0, "ucc_y16_to_w216_c", 2},
                                    {at_every_depth(W2XX, YXX), nullptr, 0, "ucc_w2xx_to_yxx_c", 2},
                                });

    // 32- and 24-bit RGB, and R24P. RGBA has portable kernels only.
    writer.add(VARIANT_DEFAULT, {
                                    {cell(FORMAT_BGRA, FORMAT_ARGB), "ucc_bgra_to_argb", 4, "ucc_shuffle32_3210_c"},
                                    {cell(FORMAT_BGRA, FORMAT_RGBA), nullptr, 0, "ucc_shuffle32_210f_c"},
                                    {cell(FORMAT_BGRA, FORMAT_BGR4), "ucc_bgra_to_bgr4", 4, "ucc_bgra_to_bgr4_c"},
                                    {cell(FORMAT_BGRA, FORMAT_RGB3), "ucc_bgra_to_rgb3", 4, "ucc_shuffle32to24_210_c"},
                                    {cell(FORMAT_BGRA, FORMAT_BGR3), "ucc_bgra_to_bgr3", 4, "ucc_shuffle32to24_012_c"},
                                    {cell(FORMAT_BGRA, FORMAT_R24P), "ucc_bgra_to_r24p", 4, "ucc_bgra_to_r24p_c"},
                                    {cell(FORMAT_ARGB, FORMAT_BGRA), "ucc_argb_to_bgra", 4, "ucc_shuffle32_3210_c"},
                                    {cell(FORMAT_ARGB, FORMAT_RGBA), nullptr, 0, "ucc_argb_to_rgba_c"},
                                    {cell(FORMAT_ARGB, FORMAT_BGR4), "ucc_argb_to_bgr4", 4, "ucc_argb_to_bgr4_c"},
                                    {cell(FORMAT_ARGB, FORMAT_RGB3), "ucc_argb_to_rgb3", 4, "ucc_argb_to_rgb3_c"},
                                    {cell(FORMAT_ARGB, FORMAT_BGR3), "ucc_argb_to_bgr3", 4, "ucc_argb_to_bgr3_c"},
                                    {cell(FORMAT_ARGB, FORMAT_R24P), "ucc_argb_to_r24p", 4, "ucc_argb_to_r24p_c"},
                                    {cell(FORMAT_RGBA, FORMAT_BGRA), nullptr, 0, "ucc_shuffle32_210f_c"},
                                    {cell(FORMAT_RGBA, FORMAT_ARGB), nullptr, 0, "ucc_rgba_to_argb_c"},
                                    {cell(FORMAT_RGBA, FORMAT_BGR4), nullptr, 0, "ucc_rgba_to_bgr4_c"},
                                    {cell(FORMAT_RGBA, FORMAT_RGB3), nullptr, 0, "ucc_shuffle32to24_012_c"},
                                    {cell(FORMAT_RGBA, FORMAT_BGR3), nullptr, 0, "ucc_shuffle32to24_210_c"},
                                    {cell(FORMAT_RGBA, FORMAT_R24P), nullptr, 0, "ucc_rgba_to_r24p_c"},
                                    {cell(FORMAT_BGR4, FORMAT_BGRA), "ucc_bgr4_to_bgra", 4, "ucc_bgr4_to_bgra_c"},
                                    {cell(FORMAT_BGR4, FORMAT_ARGB), "ucc_bgr4_to_argb", 4, "ucc_bgr4_to_argb_c"},
                                    {cell(FORMAT_BGR4, FORMAT_RGBA), nullptr, 0, "ucc_shuffle32_210f_c"},
                                    {cell(FORMAT_BGR4, FORMAT_RGB3), "ucc_bgr4_to_rgb3", 4, "ucc_shuffle32to24_210_c"},
                                    {cell(FORMAT_BGR4, FORMAT_BGR3), "ucc_bgr4_to_bgr3", 4, "ucc_shuffle32to24_012_c"},
                                    {cell(FORMAT_BGR4, FORMAT_R24P), "ucc_bgr4_to_r24p", 4, "ucc_bgr4_to_r24p_c"},
                                    {cell(FORMAT_RGB3, FORMAT_BGRA), "ucc_rgb3_to_bgra", 4, "ucc_shuffle24to32_210f_c"},
                                    {cell(FORMAT_RGB3, FORMAT_ARGB), "ucc_rgb3_to_argb", 4, "ucc_rgb3_to_argb_c"},
                                    {cell(FORMAT_RGB3, FORMAT_RGBA), nullptr, 0, "ucc_shuffle24to32_012f_c"},
                                    {cell(FORMAT_RGB3, FORMAT_BGR4), "ucc_rgb3_to_bgr4", 4, "ucc_rgb3_to_bgr4_c"},
                                    {cell(FORMAT_RGB3, FORMAT_BGR3), "ucc_rgb3_to_bgr3", 4, "ucc_shuffle24_210_c"},
                                    {cell(FORMAT_RGB3, FORMAT_R24P), "ucc_rgb3_to_r24p", 8, "ucc_rgb3_to_r24p_c"},
                                    {cell(FORMAT_BGR3, FORMAT_BGRA), "ucc_bgr3_to_bgra", 4, "ucc_shuffle24to32_012f_c"},
                                    {cell(FORMAT_BGR3, FORMAT_ARGB), "ucc_bgr3_to_argb", 4, "ucc_bgr3_to_argb_c"},
                                    {cell(FORMAT_BGR3, FORMAT_RGBA), nullptr, 0, "ucc_shuffle24to32_210f_c"},
                                    {cell(FORMAT_BGR3, FORMAT_BGR4), "ucc_bgr3_to_bgr4", 4, "ucc_bgr3_to_bgr4_c"},
                                    {cell(FORMAT_BGR3, FORMAT_RGB3), "ucc_bgr3_to_rgb3", 4, "ucc_shuffle24_210_c"},
                                    {cell(FORMAT_BGR3, FORMAT_R24P), "ucc_bgr3_to_r24p", 8, "ucc_bgr3_to_r24p_c"},
                                    {cell(FORMAT_R24P, FORMAT_BGRA), "ucc_r24p_to_bgra", 4, "ucc_r24p_to_bgra_c"},
                                    {cell(FORMAT_R24P, FORMAT_ARGB), "ucc_r24p_to_argb", 4, "ucc_r24p_to_argb_c"},
                                    {cell(FORMAT_R24P, FORMAT_RGBA), nullptr, 0, "ucc_r24p_to_rgba_c"},
                                    {cell(FORMAT_R24P, FORMAT_BGR4), "ucc_r24p_to_bgr4", 4, "ucc_r24p_to_bgr4_c"},
                                    {cell(FORMAT_R24P, FORMAT_RGB3), "ucc_r24p_to_rgb3", 16, "ucc_r24p_to_rgb3_c"},
                                    {cell(FORMAT_R24P, FORMAT_BGR3), "ucc_r24p_to_bgr3", 16, "ucc_r24p_to_bgr3_c"},
                                });

    // 5-5-5 and 5-6-5.
    writer.add(VARIANT_DEFAULT, {
                                    {cell(FORMAT_R555, FORMAT_BGRA), "ucc_r555_to_bgra", 8, "ucc_r555_to_bgra_c"},
                                    {cell(FORMAT_R555, FORMAT_ARGB), "ucc_r555_to_argb", 8, "ucc_r555_to_argb_c"},
                                    {cell(FORMAT_R555, FORMAT_RGBA), nullptr, 0, "ucc_r555_to_rgba_c"},
                                    {cell(FORMAT_R555, FORMAT_BGR4), "ucc_r555_to_bgr4", 8, "ucc_r555_to_bgr4_c"},
                                    {cell(FORMAT_R555, FORMAT_RGB3), "ucc_r555_to_rgb3", 8, "ucc_r555_to_rgb3_c"},
                                    {cell(FORMAT_R555, FORMAT_BGR3), "ucc_r555_to_bgr3", 8, "ucc_r555_to_bgr3_c"},
                                    {cell(FORMAT_R555, FORMAT_R24P), "ucc_r555_to_r24p", 8, "ucc_r555_to_r24p_c"},
                                    {cell(FORMAT_R555, FORMAT_R565), "ucc_r555_to_r565", 8, "ucc_r555_to_r565_c"},
                                    {cell(FORMAT_R565, FORMAT_BGRA), "ucc_r565_to_bgra", 8, "ucc_r565_to_bgra_c"},
                                    {cell(FORMAT_R565, FORMAT_ARGB), "ucc_r565_to_argb", 8, "ucc_r565_to_argb_c"},
                                    {cell(FORMAT_R565, FORMAT_RGBA), nullptr, 0, "ucc_r565_to_rgba_c"},
                                    {cell(FORMAT_R565, FORMAT_BGR4), "ucc_r565_to_bgr4", 8, "ucc_r565_to_bgr4_c"},
                                    {cell(FORMAT_R565, FORMAT_RGB3), "ucc_r565_to_rgb3", 8, "ucc_r565_to_rgb3_c"},
                                    {cell(FORMAT_R565, FORMAT_BGR3), "ucc_r565_to_bgr3", 8, "ucc_r565_to_bgr3_c"},
                                    {cell(FORMAT_R565, FORMAT_R24P), "ucc_r565_to_r24p", 8, "ucc_r565_to_r24p_c"},
                                    {cell(FORMAT_R565, FORMAT_R555), "ucc_r565_to_r555", 8, "ucc_r565_to_r555_c"},
                                    {cell(FORMAT_BGRA, FORMAT_R555), "ucc_bgra_to_r555", 8, "ucc_bgrx_to_r555_c"},
                                    {cell(FORMAT_BGRA, FORMAT_R565), "ucc_bgra_to_r565", 8, "ucc_bgrx_to_r565_c"},
                                    {cell(FORMAT_ARGB, FORMAT_R555), "ucc_argb_to_r555", 8, "ucc_argb_to_r555_c"},
                                    {cell(FORMAT_ARGB, FORMAT_R565), "ucc_argb_to_r565", 8, "ucc_argb_to_r565_c"},
                                    {cell(FORMAT_RGBA, FORMAT_R555), nullptr, 0, "ucc_rgba_to_r555_c"},
                                    {cell(FORMAT_RGBA, FORMAT_R565), nullptr, 0, "ucc_rgba_to_r565_c"},
                                    {cell(FORMAT_BGR4, FORMAT_R555), "ucc_bgr4_to_r555", 4, "ucc_bgrx_to_r555_c"},
                                    {cell(FORMAT_BGR4, FORMAT_R565), "ucc_bgr4_to_r565", 4, "ucc_bgrx_to_r565_c"},
                                    {cell(FORMAT_RGB3, FORMAT_R555), "ucc_rgb3_to_r555", 8, "ucc_rgb3_to_r555_c"},
                                    {cell(FORMAT_RGB3, FORMAT_R565), "ucc_rgb3_to_r565", 8, "ucc_rgb3_to_r565_c"},
                                    {cell(FORMAT_BGR3, FORMAT_R555), "ucc_bgr3_to_r555", 4, "ucc_bgr3_to_r555_c"},
                                    {cell(FORMAT_BGR3, FORMAT_R565), "ucc_bgr3_to_r565", 4, "ucc_bgr3_to_r565_c"},
                                    {cell(FORMAT_R24P, FORMAT_R555), "ucc_r24p_to_r555", 8, "ucc_r24p_to_r555_c"},
                                    {cell(FORMAT_R24P, FORMAT_R565), "ucc_r24p_to_r565", 8, "ucc_r24p_to_r565_c"},
                                });

    // 10-bit, 16-bit and floating-point RGB.
    writer.add(VARIANT_DEFAULT,
               {
                   {cell(FORMAT_R30P, FORMAT_AR10), "ucc_r30p_to_ar10", 4, "ucc_r30p_to_ar10_c"},
                   {cell(FORMAT_AR10, FORMAT_R30P), "ucc_ar10_to_r30p", 4, "ucc_ar10_to_r30p_c"},
                   {cell(FORMAT_R30P, FORMAT_AB10), "ucc_r30p_to_ab10", 4, "ucc_r30p_to_ab10_c"},
                   {cell(FORMAT_AB10, FORMAT_R30P), "ucc_ab10_to_r30p", 4, "ucc_ab10_to_r30p_c"},
                   {cell(FORMAT_R30P, FORMAT_DPX10), "ucc_r30p_to_dpx10", 8, "ucc_r30p_to_dpx10_c"},
                   {cell(FORMAT_DPX10, FORMAT_R30P), "ucc_dpx10_to_r30p", 8, "ucc_dpx10_to_r30p_c"},
                   {cell(FORMAT_R48P, FORMAT_B64A), nullptr, 0, "ucc_r48p_to_b64a_c"},
                   {cell(FORMAT_B64A, FORMAT_R48P), nullptr, 0, "ucc_b64a_to_r48p_c"},
                   {cell(FORMAT_R48P, FORMAT_A64L), nullptr, 0, "ucc_r48p_to_a64l_c"},
                   {cell(FORMAT_A64L, FORMAT_R48P), nullptr, 0, "ucc_a64l_to_r48p_c"},
                   {cell(FORMAT_R24P, FORMAT_B32F), "ucc_r24p_to_bgra32f", 4, "ucc_r24p_to_bgra32f_c"},
                   {cell(FORMAT_B32F, FORMAT_R24P), "ucc_bgra32f_to_r24p", 4, "ucc_bgra32f_to_r24p_c"},
                   {at_every_depth(RXXP, FORMAT_B32F), "ucc_rxxp_to_bgra32f", 4, "ucc_rxxp_to_bgra32f_c"},
                   {at_every_depth(FORMAT_B32F, RXXP), "ucc_bgra32f_to_rxxp", 8, "ucc_bgra32f_to_rxxp_c"},
               });

    // CIE XYZ, packed and planar.
    writer.add(VARIANT_DEFAULT,
               {
                   {cell(FORMAT_XYZ8, FORMAT_PLXYZ8), "ucc_xyz8_to_plxyz8", 8, "ucc_xyz8_to_plxyz8_c"},
                   {cell(FORMAT_PLXYZ8, FORMAT_XYZ8), "ucc_plxyz8_to_xyz8", 16, "ucc_plxyz8_to_xyz8_c"},
                   {cell(FORMAT_XYZ12, FORMAT_PLXYZ12), "ucc_xyz12_to_plxyz12", 4, "ucc_xyz12_to_plxyz12_c"},
                   {cell(FORMAT_PLXYZ12, FORMAT_XYZ12), "ucc_plxyz12_to_xyz12", 4, "ucc_plxyz12_to_xyz12_c"},
               });
}

// Lists the kernels between YUV and RGB in both directions. A cell with both kinds of arithmetic
// stands in a fixed-point and in a floating-point table, and the variant in the key keeps the two
// apart. The two cells between FORMAT_YV24 and FORMAT_B32F stand in the floating-point tables
// alone. At 8 bits the fixed-point SIMD step is 16 and the floating-point one 4, so a line of 30
// pixels leaves 14 or 2 to the portable kernel.
void add_yuv_rgb_kernels(census_writer& writer) {
    // YUV to RGB in fixed point, 8 bits.
    writer.add(VARIANT_FIXED,
               {
                   {cell(FORMAT_AYUV, FORMAT_BGRA), "ucc_ayuv_to_bgra_fixed", 16, "ucc_ayuv_to_bgra_fixed_c"},
                   {cell(FORMAT_AYUV, FORMAT_ARGB), "ucc_ayuv_to_argb_fixed", 16, "ucc_ayuv_to_argb_fixed_c"},
                   {cell(FORMAT_VUYA, FORMAT_BGRA), "ucc_vuya_to_bgra_fixed", 16, "ucc_vuya_to_bgra_fixed_c"},
                   {cell(FORMAT_VUYA, FORMAT_ARGB), "ucc_vuya_to_argb_fixed", 16, "ucc_vuya_to_argb_fixed_c"},
                   {cell(FORMAT_YV24, FORMAT_BGRA), "ucc_yv24_to_bgra_fixed", 16, "ucc_yv24_to_bgra_fixed_c"},
                   {cell(FORMAT_YV24, FORMAT_ARGB), "ucc_yv24_to_argb_fixed", 16, "ucc_yv24_to_argb_fixed_c"},
                   {cell(FORMAT_YV24, FORMAT_RGBA), "ucc_yv24_to_rgba_fixed", 16, "ucc_yv24_to_rgba_fixed_c"},
                   {cell(FORMAT_YV24, FORMAT_BGR4), "ucc_yv24_to_bgr4_fixed", 16, "ucc_yv24_to_bgr4_fixed_c"},
                   {cell(FORMAT_YV24, FORMAT_RGB3), "ucc_yv24_to_rgb3_fixed", 16, "ucc_yv24_to_rgb3_fixed_c"},
                   {cell(FORMAT_YV24, FORMAT_BGR3), "ucc_yv24_to_bgr3_fixed", 16, "ucc_yv24_to_bgr3_fixed_c"},
                   {cell(FORMAT_YV24, FORMAT_R555), "ucc_yv24_to_r555_fixed", 16, "ucc_yv24_to_r555_fixed_c"},
                   {cell(FORMAT_YV24, FORMAT_R565), "ucc_yv24_to_r565_fixed", 16, "ucc_yv24_to_r565_fixed_c"},
                   {cell(FORMAT_YV24, FORMAT_R24P), "ucc_yv24_to_r24p_fixed", 16, "ucc_yv24_to_r24p_fixed_c"},
               });

    // YUV to RGB in floating point, 8 bits.
    writer.add(VARIANT_FLOAT,
               {
                   {cell(FORMAT_AYUV, FORMAT_BGRA), "ucc_ayuv_to_bgra_float", 4, "ucc_ayuv_to_bgra_float_c"},
                   {cell(FORMAT_AYUV, FORMAT_ARGB), "ucc_ayuv_to_argb_float", 4, "ucc_ayuv_to_argb_float_c"},
                   {cell(FORMAT_VUYA, FORMAT_BGRA), "ucc_vuya_to_bgra_float", 4, "ucc_vuya_to_bgra_float_c"},
                   {cell(FORMAT_VUYA, FORMAT_ARGB), "ucc_vuya_to_argb_float", 4, "ucc_vuya_to_argb_float_c"},
                   {cell(FORMAT_YV24, FORMAT_BGRA), "ucc_yv24_to_bgra_float", 4, "ucc_yv24_to_bgra_float_c"},
                   {cell(FORMAT_YV24, FORMAT_ARGB), "ucc_yv24_to_argb_float", 4, "ucc_yv24_to_argb_float_c"},
                   {cell(FORMAT_YV24, FORMAT_RGBA), "ucc_yv24_to_rgba_float", 4, "ucc_yv24_to_rgba_float_c"},
                   {cell(FORMAT_YV24, FORMAT_BGR4), "ucc_yv24_to_bgr4_float", 4, "ucc_yv24_to_bgr4_float_c"},
                   {cell(FORMAT_YV24, FORMAT_RGB3), "ucc_yv24_to_rgb3_float", 4, "ucc_yv24_to_rgb3_float_c"},
                   {cell(FORMAT_YV24, FORMAT_BGR3), "ucc_yv24_to_bgr3_float", 4, "ucc_yv24_to_bgr3_float_c"},
                   {cell(FORMAT_YV24, FORMAT_R555), "ucc_yv24_to_r555_float", 4, "ucc_yv24_to_r555_float_c"},
                   {cell(FORMAT_YV24, FORMAT_R565), "ucc_yv24_to_r565_float", 4, "ucc_yv24_to_r565_float_c"},
                   {cell(FORMAT_YV24, FORMAT_R24P), "ucc_yv24_to_r24p_float", 4, "ucc_yv24_to_r24p_float_c"},
                   {cell(FORMAT_YV24, FORMAT_B32F), "ucc_yv24_to_bgra32f_float", 4, "ucc_yv24_to_bgra32f_float_c"},
               });

    // YUV to RGB deeper than 8 bits.
    writer.add(VARIANT_FIXED,
               {
                   {at_every_depth(W4XX, RXXP), "ucc_w4xx_to_rxxp_fixed", 8, "ucc_w4xx_to_rxxp_fixed_c"},
                   {cell(FORMAT_W410, FORMAT_DPX10), "ucc_w410_to_dpx10_fixed", 8, "ucc_w410_to_dpx10_fixed_c"},
               });
    // The same nine cells as in the fixed-point table above, eight from the series and one to
    // FORMAT_DPX10, with a step of 4 in place of 8. FORMAT_W410 is the source of two of them, to
    // FORMAT_R30P and to FORMAT_DPX10, each with its own kernel.
    writer.add(VARIANT_FLOAT,
               {
                   {at_every_depth(W4XX, RXXP), "ucc_w4xx_to_rxxp_float", 4, "ucc_w4xx_to_rxxp_float_c"},
                   {cell(FORMAT_W410, FORMAT_DPX10), "ucc_w410_to_dpx10_float", 4, "ucc_w410_to_dpx10_float_c"},
               });

    // RGB to YUV in fixed point, 8 bits. The kernels from BGRA and from BGR4 are one computation.
    writer.add(VARIANT_FIXED,
               {
                   {cell(FORMAT_BGRA, FORMAT_YV24), "ucc_bgra_to_yv24_fixed", 16, "ucc_bgrx_to_yv24_fixed_c"},
                   {cell(FORMAT_BGR4, FORMAT_YV24), "ucc_bgr4_to_yv24_fixed", 16, "ucc_bgrx_to_yv24_fixed_c"},
                   {cell(FORMAT_ARGB, FORMAT_YV24), "ucc_argb_to_yv24_fixed", 16, "ucc_argb_to_yv24_fixed_c"},
                   {cell(FORMAT_RGBA, FORMAT_YV24), "ucc_rgba_to_yv24_fixed", 16, "ucc_rgba_to_yv24_fixed_c"},
                   {cell(FORMAT_BGR3, FORMAT_YV24), "ucc_bgr3_to_yv24_fixed", 16, "ucc_bgr3_to_yv24_fixed_c"},
                   {cell(FORMAT_RGB3, FORMAT_YV24), "ucc_rgb3_to_yv24_fixed", 16, "ucc_rgb3_to_yv24_fixed_c"},
                   {cell(FORMAT_R555, FORMAT_YV24), "ucc_r555_to_yv24_fixed", 16, "ucc_r555_to_yv24_fixed_c"},
                   {cell(FORMAT_R565, FORMAT_YV24), "ucc_r565_to_yv24_fixed", 16, "ucc_r565_to_yv24_fixed_c"},
                   {cell(FORMAT_R24P, FORMAT_YV24), "ucc_r24p_to_yv24_fixed", 16, "ucc_r24p_to_yv24_fixed_c"},
                   {cell(FORMAT_BGRA, FORMAT_VUYA), "ucc_bgra_to_vuya_fixed", 16, "ucc_bgra_to_vuya_fixed_c"},
                   {cell(FORMAT_ARGB, FORMAT_VUYA), "ucc_argb_to_vuya_fixed", 16, "ucc_argb_to_vuya_fixed_c"},
                   {cell(FORMAT_BGRA, FORMAT_AYUV), "ucc_bgra_to_ayuv_fixed", 16, "ucc_bgra_to_ayuv_fixed_c"},
                   {cell(FORMAT_ARGB, FORMAT_AYUV), "ucc_argb_to_ayuv_fixed", 16, "ucc_argb_to_ayuv_fixed_c"},
               });

    // RGB to YUV in floating point, 8 bits.
    writer.add(VARIANT_FLOAT,
               {
                   {cell(FORMAT_BGRA, FORMAT_YV24), "ucc_bgra_to_yv24_float", 4, "ucc_bgrx_to_yv24_float_c"},
                   {cell(FORMAT_BGR4, FORMAT_YV24), "ucc_bgr4_to_yv24_float", 4, "ucc_bgrx_to_yv24_float_c"},
                   {cell(FORMAT_ARGB, FORMAT_YV24), "ucc_argb_to_yv24_float", 4, "ucc_argb_to_yv24_float_c"},
                   {cell(FORMAT_RGBA, FORMAT_YV24), "ucc_rgba_to_yv24_float", 4, "ucc_rgba_to_yv24_float_c"},
                   {cell(FORMAT_BGR3, FORMAT_YV24), "ucc_bgr3_to_yv24_float", 4, "ucc_bgr3_to_yv24_float_c"},
                   {cell(FORMAT_RGB3, FORMAT_YV24), "ucc_rgb3_to_yv24_float", 4, "ucc_rgb3_to_yv24_float_c"},
                   {cell(FORMAT_R555, FORMAT_YV24), "ucc_r555_to_yv24_float", 4, "ucc_r555_to_yv24_float_c"},
                   {cell(FORMAT_R565, FORMAT_YV24), "ucc_r565_to_yv24_float", 4, "ucc_r565_to_yv24_float_c"},
                   {cell(FORMAT_R24P, FORMAT_YV24), "ucc_r24p_to_yv24_float", 4, "ucc_r24p_to_yv24_float_c"},
                   {cell(FORMAT_B32F, FORMAT_YV24), "ucc_bgra32f_to_yv24_float", 4, "ucc_bgra32f_to_yv24_float_c"},
                   {cell(FORMAT_BGRA, FORMAT_VUYA), "ucc_bgra_to_vuya_float", 4, "ucc_bgra_to_vuya_float_c"},
                   {cell(FORMAT_ARGB, FORMAT_VUYA), "ucc_argb_to_vuya_float", 4, "ucc_argb_to_vuya_float_c"},
                   {cell(FORMAT_BGRA, FORMAT_AYUV), "ucc_bgra_to_ayuv_float", 4, "ucc_bgra_to_ayuv_float_c"},
                   {cell(FORMAT_ARGB, FORMAT_AYUV), "ucc_argb_to_ayuv_float", 4, "ucc_argb_to_ayuv_float_c"},
               });

    // RGB to YUV deeper than 8 bits.
    writer.add(VARIANT_FIXED,
               {
                   {at_every_depth(RXXP, W4XX), "ucc_rxxp_to_w4xx_fixed", 4, "ucc_rxxp_to_w4xx_fixed_c"},
                   {cell(FORMAT_DPX10, FORMAT_W410), "ucc_dpx10_to_w410_fixed", 4, "ucc_dpx10_to_w410_fixed_c"},
               });
    // In this direction the two variants have the same step of 4, unlike the way from YUV to RGB
    // at these depths, where fixed point takes 8. FORMAT_DPX10 has its own row, as it is no member
    // of RXXP and has its own kernels.
    writer.add(VARIANT_FLOAT,
               {
                   {at_every_depth(RXXP, W4XX), "ucc_rxxp_to_w4xx_float", 4, "ucc_rxxp_to_w4xx_float_c"},
                   {cell(FORMAT_DPX10, FORMAT_W410), "ucc_dpx10_to_w410_float", 4, "ucc_dpx10_to_w410_float_c"},
               });
}

// Fixed-point kernels are listed from RGB to XYZ, and in both directions between XYZ and the YUV
// formats outside W4XX. From XYZ to RGB, and between W4XX and PLXYZXX, the rows have floating
// point alone. The fixed-point step is 8 from RGB and 16 to and from YUV: a line of 24 pixels
// leaves nothing over in the first case and 8 pixels in the second.
void add_xyz_kernels(census_writer& writer) {
    // Source and destination; floating-point SIMD kernel; fixed-point SIMD kernel and its step; portable kernels.
    writer.add({
        {cell(FORMAT_BGR3, FORMAT_XYZ8), "ucc_bgr3_to_xyz8_float", "ucc_bgr3_to_xyz8_fixed", 8,
         "ucc_bgr3_to_xyz8_float_c", "ucc_bgr3_to_xyz8_fixed_c"},
        {cell(FORMAT_R24P, FORMAT_XYZ8), "ucc_r24p_to_xyz8_float", "ucc_r24p_to_xyz8_fixed", 8,
         "ucc_r24p_to_xyz8_float_c", "ucc_r24p_to_xyz8_fixed_c"},
        {cell(FORMAT_R555, FORMAT_PLXYZ8), "ucc_r555_to_plxyz8_float", "ucc_r555_to_plxyz8_fixed", 8,
         "ucc_r555_to_plxyz8_float_c", "ucc_r555_to_plxyz8_fixed_c"},
        {cell(FORMAT_R565, FORMAT_PLXYZ8), "ucc_r565_to_plxyz8_float", "ucc_r565_to_plxyz8_fixed", 8,
         "ucc_r565_to_plxyz8_float_c", "ucc_r565_to_plxyz8_fixed_c"},
        {cell(FORMAT_RGB3, FORMAT_PLXYZ8), "ucc_rgb3_to_plxyz8_float", "ucc_rgb3_to_plxyz8_fixed", 8,
         "ucc_rgb3_to_plxyz8_float_c", "ucc_rgb3_to_plxyz8_fixed_c"},
        {cell(FORMAT_BGR3, FORMAT_PLXYZ8), "ucc_bgr3_to_plxyz8_float", "ucc_bgr3_to_plxyz8_fixed", 8,
         "ucc_bgr3_to_plxyz8_float_c", "ucc_bgr3_to_plxyz8_fixed_c"},
        {cell(FORMAT_BGRA, FORMAT_PLXYZ8), "ucc_bgra_to_plxyz8_float", "ucc_bgra_to_plxyz8_fixed", 8,
         "ucc_bgrx_to_plxyz8_float_c", "ucc_bgrx_to_plxyz8_fixed_c"},
        {cell(FORMAT_ARGB, FORMAT_PLXYZ8), "ucc_argb_to_plxyz8_float", "ucc_argb_to_plxyz8_fixed", 8,
         "ucc_argb_to_plxyz8_float_c", "ucc_argb_to_plxyz8_fixed_c"},
        {cell(FORMAT_BGR4, FORMAT_PLXYZ8), "ucc_bgr4_to_plxyz8_float", "ucc_bgr4_to_plxyz8_fixed", 8,
         "ucc_bgrx_to_plxyz8_float_c", "ucc_bgrx_to_plxyz8_fixed_c"},
        {cell(FORMAT_B32F, FORMAT_PLXYZ8), "ucc_bgra32f_to_plxyz8_float", "ucc_bgra32f_to_plxyz8_fixed", 8,
         "ucc_bgra32f_to_plxyz8_float_c", "ucc_bgra32f_to_plxyz8_fixed_c"},
        {cell(FORMAT_R24P, FORMAT_PLXYZ8), "ucc_r24p_to_plxyz8_float", "ucc_r24p_to_plxyz8_fixed", 8,
         "ucc_r24p_to_plxyz8_float_c", "ucc_r24p_to_plxyz8_fixed_c"},
        {at_every_depth(RXXP, PLXYZXX), "ucc_rxxp_to_plxyzxx_float", "ucc_rxxp_to_plxyzxx_fixed", 8,
         "ucc_rxxp_to_plxyzxx_float_c", "ucc_rxxp_to_plxyzxx_fixed_c"},
        {cell(FORMAT_VUYA, FORMAT_XYZ8), "ucc_vuya_to_xyz8_float", "ucc_vuya_to_xyz8_fixed", 16,
         "ucc_vuya_to_xyz8_float_c", "ucc_vuya_to_xyz8_fixed_c"},
        {cell(FORMAT_YV24, FORMAT_XYZ8), "ucc_yv24_to_xyz8_float", "ucc_yv24_to_xyz8_fixed", 16,
         "ucc_yv24_to_xyz8_float_c", "ucc_yv24_to_xyz8_fixed_c"},
        {cell(FORMAT_VUYA, FORMAT_PLXYZ8), "ucc_vuya_to_plxyz8_float", "ucc_vuya_to_plxyz8_fixed", 16,
         "ucc_vuya_to_plxyz8_float_c", "ucc_vuya_to_plxyz8_fixed_c"},
        {cell(FORMAT_AYUV, FORMAT_PLXYZ8), "ucc_ayuv_to_plxyz8_float", "ucc_ayuv_to_plxyz8_fixed", 16,
         "ucc_ayuv_to_plxyz8_float_c", "ucc_ayuv_to_plxyz8_fixed_c"},
        {cell(FORMAT_Y32F, FORMAT_PLXYZ8), "ucc_vuya32f_to_plxyz8_float", "ucc_vuya32f_to_plxyz8_fixed", 16,
         "ucc_vuya32f_to_plxyz8_float_c", "ucc_vuya32f_to_plxyz8_fixed_c"},
        {cell(FORMAT_YV24, FORMAT_PLXYZ8), "ucc_yv24_to_plxyz8_float", "ucc_yv24_to_plxyz8_fixed", 16,
         "ucc_yv24_to_plxyz8_float_c", "ucc_yv24_to_plxyz8_fixed_c"},
        {at_every_depth(W4XX, PLXYZXX), "ucc_w4xx_to_plxyzxx_float", nullptr, 0, "ucc_w4xx_to_plxyzxx_float_c",
         nullptr},
        {cell(FORMAT_XYZ8, FORMAT_BGR3), "ucc_xyz8_to_bgr3_float", nullptr, 0, "ucc_xyz8_to_bgr3_float_c", nullptr},
        {cell(FORMAT_XYZ8, FORMAT_BGRA), "ucc_xyz8_to_bgra_float", nullptr, 0, "ucc_xyz8_to_bgra_float_c", nullptr},
        {cell(FORMAT_XYZ8, FORMAT_BGR4), "ucc_xyz8_to_bgr4_float", nullptr, 0, "ucc_xyz8_to_bgr4_float_c", nullptr},
        {cell(FORMAT_XYZ8, FORMAT_R24P), "ucc_xyz8_to_r24p_float", nullptr, 0, "ucc_xyz8_to_r24p_float_c", nullptr},
        {cell(FORMAT_PLXYZ8, FORMAT_R555), "ucc_plxyz8_to_r555_float", nullptr, 0, "ucc_plxyz8_to_r555_float_c",
         nullptr},
        {cell(FORMAT_PLXYZ8, FORMAT_R565), "ucc_plxyz8_to_r565_float", nullptr, 0, "ucc_plxyz8_to_r565_float_c",
         nullptr},
        {cell(FORMAT_PLXYZ8, FORMAT_BGR3), "ucc_plxyz8_to_bgr3_float", nullptr, 0, "ucc_plxyz8_to_bgr3_float_c",
         nullptr},
        {cell(FORMAT_PLXYZ8, FORMAT_ARGB), "ucc_plxyz8_to_argb_float", nullptr, 0, "ucc_plxyz8_to_argb_float_c",
         nullptr},
        {cell(FORMAT_PLXYZ8, FORMAT_BGRA), "ucc_plxyz8_to_bgra_float", nullptr, 0, "ucc_plxyz8_to_bgra_float_c",
         nullptr},
        {cell(FORMAT_PLXYZ8, FORMAT_BGR4), "ucc_plxyz8_to_bgr4_float", nullptr, 0, "ucc_plxyz8_to_bgr4_float_c",
         nullptr},
        {cell(FORMAT_PLXYZ8, FORMAT_B32F), "ucc_plxyz8_to_bgra32f_float", nullptr, 0, "ucc_plxyz8_to_bgra32f_float_c",
         nullptr},
        {cell(FORMAT_PLXYZ8, FORMAT_R24P), "ucc_plxyz8_to_r24p_float", nullptr, 0, "ucc_plxyz8_to_r24p_float_c",
         nullptr},
        {at_every_depth(PLXYZXX, RXXP), "ucc_plxyzxx_to_rxxp_float", nullptr, 0, "ucc_plxyzxx_to_rxxp_float_c",
         nullptr},
        {cell(FORMAT_PLXYZ10, FORMAT_DPX10), "ucc_plxyz10_to_dpx10_float", nullptr, 0, "ucc_plxyz10_to_dpx10_float_c",
         nullptr},
        {cell(FORMAT_XYZ8, FORMAT_YV24), "ucc_xyz8_to_yv24_float", "ucc_xyz8_to_yv24_fixed", 16,
         "ucc_xyz8_to_yv24_float_c", "ucc_xyz8_to_yv24_fixed_c"},
        {cell(FORMAT_PLXYZ8, FORMAT_VUYA), "ucc_plxyz8_to_vuya_float", "ucc_plxyz8_to_vuya_fixed", 16,
         "ucc_plxyz8_to_vuya_float_c", "ucc_plxyz8_to_vuya_fixed_c"},
        {cell(FORMAT_PLXYZ8, FORMAT_AYUV), "ucc_plxyz8_to_ayuv_float", "ucc_plxyz8_to_ayuv_fixed", 16,
         "ucc_plxyz8_to_ayuv_float_c", "ucc_plxyz8_to_ayuv_fixed_c"},
        {cell(FORMAT_PLXYZ8, FORMAT_Y32F), "ucc_plxyz8_to_vuya32f_float", "ucc_plxyz8_to_vuya32f_fixed", 16,
         "ucc_plxyz8_to_vuya32f_float_c", "ucc_plxyz8_to_vuya32f_fixed_c"},
        {cell(FORMAT_PLXYZ8, FORMAT_YV24), "ucc_plxyz8_to_yv24_float", "ucc_plxyz8_to_yv24_fixed", 16,
         "ucc_plxyz8_to_yv24_float_c", "ucc_plxyz8_to_yv24_fixed_c"},
        {at_every_depth(PLXYZXX, W4XX), "ucc_plxyzxx_to_w4xx_float", nullptr, 0, "ucc_plxyzxx_to_w4xx_float_c",
         nullptr},
    });
}

// Where the engine has more than the tables above: 32-byte kernels for the pictures that hosts ask for most, and a
// streaming byte copy in both SIMD tiers, each named for its tier, where the tables have one copy in the 32-byte group.
void add_kernels_beyond_the_tables(census_writer& writer) {
    // The cell now has five groups: portable and 16-byte ones in both fixed and floating point,
    // and this one. No floating-point kernel is listed in the 32-byte tier. Of 50 pixels this
    // kernel takes 32 and leaves 18 to the portable one, where the 16-byte kernel takes 48 and
    // leaves 2.
    writer.add(TIER_SIMD32, VARIANT_FIXED, cell(FORMAT_YV24, FORMAT_BGRA), "ucc_yv24_to_bgra_fixed_avx2", 32);
    writer.add(TIER_SIMD32, VARIANT_FIXED, cell(FORMAT_YV24, FORMAT_BGR4), "ucc_yv24_to_bgr4_fixed_avx2", 32);
    writer.add(TIER_SIMD32, VARIANT_FIXED, cell(FORMAT_YV24, FORMAT_BGR3), "ucc_yv24_to_bgr3_fixed_avx2", 32);
    writer.add(TIER_SIMD32, VARIANT_FIXED, cell(FORMAT_YV24, FORMAT_R24P), "ucc_yv24_to_r24p_fixed_avx2", 32);
    // One call adds eight groups, from FORMAT_W409 to FORMAT_R27P up to FORMAT_W416 to
    // FORMAT_R48P. The step is twice that of the 16-byte kernel, and 16 words fill 32 bytes of a
    // plane. FORMAT_W410 to FORMAT_DPX10 stays without a 32-byte group.
    writer.add(TIER_SIMD32, VARIANT_FIXED, at_every_depth(W4XX, RXXP), "ucc_w4xx_to_rxxp_fixed_avx2", 16);

    // The pairs must match those of the ucc_interleave_uv8 row, or a cell would have this group
    // without a portable one. The step counts pairs of chroma bytes, so one step writes 64 bytes;
    // for FORMAT_NV12, with one pair for two pixels across, it covers 64 pixels. Deinterleaving
    // has no 32-byte group.
    writer.add(TIER_SIMD32, VARIANT_DEFAULT,
               {{FORMAT_YV24, FORMAT_NV24}, {FORMAT_YV12, FORMAT_NV12}, {FORMAT_YV12, FORMAT_NV21}},
               "ucc_interleave_uv8_avx2", 32);
    // Half the step of the byte version for the same 64 bytes: 16 pairs of 16-bit words.
    // FORMAT_P210 and FORMAT_P216 take the same kernel from FORMAT_W216, in line with the plain
    // copy between those two.
    writer.add(TIER_SIMD32, VARIANT_DEFAULT,
               {{FORMAT_W210, FORMAT_210P},
                {FORMAT_W216, FORMAT_P210},
                {FORMAT_W216, FORMAT_P216},
                {FORMAT_W010, FORMAT_010P},
                {FORMAT_W016, FORMAT_P010},
                {FORMAT_W016, FORMAT_P016}},
               "ucc_interleave_uv16_avx2", 16);
    // Two of the four packed orders that FORMAT_YV16 converts to get a 32-byte kernel. FORMAT_YVYU
    // and FORMAT_VYUY keep the 16-byte one with a step of 8, as do the conversions back to
    // FORMAT_YV16.
    writer.add(TIER_SIMD32, VARIANT_DEFAULT, cell(FORMAT_YV16, FORMAT_YUY2), "ucc_yv16_to_yuy2_avx2", 32);
    writer.add(TIER_SIMD32, VARIANT_DEFAULT, cell(FORMAT_YV16, FORMAT_UYVY), "ucc_yv16_to_uyvy_avx2", 32);

    // The same three pairs as the list in add_layout_kernels, which has to be kept in step with it
    // by hand. A pair added there alone would keep the name ucc_copy_bytes in the 32-byte tier;
    // one added here alone would have no portable group and would not be marked as a plain copy.
    const cells_t plain_copies{{FORMAT_P016, FORMAT_P010}, {FORMAT_P216, FORMAT_P210}, {FORMAT_Y216, FORMAT_Y210}};
    writer.add(TIER_SIMD16, VARIANT_DEFAULT, plain_copies, "ucc_copy_bytes", 1);
    // Replaces the name that add_layout_kernels stored under the same key, while ucc_copy_bytes
    // now stands for the 16-byte tier. Each of the three pairs ends up with a group in all three
    // tiers, each with a step of 1.
    writer.add(TIER_SIMD32, VARIANT_DEFAULT, plain_copies, "ucc_copy_bytes_avx2", 1);
}

}  // namespace

// Puts a tier and a variant into words, such as 16-byte floating point. A tier that is neither of
// the two tested reads as 32-byte, and a variant that is neither fixed nor floating point reads as
// default, so a new value in either enumeration needs a branch of its own here.
std::string group_name(kernel_tier_e tier, kernel_variant_e variant) {
    return std::string(tier == TIER_PORTABLE ? "portable"
                       : tier == TIER_SIMD16 ? "16-byte"
                                             : "32-byte") +
           " " +
           (variant == VARIANT_FIXED   ? "fixed point"
            : variant == VARIANT_FLOAT ? "floating point"
                                       : "default");
}

// Builds the typed census on the first call and returns the same object from then on. C++ runs the
// initialiser of a local static once, even when several threads arrive together, and the reference
// stays valid until static objects are destroyed at exit.
const kernel_census_t& listed_format_kernels() {
    static const kernel_census_t census = [] {
        census_writer writer;
        // The first three functions write no key in common: this one uses VARIANT_DEFAULT and the
        // next two fixed and floating point, and no cell of add_yuv_rgb_kernels has an XYZ side.
        // Their order among themselves is therefore free.
        add_layout_kernels(writer);
        add_yuv_rgb_kernels(writer);
        add_xyz_kernels(writer);
        // Has to run after add_layout_kernels. In the other order the earlier table would put
        // ucc_copy_bytes back over ucc_copy_bytes_avx2 in the 32-byte tier.
        add_kernels_beyond_the_tables(writer);
        return writer.census;
    }();
    return census;
}

// Reads the engine's matrix into the shape of the typed census. It walks the whole square of
// formats and not the typed pairs, so a cell that the engine has and the tables lack becomes an
// extra key. The result is built anew on each call.
kernel_census_t registered_format_kernels() {
    kernel_census_t census;
    for (uint32_t index = 0; index < FORMAT_COUNT * FORMAT_COUNT; ++index) {
        // Undoes a numbering by rows, source times FORMAT_COUNT plus destination: with a count of
        // 100, index 205 would be source 2 and destination 5. If the matrix were numbered in
        // another way than this, kernels would be recorded under the wrong pairs.
        const format_pair_t pair{ucc_format_e{index / FORMAT_COUNT}, ucc_format_e{index % FORMAT_COUNT}};
        const ucc_kernel_cell_t& cell = ucc_conversion_matrix()[cell_index_e{index}];
        // A skipped pair gets no entry at all, not even false, as on the typed side, where a pair
        // appears once a table names it.
        if (!cell.exists) continue;
        // Written before the groups are looked at, so a cell that exists is counted even if none
        // of its groups is filled.
        census.cells[pair] = cell.plain_copy;
        // The pointer fallback is the sign of a filled group in each tier, also in the SIMD tiers,
        // where cell_runner calls the aligned and unaligned members. A group without it leaves no
        // key, just as a null simd does in the tables. Nine groups are looked at for each cell,
        // three tiers by three variants.
        for (const kernel_tier_e tier : {TIER_PORTABLE, TIER_SIMD16, TIER_SIMD32})
            for (const kernel_variant_e variant : {VARIANT_FIXED, VARIANT_FLOAT, VARIANT_DEFAULT})
                if (const ucc_kernel_group_t& group = cell.groups[tier][variant]; group.fallback)
                    census.groups[{pair, tier, variant}] = {group.name, group.step};
    }
    return census;
}

std::string group_name(const group_key_t& key) {
    // The key comes apart in the order in which both censuses build it: pair, tier, variant. The
    // text is the two format names, a comma, and the words for tier and variant.
    const auto& [pair, tier, variant] = key;
    return cell_name(pair.first, pair.second) + ", " + group_name(tier, variant);
}

// Names the direction of a cell by colour family, such as YUV to RGB for FORMAT_YV24 to
// FORMAT_BGRA, so that cells of many formats fall under at most nine texts. A cell within one
// family reads RGB to RGB and the like.
std::string family_pair_name(const format_pair_t& cell) {
    const auto family = [](ucc_format_e format) {
        // The family value is an index into three names, so it must be 0, 1 or 2 in this order,
        // and operator[] does not check it; a fourth family would need a name here. The pointer
        // from ucc_format_info_get is followed without a test, so format must be one that it
        // knows.
        return std::array{"YUV", "RGB", "XYZ"}[ucc_format_info_get(format, true)->family];
    };
    return std::string(family(cell.first)) + " to " + family(cell.second);
}

// Neither a fixed-point nor a default portable kernel means that floating point is all the cell
// has. FORMAT_YV24 to FORMAT_B32F gives true; FORMAT_YV24 to FORMAT_BGRA gives false by its
// fixed-point key, and FORMAT_AYUV to FORMAT_VUYA by its default key. A pair that is not in the
// census also gives true, so the answer has a meaning for existing cells alone.
bool floating_point_only(const kernel_census_t& census, const format_pair_t& cell) {
    return !census.groups.contains({cell, TIER_PORTABLE, VARIANT_FIXED}) &&
           !census.groups.contains({cell, TIER_PORTABLE, VARIANT_DEFAULT});
}

}  // namespace mp2vdec::test
