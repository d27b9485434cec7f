// The portable kernels from CIE XYZ.
#include "colour/kernels/rows.h"
#include "colour/kernels/xyz/from_xyz_steps.h"
#include "colour/kernels/xyz/portable_form.h"
#include "colour/kernels/xyz/tables.h"

namespace mp2vdec {
namespace {

// Builds the table of portable kernels from CIE XYZ at compile time, each row tying a source and a
// destination format to an arithmetic step and a kernel name. The steps decode samples to linear
// light through a table, apply a matrix and look up R'G'B', which the YUV steps then weight. Rows
// are grouped by kind of step and joined into the one table that register_xyz_kernels adds to the
// matrix.
constexpr std::array RGB_FLOAT{
    xyz_c_row<FORMAT_XYZ8, FORMAT_R24P, xyz_to_rgb>("ucc_xyz8_to_r24p_float_c"),
    xyz_c_row<FORMAT_XYZ8, FORMAT_BGRA, xyz_to_rgb>("ucc_xyz8_to_bgra_float_c"),
    xyz_c_row<FORMAT_XYZ8, FORMAT_BGR4, xyz_to_rgb>("ucc_xyz8_to_bgr4_float_c"),
    xyz_c_row<FORMAT_XYZ8, FORMAT_BGR3, xyz_to_rgb>("ucc_xyz8_to_bgr3_float_c"),
    xyz_c_row<FORMAT_PLXYZ8, FORMAT_R24P, xyz_to_rgb>("ucc_plxyz8_to_r24p_float_c"),
    xyz_c_row<FORMAT_PLXYZ8, FORMAT_BGRA, xyz_to_rgb>("ucc_plxyz8_to_bgra_float_c"),
    xyz_c_row<FORMAT_PLXYZ8, FORMAT_BGR4, xyz_to_rgb>("ucc_plxyz8_to_bgr4_float_c"),
    xyz_c_row<FORMAT_PLXYZ8, FORMAT_ARGB, xyz_to_rgb>("ucc_plxyz8_to_argb_float_c"),
    xyz_c_row<FORMAT_PLXYZ8, FORMAT_BGR3, xyz_to_rgb>("ucc_plxyz8_to_bgr3_float_c"),
    xyz_c_row<FORMAT_PLXYZ8, FORMAT_R555, xyz_to_rgb>("ucc_plxyz8_to_r555_float_c"),
    xyz_c_row<FORMAT_PLXYZ8, FORMAT_R565, xyz_to_rgb>("ucc_plxyz8_to_r565_float_c"),
    xyz_c_row<FORMAT_PLXYZ8, FORMAT_B32F, xyz_to_rgb32f>("ucc_plxyz8_to_bgra32f_float_c"),
    xyz_c_row<FORMAT_PLXYZ10, FORMAT_DPX10, xyz_to_rgb>("ucc_plxyz10_to_dpx10_float_c"),
};

// R'G'B' stays unrounded up to the final samples. The Y32F row needs its own step because its
// results are floats, with luma clipped to 0..1 and chroma to -0.5..0.5.
constexpr std::array YUV_FLOAT{
    xyz_c_row<FORMAT_XYZ8, FORMAT_YV24, xyz_to_yuv_float>("ucc_xyz8_to_yv24_float_c"),
    xyz_c_row<FORMAT_PLXYZ8, FORMAT_YV24, xyz_to_yuv_float>("ucc_plxyz8_to_yv24_float_c"),
    xyz_c_row<FORMAT_PLXYZ8, FORMAT_VUYA, xyz_to_yuv_float>("ucc_plxyz8_to_vuya_float_c"),
    xyz_c_row<FORMAT_PLXYZ8, FORMAT_AYUV, xyz_to_yuv_float>("ucc_plxyz8_to_ayuv_float_c"),
    xyz_c_row<FORMAT_PLXYZ8, FORMAT_Y32F, xyz_to_yuv32f_float>("ucc_plxyz8_to_vuya32f_float_c"),
};

// The format pairs of YUV_FLOAT again, told apart by VARIANT_FIXED. R'G'B' is rounded to integers
// before the weights, so results can differ from the float rows. For Y32F a chroma byte of 128
// becomes 128/255 - 0.5, about 0.002 and not 0.
constexpr std::array YUV_FIXED{
    xyz_c_row<FORMAT_XYZ8, FORMAT_YV24, xyz_to_yuv_fixed>("ucc_xyz8_to_yv24_fixed_c"),
    xyz_c_row<FORMAT_PLXYZ8, FORMAT_YV24, xyz_to_yuv_fixed>("ucc_plxyz8_to_yv24_fixed_c"),
    xyz_c_row<FORMAT_PLXYZ8, FORMAT_VUYA, xyz_to_yuv_fixed>("ucc_plxyz8_to_vuya_fixed_c"),
    xyz_c_row<FORMAT_PLXYZ8, FORMAT_AYUV, xyz_to_yuv_fixed>("ucc_plxyz8_to_ayuv_fixed_c"),
    xyz_c_row<FORMAT_PLXYZ8, FORMAT_Y32F, xyz_to_yuv32f_fixed>("ucc_plxyz8_to_vuya32f_fixed_c"),
};

constexpr auto DEEP =
    join(at_every_depth(xyz_c_row<FORMAT_PLXYZ16, FORMAT_R48P, xyz_to_rgb>("ucc_plxyzxx_to_rxxp_float_c")),
         at_every_depth(xyz_c_row<FORMAT_PLXYZ16, FORMAT_W416, xyz_to_deep_yuv_float>("ucc_plxyzxx_to_w4xx_float_c")));

// A list takes effect only when it is joined here.
constexpr auto ROWS = join(RGB_FLOAT, YUV_FLOAT, YUV_FIXED, DEEP);

}  // namespace

// The declaration in tables.h gives this const object external linkage; constinit guarantees that
// it is ready before any dynamic initialiser runs.
constinit const ucc_kernel_table_t FROM_XYZ_KERNELS = ROWS;

}  // namespace mp2vdec
