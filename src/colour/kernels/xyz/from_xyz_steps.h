// The arithmetic from CIE XYZ to RGB and YUV, written once for both forms of a kernel (see linear_light.h).
#pragma once

#include "colour/format/kernel.h"
#include "colour/kernels/xyz/linear_light.h"

namespace mp2vdec::inline MP2VDEC_TIER {

// The core: R'G'B' as the table holds it. A colour outside the gamut is clipped component by component.
template <class Form>
struct xyz_to_rgb32f {
    using block_t = block_of<Form, ucc_coefs_xyz_to_rgb_t, ucc_params_xyz_to_rgb_t>;
    using lane_t = int32_t;
    static constexpr kernel_variant_e VARIANT = VARIANT_FLOAT;

    block_t k;

    reals_of<Form> operator()(const integers_of<Form>& xyz) const {
        return each(in_other_primaries<Form>(k.matrix, k.tables->xyz_table, xyz), [&](auto light) {
            return Form::look_up(k.tables->rgb_table, nearest_up_to<Form>(light, LAST_INDEX));
        });
    }
};

template <class Form>
struct xyz_to_rgb : xyz_to_rgb32f<Form> {
    integers_of<Form> operator()(const integers_of<Form>& xyz) const {
        return each(xyz_to_rgb32f<Form>::operator()(xyz), Form::nearest);
    }
};

template <class Form>
reals_of<Form> within_float_yuv(const reals_of<Form>& yvu) {
    return {within<Form>(yvu[0], 0.0f, 1.0f), within<Form>(yvu[1], -0.5f, 0.5f), within<Form>(yvu[2], -0.5f, 0.5f)};
}

// The base of the floating-point steps to YUV, whose R'G'B' runs from 0 to 1.
template <class Form>
struct xyz_to_yuv_float_base {
    using block_t = block_of<Form, ucc_coefs_xyz_to_yuv_t, ucc_params_xyz_to_yuv_float_t>;
    using lane_t = int32_t;
    static constexpr kernel_variant_e VARIANT = VARIANT_FLOAT;

    block_t k;

    reals_of<Form> rgb(const integers_of<Form>& xyz) const { return xyz_to_rgb32f<Form>{k.to_rgb}(xyz); }

    // From code values that are neither rounded nor clipped.
    integers_of<Form> samples(const reals_of<Form>& yvu) const {
        const auto sample = [&](auto value, const auto& high) {
            return Form::nearest(within<Form>(value, k.to_yuv.clip_low, high));
        };
        return {sample(yvu[0], k.to_yuv.clip_high_y), sample(yvu[1], k.to_yuv.clip_high_c),
                sample(yvu[2], k.to_yuv.clip_high_c)};
    }

    // Chroma comes out centred on half the largest code, which lies half a code below its zero level.
    reals_of<Form> code_values(const integers_of<Form>& xyz) const {
        const auto [y, v, u] = yvu_of(k.to_yuv, rgb(xyz));
        const auto half = Form::real(0.5f), max_code = Form::real(k.max_code);
        return {y * max_code, (v + half) * max_code, (u + half) * max_code};
    }
};

template <class Form>
struct xyz_to_yuv32f_float : xyz_to_yuv_float_base<Form> {
    reals_of<Form> operator()(const integers_of<Form>& xyz) const {
        return within_float_yuv<Form>(yvu_of(this->k.to_yuv, this->rgb(xyz)));
    }
};

// At 8 bits chroma stays centred on 127.5.
template <class Form>
struct xyz_to_yuv_float : xyz_to_yuv_float_base<Form> {
    integers_of<Form> operator()(const integers_of<Form>& xyz) const { return this->samples(this->code_values(xyz)); }
};

// Above 8 bits it is centred on its zero level. The SIMD form scales before the weights, the portable form after them.
template <class Form>
struct xyz_to_deep_yuv_float : xyz_to_yuv_float_base<Form> {
    integers_of<Form> operator()(const integers_of<Form>& xyz) const {
        if constexpr (Form::IS_SIMD) {
            const auto scaled = [&](auto value) { return value * Form::real(this->k.max_code); };
            return Form::deep_samples(this->k.to_yuv, yvu_of(this->k.to_yuv, each(this->rgb(xyz), scaled)));
        } else {
            const auto [y, v, u] = this->code_values(xyz);
            return this->samples({y, v + 0.5f, u + 0.5f});
        }
    }
};

template <class Form>
struct xyz_to_yuv_fixed {
    using block_t = block_of<Form, ucc_coefs_xyz_to_yuv_t, ucc_params_xyz_to_yuv_fixed_t>;
    using lane_t = int32_t;
    static constexpr kernel_variant_e VARIANT = VARIANT_FIXED;

    block_t k;

    integers_of<Form> operator()(const integers_of<Form>& xyz) const {
        return Form::in_words(typename Form::rgb_to_yuv{k.to_yuv}, xyz_to_rgb<Form>{{k.to_rgb}}(xyz));
    }
};

// The floats have the steps of 8-bit samples.
template <class Form>
struct xyz_to_yuv32f_fixed : xyz_to_yuv_fixed<Form> {
    reals_of<Form> operator()(const integers_of<Form>& xyz) const {
        const auto [y, v, u] = each(xyz_to_yuv_fixed<Form>::operator()(xyz), Form::share_of_byte);
        return within_float_yuv<Form>({y, v - Form::real(0.5f), u - Form::real(0.5f)});
    }
};

}  // namespace mp2vdec::inline MP2VDEC_TIER
