/*
 * Brightens a plane in 16-byte vectors, from the same block as the portable kernels. One template
 * covers both sample sizes and both kinds of store, and each row pairs the streaming version with
 * the cached one.
 */
#include "colour/stages/adjust/brightness.h"
#include "colour/stages/sample_vectors.h"

namespace mp2vdec {
namespace {

template <class Sample, store_e Store>
void brighten(uint8_t* const* destination, const uint8_t* const* source, uint32_t width, const void* block) {
    const auto& params = *static_cast<const ucc_params_brightness_t*>(block);
    // Lanes are unsigned, so the signed offset becomes an addition and a subtraction, at least one
    // of them by zero. Saturation stops at the lane's own limits; only min holds 10-bit samples to
    // 1023, as for 1000 + 100.
    const auto up = splat(static_cast<Sample>(params.offset > 0 ? params.offset : 0));
    const auto down = splat(static_cast<Sample>(params.offset < 0 ? -params.offset : 0));
    const auto white = splat(static_cast<Sample>(params.max));
    write_vectors<Sample, Store>(destination[0], width, [&, in = source[0]](size_t x) {
        return min(subtract_saturated(add_saturated(load_lanes<Sample>(in + x * sizeof(Sample)), up), down), white);
    });
}

template <class Sample>
constexpr ucc_kernel_row_t brightness_row(const char* name) {
    return simd_row(name, auxiliary_cell(COLUMN_BRIGHTNESS + IS_DEEP<Sample>), TIER_SIMD16, VARIANT_DEFAULT,
                    brighten<Sample, store_e::STREAMED>, brighten<Sample, store_e::CACHED>, LANE_COUNT<Sample>);
}

constexpr ucc_kernel_row_t ROWS[] = {
    brightness_row<uint8_t>("ucc_stage_brightness_8"),
    brightness_row<uint16_t>("ucc_stage_brightness_16"),
};

}  // namespace

constinit const ucc_kernel_table_t BRIGHTNESS_SSE41_KERNELS = ROWS;

}  // namespace mp2vdec
