// Reading motion vectors and keeping their predictors (ISO/IEC 13818-2 6.2.5.2 and 7.6.3).
#pragma once

#include <array>
#include <cstdint>

#include "decoder/slice/macroblock.h"
#include "decoder/slice/picture_coding.h"
#include "decoder/slice/vlc_tables.h"
#include "decoder/syntax/bitreader.h"

namespace mp2vdec {

struct motion_vector_t {
    int x = 0;
    int y = 0;
};

// The vectors of one direction.
struct motion_record_t {
    std::array<motion_vector_t, 2> pmv;      // vertically in frame lines in a frame picture, also for field vectors
    std::array<motion_vector_t, 2> delta;    // of each vector read; in dual prime the second is dmvector
    std::array<motion_vector_t, 4> vector;   // in half samples, of field lines for field vectors; up to two are read
    std::array<uint32_t, 2> field_select{};  // of each vector read: 0 top, 1 bottom

    void reset_predictors() { pmv = {}; }
};

// motion_code and motion_residual as one signed difference. Up to 25 bits, which the caller has loaded.
inline int read_motion_delta(c_bitreader& bits, uint32_t r_size) {
    const vlc_entry_t code = vlc_tables.motion_code.look_up(bits);
    bits.skip(code.length);
    // Masks in place of a branch, since zero is about as likely as not.
    const int non_zero = -static_cast<int>(code.value != 0);
    const int sign = bits.peek_sign();
    const int residual = static_cast<int>(bits.take_any((1 + r_size) & non_zero)) & ((1 << r_size) - 1);
    const int magnitude = (((code.value - 1) << r_size) + residual + 1) & non_zero;
    return (magnitude ^ sign) - sign;
}

inline int read_dmvector(c_bitreader& bits) {
    if (!bits.take(1)) return 0;
    return bits.take(1) ? -1 : 1;
}

// Brings a component back into -16 * 2^r_size .. 16 * 2^r_size - 1.
constexpr int wrap_component(int value, uint32_t r_size) {
    const uint32_t spare_bits = 27 - r_size;
    return value << spare_bits >> spare_bits;
}

// One vector into slot `index` of the record, with dmvector if `DualPrime`; returns its value as a predictor.
// `field_in_frame` is 1 for a field vector of a frame picture. The caller has loaded 54 bits.
template <bool DualPrime = false>
[[gnu::always_inline]] inline motion_vector_t read_motion_vector(c_bitreader& bits,
                                                                 const std::array<uint32_t, 2>& r_size,
                                                                 int field_in_frame, motion_record_t& record,
                                                                 int index) {
    motion_vector_t delta;
    delta.x = read_motion_delta(bits, r_size[0]);
    if constexpr (DualPrime) record.delta[1].x = read_dmvector(bits);
    delta.y = read_motion_delta(bits, r_size[1]);
    if constexpr (DualPrime) record.delta[1].y = read_dmvector(bits);

    const int x = wrap_component(record.pmv[index].x + delta.x, r_size[0]);
    const int y = wrap_component((record.pmv[index].y >> field_in_frame) + delta.y, r_size[1]);
    record.delta[index] = delta;
    record.vector[index] = {x, y};
    return {x, y << field_in_frame};
}

// MPEG-1's vectors may count whole samples; so do their predictors then.
inline motion_vector_t in_half_samples(motion_vector_t vector, const picture_coding_t& coding, direction_e direction) {
    return {vector.x << coding.full_pel[direction], vector.y << coding.full_pel[direction]};
}

// The vector of frame prediction, which is all that MPEG-1 has.
inline void read_frame_vector(c_bitreader& bits, const picture_coding_t& coding, direction_e direction,
                              motion_record_t& record) {
    bits.refill();
    const motion_vector_t vector = read_motion_vector(bits, coding.r_size[direction], 0, record, 0);
    record.pmv = {vector, vector};
    if (coding.full_pel[direction]) [[unlikely]]
        record.vector[0] = in_half_samples(vector, coding, direction);
}

// One vector or two, each with its field_select: field prediction and 16x8.
inline void read_field_vectors(c_bitreader& bits, const picture_coding_t& coding, direction_e direction, int count,
                               motion_record_t& record) {
    for (int index = 0; index < count; ++index) {
        bits.refill();
        record.field_select[index] = bits.take(1);
        record.pmv[index] = read_motion_vector(bits, coding.r_size[direction], !coding.field_picture, record, index);
    }
    if (count == 1) record.pmv[1] = record.pmv[0];
}

inline void read_dual_prime_vector(c_bitreader& bits, const picture_coding_t& coding, motion_record_t& forward) {
    bits.refill();
    forward.pmv.fill(read_motion_vector<true>(bits, coding.r_size[FORWARD], !coding.field_picture, forward, 0));
}

// An intra macroblock's concealment vector serves only as the next forward predictor.
inline void read_concealment_vectors(c_bitreader& bits, const picture_coding_t& coding, motion_record_t& forward) {
    if (coding.field_picture)
        read_field_vectors(bits, coding, FORWARD, 1, forward);
    else
        read_frame_vector(bits, coding, FORWARD, forward);
    bits.skip(1);  // marker_bit
}

// The dual-prime vector with which the lines of field `parity` are predicted from the opposite field (7.6.3.6).
inline motion_vector_t opposite_parity_vector(motion_vector_t same_parity, motion_vector_t dmvector,
                                              const picture_coding_t& coding, uint32_t parity) {
    const bool comes_first = coding.top_field_first == (parity == 0);
    const int field_periods = coding.field_picture || comes_first ? 1 : 3;
    const auto scaled = [=](int component) { return (component * field_periods + (component > 0)) >> 1; };
    return {scaled(same_parity.x) + dmvector.x, scaled(same_parity.y) + dmvector.y + (parity ? 1 : -1)};
}

}  // namespace mp2vdec
