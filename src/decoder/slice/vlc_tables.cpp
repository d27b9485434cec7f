/*
 * Expands the code lists at compile time into tables where one look-up of the next bits gives a
 * code's length and meaning. Both expanders first fill a table with a fallback entry, then let
 * enter() repeat each code's entry for whatever bits may follow it. Coefficient codes also absorb
 * their sign bit.
 */
#include "decoder/slice/vlc_tables.h"

#include <span>

#include "decoder/slice/vlc_codes.h"

namespace mp2vdec {
namespace {

// Enters `entry` at every index that begins with the `length` bits of `code`.
template <typename Table, typename Entry>
constexpr void enter(Table& table, unsigned code, unsigned length, Entry entry) {
    // In an 11-bit table the 3-bit code 011 leaves 8 free bits and fills entries 768 to 1023. A
    // code longer than BITS would wrap this subtraction.
    const unsigned free_bits = Table::BITS - length;
    for (unsigned rest = 0; rest < 1u << free_bits; ++rest) table.entries[code << free_bits | rest] = entry;
}

template <unsigned Bits>
constexpr vlc_table_t<Bits> expand(std::span<const vlc_code_t> codes, vlc_entry_t otherwise = {}) {
    vlc_table_t<Bits> table{};
    table.entries.fill(otherwise);
    for (const vlc_code_t& code : codes) enter(table, code.bits, code.length, vlc_entry_t{code.length, code.value});
    return table;
}

template <typename Table>
constexpr Table expand_with_signs(std::span<const run_level_code_t> codes) {
    // The length stays 0 here, so an unknown code is recognised by its advance of 255.
    constexpr coefficient_entry_t NO_CODE = {.advance = UINT8_MAX};
    Table table{};
    table.entries.fill(NO_CODE);
    for (const run_level_code_t& code : codes) {
        // The sign bit counts as part of the code: a 2-bit code with run 0 is entered twice, with
        // length 3 and advance 1.
        const auto length = static_cast<uint8_t>(code.length + 1);
        const auto advance = static_cast<uint8_t>(code.run + 1);
        enter(table, code.bits << 1, length, coefficient_entry_t{length, advance, code.level, 0});
        enter(table, code.bits << 1 | 1, length, coefficient_entry_t{length, advance, code.level, -1});
    }
    return table;
}

// The ten-bit values that Table B.10 leaves out are tolerated.
constexpr vlc_entry_t UNLISTED_MOTION_CODE = {10, 1};

}  // namespace

constinit const vlc_tables_t vlc_tables = {
    .address_increment = expand<11>(ADDRESS_INCREMENT_CODES),
    .macroblock_type = {expand<6>(I_MACROBLOCK_TYPE_CODES), expand<6>(P_MACROBLOCK_TYPE_CODES),
                        expand<6>(B_MACROBLOCK_TYPE_CODES), expand<6>(D_MACROBLOCK_TYPE_CODES)},
    .coded_block_pattern = expand<9>(CODED_BLOCK_PATTERN_CODES),
    .motion_code = expand<10>(MOTION_CODES, UNLISTED_MOTION_CODE),
    .luma_dc_size = expand<10>(LUMA_DC_SIZE_CODES),
    .chroma_dc_size = expand<10>(CHROMA_DC_SIZE_CODES),
    .b14 = expand_with_signs<coefficient_table_t>(B14_SHORT_CODES),
    .b15 = expand_with_signs<coefficient_table_t>(B15_SHORT_CODES),
    .long_coefficients = expand_with_signs<long_coefficient_table_t>(LONG_COEFFICIENT_CODES),
};

}  // namespace mp2vdec
