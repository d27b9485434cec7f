// The arithmetic from RGB and YUV to CIE XYZ, written once for both forms of a kernel (see linear_light.h).
#pragma once

#include "colour/format/kernel.h"
#include "colour/kernels/xyz/linear_light.h"

namespace mp2vdec::inline MP2VDEC_TIER {

// Every entry of the matrix is positive and no row sums to more than the X'Y'Z' tables reach, so neither of the two
// cores limits its indexes.
template <class Form>
struct rgb_to_xyz_float {
    using block_t = block_of<Form, ucc_coefs_rgb_to_xyz_t, ucc_params_rgb_to_xyz_float_t>;
    using lane_t = int32_t;
    static constexpr kernel_variant_e VARIANT = VARIANT_FLOAT;

    block_t k;

    integers_of<Form> operator()(const integers_of<Form>& rgb) const {
        return each(in_other_primaries<Form>(k.matrix, k.tables->rgb_table, rgb), [&](auto light) {
            return Form::nearest(Form::look_up(k.tables->xyz_table, Form::nearest(light)));
        });
    }
};

// The sums are unsigned and fit 16 bits, so this runs in lanes of any width.
template <class Form>
struct rgb_to_xyz_fixed {
    using block_t = block_of<Form, ucc_coefs_rgb_to_xyz_t, ucc_params_rgb_to_xyz_fixed_t>;
    using lane_t = int16_t;
    static constexpr kernel_variant_e VARIANT = VARIANT_FIXED;

    block_t k;

    template <class Integer = typename Form::integer_t>
    triple<Integer> operator()(const triple<Integer>& rgb) const {
        const triple<Integer> light =
            each(rgb, [&](Integer code) { return Form::look_up(k.fixed_tables->rgb_table, code); });
        const auto row = [&](size_t r) {
            const auto term = [&](size_t c) { return Form::fraction_of(light[c], k.fixed_matrix[3 * r + c]); };
            return Form::look_up(k.fixed_tables->xyz_table, (term(0) + term(1) + term(2)) << k.index_shift[r]);
        };
        return {row(0), row(1), row(2)};
    }
};

template <class Form>
struct rgb32f_to_xyz_float : rgb_to_xyz_float<Form> {
    using lane_t = float;

    integers_of<Form> operator()(const reals_of<Form>& rgb) const {
        return rgb_to_xyz_float<Form>::operator()(
            each(rgb, [](auto value) { return nearest_up_to<Form>(value * Form::real(LAST_INDEX), LAST_INDEX); }));
    }
};

template <class Form>
struct rgb32f_to_xyz_fixed : rgb_to_xyz_fixed<Form> {
    using lane_t = float;

    integers_of<Form> operator()(const reals_of<Form>& rgb) const {
        return rgb_to_xyz_fixed<Form>::operator()(each(rgb, nearest_byte<Form>));
    }
};

// R'G'B' is not rounded to the depth: it indexes a table of 16 bits.
template <class Form>
struct yuv32f_to_xyz_float {
    using block_t = block_of<Form, ucc_coefs_yuv_to_xyz_t, ucc_params_yuv_to_xyz_float_t>;
    using lane_t = float;
    static constexpr kernel_variant_e VARIANT = VARIANT_FLOAT;

    block_t k;

    integers_of<Form> operator()(const reals_of<Form>& yvu) const {
        const auto index = [&](auto value) { return nearest_up_to<Form>(value * Form::real(k.scale), LAST_INDEX); };
        return rgb_to_xyz_float<Form>{k.to_xyz}(each(rgb_of(k.to_rgb, yvu), index));
    }
};

template <class Form>
struct yuv_to_xyz_float : yuv32f_to_xyz_float<Form> {
    using lane_t = int32_t;

    integers_of<Form> operator()(const integers_of<Form>& yvu) const {
        return yuv32f_to_xyz_float<Form>::operator()(Form::centre(yvu, this->k.to_rgb.chroma_offset));
    }
};

template <class Form>
struct yuv_to_xyz_fixed {
    using block_t = block_of<Form, ucc_coefs_yuv_to_xyz_t, ucc_params_yuv_to_xyz_fixed_t>;
    using lane_t = int16_t;
    static constexpr kernel_variant_e VARIANT = VARIANT_FIXED;

    block_t k;

    template <class Integer = typename Form::integer_t>
    triple<Integer> operator()(const triple<Integer>& yvu) const {
        return rgb_to_xyz_fixed<Form>{k.to_xyz}(Form::in_words(typename Form::yuv_to_rgb{k.to_rgb}, yvu));
    }
};

template <class Form>
struct yuv32f_to_xyz_fixed : yuv_to_xyz_fixed<Form> {
    using lane_t = float;

    integers_of<Form> operator()(const reals_of<Form>& yvu) const {
        return yuv_to_xyz_fixed<Form>::operator()(
            integers_of<Form>{nearest_byte<Form>(yvu[0]), Form::chroma_byte(yvu[1]), Form::chroma_byte(yvu[2])});
    }
};

}  // namespace mp2vdec::inline MP2VDEC_TIER
