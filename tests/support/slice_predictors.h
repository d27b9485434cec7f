// What carries from one macroblock of a slice to the next: the DC and motion vector predictors
// (ISO/IEC 13818-2 7.2.1, 7.6.3.3 and 7.6.3.4).
#pragma once

#include <array>

#include "support/stream_fields.h"

namespace mp2vdec::test {

class slice_predictors {
public:
    explicit slice_predictors(const picture_fields_t& picture = {})
        : type_(picture.type), field_picture_(picture.is_field()), dc_reset_(128 << picture.intra_dc_precision) {
        dc_.fill(dc_reset_);
    }

    int& dc(int block) { return dc_[component_of(block)]; }

    // The prediction for vector `index` of a macroblock whose motion type is already known.
    displacement_t vector(const macroblock_fields_t& macroblock, direction_e direction, size_t index) const {
        const displacement_t& stored = vectors_[direction][index];
        return {stored.x, counts_field_lines_of_frame(macroblock, direction) ? stored.y >> 1 : stored.y};
    }

    // The vector with which a skipped macroblock of a B picture is predicted.
    displacement_t skip_vector(direction_e direction) const { return vectors_[direction][0]; }

    void macroblock_coded(const macroblock_fields_t& macroblock) {
        if (!macroblock.intra) dc_.fill(dc_reset_);
        if (macroblock.forward.empty() && macroblock.backward.empty()) vectors_ = {};
        for (const direction_e direction : {FORWARD, BACKWARD}) {
            const auto& coded = macroblock.vectors(direction);
            if (coded.empty()) continue;
            const int lines = counts_field_lines_of_frame(macroblock, direction) ? 2 : 1;
            vectors_[direction] = {
                {{coded.front().x, coded.front().y * lines}, {coded.back().x, coded.back().y * lines}}};
        }
    }

    void macroblock_skipped() {
        dc_.fill(dc_reset_);
        if (type_ == coding_e::P) vectors_ = {};
    }

private:
    bool counts_field_lines_of_frame(const macroblock_fields_t& macroblock, direction_e direction) const {
        return !field_picture_ && (macroblock.dual_prime || macroblock.vectors(direction).size() == 2);
    }

    coding_e type_;
    bool field_picture_;
    int dc_reset_;
    std::array<int, 3> dc_{};
    std::array<std::array<displacement_t, 2>, 2> vectors_{};
};

// Brings a vector component, or a difference of two, into the range of `f_code` (7.6.3.1).
constexpr int wrap_vector(int value, int f_code) {
    const int range = 16 << f_code;
    return ((value + range / 2) & (range - 1)) - range / 2;
}

// The vector into the field of opposite parity that dual prime derives for a predicted field (7.6.3.6).
inline displacement_t opposite_parity_vector(const picture_fields_t& picture, const macroblock_fields_t& macroblock,
                                             bool bottom_field) {
    const bool first_field_of_frame = bottom_field != picture.top_field_first;
    const int distance = picture.is_field() || first_field_of_frame ? 1 : 3;
    const auto scaled = [&](int component) { return (component * distance + (component > 0)) >> 1; };
    const displacement_t& coded = macroblock.forward.front();
    return {scaled(coded.x) + macroblock.dual_prime->x,
            scaled(coded.y) + macroblock.dual_prime->y + (bottom_field ? 1 : -1), !bottom_field};
}

}  // namespace mp2vdec::test
