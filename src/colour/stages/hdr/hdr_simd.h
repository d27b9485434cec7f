// The HDR kernel of the tier being compiled. It goes to RGB and back in floating point, and between PQ and HLG through
// the context's tables, so its results differ a little from the portable kernel's and from the other tier's.
#pragma once

#include <algorithm>

#include "colour/stages/hdr/hdr_kernels.h"
#include "colour/stages/hdr/hdr_lines.h"
#include "colour/stages/sample_vectors.h"

namespace mp2vdec::inline MP2VDEC_TIER {

inline constexpr uint32_t HDR_GROUP = LANE_COUNT<float>;

// a * b + c, rounded once where the tier can.
inline floats_t times_plus(floats_t a, floats_t b, floats_t c) {
#ifdef __FMA__
    return floats_t(_mm256_fmadd_ps(floats_of(a.bits), floats_of(b.bits), floats_of(c.bits)));
#else
    return a * b + c;
#endif
}

inline ints_t load_codes(const void* address) { return load_ints<uint16_t>(static_cast<const uint8_t*>(address), 0); }

inline void store_codes(void* address, ints_t codes) {
    const __m128i words = lower_half(narrow_in_order(codes, codes).bits);
    store_piece(static_cast<uint8_t*>(address), HDR_GROUP * sizeof(uint16_t), words);
}

// The three passes over a chunk work in whole groups, so they go up to a group less one beyond `count`. Their
// coefficients are copies, which no store to a line can change.
inline void chunk_to_rgb(uint16_t* const rgb[3], const uint8_t* const* yvu, size_t first, uint32_t count,
                         const ucc_coefs_yuv_to_rgb_t coefs) {
    const ints_t zero = splat(coefs.chroma_offset);
    for (uint32_t x = 0; x < count; x += HDR_GROUP) {
        const auto plane = [&](int index) { return load_ints<uint16_t>(yvu[index], first + x); };
        const floats_t y = to_floats(plane(0)), v = to_floats(plane(1) - zero), u = to_floats(plane(2) - zero);
        store_codes(rgb[0] + x, round_to_even(times_plus(v, splat(coefs.coef_v_r), y)));
        store_codes(rgb[1] + x, round_to_even(times_plus(u, splat(coefs.coef_u_g), v * splat(coefs.coef_v_g) + y)));
        store_codes(rgb[2] + x, round_to_even(times_plus(u, splat(coefs.coef_u_b), y)));
    }
}

inline void ucc_hdr_gain_line(const ucc_hdr_context_t& context, uint16_t* const rgb[3], uint32_t count) {
    const hdr_conversion_t& conversion = context.conversion;
    const floats_t kr = splat(static_cast<float>(conversion.kr)), kg = splat(static_cast<float>(conversion.kg)),
                   kb = splat(static_cast<float>(conversion.kb));
    const float* const decode = context.decode_table.data();
    const float* const gains = context.gain_table.data();
    const uint16_t* const encode = context.encode_table.data();

    // Compared without sign, so that whatever is not a valid index becomes the last one.
    const auto index_of = [last = as<uint32_t>(splat(int32_t{HDR_MAX_INDEX}))](floats_t light) {
        return as<int32_t>(min(as<uint32_t>(round_to_even(light)), last));
    };
    for (uint32_t x = 0; x < count; x += HDR_GROUP) {
        floats_t light[3];
        for (int c = 0; c < 3; ++c) light[c] = look_up(decode, load_codes(rgb[c] + x));
        const floats_t gain =
            look_up(gains, index_of(times_plus(kb, light[2], times_plus(kg, light[1], kr * light[0]))));
        for (int c = 0; c < 3; ++c) store_codes(rgb[c] + x, look_up(encode, index_of(light[c] * gain)));
    }
}

inline void chunk_to_yuv(uint8_t* const* yvu, const uint16_t* const rgb[3], size_t first, uint32_t count,
                         const ucc_coefs_rgb_to_yuv_t coefs) {
    const ints_t zero = splat(coefs.chroma_offset);
    for (uint32_t x = 0; x < count; x += HDR_GROUP) {
        const auto component = [&](int index) { return to_floats(load_codes(rgb[index] + x)); };
        const floats_t r = component(0), g = component(1), b = component(2);
        const floats_t y =
            times_plus(b, splat(coefs.coef_b_y), times_plus(r, splat(coefs.coef_r_y), g * splat(coefs.coef_g_y)));
        const size_t offset = (first + x) * sizeof(uint16_t);
        store_codes(yvu[0] + offset, round_to_even(y));
        store_codes(yvu[1] + offset, round_to_even((r - y) * splat(coefs.coef_v)) + zero);
        store_codes(yvu[2] + offset, round_to_even((b - y) * splat(coefs.coef_u)) + zero);
    }
}

// The first `width` pixels, and the rest of their last group.
inline void ucc_hdr_yuv_rgb_roundtrip(uint8_t* const* destination, const uint8_t* const* source, uint32_t width,
                                      const ucc_params_hdr_t& params) {
    const ucc_hdr_context_t& context = *params.context;
    const ucc_hdr_line_fn_t convert_rgb =
        context.conversion.uses_gain() ? ucc_hdr_gain_line : portable_hdr_line(context.conversion.mode);
    uint16_t chunk[3][HDR_CHUNK];
    uint16_t* const rgb[] = {chunk[0], chunk[1], chunk[2]};
    for (uint32_t first = 0; first < width; first += HDR_CHUNK) {
        const uint32_t count = std::min(width - first, HDR_CHUNK);
        chunk_to_rgb(rgb, source, first, count, params.yuv_to_rgb);
        convert_rgb(context, rgb, count);
        chunk_to_yuv(destination, rgb, first, count, params.rgb_to_yuv);
    }
}

inline void convert_hdr(uint8_t* const* destination, const uint8_t* const* source, uint32_t width, const void* block) {
    const auto& params = *static_cast<const ucc_params_hdr_t*>(block);

    // The portable path takes the last 4 to 7 pixels, which also keeps the last group inside the line.
    constexpr uint32_t WIDEST_GROUP = 8, SHORTEST_TAIL = 4;
    const uint32_t end = width < WIDEST_GROUP ? 0 : width - std::max(width % WIDEST_GROUP, SHORTEST_TAIL);
    ucc_hdr_yuv_rgb_roundtrip(destination, source, end, params);
    convert_hdr_pixels(destination, source, end, width, params);
}

inline constexpr ucc_kernel_row_t HDR_ROWS[] = {
    whole_line_row("ucc_stage_hdr_16" STAGE_KERNEL_SUFFIX, auxiliary_cell(COLUMN_HDR), THIS_TIER, convert_hdr),
};

}  // namespace mp2vdec::inline MP2VDEC_TIER
