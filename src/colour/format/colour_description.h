// What the codes of a colour description stand for: their numbers, their names, and which of them convert.
#pragma once

#include <cstdint>

#include <mp2vdec/colour.h>

inline bool operator==(const ucc_chromaticity_t& a, const ucc_chromaticity_t& b) { return a.x == b.x && a.y == b.y; }

inline bool operator==(const ucc_chromaticities_t& a, const ucc_chromaticities_t& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.white == b.white;
}

namespace mp2vdec {

// Fills in the chromaticities and luma weights that the codes imply; custom ones stay as they are.
void ucc_color_description_defaults(ucc_color_description_t& colour);

// Whether stages may write every code, not only those from black to white.
constexpr bool spans_all_codes(uint32_t range) {
    return range == UCC_RANGE_FULL || range == UCC_RANGE_SHORT_NON_CLIPPED;
}

struct colour_code_t {
    int32_t code;
    bool valid;
    bool unsupported;  // passes through, but does not convert to or from another code
    const char* name;
};

// Any other code is named "Unknown" and is not valid.
colour_code_t color_primaries_code(int32_t code);
colour_code_t transfer_characteristics_code(int32_t code);
colour_code_t matrix_coefficients_code(int32_t code);
colour_code_t signal_range_code(int32_t code);

}  // namespace mp2vdec
