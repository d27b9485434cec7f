// The level kernels of the tier being compiled.
#pragma once

#include "colour/stages/levels/levels.h"
#include "colour/stages/levels/levels_cells.h"
#include "colour/stages/sample_vectors.h"

namespace mp2vdec::inline MP2VDEC_TIER {

// The products take 32 bits when `Wide`, else 16.
template <class In, class Out, bool Wide, store_e Store>
[[gnu::flatten]] void rescale_line(uint8_t* out, const uint8_t* in, uint32_t width, const ucc_coefs_levels_t& coefs) {
    const uwords_t in_min = splat(coefs.in_min), ratio = splat(coefs.ratio), round = splat(coefs.round);
    const uwords_t out_span = splat(static_cast<uint16_t>(coefs.out_max - coefs.out_min));
    const ints_t wide_round = splat(int32_t{coefs.round});
    const lanes<Out> out_min = splat(static_cast<Out>(coefs.out_min));
    const __m128i shift = shift_count(coefs.shift);

    const auto scaled = [&](size_t x) {
        const uwords_t above_min = subtract_saturated(load_words<In>(in, x), in_min);
        const uwords_t low = above_min * ratio;
        if constexpr (!Wide) return min(add_saturated(low, round) >> shift, out_span);
        const uwords_t high = multiply_high(above_min, ratio);
        const auto rounded = [&](ints_t product) { return as<int32_t>(as<uint32_t>(product + wide_round) >> shift); };
        return min(as<uint16_t>(narrow(rounded(zip_low(low, high)), rounded(zip_high(low, high)))), out_span);
    };
    write_vectors<Out, Store>(out, width, [&](size_t x) {
        if constexpr (IS_DEEP<Out>)
            return scaled(x) + out_min;
        else
            return narrow_in_order(as<int16_t>(scaled(x)), as<int16_t>(scaled(x + LANE_COUNT<uint16_t>))) + out_min;
    });
}

template <class In, class Out, store_e Store>
void rescale(uint8_t* const* destination, const uint8_t* const* source, uint32_t width, const void* block) {
    const auto& coefs = *static_cast<const ucc_coefs_levels_t*>(block);
    if (IS_DEEP<In> || (IS_DEEP<Out> && coefs.ratio > UINT8_MAX))
        rescale_line<In, Out, true, Store>(destination[0], source[0], width, coefs);
    else
        rescale_line<In, Out, false, Store>(destination[0], source[0], width, coefs);
}

template <class In, class Out>
constexpr ucc_kernel_row_t levels_row(const char* name) {
    return simd_row(name, levels_cell(IS_DEEP<In>, IS_DEEP<Out>), STAGE_KERNEL_TIER, VARIANT_DEFAULT,
                    rescale<In, Out, store_e::STREAMED>, rescale<In, Out, store_e::CACHED>, LANE_COUNT<Out>);
}

inline constexpr ucc_kernel_row_t LEVELS_ROWS[] = {
    levels_row<uint8_t, uint8_t>("ucc_stage_levels_8_8" STAGE_KERNEL_SUFFIX),
    levels_row<uint8_t, uint16_t>("ucc_stage_levels_8_16" STAGE_KERNEL_SUFFIX),
    levels_row<uint16_t, uint8_t>("ucc_stage_levels_16_8" STAGE_KERNEL_SUFFIX),
    levels_row<uint16_t, uint16_t>("ucc_stage_levels_16_16" STAGE_KERNEL_SUFFIX),
};

}  // namespace mp2vdec::inline MP2VDEC_TIER
