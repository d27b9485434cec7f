/*
 * Checks the line kernels between XYZ and the other colour families against a double-precision
 * model, against fixed codes and against each other. Pixels are held as doubles in code values:
 * pack turns them into a source line, cell_runner runs each entry of the cell on it, and unpack
 * brings the results back, so convert returns one row of pixels per entry. Interleaved integer
 * formats pass through a planar format on the way, by portable repacking kernels, so a fault in
 * those can also fail these tests. A stage description selects the formats, range, arithmetic,
 * companding and reference luminance, and model_t derives its expected values from the same
 * description.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "colour/kernels/cell_runner.h"
#include "colour/kernels/census.h"
#include "support/stage_description.h"

namespace mp2vdec::test {
namespace {

using testing::Each;

// The components in the order of the planes, as code values. A float counts as its share of 255, chroma about 128.
using pixel_t = std::array<double, 3>;
using pixels_t = std::vector<pixel_t>;

// Tests of a single colour repeat it over this many pixels, so that a kernel with a step of up to
// 16 pixels gets at least one whole step.
constexpr uint32_t WIDEST_STEP = 16;

ucc_format_info_t info_of(ucc_format_e format) { return ucc_format_info_get(format, true).value(); }

line_t repack(const line_t& line, ucc_format_e from, ucc_format_e to, size_t width) {
    return from == to ? line : cell_runner(from, to).run(PORTABLE_ENTRY, line, uint32_t(width));
}

// The format through which a test reaches the samples of an integer format.
ucc_format_e planar_format(const ucc_format_info_t& info) {
    if (!info.interleaved) return info.format;
    // The array is indexed by the value of the family, so its order must stay YUV, RGB, XYZ.
    // FORMAT_DPX10 has its own case because an 8-bit planar format would lose two of its ten bits.
    return info.format == FORMAT_DPX10 ? FORMAT_R30P : std::array{FORMAT_YV24, FORMAT_R24P, FORMAT_PLXYZ8}[info.family];
}

// Floats are stored as B, G, R, A or as V, U, Y, A.
size_t float_index(ucc_format_e format, size_t x, size_t c) {
    // The components of YUV pixels come as Y, V, U, so c = 0, 1, 2 maps to the indices 2, 0, 1 in
    // FORMAT_Y32F, and to 2, 1, 0 for the R, G, B of FORMAT_B32F.
    return 4 * x + (format == FORMAT_B32F ? 2 - c : (c + 2) % 3);
}

// Float chroma is centred on 0, while pixel_t counts it about 128; pack subtracts this offset and
// unpack adds it again.
double float_zero(ucc_format_e format, size_t c) { return format == FORMAT_Y32F && c > 0 ? 128 : 0; }

line_t pack(const pixels_t& pixels, const ucc_format_info_t& info) {
    // Four floats per pixel, of which the loop sets three; the alpha of a source stays 0.
    std::vector<float> floats(4 * pixels.size());
    samples_t samples;
    for (size_t x = 0; x < pixels.size(); ++x) {
        for (size_t c = 0; c < 3; ++c) {
            // Integer formats take the code by truncation, so their input must be whole and
            // finite. Only float formats can be given infinities, NaN or fractions of a code.
            if (info.is_float)
                floats[float_index(info.format, x, c)] = float((pixels[x][c] - float_zero(info.format, c)) / 255);
            else
                samples[c].push_back(int32_t(pixels[x][c]));
        }
    }
    if (info.is_float) return {plane_of(floats)};
    // The samples are laid out as a planar line first and then repacked, so no test needs to know
    // the bit layout of an interleaved format.
    return repack(planar_line(samples, info.planes[0].depth), planar_format(info), info.format, pixels.size());
}

// The inverse of pack. For float formats the line may hold at most 16 bytes per pixel, since it is
// copied whole into the vector.
pixels_t unpack(const line_t& line, const ucc_format_info_t& info, size_t width) {
    std::vector<float> floats(4 * width);
    samples_t samples;
    if (info.is_float)
        std::memcpy(floats.data(), line[0].data(), line[0].size());
    else
        samples = planar_samples(repack(line, info.format, planar_format(info), width), info.planes[0].depth);
    pixels_t pixels(width);
    for (size_t x = 0; x < width; ++x)
        for (size_t c = 0; c < 3; ++c)
            pixels[x][c] = info.is_float ? floats[float_index(info.format, x, c)] * 255.0 + float_zero(info.format, c)
                                         : samples[c][x];
    return pixels;
}

// What each entry of a stage's cell makes of the pixels.
std::vector<pixels_t> convert(const ucc_conversion_desc_t& desc, const pixels_t& pixels) {
    const cell_runner cell(desc);
    const line_t source = pack(pixels, cell.from);
    std::vector<pixels_t> results;
    // The results keep the order of the entries. Tests that take element 0 as their reference rely
    // on the portable entry being first.
    for (const entry_t& entry : cell.entries())
        results.push_back(unpack(cell.run(entry, source, uint32_t(pixels.size())), cell.to, pixels.size()));
    return results;
}

std::string name_of(const ucc_conversion_desc_t& desc) {
    return cell_name(desc.source.format, desc.destination.format) + (desc.floating_point ? ", float" : ", fixed") +
           (desc.source.colour.range == UCC_RANGE_SHORT               ? ", short range"
            : desc.source.colour.range == UCC_RANGE_SHORT_NON_CLIPPED ? ", short range unclipped"
                                                                      : "");
}

void expect_converts(const ucc_conversion_desc_t& desc, const pixel_t& input, const pixel_t& expected) {
    // The comparison is exact, and it covers each pixel of the row from each entry, so a single
    // wrong vector lane fails it.
    EXPECT_THAT(convert(desc, pixels_t(WIDEST_STEP, input)), Each(Each(expected))) << name_of(desc);
}

// Every cell between XYZ and another family, in each kind of arithmetic that it has.
std::vector<ucc_conversion_desc_t> all_stages(signal_range_e range) {
    std::vector<ucc_conversion_desc_t> stages;
    for (const bool floating_point : {false, true}) {
        for (uint32_t i = 0; i < FORMAT_COUNT * FORMAT_COUNT; ++i) {
            const ucc_format_e from{i / FORMAT_COUNT}, to{i % FORMAT_COUNT};
            const ucc_kernel_cell_t& cell = ucc_conversion_matrix()[format_cell(from, to)];
            // Keeps the pairs in which exactly one side is XYZ; conversions within the XYZ family,
            // such as packed to planar, fall out here.
            if (!cell.exists || (info_of(from).family == FAMILY_XYZ) == (info_of(to).family == FAMILY_XYZ)) continue;
            if (floating_point || !cell.floating_point_only())
                stages.push_back(describe_stage(from, to, range, floating_point));
        }
    }
    return stages;
}

// The corners of the cube, then random codes, a quarter of them dark.
pixels_t test_pixels(uint32_t depth) {
    // The first eight pixels take bit c of x for component c: pixel 5 is (max, 0, max). After
    // them, each fourth pixel is masked with max / 8, which at 8 bits keeps its codes from 0 to
    // 31. The seed is the depth, so equal depths give equal pixels.
    const uint32_t max = (1u << depth) - 1;
    std::mt19937 random(depth);
    pixels_t pixels(512);
    for (size_t x = 0; x < pixels.size(); ++x)
        for (size_t c = 0; c < 3; ++c) pixels[x][c] = x < 8 ? (x >> c & 1) * max : random() & (x % 4 ? max : max / 8);
    return pixels;
}

// BT.709 luma and primaries, the sRGB curve and SMPTE ST 428-1 in double precision.
struct model_t {
    static constexpr double KR = 0.2126, KB = 0.0722;

    // Only desc is passed in. The other members are initialized from it and from one another in
    // the order of declaration, so they must not be reordered: xyz and rgb at the end need max,
    // to_xyz and other.
    ucc_conversion_desc_t desc;
    double max = (1 << desc.depth) - 1, zero = (max + 1) / 2;
    bool to_xyz = desc.destination.family == FAMILY_XYZ;
    ucc_conversion_side_t other = to_xyz ? desc.source : desc.destination;

    struct levels_t {
        double black, span, chroma_span;
    };
    levels_t levels(const ucc_conversion_side_t& side) const {
        // At 10 bits the unit is 4, so short range runs from 64 to 940. For FORMAT_B32F black is
        // 16 * 256 / 257, or about 15.94 codes, because the 16-bit level 4096 is taken as a share
        // of 65535.
        const double unit = side.format == FORMAT_B32F ? 256.0 / 257 : (max + 1) / 256;  // floats have 16-bit levels
        if (side.colour.range == UCC_RANGE_FULL || side.format == FORMAT_Y32F) return {0, max, max};
        return {16 * unit, 219 * unit, 224 * unit};
    }
    levels_t xyz = levels(to_xyz ? desc.destination : desc.source), rgb = levels(other);

    // Clamping means that codes below black or above white count as black or white, in short range
    // too.
    static double share(double code, levels_t of) { return std::clamp((code - of.black) / of.span, 0.0, 1.0); }

    double light_of_xyz(double code) const {
        // Light is relative to the reference white. At 48 cd/m² the top code stands for 52.37 /
        // 48, or about 1.09, so white needs the code 255 * (48 / 52.37)^(1 / 2.6), which is 246.6
        // and rounds to 247.
        return std::pow(share(code, xyz), 2.6) * 52.37 / desc.reference_luminance;
    }

    double light_of_rgb(double code) const {
        const double v = share(code, rgb);
        // Companding is looked at only in this direction; rgb_of_light uses the sRGB curve
        // whatever the description says.
        if (desc.companding == COMPANDING_GAMMA_2_2) return std::pow(v, 2.2);
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    }

    double rgb_of_light(double light) const {
        // Colours outside the RGB gamut give negative light or light above 1, which is cut off
        // before the curve.
        const double v = std::clamp(light, 0.0, 1.0);
        return rgb.black + rgb.span * (v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055);
    }

    // Linear X, Y, Z of a source pixel whose R'G'B' is off by `error` codes.
    pixel_t light(pixel_t codes, double error) const {
        if (other.family == FAMILY_YUV) {
            // In full range the scale is 2, so blue moves by 2 * (1 - 0.0722), or 1.86 codes, per
            // code of chroma. In short range it is 2 * 219 / 224, as luma and chroma have
            // different spans. The black offset of y carries over to all three results, where
            // light_of_rgb removes it.
            const double y = codes[0], scale = 2 * rgb.span / rgb.chroma_span;
            const double r = y + (codes[1] - zero) * scale * (1 - KR), b = y + (codes[2] - zero) * scale * (1 - KB);
            codes = {r, (y - KR * r - KB * b) / (1 - KR - KB), b};
        }
        // The same error is added to all components. As the curve rises and these matrix
        // coefficients are positive, a negative error gives a lower bound of X, Y and Z and a
        // positive one an upper bound.
        const double r = light_of_rgb(codes[0] + error), g = light_of_rgb(codes[1] + error);
        const double b = light_of_rgb(codes[2] + error);
        return {0.4124564 * r + 0.3575761 * g + 0.1804375 * b, 0.2126729 * r + 0.7151522 * g + 0.0721750 * b,
                0.0193339 * r + 0.1191920 * g + 0.9503041 * b};
    }

    pixel_t from_xyz(const pixel_t& codes) const {
        const double x = light_of_xyz(codes[0]), y = light_of_xyz(codes[1]), z = light_of_xyz(codes[2]);
        const double r = rgb_of_light(3.2404542 * x - 1.5371385 * y - 0.4985314 * z);
        const double g = rgb_of_light(-0.9692660 * x + 1.8760108 * y + 0.0415560 * z);
        const double b = rgb_of_light(0.0556434 * x - 0.2040259 * y + 1.0572252 * z);
        if (other.family == FAMILY_RGB) return {r, g, b};

        const double luma = KR * r + (1 - KR - KB) * g + KB * b, scale = rgb.chroma_span / rgb.span / 2;
        const bool is_float = other.format == FORMAT_Y32F;
        // The expected centre depends on the arithmetic and the destination. With 8-bit codes and
        // floating point it is 127.5, so neutral chroma still ends up at the code 128 after
        // rounding.
        const double centre =
            is_float ? (desc.floating_point ? 128 : 128.5) : (desc.floating_point && desc.depth == 8 ? 127.5 : zero);
        return {luma, centre + (r - luma) * scale / (1 - KR), centre + (b - luma) * scale / (1 - KB)};
    }
};

// Near black a code of X'Y'Z' is far finer than the tables' steps, so this compares linear light.
void check_to_xyz(const ucc_conversion_desc_t& desc) {
    const model_t model{desc};
    const ucc_format_info_t source = info_of(desc.source.format);
    const pixels_t codes = test_pixels(desc.depth);
    // The expectation starts from what the source format really stored, not from the codes that
    // were asked for.
    const pixels_t input = unpack(pack(codes, source), source, codes.size());  // 5- and 6-bit fields lose bits
    // Fixed-point YUV passes through 8-bit R'G'B', so the model must allow for that rounding
    // before the curve stretches it.
    const bool rounds_rgb = !desc.floating_point && desc.source.family == FAMILY_YUV;
    // Rounding to 8-bit R'G'B', and before it that of floating-point chroma, which blue takes 1.86 times.
    const double rgb_error = !rounds_rgb ? 0 : desc.source.format == FORMAT_Y32F ? 2.45 : 0.57;
    const double slack = desc.floating_point ? 2.5 / 65535 : 4.0 / 16384;
    // At a reference luminance of 53 the top code holds only 52.37 / 53, or 0.988, of white. The
    // lower bound is capped here, as no code could reach a light of 1.
    const double brightest = model.light_of_xyz(model.max);
    for (const pixels_t& result : convert(desc, codes)) {
        for (size_t x = 0; x < input.size(); ++x) {
            const pixel_t least = model.light(input[x], -rgb_error), most = model.light(input[x], rgb_error);
            for (size_t c = 0; c < 3; ++c) {
                // A code stands for the light of all values that round to it, hence the half code
                // on either side, with a little to spare. That interval has to overlap the one
                // from least to most, widened by the slack.
                ASSERT_GE(model.light_of_xyz(result[x][c] + 0.51), std::min(least[c], brightest) - slack) << x;
                ASSERT_LE(model.light_of_xyz(result[x][c] - 0.51), most[c] + slack) << x;
                // The model clamps codes to the range before it computes their light, so the
                // checks above could not notice a result beyond black or white. These two can.
                ASSERT_GE(result[x][c], model.xyz.black);
                ASSERT_LE(result[x][c], model.xyz.black + model.xyz.span);
            }
        }
    }
}

void check_from_xyz(const ucc_conversion_desc_t& desc) {
    const model_t model{desc};
    const ucc_format_e to = desc.destination.format;
    // Half a code for the rounding, and half a step of linear light at the sRGB curve's steepest.
    double tolerance = 0.5 + 7.5 * model.max / 65535;
    // Replaces the floating-point tolerance altogether, so it must come before the addition for
    // narrow fields.
    if (!desc.floating_point) tolerance = 1.2;
    // A 5-bit field drops the lower three bits of a code, which can make it up to 7 smaller: 255
    // comes back as 248.
    if (to == FORMAT_R555 || to == FORMAT_R565) tolerance += 7;
    const pixels_t input = test_pixels(desc.depth);
    for (const pixels_t& result : convert(desc, input))
        for (size_t x = 0; x < input.size(); ++x)
            ASSERT_THAT(result[x], testing::Pointwise(testing::DoubleNear(tolerance), model.from_xyz(input[x]))) << x;
}

void check_against_model(const ucc_conversion_desc_t& desc) {
    SCOPED_TRACE(name_of(desc));
    desc.destination.family == FAMILY_XYZ ? check_to_xyz(desc) : check_from_xyz(desc);
}

// Short range without clipping keeps the black and the white of short range.
TEST(XyzKernels, EveryCellFollowsSmpte428InEachRange) {
    const kernel_census_t& listed = listed_format_kernels();
    // The expected numbers of stages come from the census list, not from the matrix that
    // all_stages walks. A cell missing from the matrix would otherwise just go untested.
    long cells = 0, fixed_point = 0;
    for (const auto& [cell, plain_copy] : listed.cells) {
        if ((info_of(cell.first).family == FAMILY_XYZ) == (info_of(cell.second).family == FAMILY_XYZ)) continue;
        ++cells;
        fixed_point += !floating_point_only(listed, cell);
    }
    for (const signal_range_e range : {UCC_RANGE_FULL, UCC_RANGE_SHORT, UCC_RANGE_SHORT_NON_CLIPPED}) {
        const auto stages = all_stages(range);
        EXPECT_EQ(std::ranges::count(stages, true, &ucc_conversion_desc_t::floating_point), cells);
        EXPECT_EQ(std::ranges::count(stages, false, &ucc_conversion_desc_t::floating_point), fixed_point);
        for (const ucc_conversion_desc_t& desc : stages) check_against_model(desc);
    }
}

TEST(XyzKernels, FollowTheCompandingAndTheReferenceLuminance) {
    for (const bool floating_point : {false, true}) {
        auto desc = describe_stage(FORMAT_R36P, FORMAT_PLXYZ12, UCC_RANGE_FULL, floating_point);
        desc.companding = COMPANDING_GAMMA_2_2;
        desc.reference_luminance = 53;
        check_against_model(desc);
    }
    // The way back varies the luminance alone, since the model knows only the sRGB curve in this
    // direction. At 43 the top code stands for 1.22 times white, so bright input is clamped.
    auto back = describe_stage(FORMAT_PLXYZ12, FORMAT_R36P, UCC_RANGE_FULL, true);
    back.reference_luminance = 43;
    check_against_model(back);
}

TEST(XyzKernels, WhiteAndBlackHaveTheirPublishedCodes) {
    for (const bool floating_point : {false, true}) {
        const auto stage = [&](ucc_format_e from, ucc_format_e to, signal_range_e range, float luminance = 48) {
            auto desc = describe_stage(from, to, range, floating_point);
            desc.reference_luminance = luminance;
            return desc;
        };
        // For white, X is the sum of the first matrix row, 0.9505. Times 48 / 52.37 and raised to
        // 1 / 2.6 that is 0.9483, or the code 3883 of 4095.
        expect_converts(stage(FORMAT_R36P, FORMAT_PLXYZ12, UCC_RANGE_FULL), {4095, 4095, 4095}, {3883, 3960, 4092});
        expect_converts(stage(FORMAT_R30P, FORMAT_PLXYZ10, UCC_RANGE_FULL), {1023, 1023, 1023}, {970, 989, 1022});
        // At 53 cd/m² Y would need 53 / 52.37 of the top code's light, so Y and Z saturate at 1023
        // while X still fits with 1008.
        expect_converts(stage(FORMAT_R30P, FORMAT_PLXYZ10, UCC_RANGE_FULL, 53), {1023, 1023, 1023}, {1008, 1023, 1023});
        expect_converts(stage(FORMAT_BGR3, FORMAT_XYZ8, UCC_RANGE_FULL), {255, 255, 255}, {242, 247, 255});
        expect_converts(stage(FORMAT_VUYA, FORMAT_XYZ8, UCC_RANGE_FULL, 53), {255, 128, 128}, {251, 255, 255});
        expect_converts(stage(FORMAT_YV24, FORMAT_PLXYZ8, UCC_RANGE_FULL), {0, 128, 128}, {0, 0, 0});
        expect_converts(stage(FORMAT_YV24, FORMAT_PLXYZ8, UCC_RANGE_SHORT), {16, 128, 128}, {16, 16, 16});
        expect_converts(stage(FORMAT_PLXYZ8, FORMAT_YV24, UCC_RANGE_SHORT), {16, 16, 16}, {16, 128, 128});
    }
    expect_converts(describe_stage(FORMAT_XYZ8, FORMAT_BGRA, UCC_RANGE_FULL, true), {242, 247, 255}, {255, 255, 255});
    expect_converts(describe_stage(FORMAT_PLXYZ16, FORMAT_W416, UCC_RANGE_FULL, true), {0, 0, 0}, {0, 32768, 32768});
}

TEST(XyzKernels, SamplesOutOfRangeCountAsTheNearestInRange) {
    constexpr double INF = std::numeric_limits<double>::infinity(),
                     NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
    // Each wild pixel must convert exactly as its tame partner does. The deep planar formats can
    // hold codes above 1023 because their samples are 16-bit words, and a float NaN is expected to
    // count as 0.
    const struct {
        ucc_format_e from, to;
        pixel_t wild, tame;
    } CASES[] = {
        {FORMAT_R30P, FORMAT_PLXYZ10, {1024, 65535, 7}, {1023, 1023, 7}},
        {FORMAT_PLXYZ10, FORMAT_R30P, {1024, 900, 65535}, {1023, 900, 1023}},
        {FORMAT_B32F, FORMAT_PLXYZ8, {INF, 1e32, -INF}, {255, 255, 0}},
        {FORMAT_B32F, FORMAT_PLXYZ8, {NOT_A_NUMBER, 256, -1}, {0, 255, 0}},
        {FORMAT_Y32F, FORMAT_PLXYZ8, {255.8, 128, 128}, {255, 128, 128}},
        {FORMAT_Y32F, FORMAT_PLXYZ8, {INF, 128, 128}, {255, 128, 128}},
        {FORMAT_Y32F, FORMAT_PLXYZ8, {-0.8, 128, 128}, {0, 128, 128}},
        {FORMAT_Y32F, FORMAT_PLXYZ8, {NOT_A_NUMBER, 128, 128}, {0, 128, 128}},
    };
    for (const auto& [from, to, wild, tame] : CASES) {
        for (const bool floating_point : {false, true}) {
            if (!floating_point && ucc_conversion_matrix()[format_cell(from, to)].floating_point_only()) continue;
            const auto desc = describe_stage(from, to, UCC_RANGE_FULL, floating_point);
            // The reference is the portable entry's result for the tame pixel, so this shows equal
            // treatment of the two pixels, not that the colour itself is right.
            expect_converts(desc, wild, convert(desc, pixels_t(WIDEST_STEP, tame))[0][0]);
        }
    }
    const auto fixed = describe_stage(FORMAT_Y32F, FORMAT_PLXYZ8);
    // Float chroma is limited to ±0.5, which pixel_t counts as 128 ± 127.5, hence 255.5 and 0.5
    // for the tame pixel.
    expect_converts(fixed, {100, 320, -1e32}, convert(fixed, pixels_t(WIDEST_STEP, {100, 255.5, 0.5}))[0][0]);
}

// Chroma of 1/255 lies halfway between the codes 128 and 129.
TEST(XyzKernels, PortableKernelsRoundHalvesUpAndSimdKernelsToEven) {
    const auto of_codes = [](const pixel_t& yvu) {
        return convert(describe_stage(FORMAT_YV24, FORMAT_PLXYZ8), pixels_t(WIDEST_STEP, yvu))[0];
    };
    const pixels_t up = of_codes({40, 129, 129}), even = of_codes({40, 128, 128});
    // If both chroma codes led to the same XYZ, the expectations below could not tell the two ways
    // of rounding apart.
    ASSERT_NE(up, even);
    const auto results = convert(describe_stage(FORMAT_Y32F, FORMAT_PLXYZ8), pixels_t(WIDEST_STEP, {40, 129, 129}));
    EXPECT_EQ(results[0], up);
    // Everything after the first entry is a SIMD entry. On a machine that runs none the list is
    // empty and this holds trivially.
    EXPECT_THAT(std::vector(results.begin() + 1, results.end()), Each(even));
}

TEST(XyzKernels, WriteOpaqueAlpha) {
    // Raw bytes are compared because unpack drops the fourth component. FORMAT_BGR4 differs from
    // FORMAT_BGRA in that its fourth byte is expected to be 0, not 255.
    const struct {
        ucc_format_e format;
        std::vector<uint8_t> black;
    } CASES[] = {
        {FORMAT_BGRA, {0, 0, 0, 255}},
        {FORMAT_ARGB, {255, 0, 0, 0}},
        {FORMAT_BGR4, {0, 0, 0, 0}},
        {FORMAT_VUYA, {128, 128, 0, 255}},
        {FORMAT_AYUV, {255, 0, 128, 128}},
        {FORMAT_B32F, plane_of<float>({0, 0, 0, 1})},
        {FORMAT_Y32F, plane_of<float>({0, 0, 0, 1})},
    };
    for (const auto& [format, black] : CASES) {
        const cell_runner cell(describe_stage(FORMAT_PLXYZ8, format, UCC_RANGE_FULL, true));
        for (const entry_t& entry : cell.entries())
            EXPECT_EQ(cell.run(entry, repeated({{0}, {0}, {0}}, WIDEST_STEP), WIDEST_STEP),
                      repeated({black}, WIDEST_STEP))
                << cell_name(FORMAT_PLXYZ8, format) << ", " << entry.name;
    }
}

TEST(XyzKernels, PackedXyzEqualsPlanarXyz) {
    const pixels_t input = test_pixels(8);
    for (const ucc_conversion_desc_t& packed : all_stages(UCC_RANGE_FULL)) {
        ucc_conversion_desc_t planar = packed;
        // A reference into the copy, to whichever side is XYZ: assigning to it below turns the
        // stage into its planar counterpart and leaves the packed one as it was.
        ucc_format_e& format = (planar.source.family == FAMILY_XYZ ? planar.source : planar.destination).format;
        if (format != FORMAT_XYZ8) continue;
        format = FORMAT_PLXYZ8;
        EXPECT_EQ(convert(packed, input), convert(planar, input)) << name_of(packed);
    }
}

TEST(XyzKernels, FixedPointYuvGoesThroughEightBitRgb) {
    const pixels_t input = test_pixels(8);
    for (const auto& [yuv, rgb_format] :
         {std::pair{FORMAT_VUYA, FORMAT_BGRA}, {FORMAT_AYUV, FORMAT_BGRA}, {FORMAT_YV24, FORMAT_R24P}}) {
        // The intermediate R'G'B' comes from the portable entry. From there both routes must agree
        // exactly and entry by entry, so the two cells need the same entries in the same order.
        const pixels_t rgb = convert(describe_stage(yuv, rgb_format), input)[0];
        for (const ucc_format_e xyz : {FORMAT_XYZ8, FORMAT_PLXYZ8}) {
            if (!ucc_conversion_matrix()[format_cell(yuv, xyz)].exists) continue;
            EXPECT_EQ(convert(describe_stage(yuv, xyz), input), convert(describe_stage(FORMAT_R24P, xyz), rgb))
                << cell_name(yuv, xyz);
        }
    }
}

// A 5- or 6-bit field is the upper bits of an 8-bit code, not widened: R555 and R565 white is darker than 8-bit white.
TEST(XyzKernels, FiveAndSixBitFieldsReadAsTheTopBitsOfACode) {
    // In FORMAT_R565 the word 0x0821 has 1 in each field, which reads as 1 << 3 = 8 for red and
    // blue and 1 << 2 = 4 for green. The two FORMAT_R555 words differ only in the unused top bit,
    // which must not matter.
    const struct {
        ucc_format_e format;
        uint16_t word;
        pixel_t codes;
    } CASES[] = {
        {FORMAT_R555, 0x7FFF, {248, 248, 248}},
        {FORMAT_R555, 0xFFFF, {248, 248, 248}},
        {FORMAT_R565, 0xFFFF, {248, 252, 248}},
        {FORMAT_R565, 0x0821, {8, 4, 8}},
    };
    for (const auto& [format, word, codes] : CASES) {
        for (const bool floating_point : {false, true}) {
            const cell_runner cell(describe_stage(format, FORMAT_PLXYZ8, UCC_RANGE_FULL, floating_point));
            // The source is built from the raw word, not by pack, so that no repacking kernel
            // decides how the fields are filled.
            const line_t source = repeated({plane_of<uint16_t>({word})}, WIDEST_STEP);
            const auto expected = convert(describe_stage(FORMAT_BGR3, FORMAT_PLXYZ8, UCC_RANGE_FULL, floating_point),
                                          pixels_t(WIDEST_STEP, codes))[0];
            for (const entry_t& entry : cell.entries())
                EXPECT_EQ(unpack(cell.run(entry, source, WIDEST_STEP), cell.to, WIDEST_STEP), expected)
                    << cell_name(format, FORMAT_PLXYZ8) << ", " << entry.name << ", " << floating_point;
        }
    }
}

}  // namespace
}  // namespace mp2vdec::test
