/*
 * Sharpens whole lines with the portable kernel's formula, on samples widened to ints. It fills
 * the same padded rows, computes vectors of results and narrows them to the sample size as it
 * writes the line.
 */
#include "colour/stages/adjust/sharpness.h"
#include "colour/stages/sample_vectors.h"

namespace mp2vdec {
namespace {

template <class Sample>
[[gnu::flatten]] void sharpen(uint8_t* const* destination, const uint8_t* const* source, uint32_t width,
                              const void* block) {
    const auto& coefs = *static_cast<const ucc_coefs_sharpen_t*>(block);
    const auto rows = coefs.fill(source, width);
    const ints_t strength = splat(coefs.strength), white = splat(coefs.max);

    // Three of these vertical sums, taken one sample apart, make the 3 x 3 sum for every lane.
    const auto column_sums = [&](ptrdiff_t x) {
        return load_ints<Sample>(rows[0], x) + load_ints<Sample>(rows[1], x) + load_ints<Sample>(rows[2], x);
    };
    const auto sharpened = [&](ptrdiff_t x) {
        const ints_t centre = load_ints<Sample>(rows[1], x);
        const ints_t contrast = centre * splat(9) - (column_sums(x - 1) + column_sums(x) + column_sums(x + 1));
        // Only the upper bound is applied here, so narrow_results can receive negative values
        // where a dark centre has bright neighbours.
        return min(centre + (contrast * strength >> shift_count(ucc_coefs_sharpen_t::SHIFT)), white);
    };
    write_line<Sample>(destination[0], width, [&](size_t x) { return narrow_results<Sample>(x, sharpened); });
}

constexpr ucc_kernel_row_t ROWS[] = {
    whole_line_row("ucc_stage_sharpen_8", auxiliary_cell(COLUMN_SHARPNESS), TIER_SIMD16, sharpen<uint8_t>),
    whole_line_row("ucc_stage_sharpen_16", auxiliary_cell(COLUMN_SHARPNESS + 1), TIER_SIMD16, sharpen<uint16_t>),
};

}  // namespace

constinit const ucc_kernel_table_t SHARPNESS_SSE41_KERNELS = ROWS;

}  // namespace mp2vdec
