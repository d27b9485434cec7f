/*
 * Adds one signed offset to the samples of a plane. The setup turns the settings' value into an
 * offset and a ceiling, both in sample units, and hands them to the stage as its block, which the
 * kernel of the chosen cell reads for each line.
 */
#include "colour/stages/adjust/brightness.h"

#include <algorithm>

#include "colour/format/fixed_point.h"
#include "colour/format/settings.h"
#include "colour/stages/samples.h"

namespace mp2vdec {
namespace {

template <class Sample>
void brighten_c(uint8_t* const* destination, const uint8_t* const* source, uint32_t width, const void* block) {
    const auto [offset, max] = *static_cast<const ucc_params_brightness_t*>(block);
    for (size_t x = 0; x < width; ++x)
        store_sample<Sample>(destination[0], x, std::clamp(load_sample<Sample>(source[0], x) + offset, 0, max));
}

constexpr ucc_kernel_row_t PORTABLE_ROWS[] = {
    portable_row("ucc_stage_brightness_8_c", auxiliary_cell(COLUMN_BRIGHTNESS), VARIANT_DEFAULT, brighten_c<uint8_t>),
    portable_row("ucc_stage_brightness_16_c", auxiliary_cell(COLUMN_BRIGHTNESS + 1), VARIANT_DEFAULT,
                 brighten_c<uint16_t>),
};

}  // namespace

void ucc_stage_brightness_setup(ucc_stage_t& stage, const ucc_brightness_desc_t& desc) {
    const int32_t max = ucc_full_range_levels(desc.depth).high;
    const int32_t half_scale = max / 2;
    const float share =
        static_cast<float>(std::clamp(desc.brightness, -MAX_ADJUSTMENT, MAX_ADJUSTMENT)) / MAX_ADJUSTMENT;
    // The cast truncates towards zero: with a max of 255, half_scale is 127, and a share of -0.5
    // gives -63.
    stage.set_block(ucc_params_brightness_t{static_cast<int32_t>(static_cast<float>(half_scale) * share), max});
    // The 16-bit cell must directly follow the 8-bit one, because is_deep adds 0 or 1.
    stage.cell = auxiliary_cell(COLUMN_BRIGHTNESS + is_deep(desc.depth));
}

void register_brightness_kernels(ucc_kernel_matrix_t& matrix) {
    matrix.add(PORTABLE_ROWS);
    matrix.add(BRIGHTNESS_SSE41_KERNELS);
}

}  // namespace mp2vdec
