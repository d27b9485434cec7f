// The two parameter blocks of a format-conversion stage, for any pair of colour families.
#pragma once

#include <optional>
#include <variant>

#include "colour/format/blocks.h"
#include "colour/format/xyz_blocks.h"

namespace mp2vdec {

// From XYZ to XYZ there are no blocks.
struct main_blocks_t {
    std::variant<std::monostate, ucc_coefs_yuv_to_yuv_t, ucc_coefs_yuv_to_rgb_t, ucc_coefs_yuv_to_xyz_t,
                 ucc_coefs_rgb_to_yuv_t, ucc_coefs_rgb_to_rgb_t, ucc_coefs_rgb_to_xyz_t, ucc_coefs_xyz_to_yuv_t,
                 ucc_coefs_xyz_to_rgb_t>
        coefs;
    std::variant<std::monostate, ucc_params_yuv_to_yuv_t, ucc_params_yuv_to_rgb_fixed_t, ucc_params_yuv_to_rgb_float_t,
                 ucc_params_yuv_to_xyz_fixed_t, ucc_params_yuv_to_xyz_float_t, ucc_params_rgb_to_yuv_fixed_t,
                 ucc_params_rgb_to_yuv_float_t, ucc_params_rgb_to_rgb_t, ucc_params_rgb_to_xyz_fixed_t,
                 ucc_params_rgb_to_xyz_float_t, ucc_params_xyz_to_yuv_fixed_t, ucc_params_xyz_to_yuv_float_t,
                 ucc_params_xyz_to_rgb_t>
        params;

    // What the portable and the SIMD kernel are given: null from XYZ to XYZ, else a block of this record.
    const void* portable() const;
    const void* simd() const;
};

// Empty when the colour descriptions give no usable coefficients, which makes the conversion's input invalid. With an
// XYZ side the blocks point to tables in the store, and std::bad_alloc may be thrown.
std::optional<main_blocks_t> build_main_blocks(const ucc_conversion_desc_t& desc, xyz_table_store_t& store);

}  // namespace mp2vdec
