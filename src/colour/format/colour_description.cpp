/*
 * Answers two questions about the codes in a colour description: whether a code is known and
 * convertible, and which numbers it implies. The first is a search through one constant table per
 * kind of code; the second is a pair of switches whose results ucc_color_description_defaults
 * writes into the description. The two paths do not consult each other: the switches give BT.709
 * numbers for codes they do not list, so validity has to be checked through the table functions.
 */
#include "colour/format/colour_description.h"

#include <algorithm>
#include <span>

namespace mp2vdec {
namespace {

// Rows made by either helper are valid; they differ in the flag that bars conversion. An invalid
// entry arises only in look_up.
constexpr colour_code_t supported(int32_t code, const char* name) { return {code, true, false, name}; }
constexpr colour_code_t unsupported(int32_t code, const char* name) { return {code, true, true, name}; }

// Rows are found by code and not by position, so their order is free, but a repeated code would
// hide the later row. A new convertible row also needs a case in chromaticities_of, or it would
// get the BT.709 primaries.
constexpr colour_code_t PRIMARIES[] = {
    supported(UCC_PRIMARIES_AUTO, "Automatic"),
    supported(UCC_PRIMARIES_BT709, "Rec. ITU-R BT.709"),
    unsupported(UCC_PRIMARIES_UNSPECIFIED, "Unspecified"),
    supported(UCC_PRIMARIES_BT470_M, "Rec. ITU-R BT.470 System M"),
    supported(UCC_PRIMARIES_BT470_BG, "Rec. ITU-R BT.470 System B, G, also used for ITU-R BT.601-7 625"),
    supported(UCC_PRIMARIES_SMPTE_170M, "SMPTE 170M, also used in Rec. ITU-R BT.601-7 525"),
    supported(UCC_PRIMARIES_SMPTE_240M, "SMPTE 240M"),
    supported(UCC_PRIMARIES_FILM, "Generic film"),
    supported(UCC_PRIMARIES_BT2020, "Rec. ITU-R BT.2020"),
    unsupported(UCC_PRIMARIES_SMPTE_428, "SMPTE ST 428-1"),
    supported(UCC_PRIMARIES_SMPTE_431, "SMPTE RP 431-2"),
    supported(UCC_PRIMARIES_SMPTE_432, "SMPTE EG 432-1"),
    supported(UCC_PRIMARIES_EBU_3213, "EBU Tech. 3213-E"),
    supported(UCC_PRIMARIES_CUSTOM, "Custom"),
};

// Names are for display and not unique: two rows are called "Logarithmic" and two "Rec. ITU-R
// BT.2020". Only the code tells them apart.
constexpr colour_code_t TRANSFERS[] = {
    supported(UCC_TRANSFER_AUTO, "Automatic"),
    supported(UCC_TRANSFER_BT709, "Rec. ITU-R BT.709"),
    unsupported(UCC_TRANSFER_UNSPECIFIED, "Unspecified"),
    unsupported(UCC_TRANSFER_BT470_M, "Rec. ITU-R BT.470 System M"),
    unsupported(UCC_TRANSFER_BT470_BG, "Rec. ITU-R BT.470 System B, G"),
    supported(UCC_TRANSFER_BT601, "Rec. ITU-R BT.601"),
    unsupported(UCC_TRANSFER_SMPTE_240M, "SMPTE 240M"),
    unsupported(UCC_TRANSFER_LINEAR, "Linear"),
    unsupported(UCC_TRANSFER_LOG_100, "Logarithmic"),
    unsupported(UCC_TRANSFER_LOG_316, "Logarithmic"),
    unsupported(UCC_TRANSFER_IEC_61966_2_4, "IEC 61966-2-4"),
    unsupported(UCC_TRANSFER_BT1361, "Rec. ITU-R BT.1361"),
    unsupported(UCC_TRANSFER_IEC_61966_2_1, "IEC 61966-2-1"),
    supported(UCC_TRANSFER_BT2020_10, "Rec. ITU-R BT.2020"),
    supported(UCC_TRANSFER_BT2020_12, "Rec. ITU-R BT.2020"),
    supported(UCC_TRANSFER_PQ, "Rec. ITU-R BT.2100 (PQ)"),
    unsupported(UCC_TRANSFER_SMPTE_428, "SMPTE ST 428-1"),
    supported(UCC_TRANSFER_HLG, "Rec. ITU-R BT.2100 (HLG)"),
    supported(UCC_TRANSFER_CUSTOM, "Custom"),
};

// A matrix marked as supported should have its weights in luma_weights_of, unless it is custom or
// the BT.709 default suits it.
constexpr colour_code_t MATRICES[] = {
    supported(UCC_MATRIX_AUTO, "Automatic"),
    unsupported(UCC_MATRIX_IDENTITY, "ITU-T H.273 (identity)"),
    supported(UCC_MATRIX_BT709, "Rec. ITU-R BT.709"),
    unsupported(UCC_MATRIX_UNSPECIFIED, "Unspecified"),
    supported(UCC_MATRIX_FCC, "ITU-T H.273 (FCC)"),
    supported(UCC_MATRIX_BT470_BG, "Rec. ITU-R BT.470 System B, G, also used for Rec. ITU-R BT.601-7 625"),
    supported(UCC_MATRIX_BT601, "Rec. ITU-R BT.601 (525)"),
    supported(UCC_MATRIX_SMPTE_240M, "SMPTE 240M"),
    unsupported(UCC_MATRIX_YCGCO, "ITU-T H.273 (YCgCo)"),
    supported(UCC_MATRIX_BT2020_NCL, "ITU-R BT.2020 Non-constant luminance"),
    supported(UCC_MATRIX_BT2020_CL, "ITU-R BT.2020 Constant luminance"),
    unsupported(UCC_MATRIX_SMPTE_2085, "SMPTE ST 2085 (Y'D'zD'x)"),
    unsupported(UCC_MATRIX_DERIVED_NCL, "Rec. ITU-T H.273 (Chromaticity-derived non-constant luminance system)"),
    unsupported(UCC_MATRIX_DERIVED_CL, "Rec. ITU-T H.273 (Chromaticity-derived constant luminance system)"),
    unsupported(UCC_MATRIX_ICTCP, "Rec. ITU-R BT.2100 (ICtCp)"),
    supported(UCC_MATRIX_CUSTOM, "Custom"),
};

// No range is barred from conversion, so for a range code the valid flag alone decides.
constexpr colour_code_t RANGES[] = {
    supported(UCC_RANGE_AUTO, "Automatic"),
    supported(UCC_RANGE_FULL, "Full range"),
    supported(UCC_RANGE_SHORT, "Short range"),
    supported(UCC_RANGE_SHORT_NON_CLIPPED, "Short range without clipping out-of-range values"),
};

// Returns a copy of the row, so the caller holds nothing of the table but the name, a string
// literal that lives as long as the program.
colour_code_t look_up(std::span<const colour_code_t> table, int32_t code) {
    const auto row = std::find_if(table.begin(), table.end(), [&](const colour_code_t& r) { return r.code == code; });
    // An unknown code is returned with its number but with `unsupported` false, so a caller must
    // test `valid` first; testing `unsupported` alone would let it through.
    return row != table.end() ? *row : colour_code_t{code, false, false, "Unknown"};
}

// ITU-T H.273, Table 2.
ucc_chromaticities_t chromaticities_of(int32_t primaries) {
    // The white point shared by most of the sets below. Those that spell out another white must
    // keep it, since white decides how much each primary contributes to the RGB to XYZ matrix.
    constexpr ucc_chromaticity_t D65{0.3127f, 0.3290f};
    switch (primaries) {
        // Each set lists red, green, blue and then white, as x and y; z is not stored because it
        // is 1 - x - y.
        case UCC_PRIMARIES_BT470_M: return {{0.67f, 0.33f}, {0.21f, 0.71f}, {0.14f, 0.08f}, {0.3101f, 0.3161f}};
        case UCC_PRIMARIES_BT470_BG: return {{0.64f, 0.33f}, {0.29f, 0.60f}, {0.15f, 0.06f}, D65};
        case UCC_PRIMARIES_SMPTE_170M:
        case UCC_PRIMARIES_SMPTE_240M: return {{0.630f, 0.340f}, {0.310f, 0.595f}, {0.155f, 0.070f}, D65};
        case UCC_PRIMARIES_FILM: return {{0.681f, 0.319f}, {0.243f, 0.692f}, {0.145f, 0.049f}, {0.310f, 0.316f}};
        case UCC_PRIMARIES_BT2020: return {{0.708f, 0.292f}, {0.170f, 0.797f}, {0.131f, 0.046f}, D65};
        case UCC_PRIMARIES_SMPTE_431: return {{0.680f, 0.320f}, {0.265f, 0.690f}, {0.150f, 0.060f}, {0.314f, 0.351f}};
        // The same three primaries as SMPTE 431 with a different white, so the two still need a
        // conversion between them.
        case UCC_PRIMARIES_SMPTE_432: return {{0.680f, 0.320f}, {0.265f, 0.690f}, {0.150f, 0.060f}, D65};
        case UCC_PRIMARIES_EBU_3213: return {{0.630f, 0.340f}, {0.295f, 0.605f}, {0.155f, 0.077f}, D65};
        // The BT.709 set, which also answers for automatic, unspecified and unknown codes. The
        // result is thus a usable set of primaries for any input.
        default: return {{0.64f, 0.33f}, {0.30f, 0.60f}, {0.15f, 0.06f}, D65};
    }
}

// Green is left out because the three weights add up to 1: red 0.2126 and blue 0.0722 leave
// 0.7152.
struct luma_weights_t {
    float red;
    float blue;
};

// ITU-T H.273, Table 4.
luma_weights_t luma_weights_of(int32_t matrix) {
    switch (matrix) {
        case UCC_MATRIX_FCC: return {0.30f, 0.11f};
        case UCC_MATRIX_BT470_BG:
        case UCC_MATRIX_BT601: return {0.299f, 0.114f};
        case UCC_MATRIX_SMPTE_240M: return {0.212f, 0.087f};
        // Constant and non-constant luminance have the same weights; this function makes no
        // difference between them.
        case UCC_MATRIX_BT2020_NCL:
        case UCC_MATRIX_BT2020_CL: return {0.2627f, 0.0593f};
        // BT.709 again, matching the default primaries, for its own code and for those without a
        // case.
        default: return {0.2126f, 0.0722f};
    }
}

}  // namespace

// Must run before the matrices are computed, as they read the chromaticities and weights and not
// the codes. Primaries and matrix are handled independently, so one may be custom while the other
// is filled in. For codes that are not custom, whatever the caller had stored is overwritten, and
// calling it twice changes nothing more.
void ucc_color_description_defaults(ucc_color_description_t& colour) {
    if (colour.primaries != UCC_PRIMARIES_CUSTOM) colour.chromaticities = chromaticities_of(colour.primaries);
    if (colour.matrix != UCC_MATRIX_CUSTOM) {
        const luma_weights_t weights = luma_weights_of(colour.matrix);
        colour.kyr = weights.red;
        colour.kyb = weights.blue;
    }
}

// Each kind of code has its own numbering, so a code must be looked up in the table of its own
// kind; the int32_t parameter would accept any of them.
colour_code_t color_primaries_code(int32_t code) { return look_up(PRIMARIES, code); }
colour_code_t transfer_characteristics_code(int32_t code) { return look_up(TRANSFERS, code); }
colour_code_t matrix_coefficients_code(int32_t code) { return look_up(MATRICES, code); }
colour_code_t signal_range_code(int32_t code) { return look_up(RANGES, code); }

}  // namespace mp2vdec
