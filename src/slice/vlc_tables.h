// The codes of vlc_codes.h as tables that are indexed by the next bits of the stream.
#pragma once

#include <array>
#include <cstdint>

#include "decoder/syntax/bitreader.h"

namespace mp2vdec {

struct vlc_entry_t {
    uint8_t length;  // 0: no code begins with these bits
    uint8_t value;
};

template <unsigned Bits, typename Entry = vlc_entry_t>
struct vlc_table_t {
    static constexpr unsigned BITS = Bits;

    const Entry& look_up(const c_bitreader& bits) const { return entries[bits.peek(Bits)]; }

    std::array<Entry, size_t{1} << Bits> entries;
};

// One coefficient code with its sign bit.
struct coefficient_entry_t {
    uint8_t length;
    uint8_t advance;  // run + 1, or one of the marks below, each of which leads beyond any block
    uint8_t magnitude;
    int8_t sign;  // 0 or -1
};

inline constexpr uint8_t ADVANCE_END_OF_BLOCK = 65;
inline constexpr uint8_t ADVANCE_ESCAPE = 66;
inline constexpr uint8_t ADVANCE_LONG_CODE = 67;  // look behind the leading zeros in long_coefficients
inline constexpr uint8_t ADVANCE_NO_CODE = 68;

inline constexpr unsigned LONG_CODE_ZEROS = 7;

using macroblock_type_table_t = vlc_table_t<6>;
using dc_size_table_t = vlc_table_t<10>;
using coefficient_table_t = vlc_table_t<11, coefficient_entry_t>;
using long_coefficient_table_t = vlc_table_t<10, coefficient_entry_t>;

struct vlc_tables_t {
    vlc_table_t<11> address_increment;
    std::array<macroblock_type_table_t, 4> macroblock_type;  // by picture_coding_type - 1
    vlc_table_t<9> coded_block_pattern;
    vlc_table_t<10> motion_code;
    dc_size_table_t luma_dc_size;
    dc_size_table_t chroma_dc_size;
    coefficient_table_t b14;
    coefficient_table_t b15;
    long_coefficient_table_t long_coefficients;  // indexed, and lengths counted, from behind LONG_CODE_ZEROS zeros
};

extern const vlc_tables_t vlc_tables;

}  // namespace mp2vdec
