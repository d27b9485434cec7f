/*
 * Converts three planes with a 3 x 3 matrix, in floating or fixed point. The setup builds one
 * block of offsets, limits and weights, then chooses the cell by depth and the variant by
 * arithmetic. For each pixel the portable kernel takes the offsets from the three inputs and hands
 * the differences to a row function, which forms one output plane's weighted sum, adds that
 * plane's offset and limits the result.
 */
#include "colour/stages/matrix/matrix.h"

#include <algorithm>

#include "colour/format/colour_matrices.h"
#include "colour/kernels/portable.h"
#include "colour/stages/samples.h"

namespace mp2vdec {
namespace {

using differences_t = std::array<int32_t, MAX_PLANES>;

int32_t float_row(const ucc_coefs_matrix_t& coefs, uint32_t plane, const differences_t& inputs) {
    const auto term = [&](uint32_t input) { return static_cast<float>(inputs[input]) * coefs.coef[plane][input]; };
    // The 0.5 turns truncation into rounding. The SSE4.1 row adds its terms in this same order,
    // and as float sums depend on the order, a change to one alone could make their results
    // differ.
    const float value = term(0) + term(1) + term(2) + 0.5f + static_cast<float>(coefs.offset[plane]);
    return truncate_within(value, coefs.clip[plane].low, coefs.clip[plane].high);
}

// Each product is rounded on its own.
template <class Sample>
int32_t fixed_row(const ucc_coefs_matrix_t& coefs, uint32_t plane, const differences_t& inputs) {
    constexpr int LANE_BITS = 16 * sizeof(Sample);
    const ucc_fixed_matrix_t& fixed = coefs.fixed;
    int32_t value = coefs.offset[plane];
    for (uint32_t input = 0; input < MAX_PLANES; ++input) {
        const uint32_t i = MAX_PLANES * plane + input;
        // Keeps the product's upper half, as a SIMD high multiply does in lanes of LANE_BITS. With
        // bytes, a pre_shift of 7, a weight of 16384, a bias of 16 and a post_shift of 5, an input
        // of 100 becomes 12800, then 3200, then (3200 + 16) >> 5 = 100.
        const int64_t product = int64_t{inputs[input] << fixed.pre_shift[i]} * fixed.fixed_coef[i];
        value += (static_cast<int32_t>(product >> LANE_BITS) + fixed.bias[i]) >> fixed.post_shift[i];
    }
    return std::clamp<int32_t>(value, coefs.clip[plane].low, coefs.clip[plane].high);
}

template <class Sample, auto Row>
void multiply_c(uint8_t* const* destination, const uint8_t* const* source, uint32_t width, const void* block) {
    const auto& coefs = *static_cast<const ucc_coefs_matrix_t*>(block);
    for (size_t x = 0; x < width; ++x) {
        differences_t inputs;
        for (uint32_t plane = 0; plane < MAX_PLANES; ++plane)
            inputs[plane] = load_sample<Sample>(source[plane], x) - coefs.offset[plane];
        for (uint32_t plane = 0; plane < MAX_PLANES; ++plane)
            store_sample<Sample>(destination[plane], x, Row(coefs, plane, inputs));
    }
}

constexpr cell_index_e CELL_8 = auxiliary_cell(COLUMN_MATRIX), CELL_16 = auxiliary_cell(COLUMN_MATRIX + 1);

constexpr ucc_kernel_row_t PORTABLE_ROWS[] = {
    portable_row("ucc_stage_matrix_8_fixed_c", CELL_8, VARIANT_FIXED, multiply_c<uint8_t, fixed_row<uint8_t>>),
    portable_row("ucc_stage_matrix_8_float_c", CELL_8, VARIANT_FLOAT, multiply_c<uint8_t, float_row>),
    portable_row("ucc_stage_matrix_16_fixed_c", CELL_16, VARIANT_FIXED, multiply_c<uint16_t, fixed_row<uint16_t>>),
    portable_row("ucc_stage_matrix_16_float_c", CELL_16, VARIANT_FLOAT, multiply_c<uint16_t, float_row>),
};

matrix3_t matrix_of_planes(const ucc_matrix_desc_t& desc) {
    if (desc.family != FAMILY_YUV) return ucc_rgb_gamut_matrix(desc.source, desc.destination);

    // From the order Y, U, V to Y, V, U.
    matrix3_t matrix = ucc_yuv_gamut_matrix(desc.source, desc.destination);
    // Rows and columns must both be swapped, as outputs and inputs alike change order. The weight
    // of U in the output V moves from [2][1] to [1][2].
    std::swap(matrix[1], matrix[2]);
    for (auto& row : matrix) std::swap(row[1], row[2]);
    return matrix;
}

}  // namespace

ucc_status_e ucc_stage_matrix_setup(ucc_stage_t& stage, const ucc_matrix_desc_t& desc) {
    // The code for no colour is half the range, 128 at 8 bits and 512 at 10. R, G and B have no
    // such offset.
    const int32_t chroma_zero = desc.family == FAMILY_YUV ? 1 << (desc.depth - 1) : 0;
    ucc_coefs_matrix_t coefs{
        .offset = {0, chroma_zero, chroma_zero}, .clip = desc.clip, .coef = matrix_of_planes(desc)};
    // Both failures return before the stage is changed.
    if (!is_finite(coefs.coef)) return UCC_INVALID;
    if (!desc.use_float) {
        const auto fixed = ucc_matrix_to_fixed(coefs.coef, desc.depth);
        if (!fixed) return UCC_INVALID;
        coefs.fixed = *fixed;
    }
    stage.set_block(coefs);
    // Cell and variant together must match a row of PORTABLE_ROWS, which has one for each of the
    // four combinations.
    stage.cell = is_deep(desc.depth) ? CELL_16 : CELL_8;
    stage.variant = desc.use_float ? VARIANT_FLOAT : VARIANT_FIXED;
    return UCC_OK;
}

void register_matrix_kernels(ucc_kernel_matrix_t& matrix) {
    matrix.add(PORTABLE_ROWS);
    matrix.add(MATRIX_SSE41_KERNELS);
}

}  // namespace mp2vdec
