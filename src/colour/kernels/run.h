// The SIMD reader and writer of any layout, between its bytes and a run of pixels with a lane for each sample.
//
// `Pixels` is the run that 16-byte vectors take at a time. The 32-byte tier takes two such runs.
#pragma once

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

// The samples of a run: vectors for each component, with a lane for each sample. Alpha is opaque unless it was read
// from a layout that carries it.
template <size_t LaneBytes, uint32_t Pixels>
struct run_t {
    using integer_t = std::conditional_t<LaneBytes == 1, uint8_t, std::conditional_t<LaneBytes == 2, int16_t, int32_t>>;
    static constexpr uint32_t VECTORS = (Pixels * LaneBytes + PIECE_BYTES - 1) / PIECE_BYTES;

    pieces_t<VECTORS> pieces;

    run_t() { pieces[ALPHA].fill(as<uint8_t>(splat(integer_t{OPAQUE_ALPHA}))); }

    template <class Lane>
    triple<lanes<Lane>> colour(size_t i) const {
        static_assert(sizeof(Lane) == LaneBytes);
        return {as<Lane>(pieces[0][i]), as<Lane>(pieces[1][i]), as<Lane>(pieces[2][i])};
    }

    template <class Lane>
    void set_colour(size_t i, const triple<lanes<Lane>>& values) {
        static_assert(sizeof(Lane) == LaneBytes);
        for (size_t c = 0; c < values.size(); ++c) pieces[c][i] = as<uint8_t>(values[c]);
    }
};

template <const layout_t& Layout, size_t LaneBytes>
inline constexpr layout_t IN_LANES = in_lanes(Layout, LaneBytes);

// From the bytes that hold a bit field to its sample. The bits of its neighbours fall out at either end.
inline words_t field_value(words_t stored, const field_shifts_t& shifts) {
    const words_t at_top = stored * spread<int16_t>(shifts.to_top);
    return shift_up(shift_down(at_top, field_shifts_t::WORD_BITS - shifts.field.bits), shifts.field.dropped_bits());
}

// From a sample to the bytes that hold its bit field, with zeros where its neighbours go.
inline words_t field_in_place(words_t sample, const field_shifts_t& shifts) {
    const words_t kept = shift_down(sample, shifts.field.dropped_bits()) & splat(int16_t(shifts.field.mask()));
    return kept * spread<int16_t>(shifts.to_place);
}

// Applies one of these two to every colour piece of a run, if the layout has bit fields.
template <const layout_t& Layout, auto Shift, size_t LaneBytes, uint32_t Pixels>
void shift_bit_fields(run_t<LaneBytes, Pixels>& run) {
    if constexpr (Layout.has_bit_fields()) {
        static constexpr auto PLAN = plan_field_shifts<run_t<LaneBytes, Pixels>::VECTORS>(Layout, LaneBytes);
        unrolled<PLAN.size()>([&](size_t i) {
            bytes_t& piece = run.pieces[PLAN[i].piece.plane][PLAN[i].piece.index];
            piece = as<uint8_t>(Shift(as<int16_t>(piece), PLAN[i]));
        });
    }
}

template <const layout_t& Layout, size_t LaneBytes, uint32_t Pixels>
run_t<LaneBytes, Pixels> read(const uint8_t* const* lines, size_t x) {
    run_t<LaneBytes, Pixels> run;
    rearrange<Layout, IN_LANES<Layout, LaneBytes>, Pixels>(load<Layout, Pixels>(lines, x), run.pieces);
    shift_bit_fields<Layout, field_value>(run);
    return run;
}

// The same samples in lanes of half the width.
template <size_t LaneBytes, uint32_t Pixels>
run_t<LaneBytes / 2, Pixels> narrowed(const run_t<LaneBytes, Pixels>& run) {
    using wide_t = typename run_t<LaneBytes, Pixels>::integer_t;
    run_t<LaneBytes / 2, Pixels> result;
    for (size_t c = 0; c < COMPONENTS; ++c)
        for (size_t i = 0; i < result.VECTORS; ++i)
            result.pieces[c][i] =
                as<uint8_t>(narrow(as<wide_t>(run.pieces[c][2 * i]), as<wide_t>(run.pieces[c][2 * i + 1])));
    return result;
}

// The samples that the layout has, in lanes of twice the width.
template <const layout_t& Layout, size_t LaneBytes, uint32_t Pixels>
run_t<2 * LaneBytes, Pixels> widened(const run_t<LaneBytes, Pixels>& run) {
    run_t<2 * LaneBytes, Pixels> result;
    rearrange<IN_LANES<Layout, LaneBytes>, IN_LANES<Layout, 2 * LaneBytes>, Pixels>(run.pieces, result.pieces);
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

// The bytes that the layout stores for a run, whose lanes are at least as wide as its samples.
template <const layout_t& Layout, size_t LaneBytes, uint32_t Pixels>
pieces_t<piece_count(Layout, Pixels)> packed(run_t<LaneBytes, Pixels> run) {
    constexpr bool FOUR_BYTES_A_PIXEL = Layout.bytes(0, 1) == COMPONENTS;
    if constexpr (FOUR_BYTES_A_PIXEL && std::is_same_v<decltype(run), run_t<1, PIECE_BYTES>>) {
        return zipped<Layout>(run);
    } else {
        shift_bit_fields<Layout, field_in_place>(run);
        pieces_t<piece_count(Layout, Pixels)> pieces;
        rearrange<IN_LANES<Layout, LaneBytes>, Layout, Pixels>(run.pieces, pieces);
        return pieces;
    }
}

// First brings the lanes to the width of the layout's samples, within whose range their values must be. Wider lanes
// would do, but take more shuffles.
template <const layout_t& Layout, store_e Store, size_t LaneBytes, uint32_t Pixels>
void write(uint8_t* const* lines, size_t x, run_t<LaneBytes, Pixels> run) {
    if constexpr (LaneBytes > Layout.sample_bytes() && run.VECTORS % 2 == 0)
        write<Layout, Store>(lines, x, narrowed(run));
    else if constexpr (LaneBytes < Layout.sample_bytes())
        write<Layout, Store>(lines, x, widened<Layout>(run));
    else
        store<Layout, Pixels, Store>(lines, x, packed<Layout>(run));
}

}  // namespace mp2vdec::inline MP2VDEC_TIER
