// Works out, at compile time, the byte shuffles that take a run of pixels from one layout to another.
//
// The bytes that a run has in each plane are cut into pieces of 16, one for each vector. A piece of the result is its
// constant bits, combined with one shuffle of every piece of the source that has something for it.
#pragma once

#include <algorithm>
#include <array>

#include "colour/kernels/layout.h"

namespace mp2vdec {

inline constexpr uint32_t PIECE_BYTES = 16;

struct piece_t {
    uint32_t plane, index;

    bool operator==(const piece_t&) const = default;
};

struct piece_move_t {
    static constexpr int8_t NOTHING = -1;

    piece_t from, to;
    int8_t control[PIECE_BYTES];  // which byte of `from` each byte of `to` gets
    uint32_t bytes_in_place;      // no shuffle is needed when all of them are
};

struct shuffle_plan_t {
    static constexpr size_t MAX_MOVES = 64;
    static constexpr size_t MAX_PIECES = 16;

    piece_move_t moves[MAX_MOVES]{};
    uint32_t move_count = 0;
    uint8_t constant_bits[MAX_PIECES * PIECE_BYTES]{};  // of a packed layout's one plane
    bool has_constant_bits = false;

    // Two bit fields of one piece may meet in a byte; the second then needs a move of its own.
    constexpr void move_byte(uint32_t from_plane, size_t from_address, uint32_t to_plane, size_t to_address) {
        const piece_t from{from_plane, uint32_t(from_address / PIECE_BYTES)};
        const piece_t to{to_plane, uint32_t(to_address / PIECE_BYTES)};
        const size_t source = from_address % PIECE_BYTES, target = to_address % PIECE_BYTES;
        piece_move_t* move = moves;
        while (move != moves + move_count &&
               (move->from != from || move->to != to || move->control[target] != piece_move_t::NOTHING))
            ++move;
        if (move == moves + move_count) {
            moves[move_count++] = {from, to, {}, 0};
            for (int8_t& byte : move->control) byte = piece_move_t::NOTHING;
        }
        move->control[target] = int8_t(source);
        move->bytes_in_place += source == target;
    }
};

// Whole bytes are moved. A bit field brings the other bits of its bytes along, and must be shifted and masked.
constexpr shuffle_plan_t plan_shuffle(const layout_t& from, const layout_t& to, uint32_t pixels) {
    shuffle_plan_t plan;
    for (uint32_t group = 0; group < pixels / to.pixels(); ++group) {
        for (const sample_field_t& target : to.fields()) {
            if (target.component == UNREAD_ALPHA || from.samples[target.component] == 0) {
                for (uint32_t n = 0; n < target.byte_count(); ++n)
                    plan.constant_bits[to.address(target, group, n)] |=
                        uint8_t(target.opaque() << target.position % 8 >> 8 * n);
                plan.has_constant_bits = true;
                continue;
            }
            const uint32_t sample = to.sample_index(target, group);
            const uint32_t source_group = sample / from.samples[target.component];
            const sample_field_t& source = from.field_of(target.component, sample);
            for (uint32_t n = 0; n < std::min(source.byte_count(), target.byte_count()); ++n)
                plan.move_byte(source.plane, from.address(source, source_group, n), target.plane,
                               to.address(target, group, n));
        }
    }
    return plan;
}

// The samples of a layout as arithmetic wants them: a plane for each component, and a lane for each sample.
constexpr layout_t in_lanes(const layout_t& layout, uint32_t lane_bytes) {
    layout_t result;
    for (const sample_field_t& field : layout.fields())
        if (field.component != UNREAD_ALPHA) result.append(field.component, field.component, 8 * lane_bytes);
    return result;
}

// The pieces of the first plane, which is the longest.
constexpr uint32_t piece_count(const layout_t& layout, uint32_t pixels) {
    return uint32_t(layout.bytes(0, pixels) + PIECE_BYTES - 1) / PIECE_BYTES;
}

// How to shift the bit fields in one piece of a component's lanes. Their places may differ from lane to lane, so the
// shifts are multiplications of 16-bit words.
struct field_shifts_t {
    static constexpr uint32_t WORD_BITS = 16;

    piece_t piece;
    sample_field_t field;                // any of the component's: they are equally wide
    uint16_t to_top[PIECE_BYTES / 2];    // from its place in its bytes to the top of the word
    uint16_t to_place[PIECE_BYTES / 2];  // from the bottom of the word to its place
};

template <uint32_t Pieces>
constexpr std::array<field_shifts_t, COLOURS * Pieces> plan_field_shifts(const layout_t& layout, uint32_t lane_bytes) {
    std::array<field_shifts_t, COLOURS * Pieces> plan{};
    for (uint32_t i = 0; i < plan.size(); ++i) {
        field_shifts_t& shifts = plan[i];
        shifts.piece = {i / Pieces, i % Pieces};
        for (uint32_t byte = 0; byte < PIECE_BYTES; byte += lane_bytes) {
            shifts.field = layout.field_of(shifts.piece.plane, (shifts.piece.index * PIECE_BYTES + byte) / lane_bytes);
            shifts.to_top[byte / 2] =
                uint16_t(1 << (field_shifts_t::WORD_BITS - shifts.field.position % 8 - shifts.field.bits));
            shifts.to_place[byte / 2] = uint16_t(1 << shifts.field.position % 8);
        }
    }
    return plan;
}

}  // namespace mp2vdec
