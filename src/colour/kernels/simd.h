// The SIMD line kernels: a reader and a writer for any layout, and the two loops over them.
//
// `Pixels` is the run that 16-byte vectors take at a time. The 32-byte tier takes two such runs.
#pragma once

#include "colour/format/kernel.h"
#include "colour/kernels/layouts.h"
#include "colour/kernels/pieces.h"

namespace mp2vdec::inline MP2VDEC_TIER {

template <const layout_t& From, const layout_t& To, uint32_t Pixels>
inline constexpr shuffle_plan_t SHUFFLE_PLAN = plan_shuffle(From, To, Pixels);

// Fills the planes of `out` that `To` has.
template <const layout_t& From, const layout_t& To, uint32_t Pixels>
void rearrange(const pieces_t<piece_count(From, Pixels)>& in, pieces_t<piece_count(To, Pixels)>& out) {
    static constexpr const shuffle_plan_t& PLAN = SHUFFLE_PLAN<From, To, Pixels>;
    unrolled<To.planes>([&](size_t plane) {
        unrolled<piece_count(To, Pixels)>([&](size_t i) {
            out[plane][i] = PLAN.has_constant_bits ? spread<uint8_t>(PLAN.constant_bits + i * PIECE_BYTES) : bytes_t{};
        });
    });
    unrolled<PLAN.move_count>([&](size_t m) {
        const piece_move_t& move = PLAN.moves[m];
        const bytes_t piece = in[move.from.plane][move.from.index];
        bytes_t& result = out[move.to.plane][move.to.index];
        result = result | (move.bytes_in_place == PIECE_BYTES ? piece : shuffle(piece, spread<uint8_t>(move.control)));
    });
}

// A run of pixels with a lane for each sample. Alpha is opaque unless it was read from a layout that carries it.
template <size_t LaneBytes, uint32_t Pixels>
struct run_t {
    using integer_t = std::conditional_t<LaneBytes == 1, uint8_t, std::conditional_t<LaneBytes == 2, int16_t, int32_t>>;
    static constexpr uint32_t VECTORS = (Pixels * LaneBytes + PIECE_BYTES - 1) / PIECE_BYTES;

    pieces_t<VECTORS> pieces;

    run_t() { pieces[ALPHA].fill(bytes_t(splat(static_cast<integer_t>(OPAQUE_ALPHA)).bits)); }

    template <class Lane>
    triple<lanes<Lane>> colour(size_t i) const {
        static_assert(sizeof(Lane) == LaneBytes);
        return {lanes<Lane>(pieces[0][i].bits), lanes<Lane>(pieces[1][i].bits), lanes<Lane>(pieces[2][i].bits)};
    }

    template <class Lane>
    void set_colour(size_t i, const triple<lanes<Lane>>& values) {
        static_assert(sizeof(Lane) == LaneBytes);
        for (size_t c = 0; c < values.size(); ++c) pieces[c][i] = bytes_t(values[c].bits);
    }
};

template <const layout_t& Layout, size_t LaneBytes>
inline constexpr layout_t IN_LANES = in_lanes(Layout, LaneBytes);

template <const layout_t& Layout, size_t LaneBytes, uint32_t Pixels>
inline constexpr auto FIELD_SHIFTS = plan_field_shifts<run_t<LaneBytes, Pixels>::VECTORS>(Layout, LaneBytes);

template <const layout_t& Layout, size_t LaneBytes, uint32_t Pixels>
run_t<LaneBytes, Pixels> read(const uint8_t* const* lines, size_t x) {
    run_t<LaneBytes, Pixels> run;
    rearrange<Layout, IN_LANES<Layout, LaneBytes>, Pixels>(load<Layout, Pixels>(lines, x), run.pieces);
    if constexpr (Layout.has_bit_fields()) {
        unrolled<3 * run_t<LaneBytes, Pixels>::VECTORS>([&](size_t i) {
            const field_shifts_t& shifts = FIELD_SHIFTS<Layout, LaneBytes, Pixels>[i];
            bytes_t& piece = run.pieces[shifts.piece.plane][shifts.piece.index];
            const words_t at_top = words_t(piece.bits) * spread<int16_t>(shifts.to_top);
            piece = bytes_t(shift_up(shift_down(at_top, 16 - shifts.field.bits), shifts.field.dropped_bits()).bits);
        });
    }
    return run;
}

// The same samples in lanes of half the width.
template <size_t LaneBytes, uint32_t Pixels>
run_t<LaneBytes / 2, Pixels> narrowed(const run_t<LaneBytes, Pixels>& run) {
    using wide_t = lanes<typename run_t<LaneBytes, Pixels>::integer_t>;
    run_t<LaneBytes / 2, Pixels> result;
    for (size_t c = 0; c < COMPONENTS; ++c)
        for (size_t i = 0; i < result.VECTORS; ++i)
            result.pieces[c][i] =
                bytes_t(narrow(wide_t(run.pieces[c][2 * i].bits), wide_t(run.pieces[c][2 * i + 1].bits)).bits);
    return result;
}

// Four vectors of bytes become pixels of four bytes in a third of the operations that shuffles would take.
template <const layout_t& Layout>
pieces_t<COMPONENTS> zipped(const run_t<1, PIECE_BYTES>& run) {
    bytes_t bytes[COMPONENTS]{};
    unrolled<Layout.field_count>([&](size_t f) {
        const sample_field_t& field = Layout.field_list[f];
        bytes[field.position / 8] =
            field.component == UNREAD_ALPHA ? splat(OPAQUE_ALPHA) : run.pieces[field.component][0];
    });
    const words_t first[] = {zip_low(bytes[0], bytes[1]), zip_high(bytes[0], bytes[1])};
    const words_t last[] = {zip_low(bytes[2], bytes[3]), zip_high(bytes[2], bytes[3])};
    return {{{as<uint8_t>(zip_low(first[0], last[0])), as<uint8_t>(zip_high(first[0], last[0])),
              as<uint8_t>(zip_low(first[1], last[1])), as<uint8_t>(zip_high(first[1], last[1]))}}};
}

// Samples that come out of arithmetic must be within the range of the layout's.
template <const layout_t& Layout, store_e Store, size_t LaneBytes, uint32_t Pixels>
void write(uint8_t* const* lines, size_t x, run_t<LaneBytes, Pixels> run) {
    if constexpr (LaneBytes > Layout.sample_bytes() && run.VECTORS % 2 == 0) {
        write<Layout, Store>(lines, x, narrowed(run));  // fewer vectors to shuffle
    } else if constexpr (LaneBytes < Layout.sample_bytes()) {
        run_t<Layout.sample_bytes(), Pixels> wide;
        rearrange<IN_LANES<Layout, LaneBytes>, IN_LANES<Layout, Layout.sample_bytes()>, Pixels>(run.pieces,
                                                                                                wide.pieces);
        write<Layout, Store>(lines, x, wide);
    } else if constexpr (LaneBytes == 1 && Pixels == PIECE_BYTES && Layout.bytes(0, 1) == COMPONENTS) {
        store<Layout, Pixels, Store>(lines, x, zipped<Layout>(run));
    } else {
        if constexpr (Layout.has_bit_fields()) {
            unrolled<3 * run_t<LaneBytes, Pixels>::VECTORS>([&](size_t i) {
                const field_shifts_t& shifts = FIELD_SHIFTS<Layout, LaneBytes, Pixels>[i];
                bytes_t& piece = run.pieces[shifts.piece.plane][shifts.piece.index];
                const words_t kept = shift_down(words_t(piece.bits), shifts.field.dropped_bits()) &
                                     splat(static_cast<int16_t>(shifts.field.mask()));
                piece = bytes_t((kept * spread<int16_t>(shifts.to_place)).bits);
            });
        }
        pieces_t<piece_count(Layout, Pixels)> pieces;
        rearrange<IN_LANES<Layout, LaneBytes>, Layout, Pixels>(run.pieces, pieces);
        store<Layout, Pixels, Store>(lines, x, pieces);
    }
}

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

inline constexpr kernel_tier_e THIS_TIER = HALVES == 1 ? TIER_SIMD16 : TIER_SIMD32;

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

}  // namespace mp2vdec::inline MP2VDEC_TIER
