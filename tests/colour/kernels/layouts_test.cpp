// The layout kernels against bytes written by hand: a round trip would hide a swap that is made in both directions.
#include <gtest/gtest.h>

#include "colour/kernels/cell_runner.h"

namespace mp2vdec::test {
namespace {

// Bytes in hexadecimal and in memory order, with '|' between planes. Spaces mean nothing.
struct stored_t {
    ucc_format_e format;
    // Two digits of a byte must stay together, as a space between them would break the pair. The
    // view does not own its text, so it has to point to something that lives on, such as a
    // literal.
    std::string_view text;

    // Starts with one plane and opens another at each '|', so "10 11 | 30 | 20" gives planes of 2,
    // 1 and 1 bytes. The index moves once inside substr and once in the loop, which steps over
    // both digits of a byte.
    line_t line() const {
        line_t planes(1);
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '|')
                planes.emplace_back();
            else if (text[i] != ' ')
                planes.back().push_back(uint8_t(std::stoi(std::string(text.substr(i++, 2)), nullptr, 16)));
        }
        return planes;
    }
};

// The pixels are repeated to fill the steps of every entry, and whole lines of v210.
void expect_converts(const stored_t& from, const stored_t& to, uint32_t pixels) {
    // A v210 line is padded to 128 bytes, which hold 48 pixels. 96 is twice that, so even a
    // one-pixel pattern fills whole lines and no padding shows up in the comparison.
    constexpr uint32_t REPEATS = 96;
    const cell_runner cell(from.format, to.format);
    for (const entry_t& entry : cell.entries())
        EXPECT_EQ(cell.run(entry, repeated(from.line(), REPEATS), REPEATS * pixels), repeated(to.line(), REPEATS))
            << cell_name(from.format, to.format) << ", " << entry.name;
}

// A row of one picture in several formats, each of which is converted to the others and compared
// with their text.
struct same_pixels_t {
    uint32_t pixels;
    // Both directions count, so three formats joined in every way give 6. The number is smaller
    // where some pairs have no kernel of their own: W216, Y216 and V216 give 4.
    int cells;  // that join two of the formats
    // The pixels must survive in every format of the row, since each text is both input and
    // expected output. R24P A8 58 18 are multiples of 8, so R555 holds them as 21, 11 and 3
    // without loss, in the word 0x5563. Rows with a luma-only format need neutral chroma for the
    // same reason, such as 80 beside GRAY.
    std::vector<stored_t> formats;
};

// Planar YUV is Y | V | U. Semi-planar cells see only chroma, in the order of the pairs.
const same_pixels_t SAME_PIXELS[] = {
    {1, 6, {{FORMAT_YV24, "11 | 33 | 22"}, {FORMAT_AYUV, "FF 11 22 33"}, {FORMAT_VUYA, "33 22 11 FF"}}},
    {1, 2, {{FORMAT_W410, "2301 | 8903 | 5602"}, {FORMAT_Y410, "568E94F8"}}},
    {1, 2, {{FORMAT_W416, "1112 | 3132 | 2122"}, {FORMAT_Y416, "2122 1112 3132 FFFF"}}},
    {2,
     20,
     {{FORMAT_YV16, "10 11 | 30 | 20"},
      {FORMAT_YUY2, "10 20 11 30"},
      {FORMAT_UYVY, "20 10 30 11"},
      {FORMAT_YVYU, "10 30 11 20"},
      {FORMAT_VYUY, "30 10 20 11"}}},
    {2,
     4,
     {{FORMAT_W216, "1011 1213 | 3031 | 2021"},
      {FORMAT_Y216, "1011 2021 1213 3031"},
      {FORMAT_V216, "2021 1011 3031 1213"}}},
    {2, 2, {{FORMAT_W210, "2301 FF03 | 8903 | 5602"}, {FORMAT_Y210, "C048 8095 C0FF 40E2"}}},
    {6,
     2,
     {{FORMAT_W210, "0101 0201 0301 0401 0501 0601 | 2103 2203 2303 | 1102 1202 1302"},
      {FORMAT_V210, "11061432 02493810 22133421 058D6C10"}}},
    {4, 2, {{FORMAT_211P, "10 11 | 30 | 20"}, {FORMAT_Y211, "10 20 11 30"}}},
    {8,
     6,
     {{FORMAT_411P, "08 10 18 20 F8 80 48 38 | 44 FC | 10 A4"},
      {FORMAT_Y41P, "10 08 44 10 A4 18 FC 20 F8 80 48 38"},
      {FORMAT_CLJR, "1111C420 7FFA613A"}}},
    {4, 4, {{FORMAT_YV12, "20 21 | 30 31"}, {FORMAT_NV12, "20 30 21 31"}, {FORMAT_NV21, "20 30 21 31"}}},
    {2, 2, {{FORMAT_YV24, "20 21 | 30 31"}, {FORMAT_NV24, "20 30 21 31"}}},
    {2, 4, {{FORMAT_W016, "2F21 | 3F31"}, {FORMAT_P010, "2F21 3F31"}, {FORMAT_P016, "2F21 3F31"}}},
    {2, 4, {{FORMAT_W216, "2F21 | 3F31"}, {FORMAT_P210, "2F21 3F31"}, {FORMAT_P216, "2F21 3F31"}}},
    {2,
     4,
     {{FORMAT_W010, "2F02 | 3F03"},
      {FORMAT_010P, "2F02 3F03"},
      {FORMAT_W210, "2F02 | 3F03"},
      {FORMAT_210P, "2F02 3F03"}}},
    {2, 2, {{FORMAT_GRAY, "10 11"}, {FORMAT_YV16, "10 11 | 80 | 80"}}},
    {2, 2, {{FORMAT_Y09, "1001 1100"}, {FORMAT_W209, "1001 1100 | 0001 | 0001"}}},
    {2, 2, {{FORMAT_Y10, "1001 1100"}, {FORMAT_W210, "1001 1100 | 0002 | 0002"}}},
    {2, 2, {{FORMAT_Y11, "1001 1100"}, {FORMAT_W211, "1001 1100 | 0004 | 0004"}}},
    {2, 2, {{FORMAT_Y12, "1001 1100"}, {FORMAT_W212, "1001 1100 | 0008 | 0008"}}},
    {2, 2, {{FORMAT_Y13, "1001 1100"}, {FORMAT_W213, "1001 1100 | 0010 | 0010"}}},
    {2, 2, {{FORMAT_Y14, "1001 1100"}, {FORMAT_W214, "1001 1100 | 0020 | 0020"}}},
    {2, 2, {{FORMAT_Y15, "1001 1100"}, {FORMAT_W215, "1001 1100 | 0040 | 0040"}}},
    {2, 2, {{FORMAT_Y16, "1001 1100"}, {FORMAT_W216, "1001 1100 | 0080 | 0080"}}},
    {1,
     72,
     {{FORMAT_R24P, "A8 | 58 | 18"},
      {FORMAT_BGRA, "18 58 A8 FF"},
      {FORMAT_ARGB, "FF A8 58 18"},
      {FORMAT_RGBA, "A8 58 18 FF"},
      {FORMAT_BGR4, "18 58 A8 00"},
      {FORMAT_RGB3, "A8 58 18"},
      {FORMAT_BGR3, "18 58 A8"},
      {FORMAT_R555, "6355"},
      {FORMAT_R565, "C3AA"}}},
    {1,
     6,
     {{FORMAT_R30P, "2301 | 5602 | 8903"},
      {FORMAT_AR10, "8F6465E2"},
      {FORMAT_AB10, "276EE548"},
      {FORMAT_DPX10, "E265648C"}}},
    {1,
     4,
     {{FORMAT_R48P, "3412 | 7856 | BC9A"}, {FORMAT_B64A, "FFFF 1234 5678 9ABC"}, {FORMAT_A64L, "BC9A 7856 3412 FFFF"}}},
    {1, 2, {{FORMAT_PLXYZ8, "11 | 22 | 33"}, {FORMAT_XYZ8, "11 22 33"}}},
    {1, 2, {{FORMAT_PLXYZ12, "1101 | 2202 | FFFF"}, {FORMAT_XYZ12, "1101 2202 FFFF"}}},
};

TEST(LayoutKernels, StoreTheSamePixelsInEveryFormat) {
    for (const same_pixels_t& same : SAME_PIXELS) {
        int cells = 0;
        for (const stored_t& from : same.formats) {
            for (const stored_t& to : same.formats) {
                const ucc_kernel_cell_t& cell = ucc_conversion_matrix()[format_cell(from.format, to.format)];
                // The loops also pair each format with itself and with formats it has no direct
                // cell for. Plain copies have no layout to check here.
                if (!cell.exists || cell.plain_copy) continue;
                expect_converts(from, to, same.pixels);
                ++cells;
            }
        }
        // Without this count, a cell that dropped out of the matrix would just be skipped above
        // and the test would still pass.
        EXPECT_EQ(cells, same.cells) << same.formats[0].text;
    }
}

// For conversions that lose or replace something, where the target does not give the source back
// and each direction needs its own text.
struct one_way_t {
    uint32_t pixels;
    stored_t from, to;
};

void expect_all_convert(const std::vector<one_way_t>& cases) {
    for (const one_way_t& one : cases) expect_converts(one.from, one.to, one.pixels);
}

// The other pairs write a constant instead of the source's fourth byte: FF where the target has
// alpha, 00 for BGR4. From BGR4 the fourth byte is ignored, so 7F becomes FF.
TEST(LayoutKernels, CarryAlphaOnlyBetweenBgraAndArgbAndBetweenAyuvAndVuya) {
    expect_all_convert({
        {1, {FORMAT_BGRA, "01 02 03 40"}, {FORMAT_ARGB, "40 03 02 01"}},
        {1, {FORMAT_ARGB, "40 03 02 01"}, {FORMAT_BGRA, "01 02 03 40"}},
        {1, {FORMAT_AYUV, "40 11 22 33"}, {FORMAT_VUYA, "33 22 11 40"}},
        {1, {FORMAT_VUYA, "33 22 11 40"}, {FORMAT_AYUV, "40 11 22 33"}},
        {1, {FORMAT_BGRA, "01 02 03 40"}, {FORMAT_RGBA, "03 02 01 FF"}},
        {1, {FORMAT_RGBA, "03 02 01 40"}, {FORMAT_ARGB, "FF 03 02 01"}},
        {1, {FORMAT_BGRA, "01 02 03 40"}, {FORMAT_BGR4, "01 02 03 00"}},
        {1, {FORMAT_BGR4, "01 02 03 7F"}, {FORMAT_BGRA, "01 02 03 FF"}},
    });
}

// Widening leaves the new low bits zero: 31 in five bits becomes F8, not FF. Narrowing drops bits
// without rounding, so 07 >> 3 gives 0 although 1 would be nearer. R555 green 31 becomes 62 in
// R565, hence 0x03E0 to 0x07C0.
TEST(LayoutKernels, ChangeDepthByShiftingAlone) {
    expect_all_convert({
        {1, {FORMAT_R555, "FF7F"}, {FORMAT_BGRA, "F8 F8 F8 FF"}},
        {1, {FORMAT_R565, "FFFF"}, {FORMAT_RGB3, "F8 FC F8"}},
        {1, {FORMAT_R555, "E003"}, {FORMAT_R565, "C007"}},
        {1, {FORMAT_R565, "2000"}, {FORMAT_R555, "0000"}},
        {2, {FORMAT_RGB3, "07 03 07 08 04 08"}, {FORMAT_R565, "0000 2108"}},
        {4, {FORMAT_411P, "07 0F 17 1F | 44 | 11"}, {FORMAT_CLJR, "11018218"}},
    });
}

// Padding bits of a source must vanish: the DPX10 word 7 has its two lowest bits unused, so red is
// 7 >> 2 = 1. Samples with bits above the depth are masked, not clipped: in W210 to V210, 0x0401
// is stored as 1 and 0x0C00 as 0, while 0xFFFF fills its own ten bits alone.
TEST(LayoutKernels, KeepStrayBitsOutOfOtherFields) {
    expect_all_convert({
        {1, {FORMAT_R555, "0080"}, {FORMAT_R565, "0000"}},
        {1, {FORMAT_DPX10, "00000007"}, {FORMAT_R30P, "0100 | 0000 | 0000"}},
        {2, {FORMAT_Y210, "7F00 3F00 3F00 3F00"}, {FORMAT_W210, "0100 0000 | 0000 | 0000"}},
        {6,
         {FORMAT_V210, "000000C0 000000C0 000000C0 000000C0"},
         {FORMAT_W210, "000000000000 000000000000 | 000000000000 | 000000000000"}},
        {6,
         {FORMAT_W210, "0104 0000 0000 0000 0000 0000 | FFFF 0000 0000 | 000C 0000 0000"},
         {FORMAT_V210, "0004F03F 00000000 00000000 00000000"}},
        {1, {FORMAT_W410, "FF07 | 0004 | 0104"}, {FORMAT_Y410, "01FC0FC0"}},
        {1, {FORMAT_R30P, "FFFF | 0000 | 0000"}, {FORMAT_AR10, "FF0F0000"}},
    });
}

// A group of 16 bytes holds 6 pixels, and these lines stop after 2 or 4. With 2 pixels the first
// word takes U 0x211, Y 0x101 and V 0x321 as 0x32140611, and the second holds just the other luma,
// 0x102, with zeros in its remaining fields.
TEST(LayoutKernels, EndAV210LineWithAPartialGroupAndZeros) {
    const one_way_t tails[] = {
        {2, {FORMAT_W210, "0101 0201 | 2103 | 1102"}, {FORMAT_V210, "11061432 02010000 00000000 00000000"}},
        {4,
         {FORMAT_W210, "0101 0201 0301 0401 | 2103 2203 | 1102 1202"},
         {FORMAT_V210, "11061432 02493810 22130400 00000000"}},
    };
    for (const one_way_t& tail : tails) {
        line_t padded = tail.to.line();
        // resize fills with zeros, so the kernel must write all 128 bytes of the line and not stop
        // after the 16 of its last group.
        padded[0].resize(128);
        // Only the portable entry is run here, as the pixel counts end inside a group.
        EXPECT_EQ(cell_runner(FORMAT_W210, FORMAT_V210).run(PORTABLE_ENTRY, tail.from.line(), tail.pixels), padded);
        // The way back gets just the 16 bytes of the group, without the padding, and must give
        // only the samples of the pixels asked for.
        EXPECT_EQ(cell_runner(FORMAT_V210, FORMAT_W210).run(PORTABLE_ENTRY, tail.to.line(), tail.pixels),
                  tail.from.line());
    }
}

}  // namespace
}  // namespace mp2vdec::test
