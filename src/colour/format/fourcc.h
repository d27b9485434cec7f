// The FOURCCs by which pictures are described from outside the engine.
#pragma once

#include <cstdint>
#include <span>

#include "colour/format/pixel_format.h"

namespace mp2vdec {

// The first character is the lowest byte.
constexpr uint32_t make_fourcc(const char (&text)[5]) {
    uint32_t code = 0;
    for (int i = 3; i >= 0; --i) code = code << 8 | static_cast<uint8_t>(text[i]);
    return code;
}

// What sets a FOURCC apart from the first one of its format.
enum fourcc_trait_e : uint8_t {
    FOURCC_PLAIN = 0,
    FOURCC_U_FIRST = 1,         // stores the U plane before the V plane
    FOURCC_SHORT_RANGE = 2,     // implies short-range levels
    FOURCC_CHROMA_STACKED = 4,  // chroma lines take a whole luma stride, and planes start on multiples of 16 lines
    FOURCC_CHROMA_BESIDE = 8,   // the two chroma planes share their lines, half a luma stride each
};

struct ucc_format_descriptor_t {
    uint32_t fourcc;
    ucc_format_e format;
    uint32_t depth;  // significant bits of a component, which the format's traits may round up
    chroma_layout_e layout;
    uint32_t pixel_group;  // widths are multiples of this
    uint32_t traits;       // fourcc_trait_e bits
    const char* name;
};

// Every FOURCC, each format's canonical one before its others.
std::span<const ucc_format_descriptor_t> ucc_fourcc_table();

// Null for an unknown FOURCC.
const ucc_format_descriptor_t* ucc_find_fourcc(uint32_t fourcc);

// The row of a format's canonical FOURCC; null for an index that has no format.
const ucc_format_descriptor_t* ucc_find_format(ucc_format_e format);

// The canonical FOURCC, or with `alternative` the short-range twin where there is one; 0 for no format.
uint32_t ucc_format_to_fourcc(ucc_format_e format, bool alternative = false);

// The lines that share one line of chroma.
uint32_t ucc_line_group(chroma_layout_e layout);

// Whether a picture of this size fits the FOURCC's layout.
bool ucc_check_frame_size(uint32_t width, uint32_t height, uint32_t fourcc);

}  // namespace mp2vdec
