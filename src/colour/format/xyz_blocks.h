// Parameter blocks of the conversions to and from CIE XYZ: a table, the matrix of ITU-R BT.709 primaries with D65
// white, and another table. A YUV side adds a block of blocks.h in front or behind. Matrices are in row-major order.
#pragma once

#include <emmintrin.h>

#include <cstdint>
#include <optional>

#include "colour/format/blocks.h"
#include "colour/format/transfer_tables.h"

namespace mp2vdec {

// Only the half of the stage's arithmetic has tables.
struct ucc_coefs_rgb_to_xyz_t {
    float matrix[9];
    const to_xyz_float_tables_t* tables;

    // Row r is scaled by 2^(INDEX_BITS - index_shift[r]), which keeps its sum within 15 bits.
    uint16_t fixed_matrix[9];
    uint32_t index_shift[3];
    const to_xyz_fixed_tables_t* fixed_tables;
};

struct ucc_params_rgb_to_xyz_float_t {
    __m128 matrix[9];
    const to_xyz_float_tables_t* tables;
};

struct ucc_params_rgb_to_xyz_fixed_t {
    __m128i fixed_matrix[9];  // 16-bit lanes
    __m128i index_shift[3];   // shift counts
    const to_xyz_fixed_tables_t* fixed_tables;
};

// Always in floating point. The RGB table holds code values, or for a floating-point result their share of the
// largest code.
struct ucc_coefs_xyz_to_rgb_t {
    float matrix[9];
    const from_xyz_tables_t* tables;
};

struct ucc_params_xyz_to_rgb_t {
    __m128 matrix[9];
    const from_xyz_tables_t* tables;
};

struct ucc_coefs_yuv_to_xyz_t {
    ucc_coefs_yuv_to_rgb_t to_rgb;
    ucc_coefs_rgb_to_xyz_t to_xyz;
    float scale;  // from R'G'B' in floating point to an index of the RGB table
};

struct ucc_params_yuv_to_xyz_float_t {
    ucc_params_yuv_to_rgb_float_t to_rgb;
    ucc_params_rgb_to_xyz_float_t to_xyz;
    __m128 scale;
};

struct ucc_params_yuv_to_xyz_fixed_t {
    ucc_params_yuv_to_rgb_fixed_t to_rgb;
    ucc_params_rgb_to_xyz_fixed_t to_xyz;
};

struct ucc_coefs_xyz_to_yuv_t {
    ucc_coefs_xyz_to_rgb_t to_rgb;
    ucc_coefs_rgb_to_yuv_t to_yuv;
    float max_code;
};

struct ucc_params_xyz_to_yuv_float_t {
    ucc_params_xyz_to_rgb_t to_rgb;
    ucc_params_rgb_to_yuv_float_t to_yuv;
    __m128 max_code;
};

struct ucc_params_xyz_to_yuv_fixed_t {
    ucc_params_xyz_to_rgb_t to_rgb;
    ucc_params_rgb_to_yuv_fixed_t to_yuv;
};

// These have the store build the tables that the block points to, and throw std::bad_alloc. The YUV ones are empty when
// their YUV part is.
ucc_coefs_rgb_to_xyz_t ucc_coefs_rgb_to_xyz(const ucc_conversion_desc_t& desc, xyz_table_store_t& store);
ucc_coefs_xyz_to_rgb_t ucc_coefs_xyz_to_rgb(const ucc_conversion_desc_t& desc, xyz_table_store_t& store);
std::optional<ucc_coefs_yuv_to_xyz_t> ucc_coefs_yuv_to_xyz(const ucc_conversion_desc_t& desc, xyz_table_store_t& store);
std::optional<ucc_coefs_xyz_to_yuv_t> ucc_coefs_xyz_to_yuv(const ucc_conversion_desc_t& desc, xyz_table_store_t& store);

ucc_params_rgb_to_xyz_float_t ucc_params_rgb_to_xyz_float(const ucc_coefs_rgb_to_xyz_t& coefs);
ucc_params_rgb_to_xyz_fixed_t ucc_params_rgb_to_xyz_fixed(const ucc_coefs_rgb_to_xyz_t& coefs);
ucc_params_xyz_to_rgb_t ucc_params_xyz_to_rgb(const ucc_coefs_xyz_to_rgb_t& coefs);

ucc_params_yuv_to_xyz_float_t ucc_params_yuv_to_xyz_float(const ucc_coefs_yuv_to_xyz_t& coefs);
ucc_params_yuv_to_xyz_fixed_t ucc_params_yuv_to_xyz_fixed(const ucc_coefs_yuv_to_xyz_t& coefs, uint32_t depth);

ucc_params_xyz_to_yuv_float_t ucc_params_xyz_to_yuv_float(const ucc_coefs_xyz_to_yuv_t& coefs);
ucc_params_xyz_to_yuv_fixed_t ucc_params_xyz_to_yuv_fixed(const ucc_coefs_xyz_to_yuv_t& coefs, uint32_t depth);

}  // namespace mp2vdec
