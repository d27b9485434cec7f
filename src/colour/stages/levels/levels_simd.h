// The level kernels of the tier being compiled.
#pragma once

#include "colour/stages/levels/levels.h"
#include "colour/stages/levels/levels_cells.h"
#include "colour/stages/sample_vectors.h"

namespace mp2vdec::inline MP2VDEC_TIER {

// From samples less the input's minimum to samples less the output's, before they are limited.
class level_scale_t {
public:
    // The rounding term is kept in 16-bit and in 32-bit lanes, since scale() adds it to products
    // of either width.
    explicit level_scale_t(const ucc_coefs_levels_t& coefs)
        : ratio_(splat(coefs.ratio)),
          round_(splat(coefs.round)),
          wide_round_(splat(int32_t{coefs.round})),
          shift_(shift_count(coefs.shift)) {}

    // The products take 32 bits when `Wide`, else 16.
    template <bool Wide>
    uwords_t scale(uwords_t samples) const {
        // Without `Wide` these low 16 bits must be the whole product, which rescale() sees to
        // before it takes that path.
        const uwords_t low = samples * ratio_;
        if constexpr (!Wide) return add_saturated(low, round_) >> shift_;
        // The halves of each product are zipped into 32-bit lanes: 1023 * 300 = 306900 is 4 in
        // `high` and 44756 in `low`, since 4 * 65536 + 44756 gives it back.
        const uwords_t high = multiply_high(samples, ratio_);
        // Shifted as unsigned, since a product of two 16-bit numbers can reach bit 31, which a
        // signed shift would spread as a sign.
        const auto rounded = [&](ints_t product) { return as<int32_t>(as<uint32_t>(product + wide_round_) >> shift_); };
        return as<uint16_t>(narrow(rounded(zip_low(low, high)), rounded(zip_high(low, high))));
    }

private:
    uwords_t ratio_, round_;
    ints_t wide_round_;
    __m128i shift_;
};

template <class In, class Out, bool Wide, store_e Store>
[[gnu::flatten]] void rescale_line(uint8_t* out, const uint8_t* in, uint32_t width, const ucc_coefs_levels_t& coefs) {
    const level_scale_t levels(coefs);
    const uwords_t in_min = splat(coefs.in_min), out_span = splat(static_cast<uint16_t>(coefs.out_max - coefs.out_min));
    const lanes<Out> out_min = splat(static_cast<Out>(coefs.out_min));
    // Samples below the input's minimum stop at 0 and so end at the output's minimum. The limit
    // comes before out_min is added, so that the sum cannot pass out_max, and before the words are
    // read as signed for narrowing.
    const auto scaled = [&](size_t x) {
        return min(levels.scale<Wide>(subtract_saturated(load_words<In>(in, x), in_min)), out_span);
    };
    write_vectors<Out, Store>(out, width, [&](size_t x) {
        if constexpr (IS_DEEP<Out>)
            return scaled(x) + out_min;
        else
            return narrow_in_order(as<int16_t>(scaled(x)), as<int16_t>(scaled(x + LANE_COUNT<uint16_t>))) + out_min;
    });
}

// From bytes to bytes, only the product needs words. After a shift of at least 1 they narrow as positive numbers.
template <store_e Store>
[[gnu::flatten]] void rescale_bytes(uint8_t* out, const uint8_t* in, uint32_t width, const ucc_coefs_levels_t& coefs) {
    const level_scale_t levels(coefs);
    const auto bytes_of = [](int value) { return splat(static_cast<uint8_t>(value)); };
    const bytes_t in_min = bytes_of(coefs.in_min), out_min = bytes_of(coefs.out_min), out_max = bytes_of(coefs.out_max);
    const auto scaled = [&](words_t samples) { return as<int16_t>(levels.scale<false>(as<uint16_t>(samples))); };
    write_vectors<uint8_t, Store>(out, width, [&](size_t x) {
        const bytes_t samples = subtract_saturated(load_lanes<uint8_t>(in + x), in_min), zero = bytes_of(0);
        // Here the limit follows the addition, which therefore has to saturate. With limits of 16
        // and 235, a scaled 250 plus 16 stops at 255 and then falls to 235, where a wrapped sum
        // would leave 10.
        return min(add_saturated(narrow(scaled(zip_low(samples, zero)), scaled(zip_high(samples, zero))), out_min),
                   out_max);
    });
}

template <class In, class Out, store_e Store>
void rescale(uint8_t* const* destination, const uint8_t* const* source, uint32_t width, const void* block) {
    const auto& coefs = *static_cast<const ucc_coefs_levels_t*>(block);
    // A byte times a ratio of at most 255 is at most 65025, which fits 16 bits. A deep sample or a
    // larger ratio may not fit, and after a shift of 0 rescale_bytes() would take a word above
    // 32767 as negative, so these cases use 32-bit products.
    if (IS_DEEP<In> || coefs.ratio > UINT8_MAX || coefs.shift == 0)
        rescale_line<In, Out, true, Store>(destination[0], source[0], width, coefs);
    else if constexpr (IS_DEEP<Out>)
        rescale_line<In, Out, false, Store>(destination[0], source[0], width, coefs);
    else
        rescale_bytes<Store>(destination[0], source[0], width, coefs);
}

template <class In, class Out>
constexpr ucc_kernel_row_t levels_row(const char* name) {
    return simd_row(name, levels_cell(IS_DEEP<In>, IS_DEEP<Out>), THIS_TIER, VARIANT_DEFAULT,
                    rescale<In, Out, store_e::STREAMED>, rescale<In, Out, store_e::CACHED>, LANE_COUNT<Out>);
}

inline constexpr ucc_kernel_row_t LEVELS_ROWS[] = {
    levels_row<uint8_t, uint8_t>("ucc_stage_levels_8_8" STAGE_KERNEL_SUFFIX),
    levels_row<uint8_t, uint16_t>("ucc_stage_levels_8_16" STAGE_KERNEL_SUFFIX),
    levels_row<uint16_t, uint8_t>("ucc_stage_levels_16_8" STAGE_KERNEL_SUFFIX),
    levels_row<uint16_t, uint16_t>("ucc_stage_levels_16_16" STAGE_KERNEL_SUFFIX),
};

}  // namespace mp2vdec::inline MP2VDEC_TIER
