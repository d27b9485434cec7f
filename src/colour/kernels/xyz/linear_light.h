// What the conversions to and from CIE XYZ share.
//
// Their steps are templates over a form, which supplies the numbers and the few operations in which the two kernels of
// a cell differ: portable_form rounds the halves of one pixel up, simd_form those of a vector to even.
#pragma once

#include <array>
#include <type_traits>

#include "colour/format/xyz_blocks.h"
#include "colour/kernels/loop_parts.h"

namespace mp2vdec::inline MP2VDEC_TIER {

inline constexpr float LAST_INDEX = LAST_WORD;  // of an RGB table

template <class Form, class Coefs, class Params>
using block_of = std::conditional_t<Form::IS_SIMD, Params, Coefs>;

template <class Form>
using integers_of = triple<typename Form::integer_t>;

template <class Form>
using reals_of = triple<typename Form::real_t>;

// NaN gives `low`.
template <class Form>
auto within(typename Form::real_t value, const auto& low, const auto& high) {
    return Form::limit(value, Form::real(low), Form::real(high));
}

template <class Form>
auto nearest_up_to(typename Form::real_t value, float high) {
    return Form::nearest(within<Form>(value, 0.0f, high));
}

// Of a value from 0 to 1.
template <class Form>
auto nearest_byte(typename Form::real_t value) {
    return nearest_up_to<Form>(value * Form::real(MAX_BYTE), MAX_BYTE);
}

// Decodes three samples and puts their linear light through the matrix.
template <class Form>
reals_of<Form> in_other_primaries(const auto& matrix, const std::array<float, WORD_VALUES>& decoding,
                                  const integers_of<Form>& codes) {
    const reals_of<Form> light = each(codes, [&](auto code) { return Form::look_up(decoding, code); });
    const auto row = [&](size_t r) {
        const auto term = [&](size_t c) { return light[c] * Form::real(matrix[3 * r + c]); };
        return (term(0) + term(1)) + term(2);
    };
    return {row(0), row(1), row(2)};
}

}  // namespace mp2vdec::inline MP2VDEC_TIER
