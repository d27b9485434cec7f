/*
 * Paints the borders of a destination and finds the planes of the picture inside them. For each
 * plane a short group of bytes that means black is chosen by format, then repeated over four
 * rectangles round the picture. Stripe sizes count pixels and lines of the full picture, so each
 * plane converts them by its own sampling. Both functions place the inner picture by the same
 * sums, which must stay equal, or the stages would write over a border or leave a gap.
 */
#include "colour/core/stripes.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace mp2vdec {
namespace {

// The bytes of a group of black pixels.
struct black_pattern_t {
    // Room for the longest list below, the twelve single bytes of FORMAT_Y41P. `little_endian`
    // does not check for more.
    std::array<uint8_t, 12> bytes{};
    size_t size = 0;
};

// Writes the low `value_bytes` bytes of each value, lowest first and whatever the host's byte
// order: 0x1000 as two bytes becomes 00 10. Higher bits are dropped, which FORMAT_DPX10 relies on.
black_pattern_t little_endian(size_t value_bytes, std::initializer_list<uint32_t> values) {
    black_pattern_t pattern;
    for (const uint32_t value : values) {
        for (size_t i = 0; i < value_bytes; ++i) pattern.bytes[pattern.size++] = static_cast<uint8_t>(value >> 8 * i);
    }
    return pattern;
}

constexpr uint32_t ten_bit_fields(uint32_t low, uint32_t middle, uint32_t high) {
    // For 512, 64 and 512 this gives 0x20010200.
    return low | middle << 10 | high << 20;
}

black_pattern_t ucc_black_pattern(const ucc_format_info_t& info, uint32_t p) {
    const ucc_plane_info_t& plane = info.planes[p];
    const uint32_t y = plane.levels.low;
    const uint32_t c = 1u << (plane.depth - 1);  // neutral chroma
    const uint32_t y5 = y >> 3;
    // The fields sit above two free bits, which the AR10 and AB10 cases set to 1. For a level of
    // 64 this is 0x10040100, and FORMAT_DPX10 stores it highest byte first: 10 04 01 00.
    const uint32_t rgb10 = ten_bit_fields(y, y, y) << 2;
    switch (info.format) {
        case FORMAT_VUYA: return little_endian(1, {c, c, y, 0xFF});
        case FORMAT_AYUV: return little_endian(1, {0xFF, y, c, c});
        case FORMAT_Y410: return little_endian(4, {ten_bit_fields(c, y, c) | 3u << 30});
        case FORMAT_Y416: return little_endian(2, {c, y, c, 0xFFFF});
        case FORMAT_UYVY:
        case FORMAT_VYUY: return little_endian(1, {c, y, c, y});
        case FORMAT_YUY2:
        case FORMAT_YVYU:
        case FORMAT_Y211: return little_endian(1, {y, c, y, c});
        // The ten bits go to the top of each 16-bit word: 64 becomes 0x1000.
        case FORMAT_Y210: return little_endian(2, {y << 6, c << 6, y << 6, c << 6});
        case FORMAT_Y216: return little_endian(2, {y, c, y, c});
        case FORMAT_V216: return little_endian(2, {c, y, c, y});
        case FORMAT_V210: return little_endian(4, {ten_bit_fields(c, y, c), ten_bit_fields(y, c, y)});
        case FORMAT_Y41P: return little_endian(1, {c, y, c, y, c, y, c, y, y, y, y, y});
        // Two chroma fields of 6 bits and four luma fields of 5 bits fill the 32 bits.
        case FORMAT_CLJR: return little_endian(4, {c >> 2 | c >> 2 << 6 | y5 << 12 | y5 << 17 | y5 << 22 | y5 << 27});
        case FORMAT_R555: return little_endian(2, {y5 | y5 << 5 | y5 << 10});
        // Green has 6 bits, so it takes one bit more of the level: 16 gives 2, 4 and 2, together
        // 0x1082.
        case FORMAT_R565: return little_endian(2, {y5 | y >> 2 << 5 | y5 << 11});
        case FORMAT_AR10:
        case FORMAT_AB10: return little_endian(4, {rgb10 | 3});
        case FORMAT_DPX10: return little_endian(1, {rgb10 >> 24, rgb10 >> 16, rgb10 >> 8, rgb10});
        case FORMAT_B64A: return little_endian(1, {0xFF, 0xFF, y >> 8, y, y >> 8, y, y >> 8, y});
        case FORMAT_A64L: return little_endian(2, {y, y, y, 0xFFFF});
        // In the other packed formats alpha gets the black level too.
        default: return little_endian(storage_bytes(plane.depth), {plane.is_chroma() ? c : y});
    }
}

// Paints bytes `left` to `right - 1` of lines `top` to `bottom - 1`.
void paint(const ucc_line_buffer_t& plane, const black_pattern_t& pattern, size_t left, size_t right, uint32_t top,
           uint32_t bottom) {
    if (left == right || top == bottom) return;
    uint8_t* const first = plane.line(top) + left;
    const size_t length = right - left;
    // The pattern starts afresh at `left`, which must therefore be the start of a pixel group. The
    // last copy is cut short: 10 bytes of a 4-byte pattern are written as 4, 4 and 2.
    for (size_t i = 0; i < length; i += pattern.size) {
        std::memcpy(first + i, pattern.bytes.data(), std::min(pattern.size, length - i));
    }
    for (uint32_t y = top + 1; y < bottom; ++y) std::memcpy(plane.line(y) + left, first, length);
}

}  // namespace

void ucc_fill_black_stripes(const ucc_stripes_t& stripes, const ucc_format_info_t& inner, const ucc_planes_t& frame) {
    for (uint32_t p = 0; p < inner.plane_count; ++p) {
        const ucc_plane_info_t& plane = inner.planes[p];
        const black_pattern_t black = ucc_black_pattern(inner, p);
        const size_t left = plane.bytes_of(stripes.left);
        const size_t right = plane.bytes_of(stripes.left + plane.width);
        const size_t line_end = plane.bytes_of(stripes.left + plane.width + stripes.right);
        // With a vertical factor of 2, a top stripe of 16 lines, 480 picture lines and a bottom
        // stripe of 16 give 8, 248 and 256.
        const uint32_t top = stripes.top / plane.sampling.vertical;
        const uint32_t bottom = top + plane.lines();
        const uint32_t plane_end = bottom + stripes.bottom / plane.sampling.vertical;

        // The top and bottom stripes take the full width and the side stripes only the lines
        // between, so no byte is painted twice.
        paint(frame[p], black, 0, line_end, 0, top);
        paint(frame[p], black, 0, left, top, bottom);
        paint(frame[p], black, right, line_end, top, bottom);
        paint(frame[p], black, 0, line_end, bottom, plane_end);
    }
}

ucc_planes_t ucc_inside_stripes(const ucc_stripes_t& stripes, const ucc_format_info_t& inner, ucc_planes_t frame) {
    for (uint32_t p = 0; p < inner.plane_count; ++p) {
        const ucc_plane_info_t& plane = inner.planes[p];
        // `frame` is a copy, so the caller's planes keep their origins. The pitch stays that of
        // the whole destination.
        frame[p].origin = frame[p].line(stripes.top / plane.sampling.vertical) + plane.bytes_of(stripes.left);
    }
    return frame;
}

}  // namespace mp2vdec
