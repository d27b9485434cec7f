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

// For codes of up to `Bits` bits that all begin with `Zeros` zeros.
template <unsigned Bits, typename Entry = vlc_entry_t, unsigned Zeros = 0>
struct vlc_table_t {
    static constexpr unsigned BITS = Bits;

    const Entry& look_up(const c_bitreader& bits) const { return entries[bits.peek(Bits)]; }

    std::array<Entry, size_t{1} << (Bits - Zeros)> entries;
};

// One coefficient code with its sign bit.
struct coefficient_entry_t {
    uint8_t length;
    uint8_t advance;  // run + 1; beyond any block where no code begins with these bits
    uint8_t magnitude;
    int8_t sign;  // 0 or -1
};

using macroblock_type_table_t = vlc_table_t<6>;
using dc_size_table_t = vlc_table_t<10>;
using coefficient_table_t = vlc_table_t<11, coefficient_entry_t>;
using long_coefficient_table_t = vlc_table_t<17, coefficient_entry_t, 7>;

struct vlc_tables_t {
    vlc_table_t<11> address_increment;
    std::array<macroblock_type_table_t, 4> macroblock_type;  // by picture_coding_type - 1
    vlc_table_t<9> coded_block_pattern;
    vlc_table_t<10> motion_code;
    dc_size_table_t luma_dc_size;
    dc_size_table_t chroma_dc_size;
    coefficient_table_t b14;
    coefficient_table_t b15;
    long_coefficient_table_t long_coefficients;
};

extern const vlc_tables_t vlc_tables;

}  // namespace mp2vdec
