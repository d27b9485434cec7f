// The kernels between YUV and RGB, against the equations of ITU-R BT.601, BT.709 and BT.2020.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "colour/kernels/cell_runner.h"
#include "colour/kernels/yuvrgb/planar_words.h"
#include "support/stage_description.h"

namespace mp2vdec::test {
namespace {

// The eight corner colours leave 504 random ones in a line of this length. At 8 bits a grey ramp
// over it steps by less than one code per pixel, at most 255 codes over 511 steps, so it skips
// none.
constexpr uint32_t PIXELS = 512;

using colour_t = std::array<double, 3>;
using codes_t = std::array<int32_t, 3>;

struct standard_t {
    int32_t matrix;
    double kr, kb;
};

// LeaveFloatRgbUnrounded picks BT.709 by its index, 1, so the order of these rows matters.
constexpr standard_t STANDARDS[] = {
    {UCC_MATRIX_BT601, 0.299, 0.114}, {UCC_MATRIX_BT709, 0.2126, 0.0722}, {UCC_MATRIX_BT2020_NCL, 0.2627, 0.0593}};

// The equations on code values, with R, G and B in the range of luma.
struct equations_t {
    standard_t k;
    double chroma_gain;  // the range of chroma over that of luma
    // The code of neutral chroma, half of the scale: 128 at 8 bits and 32768 at 16.
    double zero;

    // Colours are in plane order, so V comes before U. R and B follow from one chroma sample each,
    // and G is what the luma equation leaves. With BT.709, a gain of 1 and a zero of 128, {100,
    // 129, 125} gives R = 100 + 1.5748 = 101.57, B = 100 - 3 * 1.8556 = 94.43 and G = 100.09.
    colour_t to_rgb(const colour_t& yvu) const {
        const double r = yvu[0] + 2 * (1 - k.kr) * (yvu[1] - zero) / chroma_gain;
        const double b = yvu[0] + 2 * (1 - k.kb) * (yvu[2] - zero) / chroma_gain;
        return {r, (yvu[0] - k.kr * r - k.kb * b) / (1 - k.kr - k.kb), b};
    }

    // The inverse of to_rgb, with nothing rounded or clipped. Results may therefore leave the
    // range of the codes: full-range red of 255 in BT.709 has a luma of 54.2 and V = 128 + 200.8 /
    // 1.5748 = 255.5, so a caller has to clamp before it compares.
    colour_t to_yvu(const colour_t& rgb) const {
        const double y = k.kr * rgb[0] + (1 - k.kr - k.kb) * rgb[1] + k.kb * rgb[2];
        return {y, zero + chroma_gain * (rgb[0] - y) / (2 * (1 - k.kr)),
                zero + chroma_gain * (rgb[2] - y) / (2 * (1 - k.kb))};
    }
};

// The eight corners of the cube, then random colours.
samples_t test_colours(uint32_t depth) {
    // Seeding with the depth makes each call for one depth return the same colours, so a failing
    // pixel can be found again.
    std::mt19937 random(depth);
    const uint32_t top = (1u << depth) - 1;
    samples_t samples;
    // Bit c of x decides whether plane c is at zero or at the top in the first eight pixels: x = 5
    // sets planes 0 and 2 and clears plane 1. Later pixels use the whole code range, even codes
    // outside the nominal levels of a limited range, so clipping is exercised as well.
    for (uint32_t x = 0; x < PIXELS; ++x)
        for (size_t c = 0; c < samples.size(); ++c)
            samples[c].push_back(int32_t(x < 8 ? (x >> c & 1) * top : random() & top));
    return samples;
}

// Calls `check` for the planar cells in both directions, at every depth, range, standard and kind of arithmetic.
template <class Check>
void for_each_planar_cell(Check check) {
    for (uint32_t depth = 8; depth <= 16; ++depth) {
        // Depth 8 has planar formats of its own. The deeper ones sit in tables that start at
        // FIRST_DEEP_DEPTH, hence the subtraction.
        const ucc_format_e yuv = depth == 8 ? FORMAT_YV24 : W4XX_FORMATS[depth - FIRST_DEEP_DEPTH];
        const ucc_format_e rgb = depth == 8 ? FORMAT_R24P : RXXP_FORMATS[depth - FIRST_DEEP_DEPTH];
        for (const standard_t& standard : STANDARDS) {
            // The four combinations of the two flags, range and arithmetic, for one matrix.
            for (const cell_setup_t& setup : {cell_setup_t{false, false, standard.matrix},
                                              {false, true, standard.matrix},
                                              {true, false, standard.matrix},
                                              {true, true, standard.matrix}}) {
                // In limited range chroma spans 224 steps where luma spans 219, at 8 bits. The
                // ratio holds at greater depths too, as both spans grow by the same power of two;
                // in full range the two spans are taken as equal.
                const equations_t equations{standard, setup.full_range ? 1 : 224.0 / 219, double(1 << (depth - 1))};
                for (const cell_runner& cell : {cell_runner(yuv, rgb, setup), cell_runner(rgb, yuv, setup)}) {
                    for (const entry_t& entry : cell.entries()) {
                        SCOPED_TRACE(testing::Message()
                                     << cell.group(entry.tier).name << ", " << depth << " bits, matrix "
                                     << standard.matrix << ", full range " << setup.full_range);
                        // A fatal assertion inside `check` returns from `check` alone. The wrapper
                        // makes it end the loops here too, so that one broken kernel doesn't
                        // repeat its failure for the remaining cells.
                        ASSERT_NO_FATAL_FAILURE(check(cell, entry, depth, equations));
                    }
                }
            }
        }
    }
}

// Two limits work together: no sample may be a whole code away from the equations, and the signed
// errors must nearly cancel over the line. A kernel that cut its results instead of rounding them
// could pass the first, but its mean error of about half a code would fail the second.
TEST(YuvRgbKernels, StayWithinOneCodeOfTheEquations) {
    for_each_planar_cell([](const cell_runner& cell, const entry_t& entry, uint32_t depth,
                            const equations_t& equations) {
        const samples_t in = test_colours(depth);
        const samples_t out = planar_samples(cell.run(entry, planar_line(in, depth), PIXELS), depth);
        double bias = 0;
        for (uint32_t x = 0; x < PIXELS; ++x) {
            const colour_t colour{double(in[0][x]), double(in[1][x]), double(in[2][x])};
            // The family of the destination gives the direction, as the same check serves both.
            const colour_t exact = cell.to.family == FAMILY_RGB ? equations.to_rgb(colour) : equations.to_yvu(colour);
            for (size_t c = 0; c < exact.size(); ++c) {
                const ucc_levels_t levels = cell.to.planes[c].levels;
                // The equations know no limits, so the exact value is clamped to the levels of the
                // destination plane. Otherwise a correctly clipped sample would count as an error.
                const double error = out[c][x] - std::clamp<double>(exact[c], levels.low, levels.high);
                ASSERT_LT(std::abs(error), 1.0) << "pixel " << x << ", plane " << c;
                // Dividing by all 1536 samples of the three planes turns the sum into a mean. The
                // sign is kept on purpose, as absolute errors could not cancel.
                bias += error / (3 * PIXELS);
            }
        }
        EXPECT_NEAR(bias, 0, 0.06);
    });
}

// Neutral chroma must give three equal components, and three equal components must give neutral
// chroma, exactly and in both directions. The tolerance of the equations test would let through a
// tint of one code.
TEST(YuvRgbKernels, KeepGreyGrey) {
    for_each_planar_cell([](const cell_runner& cell, const entry_t& entry, uint32_t depth,
                            const equations_t& equations) {
        // One pair of levels serves both sides, since RGB here has the range of luma. Reading it
        // from the destination therefore works for either direction.
        const auto [black, white] = cell.to.planes[0].levels;
        std::vector<int32_t> greys, zeros(PIXELS, int32_t(equations.zero));
        // Multiplying before dividing keeps the ramp even and ends it exactly on white. In full
        // range at 8 bits, x = 2 gives 510 / 511, cut to 0, and x = 511 gives 255.
        for (uint32_t x = 0; x < PIXELS; ++x) greys.push_back(int32_t(black + x * (white - black) / (PIXELS - 1)));
        const line_t yuv = planar_line({greys, zeros, zeros}, depth), rgb = planar_line({greys, greys, greys}, depth);
        const bool to_rgb = cell.to.family == FAMILY_RGB;
        ASSERT_EQ(cell.run(entry, to_rgb ? yuv : rgb, PIXELS), to_rgb ? rgb : yuv);
    });
}

// Runs a line through the cells from each format of the path to the next.
line_t along(std::vector<ucc_format_e> path, const cell_setup_t& setup, line_t line) {
    // Neighbours that are equal are dropped, so callers may name a format twice where a step isn't
    // needed: {YV24, YV24, R24P, BGRA} runs two cells. A path that shrinks to one format returns
    // the line unchanged.
    path.erase(std::unique(path.begin(), path.end()), path.end());
    for (size_t i = 1; i < path.size(); ++i)
        line = cell_runner(path[i - 1], path[i], setup).run(PORTABLE_ENTRY, line, PIXELS);
    return line;
}

TEST(YuvRgbKernels, GivePackedFormatsWhatTheyGivePlanarOnes) {
    // Compares the direct cell with the detour through the planar formats, byte for byte. This
    // ties the packed kernels to the planar ones, which the tests above hold to the equations.
    const auto expect_same = [](ucc_format_e from, ucc_format_e planar_from, ucc_format_e planar_to, ucc_format_e to) {
        const uint32_t depth = ucc_format_info_get(planar_from, true)->planes[0].depth;
        // The source is first brought into `from`, so what a narrow format such as R565 loses is
        // lost before the two paths part, and both start from the same bytes.
        const line_t source = along({planar_from, from}, {}, planar_line(test_colours(depth), depth));
        for (const cell_setup_t setup : {cell_setup_t{.floating_point = false}, {.floating_point = true}})
            EXPECT_EQ(along({from, to}, setup, source), along({from, planar_from, planar_to, to}, setup, source))
                << cell_name(from, to);
    };
    const auto expect_both_ways = [&](ucc_format_e yuv, ucc_format_e rgb) {
        expect_same(yuv, FORMAT_YV24, FORMAT_R24P, rgb);
        expect_same(rgb, FORMAT_R24P, FORMAT_YV24, yuv);
    };
    for (const ucc_format_e rgb :
         {FORMAT_BGRA, FORMAT_ARGB, FORMAT_RGBA, FORMAT_BGR4, FORMAT_RGB3, FORMAT_BGR3, FORMAT_R555, FORMAT_R565})
        expect_both_ways(FORMAT_YV24, rgb);
    for (const ucc_format_e yuv : {FORMAT_AYUV, FORMAT_VUYA})
        for (const ucc_format_e rgb : {FORMAT_BGRA, FORMAT_ARGB}) expect_both_ways(yuv, rgb);
    // The 10-bit pair is planar on the YUV side already, so the detour has a single extra step,
    // through R30P.
    expect_same(FORMAT_W410, FORMAT_W410, FORMAT_R30P, FORMAT_DPX10);
    expect_same(FORMAT_DPX10, FORMAT_R30P, FORMAT_W410, FORMAT_W410);
}

TEST(YuvRgbKernels, QuantiseFloatRgbToEightBitsFirst) {
    // Sixteen-bit colours give floats that lie between the 8-bit codes. Floats made from 8-bit
    // samples would leave nothing to quantise, and the two paths could not differ.
    const line_t deep = planar_line(test_colours(16), 16);
    const line_t floats = along({FORMAT_R48P, FORMAT_B32F}, {}, deep);
    EXPECT_EQ(along({FORMAT_B32F, FORMAT_YV24}, {}, floats),
              along({FORMAT_B32F, FORMAT_R24P, FORMAT_YV24}, {.floating_point = true}, floats));
}

TEST(YuvRgbKernels, LeaveFloatRgbUnrounded) {
    const cell_runner cell(FORMAT_YV24, FORMAT_B32F);
    // The exact components are about 101.57, 100.09 and 94.43. A kernel that rounded to whole
    // codes would miss them by far more than the tolerance of 0.001.
    const colour_t exact = equations_t{STANDARDS[1], 1, 128}.to_rgb({100, 129, 125});
    for (const entry_t& entry : cell.entries()) {
        float bgr[3];
        // The line holds bytes, so the first pixel is copied out into floats. They lie in the
        // order B, G, R, which `2 - c` turns round, and 1.0 stands for code 255.
        std::memcpy(bgr, cell.run(entry, repeated({{100}, {129}, {125}}, 4), 4)[0].data(), sizeof bgr);
        for (size_t c = 0; c < exact.size(); ++c) EXPECT_NEAR(255 * bgr[2 - c], exact[c], 1e-3) << entry.name;
    }
}

TEST(YuvRgbKernels, CarryAlpha) {
    // An alpha of 7 differs from the other codes of the pixel, so a misplaced byte shows. The grey
    // of 99 with neutral chroma converts exactly in fixed and floating point, and the pairs cover
    // alpha first and alpha last on both sides.
    const std::pair<ucc_format_e, line_t> yuv_greys[] = {{FORMAT_AYUV, {{7, 99, 128, 128}}},
                                                         {FORMAT_VUYA, {{128, 128, 99, 7}}}};
    const std::pair<ucc_format_e, line_t> rgb_greys[] = {{FORMAT_ARGB, {{7, 99, 99, 99}}},
                                                         {FORMAT_BGRA, {{99, 99, 99, 7}}}};
    for (const auto& [yuv, yuv_pixel] : yuv_greys) {
        for (const auto& [rgb, rgb_pixel] : rgb_greys) {
            for (const cell_setup_t setup : {cell_setup_t{.floating_point = false}, {.floating_point = true}}) {
                EXPECT_EQ(along({yuv, rgb}, setup, repeated(yuv_pixel, PIXELS)), repeated(rgb_pixel, PIXELS));
                EXPECT_EQ(along({rgb, yuv}, setup, repeated(rgb_pixel, PIXELS)), repeated(yuv_pixel, PIXELS));
            }
        }
    }
}

// Codes are in plane order: Y, V, U or R, G, B. The input is written at the depth of the
// destination too, so both formats of the cell must have the same depth. There are two expected
// pixels because the portable kernel may round differently from the SIMD ones.
void expect_pixel(const cell_runner& cell, const codes_t& in, const codes_t& portable, const codes_t& simd) {
    const auto line = [&](const codes_t& codes) {
        return repeated(planar_line({{{codes[0]}, {codes[1]}, {codes[2]}}}, cell.to.planes[0].depth), 32);
    };
    for (const entry_t& entry : cell.entries())
        EXPECT_EQ(cell.run(entry, line(in), 32), line(entry.tier == TIER_PORTABLE ? portable : simd)) << entry.name;
}

TEST(YuvRgbKernels, RoundHalvesUpPortablyAndToEvenWithSimd) {
    cell_runner to_rgb(FORMAT_YV24, FORMAT_R24P, {.floating_point = true});
    // Weights that aren't named are zero, so R = 100 + 0.5 * (129 - 128) = 100.5 is the one
    // component in doubt: up gives 101, to even gives 100. G and B stay at the luma.
    const ucc_coefs_yuv_to_rgb_t halves{.coef_v_r = 0.5f, .clip_high = 255, .chroma_offset = 128};
    // The blocks of the constructor are replaced by the coefficients and the parameters derived
    // from them. Both must come from the same set, or the tiers would compute different
    // conversions.
    to_rgb.blocks = {halves, ucc_params_yuv_to_rgb_float(halves)};
    expect_pixel(to_rgb, {100, 129, 128}, {101, 100, 100}, {100, 100, 100});

    cell_runner to_yuv(FORMAT_R24P, FORMAT_YV24, {.floating_point = true});
    const ucc_coefs_rgb_to_yuv_t quarters{.coef_r_y = 0.25f,
                                          .coef_g_y = 0.5f,
                                          .coef_b_y = 0.25f,
                                          .coef_u = 0.5f,
                                          .clip_high_y = 255,
                                          .clip_high_c = 255,
                                          .chroma_offset = 128};
    to_yuv.blocks = {quarters, ucc_params_rgb_to_yuv_float(quarters)};
    // Y is exactly 25 + 50 + 28 = 103, and U = 128 + (112 - 103) / 2 = 132.5 is the half.
    expect_pixel(to_yuv, {100, 100, 112}, {103, 128, 133}, {103, 128, 132});
    // Now luma is the half, 102.5. U is 131.75 from the unrounded luma and rounds to 132 in both
    // ways.
    expect_pixel(to_yuv, {100, 100, 110}, {103, 128, 132}, {102, 128, 132});

    // In single precision 32768.499 is a half.
    cell_runner deep(FORMAT_R48P, FORMAT_W416, {.floating_point = true});
    // Floats between 32768 and 65536 are 1 / 256 apart, so adding the offset moves 0.499 to 128 /
    // 256. The luma weights and clip_high_y are left at zero, which makes Y zero.
    const ucc_coefs_rgb_to_yuv_t nearly_half{.coef_u = 0.499f, .clip_high_c = 65535, .chroma_offset = 32768};
    deep.blocks = {nearly_half, ucc_params_rgb_to_yuv_float(nearly_half)};
    expect_pixel(deep, {0, 0, 1}, {0, 32768, 32769}, {0, 32768, 32768});
}

// R: 72 * 1.596 is 3677 / 32 after the cut, and rounds to 115. G: the terms 32.5 / 128 and 31.6 / 128 would round to 1,
// but each is cut before they are added.
TEST(YuvRgbKernels, CutEachFixedPointProductBeforeTheSumIsRounded) {
    // Each difference is shifted left by its pre-shift, multiplied by its weight and reduced to
    // the upper 16 bits; then come the sum, the bias and the post-shift. Every bias is half of its
    // divisor, 16 for 2^5 and 64 for 2^7. With V = 200, G takes 72 * 64 * 32400 / 65536, cut to
    // 2278, and (2278 + 64) >> 7 = 18 makes it 118.
    const ucc_coefs_yuv_to_rgb_t coefs{.fixed_v_r = 26148,
                                       .fixed_u_g = 16640,
                                       .fixed_v_g = 32400,
                                       .pre_v_r = 7,
                                       .pre_u_g = 7,
                                       .pre_v_g = 6,
                                       .post_r = 5,
                                       .post_g = 7,
                                       .post_b = 7,
                                       .bias_r = 16,
                                       .bias_g = 64,
                                       .bias_b = 64,
                                       .clip_high = 255,
                                       .chroma_offset = 128};
    cell_runner cell(FORMAT_YV24, FORMAT_R24P);
    cell.blocks = {coefs, ucc_params_yuv_to_rgb_fixed(coefs, 8)};
    expect_pixel(cell, {100, 200, 128}, {215, 118, 100}, {215, 118, 100});
    expect_pixel(cell, {100, 129, 129}, {102, 100, 100}, {102, 100, 100});
}

// A pre-shift that moves the whole difference out of its lane leaves nothing of the product, and an odd deep weight
// counts in full: in 16 bits, -512 * (2^23 + 1) / 2^32 lies just below -1 and is cut to -2, and 100 * 2^15 * 21474837
// / 2^32 just above 16384. Without them R, and G in both depths, would come out one code higher or lower.
TEST(YuvRgbKernels, TakeEveryFixedPointWeightAndShiftAsTheyStand) {
    // A pre-shift of 16 is the first that empties a 16-bit lane. One of 40 also exceeds a 32-bit
    // integer, for which a plain C++ shift is undefined, so it can't be passed on unchecked. The
    // weights behind these shifts are large, so that any remainder would show.
    const ucc_coefs_yuv_to_rgb_t bytes{.fixed_v_r = 26148,
                                       .fixed_u_g = -5000,
                                       .fixed_v_g = 32400,
                                       .fixed_u_b = 30000,
                                       .pre_v_r = 40,
                                       .pre_u_g = 7,
                                       .pre_v_g = 16,
                                       .pre_u_b = 16,
                                       .post_r = 5,
                                       .post_g = 7,
                                       .post_b = 7,
                                       .bias_r = 16,
                                       .bias_g = 64,
                                       .bias_b = 64,
                                       .clip_high = 255,
                                       .chroma_offset = 128};
    cell_runner shallow(FORMAT_YV24, FORMAT_R24P);
    shallow.blocks = {bytes, ucc_params_yuv_to_rgb_fixed(bytes, 8)};
    expect_pixel(shallow, {100, 50, 200}, {100, 95, 100}, {100, 95, 100});  // G: (-704 + 64) >> 7

    // The weight of U in G is odd on purpose: 21474836 would give 16383 instead of 16384, and with
    // the bias that falls one short of 2^15, so G would stay at 1000.
    const ucc_coefs_yuv_to_rgb_t words{.fixed_v_r = (1 << 23) + 1,
                                       .fixed_u_g = 21474837,
                                       .fixed_v_g = 1 << 30,
                                       .fixed_u_b = 1 << 30,
                                       .pre_v_r = 0,
                                       .pre_u_g = 15,
                                       .pre_v_g = 32,
                                       .pre_u_b = 32,
                                       .post_r = 1,
                                       .post_g = 15,
                                       .post_b = 15,
                                       .bias_r = 1,
                                       .bias_g = 1 << 14,
                                       .bias_b = 1 << 14,
                                       .clip_high = 65535,
                                       .chroma_offset = 32768};
    cell_runner deep(FORMAT_W416, FORMAT_R48P);
    deep.blocks = {words, ucc_params_yuv_to_rgb_fixed(words, 16)};
    // V lies 512 below neutral and U 100 above. R adds (-2 + 1) >> 1 = -1 and G adds (16384 +
    // 16384) >> 15 = 1, while the shifts of 32 leave B at the luma.
    expect_pixel(deep, {1000, 32256, 32868}, {999, 1001, 1000}, {999, 1001, 1000});

    // Y = (R + G + 1) / 2 and U = (B - Y + 1) / 2 + 128, cut down; B adds nothing to Y, and V is 128.
    const ucc_coefs_rgb_to_yuv_t halves{.fixed_r_y = 16384,
                                        .fixed_g_y = 16384,
                                        .fixed_b_y = 30000,
                                        .fixed_u = 16384,
                                        .fixed_v = 16384,
                                        .pre_r = 6,
                                        .pre_g = 6,
                                        .pre_b = 40,
                                        .pre_u = 6,
                                        .pre_v = 16,
                                        .post_y = 5,
                                        .post_c = 5,
                                        .bias_y = 16,
                                        .bias_c = 16,
                                        .clip_high_y = 255,
                                        .clip_high_c = 255,
                                        .chroma_offset = 128};
    cell_runner to_yuv(FORMAT_R24P, FORMAT_YV24);
    to_yuv.blocks = {halves, ucc_params_rgb_to_yuv_fixed(halves, 8)};
    // Y is (1600 + 800 + 16) >> 5 = 75. U follows from 30 - 75 = -45: the product is -720, and
    // (-720 + 16) >> 5 = -22 gives 106.
    expect_pixel(to_yuv, {100, 50, 30}, {75, 128, 106}, {75, 128, 106});
}

// With BT.709, R = 12 has the luma 2.55. U is 128 - 0.539 * 3 = 126.4 in fixed point, and 128 - 0.539 * 2.55 = 126.6 in
// floating point.
TEST(YuvRgbKernels, TakeFixedPointChromaFromTheRoundedLuma) {
    // V can't tell the two methods apart, as 133.7 and 134.0 both round to 134. U is the plane
    // that does.
    expect_pixel(cell_runner(FORMAT_R24P, FORMAT_YV24), {12, 0, 0}, {3, 134, 126}, {3, 134, 126});
    expect_pixel(cell_runner(FORMAT_R24P, FORMAT_YV24, {.floating_point = true}), {12, 0, 0}, {3, 134, 127},
                 {3, 134, 127});
}

// Y = R / 2 + 3 G / 4 - B / 4, U = (B - Y) / 2 and V = (R - Y) / 2.
TEST(YuvRgbKernels, TakeANegativeLumaWeight) {
    // The pre-shift of B is one less than that of R, so the same magnitude of weight counts for a
    // quarter instead of a half.
    const ucc_coefs_rgb_to_yuv_t bytes{.fixed_r_y = 16384,
                                       .fixed_g_y = 24576,
                                       .fixed_b_y = -16384,
                                       .fixed_u = 16384,
                                       .fixed_v = 16384,
                                       .pre_r = 6,
                                       .pre_g = 6,
                                       .pre_b = 5,
                                       .pre_u = 6,
                                       .pre_v = 6,
                                       .post_y = 5,
                                       .post_c = 5,
                                       .bias_y = 16,
                                       .bias_c = 16,
                                       .clip_high_y = 255,
                                       .clip_high_c = 255,
                                       .chroma_offset = 128};
    cell_runner shallow(FORMAT_R24P, FORMAT_YV24);
    shallow.blocks = {bytes, ucc_params_rgb_to_yuv_fixed(bytes, 8)};
    expect_pixel(shallow, {100, 120, 80}, {120, 118, 108}, {120, 118, 108});
    // Chroma has to start from the luma before clipping: V = 128 + 62 / 2 = 159, and U = 128 + 310
    // / 2 = 283 is clipped to 255. From a luma of 0 they would be 128 and 252.
    expect_pixel(shallow, {0, 0, 248}, {0, 159, 255}, {0, 159, 255});  // Y is -62 before it is clipped

    const ucc_coefs_rgb_to_yuv_t words{.fixed_r_y = 1 << 30,
                                       .fixed_g_y = 3 << 29,
                                       .fixed_b_y = -(1 << 30),
                                       .fixed_u = 1 << 30,
                                       .fixed_v = 1 << 30,
                                       .pre_r = 14,
                                       .pre_g = 14,
                                       .pre_b = 13,
                                       .pre_u = 14,
                                       .pre_v = 14,
                                       .post_y = 13,
                                       .post_c = 13,
                                       .bias_y = 4096,
                                       .bias_c = 4096,
                                       .clip_high_y = 65535,
                                       .clip_high_c = 65535,
                                       .chroma_offset = 32768};
    cell_runner deep(FORMAT_R48P, FORMAT_W416);
    deep.blocks = {words, ucc_params_rgb_to_yuv_fixed(words, 16)};
    expect_pixel(deep, {10000, 12000, 8000}, {12000, 31768, 30768}, {12000, 31768, 30768});
    // The same case in 32-bit lanes: Y is -16000 before clipping, V is 32768 + 8000, and U would
    // be 72768. B - Y is 80000, more than 16 bits can hold.
    expect_pixel(deep, {0, 0, 64000}, {0, 40768, 65535}, {0, 40768, 65535});
}

// Checks two things in turn: the entries of the fixed-point cell agree exactly with the portable
// kernel, and that kernel stays within one code of floating point. The description is taken by
// value because it is switched to floating point halfway.
void expect_fixed_follows_float(ucc_conversion_desc_t desc) {
    const line_t source = planar_line(test_colours(desc.depth), desc.depth);
    const cell_runner fixed(desc);
    const line_t portable = fixed.run(PORTABLE_ENTRY, source, PIXELS);
    for (const entry_t& entry : fixed.entries()) EXPECT_EQ(fixed.run(entry, source, PIXELS), portable) << entry.name;

    desc.floating_point = true;
    const samples_t expected = planar_samples(cell_runner(desc).run(PORTABLE_ENTRY, source, PIXELS), desc.depth);
    const samples_t actual = planar_samples(portable, desc.depth);
    for (size_t c = 0; c < actual.size(); ++c)
        for (uint32_t x = 0; x < PIXELS; ++x) ASSERT_NEAR(actual[c][x], expected[c][x], 1) << "pixel " << x;
}

// A change of primaries gives other shifts than the standard matrices do. From BT.2020 to BT.470 M it also takes B - Y
// of yellow beyond the range of the samples, where a wrap would turn it blue.
TEST(YuvRgbKernels, FollowFloatingPointInFixedPointBetweenAnyPrimaries) {
    constexpr color_primaries_e PRIMARIES[] = {UCC_PRIMARIES_BT709, UCC_PRIMARIES_BT470_M, UCC_PRIMARIES_BT2020};
    constexpr std::pair<ucc_format_e, ucc_format_e> CELLS[] = {
        {FORMAT_YV24, FORMAT_R24P}, {FORMAT_R24P, FORMAT_YV24}, {FORMAT_W416, FORMAT_R48P}, {FORMAT_R48P, FORMAT_W416}};
    for (const auto& [from, to] : CELLS) {
        for (const color_primaries_e source : PRIMARIES) {
            for (const color_primaries_e destination : PRIMARIES) {
                SCOPED_TRACE(testing::Message() << cell_name(from, to) << ", " << source << " to " << destination);
                ucc_conversion_desc_t desc = describe_stage(from, to);
                // Both ends keep one matrix, so the primaries are all that varies. Equal primaries
                // at both ends are among the nine pairs and give the plain matrix as a baseline.
                desc.source.colour = colour_of(source, UCC_MATRIX_BT2020_NCL);
                desc.destination.colour = colour_of(destination, UCC_MATRIX_BT2020_NCL);
                expect_fixed_follows_float(desc);
            }
        }
    }
}

// The destination planes are the source planes moved on by one, so writing the first component of
// a pixel destroys the second of its source. The kernel must read all three before it writes any.
TEST(YuvRgbKernels, ConvertDeepPlanesInPlace) {
    for (const bool to_rgb : {true, false}) {
        const cell_runner cell(to_rgb ? FORMAT_W416 : FORMAT_R48P, to_rgb ? FORMAT_R48P : FORMAT_W416);
        line_t line = planar_line(test_colours(16), 16);
        // This has to run before the direct call, which overwrites the line.
        const line_t expected = cell.run(PORTABLE_ENTRY, line, PIXELS);
        const uint8_t* const source[] = {line[0].data(), line[1].data(), line[2].data()};
        uint8_t* const destination[] = {line[1].data(), line[2].data(), line[0].data()};
        (to_rgb ? ucc_w4xx_to_rxxp_fixed_c : ucc_rxxp_to_w4xx_fixed_c)(destination, source, PIXELS,
                                                                       cell.blocks.portable());
        // The planes are put back into destination order for the comparison.
        EXPECT_EQ((line_t{line[1], line[2], line[0]}), expected);
    }
}

}  // namespace
}  // namespace mp2vdec::test
