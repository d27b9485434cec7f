/*
 * Sharpens or softens a plane by comparing each sample with the 3 x 3 samples around it. The setup
 * converts the setting to a strength in units of 1/256, prepares three padded rows and asks for a
 * window of three lines. For each output line the kernel first copies that window into the padded
 * rows, then filters from the copies.
 */
#include "colour/stages/adjust/sharpness.h"

#include <algorithm>
#include <cmath>

#include "colour/format/fixed_point.h"
#include "colour/format/settings.h"
#include "colour/stages/samples.h"

namespace mp2vdec {
namespace {

// From -31, which comes close to the mean of the neighbours, to 96: sharpening goes three times as far as softening.
int32_t strength_of(int32_t sharpness) {
    constexpr float STRENGTH_PER_STEP = 0.32f;
    const int32_t setting = std::clamp(sharpness, -MAX_ADJUSTMENT, MAX_ADJUSTMENT);
    // Setting 10 makes 30 steps and 9.6 + 0.5, so 10; setting -10 gives -3.2 + 0.5 = -2.7, so -2.
    const int32_t steps = setting > 0 ? 3 * setting : setting;

    // Truncation weakens a negative strength, so that settings from -4 to -1 do nothing.
    return static_cast<int32_t>(std::trunc(static_cast<float>(steps) * STRENGTH_PER_STEP + 0.5f));
}

template <class Sample>
void sharpen_c(uint8_t* const* destination, const uint8_t* const* source, uint32_t width, const void* block) {
    const auto& coefs = *static_cast<const ucc_coefs_sharpen_t*>(block);
    const auto rows = coefs.fill(source, width);
    // x is signed so that x - 1 is -1 at the first sample, which the padding makes readable.
    for (ptrdiff_t x = 0; x < width; ++x) {
        int32_t sum = 0;
        for (const uint8_t* row : rows)
            sum += load_sample<Sample>(row, x - 1) + load_sample<Sample>(row, x) + load_sample<Sample>(row, x + 1);
        const int32_t centre = load_sample<Sample>(rows[1], x);
        // A centre of 100 among neighbours of 90 gives 900 - 820 = 80. Strength 96 adds 7680 >> 8
        // = 30; strength -31 gives -2480 >> 8 = -10, as the shift rounds down.
        const int32_t change = ((9 * centre - sum) * coefs.strength) >> ucc_coefs_sharpen_t::SHIFT;
        store_sample<Sample>(destination[0], x, std::clamp(centre + change, 0, coefs.max));
    }
}

constexpr ucc_kernel_row_t PORTABLE_ROWS[] = {
    portable_row("ucc_stage_sharpen_8_c", auxiliary_cell(COLUMN_SHARPNESS), VARIANT_DEFAULT, sharpen_c<uint8_t>),
    portable_row("ucc_stage_sharpen_16_c", auxiliary_cell(COLUMN_SHARPNESS + 1), VARIANT_DEFAULT, sharpen_c<uint16_t>),
};

}  // namespace

std::array<const uint8_t*, 3> ucc_coefs_sharpen_t::fill(const uint8_t* const* window, uint32_t width) const {
    return {rows[0].fill(window[0], width), rows[1].fill(window[1], width), rows[2].fill(window[2], width)};
}

void ucc_stage_sharpen_setup(ucc_stage_t& stage, const ucc_sharpen_desc_t& desc) {
    ucc_coefs_sharpen_t coefs{strength_of(desc.sharpness),
                              static_cast<int32_t>(ucc_full_range_levels(desc.depth).high)};
    for (padded_line_t& row : coefs.rows) row = padded_line_t(stage, desc.width, desc.depth);
    stage.set_block(coefs);
    // The kernels take rows[1] as the line being output, so the offsets must keep this order.
    stage.window = {.lines = 3, .offsets = {-1, 0, 1}};
    stage.cell = auxiliary_cell(COLUMN_SHARPNESS + is_deep(desc.depth));
}

void register_sharpness_kernels(ucc_kernel_matrix_t& matrix) {
    matrix.add(PORTABLE_ROWS);
    matrix.add(SHARPNESS_SSE41_KERNELS);
}

}  // namespace mp2vdec
