/*
 * Maps FOURCCs to the engine's formats and back, and tells which picture sizes each one allows.
 * Everything rests on one constant table, which the lookups scan from the top, taking the first
 * row that matches. Several codes may share a format and differ in their traits, so the order of
 * rows decides which code stands for the format. The size check finds the row by its code, then
 * takes the width rule from the row and the height rule from its chroma layout.
 */
#include "colour/format/fourcc.h"

#include <algorithm>

namespace mp2vdec {
namespace {

// For codes that would read badly as names, such as " Y10" with its leading space or "XYZ\x08"
// with its control byte, or whose name is simply longer. The array of five takes four characters
// and the terminator, so a literal of another length does not compile. Such rows are always
// FOURCC_PLAIN.
constexpr ucc_format_descriptor_t named_row(const char (&fourcc)[5], const char* name, ucc_format_e format,
                                            uint32_t depth, chroma_layout_e layout, uint32_t pixel_group) {
    return {make_fourcc(fourcc), format, depth, layout, pixel_group, FOURCC_PLAIN, name};
}

// The code's own literal serves as the name. It has static storage, so the pointer kept in the row
// stays valid.
constexpr ucc_format_descriptor_t row(const char (&fourcc)[5], ucc_format_e format, uint32_t depth,
                                      chroma_layout_e layout, uint32_t pixel_group, uint32_t traits = FOURCC_PLAIN) {
    return {make_fourcc(fourcc), format, depth, layout, pixel_group, traits, fourcc};
}

// The first row of a format is its canonical one and is plain here; rows with traits must come
// after it. If X010 stood above W010, ucc_find_format would return the row that stores U first,
// and ucc_format_to_fourcc would answer X010. Rows that share a format agree in depth, layout and
// pixel group, so these can be read from whichever row was found. Codes differ by case: YUYV is
// plain, YuYv implies short range.
constexpr ucc_format_descriptor_t ucc_format_descriptor_table[] = {
    // Packed YUV.
    row("AYUV", FORMAT_AYUV, 8, LAYOUT_444, 1),
    row("VUYA", FORMAT_VUYA, 8, LAYOUT_444, 1),
    row("Y410", FORMAT_Y410, 10, LAYOUT_444, 1),
    row("Y416", FORMAT_Y416, 16, LAYOUT_444, 1),
    named_row("Y32F", "VUYA32F", FORMAT_Y32F, 32, LAYOUT_444, 1),
    row("YUY2", FORMAT_YUY2, 8, LAYOUT_422, 2),
    row("YUYV", FORMAT_YUY2, 8, LAYOUT_422, 2),
    row("YuYv", FORMAT_YUY2, 8, LAYOUT_422, 2, FOURCC_SHORT_RANGE),
    row("UYVY", FORMAT_UYVY, 8, LAYOUT_422, 2),
    row("UyVy", FORMAT_UYVY, 8, LAYOUT_422, 2, FOURCC_SHORT_RANGE),
    row("YVYU", FORMAT_YVYU, 8, LAYOUT_422, 2),
    row("VYUY", FORMAT_VYUY, 8, LAYOUT_422, 2),
    row("v210", FORMAT_V210, 10, LAYOUT_422, 6),
    row("v216", FORMAT_V216, 16, LAYOUT_422, 2),
    row("Y210", FORMAT_Y210, 10, LAYOUT_422, 2),
    row("Y216", FORMAT_Y216, 16, LAYOUT_422, 2),
    row("Y41P", FORMAT_Y41P, 8, LAYOUT_411, 8),
    row("Y411", FORMAT_Y41P, 8, LAYOUT_411, 8),
    row("CLJR", FORMAT_CLJR, 6, LAYOUT_411, 4),
    row("Y211", FORMAT_Y211, 8, LAYOUT_211, 4),

    // Semi-planar YUV.
    row("NV12", FORMAT_NV12, 8, LAYOUT_420, 2),
    row("NV21", FORMAT_NV21, 8, LAYOUT_420, 2),
    row("NV24", FORMAT_NV24, 8, LAYOUT_444, 1),
    row("010P", FORMAT_010P, 10, LAYOUT_420, 2),
    row("P010", FORMAT_P010, 10, LAYOUT_420, 2),
    row("P016", FORMAT_P016, 16, LAYOUT_420, 2),
    row("210P", FORMAT_210P, 10, LAYOUT_422, 2),
    row("P210", FORMAT_P210, 10, LAYOUT_422, 2),
    row("P216", FORMAT_P216, 16, LAYOUT_422, 2),

    // Planar YUV, 8 bits.
    row("YV12", FORMAT_YV12, 8, LAYOUT_420, 2),
    row("IYUV", FORMAT_YV12, 8, LAYOUT_420, 2, FOURCC_U_FIRST),
    row("I420", FORMAT_YV12, 8, LAYOUT_420, 2, FOURCC_U_FIRST),
    row("IMC1", FORMAT_YV12, 8, LAYOUT_420, 2, FOURCC_CHROMA_STACKED),
    row("IMC2", FORMAT_YV12, 8, LAYOUT_420, 2, FOURCC_CHROMA_BESIDE),
    row("IMC3", FORMAT_YV12, 8, LAYOUT_420, 2, FOURCC_CHROMA_STACKED | FOURCC_U_FIRST),
    row("IMC4", FORMAT_YV12, 8, LAYOUT_420, 2, FOURCC_CHROMA_BESIDE | FOURCC_U_FIRST),
    row("YV16", FORMAT_YV16, 8, LAYOUT_422, 2),
    row("I422", FORMAT_YV16, 8, LAYOUT_422, 2, FOURCC_U_FIRST),
    row("YV24", FORMAT_YV24, 8, LAYOUT_444, 1),
    row("I444", FORMAT_YV24, 8, LAYOUT_444, 1, FOURCC_U_FIRST),
    row("YVU9", FORMAT_YVU9, 8, LAYOUT_YUV9, 4),
    row("YUV9", FORMAT_YVU9, 8, LAYOUT_YUV9, 4, FOURCC_U_FIRST),
    row("410P", FORMAT_410P, 8, LAYOUT_410, 4),
    row("411P", FORMAT_411P, 8, LAYOUT_411, 4),
    row("211P", FORMAT_211P, 8, LAYOUT_211, 4),

    // Planar YUV, 9 to 16 bits.
    row("W009", FORMAT_W009, 9, LAYOUT_420, 2),
    row("W010", FORMAT_W010, 10, LAYOUT_420, 2),
    row("W011", FORMAT_W011, 11, LAYOUT_420, 2),
    row("W012", FORMAT_W012, 12, LAYOUT_420, 2),
    row("W013", FORMAT_W013, 13, LAYOUT_420, 2),
    row("W014", FORMAT_W014, 14, LAYOUT_420, 2),
    row("W015", FORMAT_W015, 15, LAYOUT_420, 2),
    row("W016", FORMAT_W016, 16, LAYOUT_420, 2),
    row("W209", FORMAT_W209, 9, LAYOUT_422, 2),
    row("W210", FORMAT_W210, 10, LAYOUT_422, 2),
    row("W211", FORMAT_W211, 11, LAYOUT_422, 2),
    row("W212", FORMAT_W212, 12, LAYOUT_422, 2),
    row("W213", FORMAT_W213, 13, LAYOUT_422, 2),
    row("W214", FORMAT_W214, 14, LAYOUT_422, 2),
    row("W215", FORMAT_W215, 15, LAYOUT_422, 2),
    row("W216", FORMAT_W216, 16, LAYOUT_422, 2),
    row("W409", FORMAT_W409, 9, LAYOUT_444, 1),
    row("W410", FORMAT_W410, 10, LAYOUT_444, 1),
    row("W411", FORMAT_W411, 11, LAYOUT_444, 1),
    row("W412", FORMAT_W412, 12, LAYOUT_444, 1),
    row("W413", FORMAT_W413, 13, LAYOUT_444, 1),
    row("W414", FORMAT_W414, 14, LAYOUT_444, 1),
    row("W415", FORMAT_W415, 15, LAYOUT_444, 1),
    row("W416", FORMAT_W416, 16, LAYOUT_444, 1),
    row("X009", FORMAT_W009, 9, LAYOUT_420, 2, FOURCC_U_FIRST),
    row("X010", FORMAT_W010, 10, LAYOUT_420, 2, FOURCC_U_FIRST),
    row("X011", FORMAT_W011, 11, LAYOUT_420, 2, FOURCC_U_FIRST),
    row("X012", FORMAT_W012, 12, LAYOUT_420, 2, FOURCC_U_FIRST),
    row("X013", FORMAT_W013, 13, LAYOUT_420, 2, FOURCC_U_FIRST),
    row("X014", FORMAT_W014, 14, LAYOUT_420, 2, FOURCC_U_FIRST),
    row("X015", FORMAT_W015, 15, LAYOUT_420, 2, FOURCC_U_FIRST),
    row("X016", FORMAT_W016, 16, LAYOUT_420, 2, FOURCC_U_FIRST),
    row("X209", FORMAT_W209, 9, LAYOUT_422, 2, FOURCC_U_FIRST),
    row("X210", FORMAT_W210, 10, LAYOUT_422, 2, FOURCC_U_FIRST),
    row("X211", FORMAT_W211, 11, LAYOUT_422, 2, FOURCC_U_FIRST),
    row("X212", FORMAT_W212, 12, LAYOUT_422, 2, FOURCC_U_FIRST),
    row("X213", FORMAT_W213, 13, LAYOUT_422, 2, FOURCC_U_FIRST),
    row("X214", FORMAT_W214, 14, LAYOUT_422, 2, FOURCC_U_FIRST),
    row("X215", FORMAT_W215, 15, LAYOUT_422, 2, FOURCC_U_FIRST),
    row("X216", FORMAT_W216, 16, LAYOUT_422, 2, FOURCC_U_FIRST),
    row("X409", FORMAT_W409, 9, LAYOUT_444, 1, FOURCC_U_FIRST),
    row("X410", FORMAT_W410, 10, LAYOUT_444, 1, FOURCC_U_FIRST),
    row("X411", FORMAT_W411, 11, LAYOUT_444, 1, FOURCC_U_FIRST),
    row("X412", FORMAT_W412, 12, LAYOUT_444, 1, FOURCC_U_FIRST),
    row("X413", FORMAT_W413, 13, LAYOUT_444, 1, FOURCC_U_FIRST),
    row("X414", FORMAT_W414, 14, LAYOUT_444, 1, FOURCC_U_FIRST),
    row("X415", FORMAT_W415, 15, LAYOUT_444, 1, FOURCC_U_FIRST),
    row("X416", FORMAT_W416, 16, LAYOUT_444, 1, FOURCC_U_FIRST),

    // Grey.
    row("GRAY", FORMAT_GRAY, 8, LAYOUT_LUMA_ONLY, 2),
    named_row(" Y09", "Y09", FORMAT_Y09, 9, LAYOUT_LUMA_ONLY, 2),
    named_row(" Y10", "Y10", FORMAT_Y10, 10, LAYOUT_LUMA_ONLY, 2),
    named_row(" Y11", "Y11", FORMAT_Y11, 11, LAYOUT_LUMA_ONLY, 2),
    named_row(" Y12", "Y12", FORMAT_Y12, 12, LAYOUT_LUMA_ONLY, 2),
    named_row(" Y13", "Y13", FORMAT_Y13, 13, LAYOUT_LUMA_ONLY, 2),
    named_row(" Y14", "Y14", FORMAT_Y14, 14, LAYOUT_LUMA_ONLY, 2),
    named_row(" Y15", "Y15", FORMAT_Y15, 15, LAYOUT_LUMA_ONLY, 2),
    named_row(" Y16", "Y16", FORMAT_Y16, 16, LAYOUT_LUMA_ONLY, 2),

    // Packed RGB.
    row("ARGB", FORMAT_ARGB, 8, LAYOUT_444, 1),
    row("argb", FORMAT_ARGB, 8, LAYOUT_444, 1, FOURCC_SHORT_RANGE),
    row("BGRA", FORMAT_BGRA, 8, LAYOUT_444, 1),
    row("R32C", FORMAT_BGRA, 8, LAYOUT_444, 1, FOURCC_SHORT_RANGE),
    row("RGBA", FORMAT_RGBA, 8, LAYOUT_444, 1),
    row("BGR4", FORMAT_BGR4, 8, LAYOUT_444, 1),
    row("BGR3", FORMAT_BGR3, 8, LAYOUT_444, 1),
    row("R24C", FORMAT_BGR3, 8, LAYOUT_444, 1, FOURCC_SHORT_RANGE),
    row("RGB3", FORMAT_RGB3, 8, LAYOUT_444, 1),
    row("R565", FORMAT_R565, 6, LAYOUT_444, 1),
    row("R555", FORMAT_R555, 5, LAYOUT_444, 1),
    row("AR10", FORMAT_AR10, 10, LAYOUT_444, 1),
    row("AB10", FORMAT_AB10, 10, LAYOUT_444, 1),
    row("b64a", FORMAT_B64A, 16, LAYOUT_444, 1),
    row("A64L", FORMAT_A64L, 16, LAYOUT_444, 1),
    named_row("DPX\x0A", "DPX10", FORMAT_DPX10, 10, LAYOUT_444, 1),
    named_row("B32F", "BGRA32F", FORMAT_B32F, 32, LAYOUT_444, 1),

    // Planar RGB.
    row("R24P", FORMAT_R24P, 8, LAYOUT_444, 1),
    row("R27P", FORMAT_R27P, 9, LAYOUT_444, 1),
    row("R30P", FORMAT_R30P, 10, LAYOUT_444, 1),
    row("R33P", FORMAT_R33P, 11, LAYOUT_444, 1),
    row("R36P", FORMAT_R36P, 12, LAYOUT_444, 1),
    row("R39P", FORMAT_R39P, 13, LAYOUT_444, 1),
    row("R42P", FORMAT_R42P, 14, LAYOUT_444, 1),
    row("R45P", FORMAT_R45P, 15, LAYOUT_444, 1),
    row("R48P", FORMAT_R48P, 16, LAYOUT_444, 1),

    // CIE XYZ: the last byte is the depth.
    named_row("XYZ\x08", "XYZ8", FORMAT_XYZ8, 8, LAYOUT_444, 1),
    named_row("XYZ\x0C", "XYZ12", FORMAT_XYZ12, 12, LAYOUT_444, 1),
    named_row("PXY\x08", "PLXYZ8", FORMAT_PLXYZ8, 8, LAYOUT_444, 1),
    named_row("PXY\x09", "PLXYZ9", FORMAT_PLXYZ9, 9, LAYOUT_444, 1),
    named_row("PXY\x0A", "PLXYZ10", FORMAT_PLXYZ10, 10, LAYOUT_444, 1),
    named_row("PXY\x0B", "PLXYZ11", FORMAT_PLXYZ11, 11, LAYOUT_444, 1),
    named_row("PXY\x0C", "PLXYZ12", FORMAT_PLXYZ12, 12, LAYOUT_444, 1),
    named_row("PXY\x0D", "PLXYZ13", FORMAT_PLXYZ13, 13, LAYOUT_444, 1),
    named_row("PXY\x0E", "PLXYZ14", FORMAT_PLXYZ14, 14, LAYOUT_444, 1),
    named_row("PXY\x0F", "PLXYZ15", FORMAT_PLXYZ15, 15, LAYOUT_444, 1),
    named_row("PXY\x10", "PLXYZ16", FORMAT_PLXYZ16, 16, LAYOUT_444, 1),
};
// A row added or dropped stops the build until the count is changed with it, which catches a line
// lost in an edit of this long list.
static_assert(std::size(ucc_format_descriptor_table) == 139);

// The scan is linear and stops at the first match, and the lookups by format depend on that to get
// the canonical row. The pointer leads into the static table, so it stays valid for the life of
// the program and nobody has to free it.
template <class Predicate>
const ucc_format_descriptor_t* find_row(Predicate matches) {
    const auto table = ucc_fourcc_table();
    const auto found = std::find_if(table.begin(), table.end(), matches);
    return found != table.end() ? &*found : nullptr;
}

}  // namespace

std::span<const ucc_format_descriptor_t> ucc_fourcc_table() { return ucc_format_descriptor_table; }

// All 32 bits must match, so "argb" and "ARGB" find different rows. A code of 0 matches none and
// gives null.
const ucc_format_descriptor_t* ucc_find_fourcc(uint32_t fourcc) {
    return find_row([&](const ucc_format_descriptor_t& r) { return r.fourcc == fourcc; });
}

// Depth, layout and pixel group hold for the other codes of the format too, but the traits are
// those of the canonical row. To learn the plane order or range of a given picture, look up its
// own FOURCC instead.
const ucc_format_descriptor_t* ucc_find_format(ucc_format_e format) {
    return find_row([&](const ucc_format_descriptor_t& r) { return r.format == format; });
}

// The way from code to format and back can lose the plane order: I420 has the format FORMAT_YV12,
// which comes back as YV12, with or without `alternative`. A caller that goes this way must hand
// over its planes in the order of the returned code.
uint32_t ucc_format_to_fourcc(ucc_format_e format, bool alternative) {
    const ucc_format_descriptor_t* const twin = find_row([&](const ucc_format_descriptor_t& r) {
        // Without `alternative` this rejects every row, so twin is null and the canonical row is
        // used. With it, FORMAT_BGRA gives R32C, while FORMAT_NV12 has no short-range row and
        // still gives NV12. The caller therefore can't take the result as proof of short range.
        return alternative && r.format == format && (r.traits & FOURCC_SHORT_RANGE);
    });
    const ucc_format_descriptor_t* const found = twin ? twin : ucc_find_format(format);
    return found ? found->fourcc : 0;
}

uint32_t ucc_line_group(chroma_layout_e layout) {
    // LAYOUT_YUV9 and LAYOUT_410 both come with a pixel group of 4 in the table, but differ in
    // height: a YVU9 picture needs a multiple of 4 lines, a 410P picture a multiple of 2.
    if (layout == LAYOUT_YUV9) return 4;
    // The other layouts, 4:1:1 and 2:1:1 among them, put no condition on the height. The result is
    // at least 1, so it can serve as a divisor.
    return layout == LAYOUT_420 || layout == LAYOUT_410 ? 2 : 1;
}

bool ucc_check_frame_size(uint32_t width, uint32_t height, uint32_t fourcc) {
    const ucc_format_descriptor_t* const descriptor = ucc_find_fourcc(fourcc);
    // Zero needs its own test, since 0 is a multiple of every group and would pass the remainders
    // below.
    if (!descriptor || width == 0 || height == 0) return false;
    // A v210 line may end inside a group, on any whole pair of pixels.
    const uint32_t pixel_group = descriptor->format == FORMAT_V210 ? 2 : descriptor->pixel_group;
    // NV12 takes 720 x 576 but not 720 x 575, as its lines go in pairs; YUY2 takes both. A width
    // of 724 fits CLJR, with groups of 4, but not Y41P, with groups of 8.
    return width % pixel_group == 0 && height % ucc_line_group(descriptor->layout) == 0;
}

}  // namespace mp2vdec
