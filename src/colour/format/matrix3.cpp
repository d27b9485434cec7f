/*
 * Multiplies, inverts and checks small matrices. Determinant and inverse both rest on the same
 * cofactors. Nothing here reports an error: a caller that inverts a matrix which may be singular
 * has to pass the result to is_finite.
 */
#include "colour/format/matrix3.h"

#include <algorithm>
#include <cmath>

namespace mp2vdec {
namespace {

// Picks the two rows and two columns that remain without the given ones, in ascending order, which
// the sign rule relies on: for row 1 they are 0 and 2.
float cofactor(const matrix3_t& matrix, size_t row, size_t column) {
    const auto& upper = matrix[row == 0 ? 1 : 0];
    const auto& lower = matrix[row == 2 ? 1 : 2];
    const size_t left = column == 0 ? 1 : 0;
    const size_t right = column == 2 ? 1 : 2;
    const float minor = upper[left] * lower[right] - upper[right] * lower[left];
    return (row + column) % 2 == 0 ? minor : -minor;
}

}  // namespace

matrix3_t matrix_product(const matrix3_t& left, const matrix3_t& right) {
    matrix3_t product;
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c)
            product[r][c] = (left[r][0] * right[0][c] + left[r][1] * right[1][c]) + left[r][2] * right[2][c];
    return product;
}

// Expands along the first row.
float ucc_matrix_determinant(const matrix3_t& matrix) {
    float determinant = 0.0f;
    for (size_t c = 0; c < 3; ++c) determinant += matrix[0][c] * cofactor(matrix, 0, c);
    return determinant;
}

matrix3_t ucc_matrix_inverse(const matrix3_t& matrix) {
    const float determinant = ucc_matrix_determinant(matrix);
    matrix3_t inverse;
    // The indexes are swapped on the left because the inverse takes the transposed cofactors.
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c) inverse[c][r] = cofactor(matrix, r, c) / determinant;
    return inverse;
}

bool is_finite(std::span<const float> values) {
    return std::ranges::all_of(values, [](float value) { return std::isfinite(value); });
}

bool is_finite(const matrix3_t& matrix) { return is_finite(matrix[0]) && is_finite(matrix[1]) && is_finite(matrix[2]); }

}  // namespace mp2vdec
