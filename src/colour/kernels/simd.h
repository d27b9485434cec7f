// The two loops that all SIMD line kernels are made from, and their rows of the matrix.
//
// A pixel's way through ucc_r565_to_yv24_fixed, which is convert<R565, YV24, rgb_to_yuv_fixed<uint8_t>, 16>:
//
//     read    load          pieces.h       32 bytes, 16 pixels of "B5 G6 R5", into two vectors
//             rearrange     run.h          shuffles give R, G and B a 16-bit lane each, with the bytes that hold them
//             field_value   run.h          shifts leave the field alone in its lane, as an 8-bit sample
//     step                  simd_steps.h   lanes of R, G, B become lanes of Y, V, U
//     write   narrowed      run.h          16-bit lanes become bytes
//             rearrange     run.h          here nothing, for "Y8 | V8 | U8" has its samples in that order
//             store         pieces.h       16 bytes into each plane
//
// Every choice on the way is made at compile time: a kernel is one loop without calls or branches. portable.h does
// the same a pixel at a time, and is the place to begin reading.
#pragma once

#include "colour/format/kernel.h"
#include "colour/kernels/layouts.h"
#include "colour/kernels/run.h"

namespace mp2vdec::inline MP2VDEC_TIER {

// The kernel that moves samples from one layout into another.
template <const layout_t& From, const layout_t& To, uint32_t Pixels, store_e Store>
[[gnu::flatten]] void repack(uint8_t* const* destination, const uint8_t* const* source, uint32_t width, const void*) {
    const auto in = lines_of<From>(source);
    const auto out = lines_of<To>(destination);
    for (size_t n = 0; n < width / (HALVES * Pixels); ++n) {
        const size_t x = n * HALVES * Pixels;
        if constexpr (From.has_bit_fields() || To.has_bit_fields()) {
            write<To, Store>(out.data(), x, read<From, sizeof(int16_t), Pixels>(in.data(), x));
        } else {
            pieces_t<piece_count(To, Pixels)> pieces;
            rearrange<From, To, Pixels>(load<From, Pixels>(in.data(), x), pieces);
            store<To, Pixels, Store>(out.data(), x, pieces);
        }
    }
}

// The kernel that puts every pixel of a 4:4:4 line through a step of arithmetic. The step is made from the kernel's
// block, a `Step::block_t`, and maps a triple of lanes<Step::lane_t> to a triple of lanes of the same width.
template <const layout_t& From, const layout_t& To, class Step, uint32_t Pixels, store_e Store>
[[gnu::flatten]] void convert(uint8_t* const* destination, const uint8_t* const* source, uint32_t width,
                              const void* block) {
    using lane_t = typename Step::lane_t;
    const Step step{*static_cast<const typename Step::block_t*>(block)};
    const auto in = lines_of<From>(source);
    const auto out = lines_of<To>(destination);
    for (size_t x = 0; x < width; x += HALVES * Pixels) {
        auto run = read<From, sizeof(lane_t), Pixels>(in.data(), x);
        unrolled<decltype(run)::VECTORS>([&](size_t i) { run.set_colour(i, step(run.template colour<lane_t>(i))); });
        write<To, Store>(out.data(), x, run);
    }
}

// Where nothing can be streamed, the two entries are one function.
template <ucc_format_e To, uint32_t Pixels>
inline constexpr store_e ALIGNED_STORE = can_stream(LAYOUT<To>, Pixels) ? store_e::STREAMED : store_e::CACHED;

template <ucc_format_e From, ucc_format_e To, uint32_t PixelStep>
constexpr ucc_kernel_row_t repack_row(const char* name) {
    constexpr uint32_t PIXELS = PixelStep / HALVES;
    return simd_row(name, format_cell(From, To), THIS_TIER, VARIANT_DEFAULT,
                    repack<LAYOUT<From>, LAYOUT<To>, PIXELS, ALIGNED_STORE<To, PIXELS>>,
                    repack<LAYOUT<From>, LAYOUT<To>, PIXELS, store_e::CACHED>, PixelStep);
}

template <ucc_format_e From, ucc_format_e To, class Step, uint32_t PixelStep>
constexpr ucc_kernel_row_t convert_row(const char* name) {
    constexpr uint32_t PIXELS = PixelStep / HALVES;
    return simd_row(name, format_cell(From, To), THIS_TIER, Step::VARIANT,
                    convert<LAYOUT<From>, LAYOUT<To>, Step, PIXELS, ALIGNED_STORE<To, PIXELS>>,
                    convert<LAYOUT<From>, LAYOUT<To>, Step, PIXELS, store_e::CACHED>, PixelStep);
}

// A row of a list of pairs (see rows.h) in this tier: the kernel with its step here, or nothing where the tier has no
// step for the pair.
template <ucc_format_e From, ucc_format_e To, class Step, uint32_t Simd16Step, uint32_t Simd32Step = 0>
constexpr auto pair_row(const char* name, const char* /* portable_name */ = nullptr) {
    constexpr uint32_t STEP = THIS_TIER == TIER_SIMD16 ? Simd16Step : Simd32Step;
    if constexpr (STEP == 0)
        return std::array<ucc_kernel_row_t, 0>{};
    else
        return std::array{convert_row<From, To, Step, STEP>(name)};
}

}  // namespace mp2vdec::inline MP2VDEC_TIER
