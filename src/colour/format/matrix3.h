// Single-precision 3 x 3 matrices. Every sum is formed in a fixed order, so results are the same on every build.
#pragma once

#include <array>
#include <span>

namespace mp2vdec {

// Entry [r][c] is the weight of input component c in output component r.
using matrix3_t = std::array<std::array<float, 3>, 3>;

matrix3_t matrix_product(const matrix3_t& left, const matrix3_t& right);

float ucc_matrix_determinant(const matrix3_t& matrix);

// The inverse of a singular matrix has entries that are not finite.
matrix3_t ucc_matrix_inverse(const matrix3_t& matrix);

bool is_finite(std::span<const float> values);
bool is_finite(const matrix3_t& matrix);

}  // namespace mp2vdec
