/*
 * Fills the lookup tables that turn code values into linear light and back. Decoding tables are
 * indexed by code and go through fill_by_code, which handles codes outside black to white;
 * encoding tables are indexed by evenly spaced light. Curves are evaluated in double precision and
 * narrowed only when an entry is stored. The last three functions build the pairs, where the light
 * that one table yields has to suit the index of the other.
 */
#include "colour/format/transfer_tables.h"

#include <algorithm>
#include <cmath>

namespace mp2vdec {
namespace {

constexpr double RGB_GAMMA = 2.2;

// SMPTE ST 428-1, clause 4.3.
constexpr double DCI_GAMMA = 2.6;
constexpr double DCI_PEAK_LUMINANCE = 52.37;

// IEC 61966-2-1, clause 5.2.
double rgb_decode(double value, bool gamma22) {
    if (gamma22) return std::pow(value, RGB_GAMMA);
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// IEC 61966-2-1, clause 5.3.
double rgb_encode(double light, bool gamma22) {
    if (gamma22) return std::pow(light, 1 / RGB_GAMMA);
    return light <= 0.0031308 ? 12.92 * light : 1.055 * std::pow(light, 1 / 2.4) - 0.055;
}

// Only the upper end is capped, so the value must not be negative. With black 16 and white 235,
// 0.5 gives 125.5.
double to_code(double value, code_range_t codes) {
    return std::min(codes.black + value * (codes.white - codes.black), codes.white);
}

// Light beyond white_index is allowed and goes on up the curve until to_code caps it. With a
// luminance of 48 and codes 0 to 4095, white itself lands near 3960, which leaves room above.
double dci_code(size_t index, uint32_t white_index, code_range_t codes, float luminance) {
    const double light = static_cast<double>(index) / white_index;
    return to_code(std::pow(light * luminance / DCI_PEAK_LUMINANCE, 1 / DCI_GAMMA), codes);
}

// Entries below black repeat black's, and entries above white repeat white's.
template <typename Entry, typename Curve>
void fill_by_code(std::span<Entry> table, code_range_t codes, Curve curve) {
    // Rounding up keeps a fractional white right: at 234.5, code 234 is still computed and 235 is
    // the first filled. The minimum keeps both steps inside a table that ends before white.
    const size_t below_white = std::min(static_cast<size_t>(std::ceil(codes.white)), table.size());
    // Without the clamp, a code below black would give pow a negative base and the entry would be
    // NaN.
    for (size_t code = 0; code < below_white; ++code)
        table[code] = curve(std::max(static_cast<double>(code) - codes.black, 0.0) / (codes.white - codes.black));
    std::ranges::fill(table.subspan(below_white), curve(1.0));
}

}  // namespace

void ucc_build_decode_lut(std::span<float> table, code_range_t codes, bool gamma22) {
    fill_by_code(table, codes, [&](double value) { return static_cast<float>(rgb_decode(value, gamma22)); });
}

void ucc_build_encode_lut(std::span<float> table, code_range_t codes, bool gamma22) {
    // The table needs at least two entries, or the division below is by zero.
    const auto white_index = static_cast<double>(table.size() - 1);
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<float>(to_code(rgb_encode(static_cast<double>(i) / white_index, gamma22), codes));
}

void ucc_build_dci_decode_lut(std::span<float> table, code_range_t codes, float luminance) {
    fill_by_code(table, codes, [&](double value) {
        // The inverse of dci_code, scaled to LINEAR_WHITE. The top code exceeds that white: at a
        // luminance of 48 it gives 52.37 / 48 * 65535, about 71501.
        return static_cast<float>(std::pow(value, DCI_GAMMA) * DCI_PEAK_LUMINANCE / luminance * LINEAR_WHITE);
    });
}

void ucc_build_dci_encode_lut(std::span<float> table, uint32_t white_index, code_range_t codes, float luminance) {
    for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<float>(dci_code(i, white_index, codes, luminance));
}

void ucc_build_dci_encode_lut(std::span<uint16_t> table, uint32_t white_index, code_range_t codes, float luminance) {
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<uint16_t>(std::lround(dci_code(i, white_index, codes, luminance)));
}

void ucc_rgb_to_xyz_tables(to_xyz_float_tables_t& tables, const transfer_t& transfer) {
    ucc_build_decode_lut(tables.rgb_table, transfer.rgb, transfer.gamma22);
    // The decoded light is in 0..1, while xyz_table has white at index 65535.
    for (float& light : tables.rgb_table) light *= LINEAR_WHITE;
    ucc_build_dci_encode_lut(tables.xyz_table, to_xyz_float_tables_t::WHITE_INDEX, transfer.xyz, transfer.luminance);
}

void ucc_rgb_to_xyz_tables(to_xyz_fixed_tables_t& tables, const transfer_t& transfer) {
    // The entry type is spelled out because it cannot be deduced from a std::array.
    fill_by_code<uint16_t>(tables.rgb_table, transfer.rgb, [&](double value) {
        const auto light = static_cast<float>(rgb_decode(value, transfer.gamma22));
        // One less than the rounded count of 65536ths, so that white fits. Black's -0.5 truncates to 0.
        return static_cast<uint16_t>(light * WORD_VALUES - 0.5f);
    });
    // The scales differ here: rgb_table gives white as 65535, but xyz_table has it at index 32767.
    ucc_build_dci_encode_lut(tables.xyz_table, to_xyz_fixed_tables_t::WHITE_INDEX, transfer.xyz, transfer.luminance);
}

void xyz_to_rgb_tables(from_xyz_tables_t& tables, const transfer_t& transfer) {
    ucc_build_dci_decode_lut(tables.xyz_table, transfer.xyz, transfer.luminance);
    // White is the last index, 65535, the same number that xyz_table yields for it. Brighter light
    // lies past the end of this table.
    ucc_build_encode_lut(tables.rgb_table, transfer.rgb, transfer.gamma22);
}

}  // namespace mp2vdec
