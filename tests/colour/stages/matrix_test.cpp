/*
 * Tests the matrix stage, which moves YUV between matrices and RGB between primaries.
 * expect_matrix converts noise in fixed and in floating point and compares each sample with a
 * published matrix; converted, which it calls, also checks that the tiers agree. The remaining
 * tests pin down where fixed point rounds and which primaries the setup refuses.
 */
#include "colour/stages/matrix/matrix.h"

#include <gtest/gtest.h>

#include "colour/format/matrix3.h"
#include "colour/stages/planar_picture.h"

namespace mp2vdec::test {
namespace {

// Converts noise in both arithmetics, and compares with a published matrix in the order of the planes.
void expect_matrix(const ucc_frame_t& from, const ucc_frame_t& to, const matrix3_t& matrix) {
    const ucc_format_info_t info = info_of(to);
    const int mid = 1 << (info.planes[0].depth - 1), chroma_zero = info.family == FAMILY_YUV ? mid : 0;
    // Only chroma is centred. The black offset of short range needs no entry, because the luma
    // column is 1, 0, 0 and the rows of the RGB matrix add up to 1, so an offset common to the
    // planes passes through.
    const int zero[] = {0, chroma_zero, chroma_zero};
    const planes_t in = harsh_noise(from);
    for (const uint32_t arithmetic : {0u, uint32_t{UCC_FLAG_FLOAT}}) {
        // Fixed point rounds three times. The published weights have four places.
        const double tolerance = (arithmetic ? 0.5 : 1.6) + 0.0003 * mid;
        // Four places leave an error of up to 0.00005 in a weight. Three products with codes up to
        // 2 * mid make that 0.0003 * mid, which is about 10 codes at 16 bits.
        const planes_t out = converted(in, from, to, {.flags = arithmetic});
        for (int p = 0; p < 3; ++p) {
            for (size_t i = 0; i < in[p].samples.size(); ++i) {
                double exact = zero[p];
                for (int q = 0; q < 3; ++q) exact += matrix[p][q] * (in[q].samples[i] - zero[q]);
                // Noise reaches codes whose exact result lies outside the range, so the
                // expectation is clamped as well.
                const auto [low, high] = info.planes[p].levels;
                ASSERT_NEAR(out[p].samples[i], std::clamp<double>(exact, low, high), tolerance)
                    << "format " << to.format << ", flags " << arithmetic << ", plane " << p;
            }
        }
    }
}

TEST(MatrixStage, TakesYuvFromBt601ToBt709) {
    constexpr matrix3_t Y_V_U{{{1, -0.2126f, -0.1182f}, {0, 1.0253f, 0.0750f}, {0, 0.1146f, 1.0186f}}};
    for (const ucc_format_e format : {FORMAT_YV24, FORMAT_W410, FORMAT_W416}) {
        const ucc_frame_t to = planar_frame(format, 45, 24);
        ucc_frame_t from = to;
        // Source and destination differ in the matrix alone, so neither levels nor primaries add
        // to the result.
        from.colour.matrix = UCC_MATRIX_BT601;
        expect_matrix(from, to, Y_V_U);
    }
}

// The inverse of ITU-R BT.2087's matrix, which leaves the gamut at both ends.
TEST(MatrixStage, TakesRgbFromBt2020ToBt709AndClips) {
    // Full red of 255 would give 1.6605 * 255 = 423 in red and -32 in green, so it clips to 255
    // and 0.
    constexpr matrix3_t R_G_B{
        {{1.6605f, -0.5876f, -0.0728f}, {-0.1246f, 1.1329f, -0.0083f}, {-0.0182f, -0.1006f, 1.1187f}}};
    for (const ucc_format_e format : {FORMAT_R24P, FORMAT_R30P, FORMAT_R48P}) {
        for (const signal_range_e range : {UCC_RANGE_FULL, UCC_RANGE_SHORT}) {
            const ucc_frame_t to = planar_frame(format, 45, 24, range);
            ucc_frame_t from = to;
            from.colour.primaries = UCC_PRIMARIES_BT2020;
            expect_matrix(from, to, R_G_B);
        }
    }
}

// From ITU-R BT.601 to BT.709, V and U at 2 and 3 above neutral take 0.43 and 0.35 from luma.
TEST(MatrixStage, RoundsEachProductInFixedPointAndTheirSumInFloatingPoint) {
    for (const auto& [format, neutral] : {std::pair{FORMAT_YV24, 128}, {FORMAT_W410, 512}}) {
        const ucc_frame_t to = planar_frame(format, 21, 2);
        ucc_frame_t from = to;
        from.colour.matrix = UCC_MATRIX_BT601;
        const auto flat = [&](int code) { return sample_plane_t(21, 2, [=](int, int) { return code; }); };
        // 2 * 0.2126 = 0.425 and 3 * 0.1182 = 0.355 each round to 0, which leaves 100 in fixed
        // point. Their sum of 0.78 gives 99.22, hence 99, in floating point.
        const planes_t in{flat(100), flat(neutral + 2), flat(neutral + 3)};
        EXPECT_EQ(converted(in, from, to)[0], flat(100)) << format;
        EXPECT_EQ(converted(in, from, to, {.flags = UCC_FLAG_FLOAT})[0], flat(99)) << format;
    }
}

TEST(MatrixStage, RefusesPrimariesThatSpanNoColours) {
    constexpr ucc_chromaticities_t BT709{{0.64f, 0.33f}, {0.3f, 0.6f}, {0.15f, 0.06f}, {0.3127f, 0.329f}};
    constexpr ucc_chromaticities_t ONE_POINT{{0.25f, 0.25f}, {0.25f, 0.25f}, {0.25f, 0.25f}, {0.25f, 0.25f}};
    // Primaries a hair's breadth from white need weights of about 70, beyond what fixed point holds.
    constexpr ucc_chromaticities_t ALMOST_WHITE{
        {0.3157f, 0.329f}, {0.3127f, 0.332f}, {0.3097f, 0.326f}, {0.3127f, 0.329f}};
    for (const bool use_float : {false, true}) {
        ucc_stage_t stage{CExtAllocator(nullptr)};
        ucc_matrix_desc_t desc{.family = FAMILY_RGB, .use_float = use_float};
        // Equal primaries must be accepted, which shows that the refusals below come from the
        // chromaticities.
        desc.source.chromaticities = desc.destination.chromaticities = BT709;
        EXPECT_EQ(ucc_stage_matrix_setup(stage, desc), UCC_OK);
        desc.destination.chromaticities = ONE_POINT;
        EXPECT_EQ(ucc_stage_matrix_setup(stage, desc), UCC_INVALID);
        // The stage is reused after a refusal, and setup must still succeed on it in floating
        // point.
        desc.destination.chromaticities = ALMOST_WHITE;
        EXPECT_EQ(ucc_stage_matrix_setup(stage, desc), use_float ? UCC_OK : UCC_INVALID);
    }
}

}  // namespace
}  // namespace mp2vdec::test
