#include "colour/format/colour_matrices.h"

#include <algorithm>
#include <cmath>

namespace mp2vdec {
namespace {

float z_of(ucc_chromaticity_t point) { return 1.0f - (point.x + point.y); }

// Scales a primary's difference from luma to -0.5..0.5.
float difference_scale(float luma_weight) {
    return 0.5f / std::max(std::abs(luma_weight), std::abs(1.0f - luma_weight));
}

// R', G', B' to Y', Cb, Cr (ITU-T H.273, equations 38 to 40).
matrix3_t ycbcr_matrix(const ucc_color_description_t& colour) {
    const float kr = colour.kyr, kb = colour.kyb, kg = (1.0f - kr) - kb;
    const float hb = difference_scale(kb), hr = difference_scale(kr);
    return {{
        {kr, kg, kb},
        {-kr * hb, -kg * hb, (1.0f - kb) * hb},
        {(1.0f - kr) * hr, -kg * hr, -kb * hr},
    }};
}

// The columns are the primaries' x, y and z.
matrix3_t primary_matrix(const ucc_chromaticities_t& chromaticities) {
    const ucc_chromaticity_t red = chromaticities.red, green = chromaticities.green, blue = chromaticities.blue;
    return {{
        {red.x, green.x, blue.x},
        {red.y, green.y, blue.y},
        {z_of(red), z_of(green), z_of(blue)},
    }};
}

bool has_inverse(const matrix3_t& matrix) { return is_finite(ucc_matrix_inverse(matrix)); }

// Values given in decimals, such as Kr = 0.6 and Kb = 0.4, are singular as written but not quite so once rounded to
// single precision, and make weights that are finite but far too large. In double precision, a description within
// this distance of singular is taken as written. Not a number counts as singular.
constexpr double NEARLY_ZERO = 1e-6;

bool is_nearly_zero(double value) { return !(std::abs(value) > NEARLY_ZERO); }

bool weights_are_singular(const ucc_color_description_t& colour) {
    return is_nearly_zero((1.0 - colour.kyr) - colour.kyb) || !has_inverse(ycbcr_matrix(colour));
}

// Twice the area of the triangle a, b, c is nearly 0.
bool on_one_line(ucc_chromaticity_t a, ucc_chromaticity_t b, ucc_chromaticity_t c) {
    const double area = (double{b.x} - a.x) * (double{c.y} - a.y) - (double{c.x} - a.x) * (double{b.y} - a.y);
    return is_nearly_zero(area);
}

// The white point enters as x / y and z / y, and must not lie on a line through two primaries, whose share of
// white would then be 0.
ucc_colour_fault_e primaries_fault(const ucc_chromaticities_t& chromaticities, bool inverted) {
    const auto& [red, green, blue, white] = chromaticities;
    if (on_one_line(red, green, blue) || !has_inverse(primary_matrix(chromaticities))) return COLOUR_FAULT_PRIMARIES;
    const matrix3_t to_xyz = ucc_rgb_to_xyz_matrix(chromaticities);
    const bool white_on_a_side =
        on_one_line(white, red, green) || on_one_line(white, green, blue) || on_one_line(white, blue, red);
    const bool usable = is_finite(to_xyz) && (!inverted || (!white_on_a_side && has_inverse(to_xyz)));
    return usable ? COLOUR_FAULT_NONE : COLOUR_FAULT_WHITE_POINT;
}

matrix3_t xyz_to_rgb_matrix(const ucc_color_description_t& colour) {
    return ucc_matrix_inverse(ucc_rgb_to_xyz_matrix(colour.chromaticities));
}

matrix3_t change_of_primaries(const ucc_color_description_t& source, const ucc_color_description_t& destination) {
    return matrix_product(xyz_to_rgb_matrix(destination), ucc_rgb_to_xyz_matrix(source.chromaticities));
}

struct excursions_t {
    float luma, chroma;
};

// Short range without clipping has every code for its levels, but the excursions of short range.
excursions_t excursions_of(const ucc_conversion_side_t& yuv, const ucc_conversion_desc_t& desc) {
    const auto excursion = [&](bool chroma) {
        const bool unclipped = desc.source.colour.range == UCC_RANGE_SHORT_NON_CLIPPED;
        const ucc_levels_t levels = unclipped ? ucc_short_range_levels(desc.depth, chroma) : yuv.levels[chroma];
        return static_cast<float>(levels.high - levels.low);
    };
    return {excursion(false), excursion(true)};
}

}  // namespace

matrix3_t ucc_rgb_to_xyz_matrix(const ucc_chromaticities_t& chromaticities) {
    const ucc_chromaticity_t white = chromaticities.white;
    matrix3_t matrix = primary_matrix(chromaticities);
    const matrix3_t inverse = ucc_matrix_inverse(matrix);
    const float white_x = white.x / white.y, white_z = z_of(white) / white.y;
    for (size_t c = 0; c < 3; ++c) {
        const float share_of_white = (white_x * inverse[c][0] + inverse[c][1]) + white_z * inverse[c][2];
        for (auto& row : matrix) row[c] *= share_of_white;
    }
    return matrix;
}

matrix3_t ucc_rgb_gamut_matrix(const ucc_color_description_t& source, const ucc_color_description_t& destination) {
    matrix3_t matrix = change_of_primaries(source, destination);
    for (auto& row : matrix) {
        const float sum = (row[0] + row[1]) + row[2];
        for (float& weight : row) weight /= sum;
    }
    return matrix;
}

matrix3_t ucc_yuv_gamut_matrix(const ucc_color_description_t& source, const ucc_color_description_t& destination) {
    const matrix3_t to_rgb =
        matrix_product(change_of_primaries(source, destination), ucc_matrix_inverse(ycbcr_matrix(source)));
    return matrix_product(ycbcr_matrix(destination), to_rgb);
}

rgb_to_yuv_weights_t ucc_rgb_to_yuv_matrix(const ucc_conversion_desc_t& desc) {
    const ucc_color_description_t& yuv = desc.destination.colour;
    const auto [r_y, g_y, b_y] = matrix_product(ycbcr_matrix(yuv), change_of_primaries(desc.source.colour, yuv))[0];
    const excursions_t excursions = excursions_of(desc.destination, desc);
    const float ratio = excursions.chroma / excursions.luma;
    return {r_y, g_y, b_y, difference_scale(b_y) * ratio, difference_scale(r_y) * ratio};
}

yuv_to_rgb_weights_t ucc_yuv_to_rgb_matrix(const ucc_conversion_desc_t& desc) {
    const ucc_color_description_t& yuv = desc.source.colour;
    const matrix3_t to_xyz =
        matrix_product(ucc_rgb_to_xyz_matrix(yuv.chromaticities), ucc_matrix_inverse(ycbcr_matrix(yuv)));
    const matrix3_t to_rgb = matrix_product(xyz_to_rgb_matrix(desc.destination.colour), to_xyz);
    const excursions_t excursions = excursions_of(desc.source, desc);
    const float ratio = excursions.luma / excursions.chroma;
    return {to_rgb[0][2] * ratio, to_rgb[1][1] * ratio, to_rgb[1][2] * ratio, to_rgb[2][1] * ratio};
}

ucc_colour_fault_t ucc_find_colour_fault(const ucc_color_description_t& input, const ucc_color_description_t& output,
                                         bool yuv_input) {
    if (yuv_input && weights_are_singular(input)) return {COLOUR_FAULT_WEIGHTS, false};
    if (const ucc_colour_fault_e fault = primaries_fault(input.chromaticities, false)) return {fault, false};
    return {primaries_fault(output.chromaticities, true), true};
}

}  // namespace mp2vdec
