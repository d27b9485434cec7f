// Which of the code lists of ISO/IEC 13818-2 Annex B applies where, for the tests' own writing and reading of slices.
#pragma once

#include <array>
#include <span>

#include "decoder/slice/vlc_codes.h"
#include "support/stream_fields.h"

namespace mp2vdec::test {

// Table B.1.
inline constexpr vlc_code_t ADDRESS_ESCAPE_CODE = {0b0000'0001'000, 11, 33};
inline constexpr vlc_code_t STUFFING_CODE = {0b0000'0001'111, 11, 0};

// Table B.14: run 0 and level 1 at the start of a non-intra block.
inline constexpr vlc_code_t FIRST_COEFFICIENT_CODE = {0b1, 1, 0};

// Tables 6-17 and 6-18.
inline int one_vector_type(const picture_fields_t& picture) { return picture.is_field() ? MOTION_FIELD : MOTION_FRAME; }
inline int two_vector_type(const picture_fields_t& picture) { return picture.is_field() ? MOTION_16X8 : MOTION_FIELD; }

inline bool has_field_select(const picture_fields_t& picture, const macroblock_fields_t& macroblock,
                             direction_e direction) {
    return !macroblock.dual_prime && (picture.is_field() || macroblock.vectors(direction).size() == 2);
}

inline std::span<const vlc_code_t> macroblock_type_codes(coding_e type) {
    switch (type) {
        case coding_e::P: return P_MACROBLOCK_TYPE_CODES;
        case coding_e::B: return B_MACROBLOCK_TYPE_CODES;
        case coding_e::D: return D_MACROBLOCK_TYPE_CODES;
        default: return I_MACROBLOCK_TYPE_CODES;
    }
}

inline std::span<const vlc_code_t> dc_size_codes(int block) {
    if (component_of(block) == 0) return LUMA_DC_SIZE_CODES;
    return CHROMA_DC_SIZE_CODES;
}

struct coefficient_codes_t {
    vlc_code_t end_of_block;
    std::array<std::span<const run_level_code_t>, 2> lists;  // the first that has a pair holds its code
};

inline coefficient_codes_t coefficient_codes(const picture_fields_t& picture, bool intra) {
    if (intra && picture.intra_vlc_format) return {B15_END_OF_BLOCK, {B15_SHORT_CODES, LONG_COEFFICIENT_CODES}};
    return {B14_END_OF_BLOCK, {B14_SHORT_CODES, LONG_COEFFICIENT_CODES}};
}

}  // namespace mp2vdec::test
