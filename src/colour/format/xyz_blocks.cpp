/*
 * Turns a conversion description into the constants for going to or from CIE XYZ, in two stages.
 * The coefficient functions first choose the matrix and fetch a matching set of tables from the
 * store, under a key that transfer_of derives from the levels, companding and luminance. The
 * parameter functions then spread those scalars over SSE lanes and pass the table pointers on
 * unchanged. Conversions with a YUV side put a YUV and an RGB step together, so the unit of the
 * R'G'B' between them has to be the same on both sides. The blocks do not own the tables and are
 * usable only while these exist.
 */
#include "colour/format/xyz_blocks.h"

#include <algorithm>
#include <cmath>

#include "colour/format/fixed_point.h"
#include "colour/format/lanes.h"

namespace mp2vdec {
namespace {

// clang-format off
constexpr float RGB_TO_XYZ[9] = {
     0.4124564f,  0.3575761f,  0.1804375f,
     0.2126729f,  0.7151522f,  0.0721750f,
     0.0193339f,  0.1191920f,  0.9503041f,
};
// The inverse of RGB_TO_XYZ, so the two have to change together. Its negative entries let a colour
// outside the primaries give components below 0 or above 1: XYZ of (0, 1, 0) gives R = -1.537 and
// G = 1.876.
constexpr float XYZ_TO_RGB[9] = {
     3.2404542f, -1.5371385f, -0.4985314f,
    -0.9692660f,  1.8760108f,  0.0415560f,
     0.0556434f, -0.2040259f,  1.0572252f,
};
// clang-format on

constexpr uint32_t FLOAT_DEPTH = 16;

// The code at the top of full range, even for a side of short range: 255 at 8 bits. It is the unit
// of R'G'B' codes, not their white.
uint32_t max_code(const ucc_conversion_desc_t& desc) { return ucc_full_range_levels(desc.depth).high; }

bool is_float(const ucc_conversion_side_t& side) { return side.format == FORMAT_B32F || side.format == FORMAT_Y32F; }

// Floating-point YUV runs from black to white whatever its range, like the codes of full range.
ucc_conversion_desc_t with_float_yuv_levels(ucc_conversion_desc_t desc) {
    // The pointers lead into the by-value copy, so the caller's description keeps its levels.
    for (ucc_conversion_side_t* side : {&desc.source, &desc.destination})
        if (side->format == FORMAT_Y32F) side->levels.fill(ucc_full_range_levels(desc.depth));
    return desc;
}

// For the step between YUV and RGB, which with floating-point YUV is one of full range, even where short range without
// clipping is asked for.
ucc_conversion_desc_t for_yuv_step(ucc_conversion_desc_t desc) {
    desc = with_float_yuv_levels(desc);
    // One floating-point side is enough to make both full range, but the levels of an integer side
    // stay as they were.
    if (desc.source.format == FORMAT_Y32F || desc.destination.format == FORMAT_Y32F)
        desc.source.colour.range = desc.destination.colour.range = UCC_RANGE_FULL;
    return desc;
}

// Of luma, R or X. Short range without clipping lets its samples take every code, but keeps the black and the white
// of short range.
ucc_levels_t black_and_white(const ucc_conversion_side_t& side, uint32_t depth) {
    // Floating-point YUV is left out because transfer_of has already given it the levels of full
    // range, which a short range here would undo.
    const bool short_unclipped = side.colour.range == UCC_RANGE_SHORT_NON_CLIPPED && side.format != FORMAT_Y32F;
    return short_unclipped ? ucc_short_range_levels(depth, false) : side.levels[0];
}

// Black and white of R'G'B' whose largest code is `scale`. On a YUV side these are the levels of luma. Floating-point
// RGB keeps its range, as 16-bit codes divided by the largest.
code_range_t rgb_range(const ucc_conversion_side_t& side, uint32_t depth, double scale) {
    ucc_levels_t levels = black_and_white(side, depth);
    if (side.format == FORMAT_B32F) {
        depth = FLOAT_DEPTH;
        // A black of 0 is what tells full range from short. The levels are then taken anew at 16
        // bits, and the largest code below has to come from that same depth.
        levels = levels.low == 0 ? ucc_full_range_levels(depth) : ucc_short_range_levels(depth, false);
    }
    const double largest = ucc_full_range_levels(depth).high;
    // At 8 bits a black of 16 stays 16 with a scale of 255, and becomes 16 / 255 = 0.0627 with a
    // scale of 1.
    return {levels.low * scale / largest, levels.high * scale / largest};
}

// The key under which the store finds the tables. The side that is not XYZ gives the R'G'B' range
// in units of `rgb_scale`, while the XYZ range stays in codes of the stage's depth.
transfer_t transfer_of(const ucc_conversion_desc_t& stage, double rgb_scale) {
    const ucc_conversion_desc_t desc = with_float_yuv_levels(stage);
    const bool to_xyz = desc.destination.family == FAMILY_XYZ;
    const ucc_levels_t xyz = black_and_white(to_xyz ? desc.destination : desc.source, desc.depth);
    return {
        .rgb = rgb_range(to_xyz ? desc.source : desc.destination, desc.depth, rgb_scale),
        .xyz = {static_cast<double>(xyz.low), static_cast<double>(xyz.high)},
        .gamma22 = desc.companding == COMPANDING_GAMMA_2_2,
        .luminance = desc.reference_luminance,
    };
}

void fill_fixed_matrix(ucc_coefs_rgb_to_xyz_t& coefs) {
    for (size_t r = 0; r < 3; ++r) {
        const float* row = &RGB_TO_XYZ[3 * r];
        // Each row has its own shift, as the rows add up to about 0.950, 1.000 and 1.089. With a
        // shift of 15, 0.4124564 becomes 13515, but a sum of 1 would become 32768, one more than
        // INT16_MAX.
        const int shift = ucc_fixed_shift((row[0] + row[1]) + row[2], INT16_MAX, INT16_MIN);
        for (size_t c = 0; c < 3; ++c)
            coefs.fixed_matrix[3 * r + c] = static_cast<uint16_t>(std::lround(std::ldexp(row[c], shift)));
        // What is left of the scaling after the row's own shift. The shift must not exceed
        // INDEX_BITS, or the unsigned result wraps to a huge count.
        coefs.index_shift[r] = static_cast<uint32_t>(to_xyz_fixed_tables_t::INDEX_BITS - shift);
    }
}

template <typename Params, typename Coefs>
Params float_params(const Coefs& coefs) {
    Params params{.tables = coefs.tables};
    std::ranges::transform(coefs.matrix, params.matrix, float_lanes<float>);
    return params;
}

}  // namespace

ucc_coefs_rgb_to_xyz_t ucc_coefs_rgb_to_xyz(const ucc_conversion_desc_t& desc, xyz_table_store_t& store) {
    // Clears both halves, so the one that is not filled below keeps a zero matrix and a null table
    // pointer.
    ucc_coefs_rgb_to_xyz_t coefs{};
    if (desc.floating_point) {
        // Integer RGB indexes the table by its code. Floating-point RGB and the R'G'B' made from
        // YUV are indexed from 0 to LAST_WORD instead.
        const bool indexed_by_code = desc.source.family == FAMILY_RGB && !is_float(desc.source);
        std::ranges::copy(RGB_TO_XYZ, coefs.matrix);
        coefs.tables = &store.to_xyz_float.get(transfer_of(desc, indexed_by_code ? max_code(desc) : LAST_WORD));
    } else {
        fill_fixed_matrix(coefs);
        coefs.fixed_tables = &store.to_xyz_fixed.get(transfer_of(desc, max_code(desc)));
    }
    return coefs;
}

ucc_coefs_xyz_to_rgb_t ucc_coefs_xyz_to_rgb(const ucc_conversion_desc_t& desc, xyz_table_store_t& store) {
    // A table of shares from 0 to 1 is for results that are not yet final codes. In integer
    // arithmetic even a YUV destination gets codes, for its integer step from RGB.
    const bool unrounded = desc.floating_point && (desc.destination.family == FAMILY_YUV || is_float(desc.destination));
    ucc_coefs_xyz_to_rgb_t coefs{.tables = &store.from_xyz.get(transfer_of(desc, unrounded ? 1 : max_code(desc)))};
    std::ranges::copy(XYZ_TO_RGB, coefs.matrix);
    return coefs;
}

std::optional<ucc_coefs_yuv_to_xyz_t> ucc_coefs_yuv_to_xyz(const ucc_conversion_desc_t& desc,
                                                           xyz_table_store_t& store) {
    ucc_conversion_desc_t unclipped = for_yuv_step(desc);
    // The destination here is XYZ, whose levels say nothing about the R'G'B' between the two
    // steps, so that is given all codes.
    unclipped.destination.levels[0] = ucc_full_range_levels(desc.depth);
    const auto to_rgb = ucc_coefs_yuv_to_rgb(unclipped);
    // Leaves before the store is asked for tables that nobody would use.
    if (!to_rgb) return std::nullopt;

    const float white = is_float(desc.source) ? 1.0f : static_cast<float>(max_code(desc));
    // White times `scale` is LAST_WORD, the unit ucc_coefs_rgb_to_xyz chose for its table. It gets
    // the untouched `desc`, since for_yuv_step may have erased a short range without clipping that
    // black_and_white looks for.
    return ucc_coefs_yuv_to_xyz_t{*to_rgb, ucc_coefs_rgb_to_xyz(desc, store), LAST_WORD / white};
}

std::optional<ucc_coefs_xyz_to_yuv_t> ucc_coefs_xyz_to_yuv(const ucc_conversion_desc_t& desc,
                                                           xyz_table_store_t& store) {
    const auto to_yuv = ucc_coefs_rgb_to_yuv(for_yuv_step(desc));
    if (!to_yuv) return std::nullopt;
    return ucc_coefs_xyz_to_yuv_t{ucc_coefs_xyz_to_rgb(desc, store), *to_yuv, static_cast<float>(max_code(desc))};
}

ucc_params_rgb_to_xyz_float_t ucc_params_rgb_to_xyz_float(const ucc_coefs_rgb_to_xyz_t& coefs) {
    return float_params<ucc_params_rgb_to_xyz_float_t>(coefs);
}

ucc_params_rgb_to_xyz_fixed_t ucc_params_rgb_to_xyz_fixed(const ucc_coefs_rgb_to_xyz_t& coefs) {
    ucc_params_rgb_to_xyz_fixed_t params{.fixed_tables = coefs.fixed_tables};
    // The entries are positive and fit 15 bits, so the cast to a signed lane keeps their value.
    for (size_t i = 0; i < 9; ++i) params.fixed_matrix[i] = _mm_set1_epi16(static_cast<int16_t>(coefs.fixed_matrix[i]));
    std::ranges::transform(coefs.index_shift, params.index_shift, shift_count);
    return params;
}

ucc_params_xyz_to_rgb_t ucc_params_xyz_to_rgb(const ucc_coefs_xyz_to_rgb_t& coefs) {
    return float_params<ucc_params_xyz_to_rgb_t>(coefs);
}

ucc_params_yuv_to_xyz_float_t ucc_params_yuv_to_xyz_float(const ucc_coefs_yuv_to_xyz_t& coefs) {
    return {ucc_params_yuv_to_rgb_float(coefs.to_rgb), ucc_params_rgb_to_xyz_float(coefs.to_xyz),
            float_lanes(coefs.scale)};
}

ucc_params_yuv_to_xyz_fixed_t ucc_params_yuv_to_xyz_fixed(const ucc_coefs_yuv_to_xyz_t& coefs, uint32_t depth) {
    // `scale` is left out, as the integer step gives codes, which index the fixed tables directly.
    return {ucc_params_yuv_to_rgb_fixed(coefs.to_rgb, depth), ucc_params_rgb_to_xyz_fixed(coefs.to_xyz)};
}

ucc_params_xyz_to_yuv_float_t ucc_params_xyz_to_yuv_float(const ucc_coefs_xyz_to_yuv_t& coefs) {
    return {ucc_params_xyz_to_rgb(coefs.to_rgb), ucc_params_rgb_to_yuv_float(coefs.to_yuv),
            float_lanes(coefs.max_code)};
}

ucc_params_xyz_to_yuv_fixed_t ucc_params_xyz_to_yuv_fixed(const ucc_coefs_xyz_to_yuv_t& coefs, uint32_t depth) {
    return {ucc_params_xyz_to_rgb(coefs.to_rgb), ucc_params_rgb_to_yuv_fixed(coefs.to_yuv, depth)};
}

}  // namespace mp2vdec
