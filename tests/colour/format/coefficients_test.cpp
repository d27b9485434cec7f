/*
 * Checks the arithmetic behind colour conversion in stages: chromaticities and matrix codes become
 * floating-point weights, weights become integers with shifts, and these fill the parameter blocks
 * of a conversion. Stages come from describe_stage, and several tests then overwrite the colour of
 * one side before asking for weights or blocks. Expected figures are the rounded ones of the
 * standards or can be worked out by hand. One relation runs through the fixed-point figures: the
 * power of two in a coefficient, plus its pre-shift, less 16 (or 32 for the deeper formats), is
 * the post-shift.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "colour/format/colour_matrices.h"
#include "colour/format/fixed_point.h"
#include "colour/format/main_blocks.h"
#include "support/stage_description.h"

namespace mp2vdec {
namespace {

using test::colour_of;
using test::describe_stage;
using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

// Expected figures rounded to four decimals can be off by 0.00005; the last millionth leaves room
// for float error.
constexpr float FOUR_PLACES = 0.000051f;

void expect_near(const matrix3_t& actual, const matrix3_t& expected, float tolerance = FOUR_PLACES) {
    // The check is non-fatal, so a wrong matrix reports every bad row and not just the first.
    for (size_t r = 0; r < 3; ++r) EXPECT_THAT(actual[r], Pointwise(FloatNear(tolerance), expected[r])) << "row " << r;
}

// Weights are compared by position, so the order here and in the next overload must match the rows
// of STANDARDS.
std::array<float, 4> as_array(const yuv_to_rgb_weights_t& w) { return {w.v_r, w.u_g, w.v_g, w.u_b}; }
std::array<float, 5> as_array(const rgb_to_yuv_weights_t& w) { return {w.r_y, w.g_y, w.b_y, w.u, w.v}; }

TEST(ColourMatrices, PrimariesGiveThePublishedXyzMatrices) {
    expect_near(ucc_rgb_to_xyz_matrix(colour_of(UCC_PRIMARIES_BT709, UCC_MATRIX_BT709).chromaticities),
                {{{0.4124f, 0.3576f, 0.1805f}, {0.2126f, 0.7152f, 0.0722f}, {0.0193f, 0.1192f, 0.9505f}}});
    expect_near(ucc_rgb_to_xyz_matrix(colour_of(UCC_PRIMARIES_BT2020, UCC_MATRIX_BT709).chromaticities),
                {{{0.6370f, 0.1446f, 0.1689f}, {0.2627f, 0.6780f, 0.0593f}, {0.0000f, 0.0281f, 1.0610f}}});
}

TEST(ColourMatrices, GamutsFollowBt2087AndBt2407) {
    const auto bt709 = colour_of(UCC_PRIMARIES_BT709, UCC_MATRIX_BT709);
    const auto bt2020 = colour_of(UCC_PRIMARIES_BT2020, UCC_MATRIX_BT2020_NCL);
    expect_near(ucc_rgb_gamut_matrix(bt709, bt2020),
                {{{0.6274f, 0.3293f, 0.0433f}, {0.0691f, 0.9195f, 0.0114f}, {0.0164f, 0.0880f, 0.8956f}}});
    expect_near(ucc_rgb_gamut_matrix(bt2020, bt709),
                {{{1.6605f, -0.5876f, -0.0728f}, {-0.1246f, 1.1329f, -0.0083f}, {-0.0182f, -0.1006f, 1.1187f}}},
                2 * FOUR_PLACES);
    // The first column is 1, 0, 0 because grey keeps its luma and gains no chroma. The primaries
    // are equal, so the other columns come from the change of luma weights alone.
    expect_near(ucc_yuv_gamut_matrix(bt709, colour_of(UCC_PRIMARIES_BT709, UCC_MATRIX_BT601)),
                {{{1, 0.1016f, 0.1961f}, {0, 0.9899f, -0.1107f}, {0, -0.0725f, 0.9834f}}});
}

TEST(ColourMatrices, WhiteStaysWhiteBetweenWhitePoints) {
    const matrix3_t matrix = ucc_rgb_gamut_matrix(colour_of(UCC_PRIMARIES_SMPTE_431, UCC_MATRIX_BT709),
                                                  colour_of(UCC_PRIMARIES_BT470_M, UCC_MATRIX_BT709));
    // A row sum is that row's output for R = G = B = 1, so three sums of 1 mean that white maps to
    // white.
    for (const auto& row : matrix) EXPECT_NEAR(row[0] + row[1] + row[2], 1.0f, 1e-6f);
}

TEST(ColourMatrices, WeightsAreThoseOfBt601Bt709AndBt2020) {
    // For BT.601, v_r is 2 * (1 - 0.299) = 1.402 and u_b is 2 * (1 - 0.114) = 1.772; u and v are
    // their reciprocals, and u_g is -1.772 * 0.114 / 0.587 = -0.3441.
    const struct {
        matrix_coefficients_e matrix;
        std::array<float, 4> to_rgb;
        std::array<float, 5> to_yuv;
    } STANDARDS[] = {
        {UCC_MATRIX_BT601, {1.402f, -0.3441f, -0.7141f, 1.772f}, {0.299f, 0.587f, 0.114f, 1 / 1.772f, 1 / 1.402f}},
        {UCC_MATRIX_BT709,
         {1.5748f, -0.1873f, -0.4681f, 1.8556f},
         {0.2126f, 0.7152f, 0.0722f, 1 / 1.8556f, 1 / 1.5748f}},
        {UCC_MATRIX_BT2020_NCL,
         {1.4746f, -0.16455f, -0.57135f, 1.8814f},
         {0.2627f, 0.6780f, 0.0593f, 1 / 1.8814f, 1 / 1.4746f}},
    };
    // The binding copies the row, so the scaling below changes the copy and leaves STANDARDS
    // alone.
    for (auto [matrix, to_rgb, to_yuv] : STANDARDS) {
        // The order of ranges matters: the weights are scaled once, in the UCC_RANGE_SHORT pass,
        // and stay scaled for the pass after it. For BT.601, v_r goes from 1.402 to 1.3707. Full
        // range has to come first, while the weights are still unscaled.
        for (const signal_range_e range : {UCC_RANGE_FULL, UCC_RANGE_SHORT, UCC_RANGE_SHORT_NON_CLIPPED}) {
            SCOPED_TRACE(testing::Message() << "matrix " << matrix << ", range " << range);
            if (range == UCC_RANGE_SHORT) {  // from here on chroma spans 224 codes where luma spans 219
                for (float& weight : to_rgb) weight *= 219.0f / 224;
                for (float& weight : std::span(to_yuv).last(2)) weight *= 224.0f / 219;
            }
            auto decoding = describe_stage(FORMAT_YV24, FORMAT_R24P, range);
            auto encoding = describe_stage(FORMAT_R30P, FORMAT_W410, range);
            // YUV is the source when decoding and the destination when encoding, and the matrix
            // under test belongs on that side.
            decoding.source.colour = encoding.destination.colour = colour_of(UCC_PRIMARIES_BT709, matrix, range);
            EXPECT_THAT(as_array(ucc_yuv_to_rgb_matrix(decoding)), Pointwise(FloatNear(FOUR_PLACES), to_rgb));
            EXPECT_THAT(as_array(ucc_rgb_to_yuv_matrix(encoding)), Pointwise(FloatNear(FOUR_PLACES), to_yuv));
        }
    }
}

TEST(ColourMatrices, LumaWeightsAreExpressedInTheSourcesPrimaries) {
    auto desc = describe_stage(FORMAT_R24P, FORMAT_YV24);
    // Taking the weights straight from this matrix would give 0.2627, 0.6780 and 0.0593 and fail,
    // so the test shows that the source's primaries are brought in.
    desc.destination.colour = colour_of(UCC_PRIMARIES_BT2020, UCC_MATRIX_BT2020_NCL);
    // Both standards weight by luminance, so BT.2020 luma of BT.709 primaries has the weights of BT.709.
    EXPECT_THAT(as_array(ucc_rgb_to_yuv_matrix(desc)),
                Pointwise(FloatNear(0.0001f), {0.2126f, 0.7152f, 0.0722f, 1 / 1.8556f, 1 / 1.5748f}));
}

TEST(FixedPoint, FindsTheLargestShift) {
    // 1.0 at shift 15 is 32768, one above INT16_MAX, so 14 is the most it can have; -1.0 reaches
    // exactly INT16_MIN at 15.
    EXPECT_EQ(ucc_fixed_shift(1.0f, INT16_MAX, INT16_MIN), 14);
    EXPECT_EQ(ucc_fixed_shift(-1.0f, INT16_MAX, INT16_MIN), 15);
    EXPECT_EQ(ucc_fixed_shift(0.99999f, INT16_MAX, INT16_MIN), 14);  // 32767.7 rounds out of range
    EXPECT_EQ(ucc_fixed_shift(1.0f, INT32_MAX, INT32_MIN), 30);
    EXPECT_EQ(ucc_fixed_shift(0.0f, INT16_MAX, INT16_MIN), NEGLIGIBLE_SHIFT);
    // 40000 is too large even at shift 0, and NaN fits at no shift; both are reported as -1.
    EXPECT_EQ(ucc_fixed_shift(40000.0f, INT16_MAX, INT16_MIN), -1);
    EXPECT_EQ(ucc_fixed_shift(std::numeric_limits<float>::quiet_NaN(), INT16_MAX, INT16_MIN), -1);
}

TEST(FixedPoint, PacksAMatrixEntryByEntry) {
    const matrix3_t matrix{{{1.0f, -32769.25f / 32768, 0.0f}, {0x1p-12f, 40.0f, 0}, {}}};
    const auto fixed = ucc_matrix_to_fixed(matrix, 8).value();
    const auto first_five = [](const auto& values) { return std::vector(values.begin(), values.begin() + 5); };
    // 1.0 is held as 2^14 and 40 as 40 * 2^9. The second entry comes to -32769.25 at shift 15,
    // just below the range, and is held as INT16_MIN at that shift instead of dropping to 14.
    // 2^-12 stops at 2^11, though 2^14 would fit, because its post-shift is already 7 with no
    // pre-shift.
    EXPECT_THAT(first_five(fixed.fixed_coef), ElementsAre(16384, INT16_MIN, 0, 2048, 20480));
    EXPECT_THAT(first_five(fixed.pre_shift), ElementsAre(7, 7, 0, 0, 7));
    // The first entry gives 14 + 7 - 16 = 5 and the fifth 9 + 7 - 16 = 0.
    EXPECT_THAT(first_five(fixed.post_shift), ElementsAre(5, 6, 7, 7, 0));
    // The bias is half of what the post-shift divides by, 1 << (5 - 1) = 16 for the first entry,
    // and 0 where nothing is shifted out.
    EXPECT_THAT(first_five(fixed.bias), ElementsAre(16, 32, 64, 64, 0));

    const auto deep = ucc_matrix_to_fixed(matrix, 10).value();
    // The same relation with 32-bit coefficients: 30 + 15 - 32 = 13.
    EXPECT_EQ(std::tuple(deep.fixed_coef[0], deep.pre_shift[0], deep.post_shift[0]), std::tuple(1 << 30, 15u, 13u));

    // 64 fits no higher than shift 8, and 8 + 7 - 16 would be a negative post-shift, so the whole
    // matrix is refused.
    EXPECT_FALSE(ucc_matrix_to_fixed({{{64.0f}}}, 8));
    EXPECT_FALSE(ucc_matrix_to_fixed({{{std::numeric_limits<float>::infinity()}}}, 16));
}

TEST(ParameterBlocks, HoldTheFixedPointFormsOfTheStandardWeights) {
    const auto to_rgb = ucc_coefs_yuv_to_rgb(describe_stage(FORMAT_YV24, FORMAT_BGRA)).value();
    EXPECT_EQ(std::tuple(to_rgb.fixed_v_r, to_rgb.pre_v_r, to_rgb.post_r, to_rgb.bias_r),
              std::tuple(25801, 7u, 5u, 16));

    auto desc = describe_stage(FORMAT_BGRA, FORMAT_YV24);
    desc.destination.colour = colour_of(UCC_PRIMARIES_BT709, UCC_MATRIX_BT601);
    const auto k = ucc_coefs_rgb_to_yuv(desc).value();
    // 0.299, 0.587 and 0.114 are scaled by 2^16, 2^15 and 2^18, each the largest power that fits.
    // 0.587 comes to 19234.8 and is held as 19234, so these figures are not rounded to nearest.
    EXPECT_THAT((std::array{k.fixed_r_y, k.fixed_g_y, k.fixed_b_y, k.fixed_u}),
                ElementsAre(19595, 19234, 29884, 18492));
    // The pre-shifts bring the three luma products to one scale, 16 + 5 = 15 + 6 = 18 + 3 = 21, so
    // that they can be added and share the post-shift 21 - 16 = 5.
    EXPECT_THAT((std::array{k.pre_r, k.pre_g, k.pre_b, k.post_y, k.pre_u, k.post_c}), ElementsAre(5, 6, 3, 5, 7, 6));

    const auto deep = ucc_coefs_rgb_to_yuv(describe_stage(FORMAT_R30P, FORMAT_W410, UCC_RANGE_SHORT)).value();
    EXPECT_THAT((std::array{deep.pre_g, deep.post_y, deep.pre_u, deep.post_c}), ElementsAre(14, 13, 15, 14));
    EXPECT_THAT((std::array{deep.clip_low, deep.clip_high_y, deep.clip_high_c, deep.chroma_offset}),
                ElementsAre(64, 940, 960, 512));
}

// Sets the red and blue luma weights on whichever side is YUV; green is what remains of 1. The
// description is taken by value, so the caller's stays as it was.
ucc_conversion_desc_t with_weights(ucc_conversion_desc_t desc, float kr, float kb) {
    ucc_color_description_t& yuv = (desc.source.family == FAMILY_YUV ? desc.source : desc.destination).colour;
    yuv.kyr = kr;
    yuv.kyb = kb;
    return desc;
}

TEST(ParameterBlocks, KeepPreShiftsWithinTheLanes) {
    const auto to_yuv = describe_stage(FORMAT_R24P, FORMAT_YV24, UCC_RANGE_SHORT);
    // Green sets the scale at 2^21. A weight of 0.007 still makes nearly two codes of luma.
    for (const auto& [kb, weight] : {std::pair{0.0f, 0}, {0.007f, 14680}}) {
        // Blue must share the scale of 2^21, and 0.007 * 2^21 is 14680. Shift 22 would also fit,
        // as 29360, but would need a pre-shift of -1.
        const auto coefs = ucc_coefs_rgb_to_yuv(with_weights(to_yuv, 0.3f, kb)).value();
        EXPECT_EQ(std::tuple(coefs.fixed_b_y, coefs.pre_b), std::tuple(weight, 0u));
    }

    // Half of luma is blue, so the factor of B - Y exceeds 1.
    EXPECT_EQ(ucc_coefs_rgb_to_yuv(with_weights(to_yuv, 0.2f, 0.5f))->pre_u, 7u);
    const auto deep = describe_stage(FORMAT_R48P, FORMAT_W416, UCC_RANGE_SHORT);
    EXPECT_EQ(ucc_coefs_rgb_to_yuv(with_weights(deep, 0.2f, 0.5f))->pre_u, 15u);

    // Luma is BT.709 green, -0.1246 R + 1.1329 G - 0.0083 B of BT.2020: B - Y reaches -289, and 289 << 7 is too large.
    auto from_bt2020 = with_weights(to_yuv, 0, 0);
    from_bt2020.source.colour = colour_of(UCC_PRIMARIES_BT2020, UCC_MATRIX_BT709);
    // 289 << 6 is 18496 and fits in 16 bits, while 289 << 7 is 36992 and does not.
    EXPECT_EQ(ucc_coefs_rgb_to_yuv(from_bt2020)->pre_u, 6u);
}

TEST(ParameterBlocks, AreRefusedForSingularDescriptions) {
    xyz_table_store_t store{CExtAllocator(nullptr)};
    for (const auto& [from, to] : {std::pair{FORMAT_YV24, FORMAT_BGRA},
                                   {FORMAT_BGRA, FORMAT_YV24},
                                   {FORMAT_YV24, FORMAT_XYZ8},
                                   {FORMAT_XYZ8, FORMAT_YV24}}) {
        for (const bool floating_point : {false, true}) {
            auto desc = describe_stage(from, to, UCC_RANGE_FULL, floating_point);
            // The untouched description must be accepted first, so that the refusal below can only
            // come from the white point.
            EXPECT_TRUE(build_main_blocks(desc, store));
            desc.destination.colour.chromaticities.white.y = 0;
            EXPECT_FALSE(build_main_blocks(desc, store)) << from << " to " << to;
        }
    }

    // Without green in luma, green cannot be had back; with very little, only in floating point.
    auto to_rgb = describe_stage(FORMAT_YV24, FORMAT_BGRA);
    // Green is left with 0.003, which makes both green factors about -167. They fit no higher than
    // shift 7, and 7 + 7 - 16 is negative.
    EXPECT_FALSE(ucc_coefs_yuv_to_rgb(with_weights(to_rgb, 0.5f, 0.497f)));
    to_rgb.floating_point = true;
    EXPECT_TRUE(ucc_coefs_yuv_to_rgb(with_weights(to_rgb, 0.5f, 0.497f)));
    // Green is now exactly 0, and dividing by it leaves no finite factor, so floating point is
    // refused too.
    EXPECT_FALSE(ucc_coefs_yuv_to_rgb(with_weights(to_rgb, 0.5f, 0.5f)));
}

TEST(ParameterBlocks, BoundFloatingPointYuvByExactlyTheWhiteLevel) {
    for (const auto& [format, luma, chroma] :
         {std::tuple{FORMAT_YV24, 235, 240}, {FORMAT_W410, 940, 960}, {FORMAT_W416, 60160, 61440}}) {
        const auto params =
            ucc_params_yuv_to_yuv(ucc_coefs_yuv_to_yuv(describe_stage(FORMAT_Y32F, format, UCC_RANGE_SHORT)));
        // Exact equality is meant: these levels are whole numbers that a float holds exactly, and
        // a bound slightly off would let a value pass white or clip it early.
        EXPECT_EQ(_mm_cvtss_f32(params.luma_max), luma);
        EXPECT_EQ(_mm_cvtss_f32(params.chroma_max), chroma);
    }
}

}  // namespace
}  // namespace mp2vdec
