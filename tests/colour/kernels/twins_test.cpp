// Every SIMD entry of every format cell against its portable twin.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <tuple>

#include "colour/kernels/cell_runner.h"
#include "colour/kernels/census.h"
#include "colour/kernels/layouts.h"

namespace mp2vdec::test {
namespace {

const ucc_kernel_cell_t& cell_of(format_pair_t pair) {
    return ucc_conversion_matrix()[format_cell(pair.first, pair.second)];
}

// The plain copies are not line kernels: they count bytes.
std::vector<format_pair_t> registered_cells() {
    std::vector<format_pair_t> cells;
    // One index counts through all ordered pairs: the quotient is the source format and the
    // remainder the destination, the same split that format_cell is given back in cell_of.
    for (uint32_t i = 0; i < FORMAT_COUNT * FORMAT_COUNT; ++i) {
        const format_pair_t pair{ucc_format_e{i / FORMAT_COUNT}, ucc_format_e{i % FORMAT_COUNT}};
        if (cell_of(pair).exists && !cell_of(pair).plain_copy) cells.push_back(pair);
    }
    return cells;
}

// One sample in sixteen is one that the format should not hold.
std::vector<uint8_t> random_plane(const ucc_format_info_t& info, size_t size, std::mt19937& random) {
    using limits = std::numeric_limits<float>;
    // These reach the kernels in about one float in sixteen, so the twins must also agree on how
    // infinities, NaN and huge values are clamped.
    constexpr float WILD[] = {limits::infinity(), -limits::infinity(), limits::quiet_NaN(), 1e30f, -1e30f};
    const auto wild = [&] { return random() % 16 == 0; };
    if (info.is_float) {
        std::vector<float> values(size / sizeof(float));
        // Ordinary values run from -0.6 to just under 1.1, which covers luma from 0 to 1 and
        // chroma from -0.5 to 0.5 with a margin on both sides.
        for (float& value : values)
            value = wild() ? WILD[random() % std::size(WILD)] : float(random() % 1'700'000) * 1e-6f - 0.6f;
        return plane_of(values);
    }
    std::vector<uint8_t> bytes(size);
    for (uint8_t& byte : bytes) byte = uint8_t(random());
    // Deep planar samples are little-endian words, so the odd bytes are the upper ones. At depth
    // 10 the shift is 6, which leaves two bits there and a sample of at most 1023; a wild sample
    // keeps all sixteen bits. Interleaved formats take the random bytes as they are.
    if (!info.interleaved && info.planes[0].depth > 8)
        for (size_t i = 1; i < size; i += 2) bytes[i] >>= wild() ? 0 : 16 - info.planes[0].depth;
    return bytes;
}

// The samples of a 4:4:4 line, with floats in 8-bit codes.
std::vector<double> samples_of(const ucc_format_info_t& info, const line_t& line) {
    // Deep planar formats are read as 16-bit words whatever their depth, so stray bits above the
    // depth show up as a difference instead of being masked away.
    const layout_t layout = layout_of(!info.interleaved && info.planes[0].depth > 8 ? FORMAT_R48P : info.format);
    std::vector<double> samples;
    // The width is not passed in: the loop ends once x pixels account for all bytes of the first
    // plane, padding of a last group included.
    for (uint32_t x = 0; layout.bytes(0, x) < line[0].size(); ++x) {
        for (const sample_field_t& field : layout.fields()) {
            uint32_t bits = 0;
            // Bytes are joined with the lowest first. The shift below then drops the bits in front
            // of the field within its first byte: a field at position 10 is shifted right by 2 and
            // masked.
            for (uint32_t n = 0; n < field.byte_count(); ++n)
                bits |= uint32_t{line[field.plane][layout.address(field, x, n)]} << 8 * n;
            samples.push_back(info.is_float ? 255.0 * std::bit_cast<float>(bits)
                                            : bits >> field.position % 8 & field.mask());
        }
    }
    return samples;
}

// By how many codes the twins may differ. They round halves differently wherever they compute in floating point.
double tolerance(const cell_runner& cell, bool floating_point) {
    const bool changes_family = cell.from.family != cell.to.family;
    // The deep-code allowance grows with the depth: ldexp gives 16 codes at 16 bits but 1 at 12
    // bits, where the floor of 2 takes over. A result of 0 makes expect_twins_agree compare raw
    // bytes instead of samples.
    if (changes_family && (cell.from.family == FAMILY_XYZ || cell.to.family == FAMILY_XYZ)) {
        if (!floating_point && cell.to.family == FAMILY_XYZ && !cell.from.is_float) return 0;
        // What is rounded is the index into a table, whose neighbouring entries can be many deep codes apart.
        return cell.to.is_float ? 1.01 : std::max(2.0, std::ldexp(16, int(cell.to.planes[0].depth) - 16));
    }
    if (changes_family && floating_point) return cell.to.is_float ? 1e-4 : 1;
    return cell.from.format == FORMAT_Y32F ? 1 : 0;
}

// Widths on both sides of one and of several steps, in whole groups of pixels.
std::vector<uint32_t> widths_around(const cell_runner& cell, uint32_t step) {
    const bool y41p = cell.from.format == FORMAT_Y41P || cell.to.format == FORMAT_Y41P;
    const uint32_t group = y41p ? 8 : cell.from.planes[1].sampling.horizontal;
    // Steps count units, so they are turned into pixels first. A span of 16 with groups of 2 gives
    // the widths 14, 16, 18, 32, 36 and 654. If the span is a single group the first width is 0,
    // which the caller skips.
    const uint32_t span = step * cell.pixels_per_unit();
    return {span - group, span, span + group, 2 * span, 2 * span + 2 * group, 41 * span - group};
}

void expect_close(const std::vector<double>& actual, const std::vector<double>& expected, double allowed) {
    // The tolerance alone would let a kernel be one code out everywhere. This counts the samples
    // that differ by more than half a code, and the limit below allows 15 of them in 300.
    size_t whole_codes_apart = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_NEAR(actual[i], expected[i], allowed) << "sample " << i;
        whole_codes_apart += std::abs(actual[i] - expected[i]) > 0.5;
    }
    EXPECT_LE(whole_codes_apart, 3 + expected.size() / 25) << "exact halves are rare";
}

void expect_twins_agree(format_pair_t pair, const cell_setup_t& setup, std::mt19937& random) {
    const cell_runner cell(pair.first, pair.second, setup);
    const double allowed = tolerance(cell, setup.floating_point);
    // Source planes are drawn anew for each width, but both runs of a comparison read the same
    // ones, so a difference can only come from the kernels.
    for (const entry_t& entry : cell.entries()) {
        // Without a twin, this still runs the portable kernel under the sanitizers.
        for (const uint32_t pixels :
             widths_around(cell, entry.tier == TIER_PORTABLE ? 8 : cell.group(entry.tier).step)) {
            if (pixels == 0) continue;
            SCOPED_TRACE(testing::Message() << cell_name(pair.first, pair.second) << ", " << cell.group(entry.tier).name
                                            << ", " << entry.name << ", " << pixels << " pixels");
            line_t source;
            for (const size_t size : cell.source_sizes(pixels)) source.push_back(random_plane(cell.from, size, random));
            const line_t expected = cell.run(PORTABLE_ENTRY, source, pixels);
            const line_t actual = cell.run(entry, source, pixels);
            if (allowed == 0)
                ASSERT_EQ(actual, expected);
            else
                ASSERT_NO_FATAL_FAILURE(
                    expect_close(samples_of(cell.to, actual), samples_of(cell.to, expected), allowed));
            // Alignment may change how memory is accessed but not the result, so this comparison
            // is exact even where the portable twin is allowed a tolerance.
            if (entry.aligned) {
                ASSERT_EQ(actual, cell.run({"unaligned", entry.tier, false}, source, pixels));
            }
        }
    }
}

TEST(KernelTwins, AgreeInEveryCell) {
    // The fixed seed makes a failure repeatable. The engine is passed on by reference, so each
    // cell continues the sequence; running fewer cells changes the data of those after them.
    std::mt19937 random(1);
    for (const format_pair_t& pair : registered_cells()) {
        for (const kernel_variant_e variant : {VARIANT_FIXED, VARIANT_FLOAT, VARIANT_DEFAULT}) {
            // A cell without a portable kernel for this variant has nothing to serve as the
            // reference.
            if (!cell_of(pair).groups[TIER_PORTABLE][variant].fallback) continue;
            for (const bool full_range : {true, false})
                expect_twins_agree(pair, {.floating_point = variant == VARIANT_FLOAT, .full_range = full_range},
                                   random);
        }
    }
}

TEST(KernelTwins, PortableKernelsTouchNothingWithoutAPositiveWidth) {
    // With null lines, a kernel that read or wrote even one sample would crash the test.
    uint8_t* const no_lines[MAX_PLANES] = {};
    for (const format_pair_t& pair : registered_cells()) {
        const cell_runner cell(pair.first, pair.second);
        // The second width is 4294967288 as an unsigned number and -8 as a signed one; a kernel
        // that took it as unsigned would start on the null lines.
        for (const uint32_t width : {0u, uint32_t(-8)})
            cell.group(TIER_PORTABLE).fallback(no_lines, no_lines, width, cell.blocks.portable());
    }
}

// How many groups of each pair of families hold a kernel of each step: {"YUV to RGB", {{"16-byte fixed point, step
// 16", 13}, ...}}.
std::map<std::string, std::map<std::string, int>> steps_by_families(const kernel_census_t& census) {
    std::map<std::string, std::map<std::string, int>> steps;
    for (const auto& [key, kernel] : census.groups) {
        const auto& [pair, tier, variant] = key;
        ++steps[family_pair_name(pair)][group_name(tier, variant) + ", step " + std::to_string(kernel.step)];
    }
    return steps;
}

TEST(KernelTwins, FillTheCellsOfEachPairOfFamiliesWithTheirSteps) {
    const kernel_census_t& listed = listed_format_kernels();
    const kernel_census_t registered = registered_format_kernels();
    // The censuses are compared in both directions: this loop finds listed kernels that are
    // missing or different, the next one finds registered kernels that the list lacks.
    for (const auto& [key, kernel] : listed.groups) {
        const auto found = registered.groups.find(key);
        if (found == registered.groups.end())
            ADD_FAILURE() << kernel.name << " is missing from " << group_name(key);
        else
            EXPECT_EQ(found->second, kernel) << group_name(key);
    }
    for (const auto& [key, kernel] : registered.groups)
        EXPECT_TRUE(listed.groups.contains(key))
            << group_name(key) << " holds " << kernel.name << ", which is listed nowhere";
    // Reduced to counts per pair of families, a failure here shows at once which families and
    // steps have shifted.
    EXPECT_EQ(steps_by_families(registered), steps_by_families(listed));
}

}  // namespace
}  // namespace mp2vdec::test
