// Motion-compensated prediction of one macroblock from the reference pictures (ISO/IEC 13818-2 7.6).
#pragma once

#include <array>
#include <climits>
#include <cstdint>

#include "decoder/picture/picture_state.h"
#include "decoder/slice/dsp/mocomp.h"
#include "decoder/slice/macroblock_place.h"

namespace mp2vdec {

// The part of a macroblock that one field vector predicts.
struct field_area_t {
    int rows;
    plane_offsets_t source;       // from the macroblock's place in the reference field
    plane_offsets_t destination;  // from its place in the picture
};

// The predictions take vectors that lie within the bounds of their area, and return false when the reference is absent
// or marked as a broken link.
class c_predictor {
public:
    c_predictor(const picture_geometry_t& geometry, const macroblock_place_t& place)
        : geometry_(geometry), place_(place) {}

    void begin_picture(const picture_state_t& state);

    bool predict_frame_macroblock(direction_e direction, const mocomp_groups_t& kernels, motion_vector_t vector) {
        reference_picture_t& picture = references_[direction];
        if (use_row_events_) {
            const int reach = last_line(vector, MACROBLOCK_SIZE);
            if (picture.field_coded)
                for (reference_t& field : picture.fields) field.wait((place_.row >> 1) + reach / (2 * MACROBLOCK_SIZE));
            else
                picture.frame.wait(place_.row + reach / MACROBLOCK_SIZE);
        }
        return predict(picture.frame, kernels, vector, {MACROBLOCK_SIZE}, geometry_.frame_stride);
    }

    bool predict_field_block(direction_e direction, uint32_t parity, const mocomp_groups_t& kernels,
                             motion_vector_t vector, const field_area_t& area) {
        reference_t& field = references_[direction].fields[parity];
        if (use_row_events_)
            field.wait(place_.row * geometry_.line_step / 2 + last_line(vector, area.rows) / MACROBLOCK_SIZE);
        return predict(field, kernels, vector, area, geometry_.frame_stride * 2);
    }

private:
    // A frame or a field to predict from.
    struct reference_t {
        planes_t planes;  // null when there is no picture
        bool present = false;
        const c_row_events* events = nullptr;
        int highest_row = INT_MAX;  // waited for already

        // `row` may be one short of what is read: a row's event is set only when the row below it is finished too.
        void wait(int row) {
            if (row <= highest_row) return;
            events->wait(row);
            highest_row = row;
        }
    };

    struct reference_picture_t {
        reference_t frame;
        std::array<reference_t, 2> fields;  // top, bottom
        bool field_coded = false;
    };

    reference_t reference_to(const c_picture& picture, uint32_t structure, bool present) const;
    reference_picture_t reference_to(const c_picture* picture, bool present) const;

    // Counted from the first line of the area.
    static int last_line(motion_vector_t vector, int rows) { return ((vector.y + 1) >> 1) + rows - 1; }

    // Halves towards zero if `shift` is 1.
    static int for_chroma(int component, int shift) { return (component + (component < 0 ? shift : 0)) >> shift; }

    static int half_samples(motion_vector_t vector) { return 2 * (vector.y & 1) + (vector.x & 1); }
    static ptrdiff_t whole_samples(motion_vector_t vector, ptrdiff_t stride) {
        return (vector.y >> 1) * stride + (vector.x >> 1);
    }

    [[gnu::always_inline]] bool predict(const reference_t& reference, const mocomp_groups_t& kernels,
                                        motion_vector_t vector, const field_area_t& area,
                                        plane_offsets_t stride) const {
        if (!reference.planes.luma) [[unlikely]] {
            predict_grey(area.rows, area.destination, stride);
            return false;
        }

        const motion_vector_t chroma = {for_chroma(vector.x, geometry_.chroma_shift_x),
                                        for_chroma(vector.y, geometry_.chroma_shift_y)};
        const plane_offsets_t displacement = {whole_samples(vector, stride.luma), whole_samples(chroma, stride.chroma)};
        const planes_t from = reference.planes + (place_.offsets + area.source + displacement);
        const planes_t to = geometry_.planes + (place_.offsets + area.destination);
        const ptrdiff_t to_cr = geometry_.to_cr;

        const mocomp_kernel_t wide = kernels.wide[half_samples(vector)];
        wide(area.rows, to.luma, from.luma, stride.luma, 0);
        if (geometry_.chroma_shift_x) [[likely]] {
            kernels.narrow[half_samples(chroma)](area.rows >> geometry_.chroma_shift_y, to.cb, from.cb, stride.chroma,
                                                 to_cr);
        } else {
            wide(area.rows, to.cb, from.cb, stride.chroma, 0);
            wide(area.rows, to.cb + to_cr, from.cb + to_cr, stride.chroma, 0);
        }
        return reference.present;
    }

    // With no picture to predict from, so that nothing shows of what the buffer held before.
    [[gnu::cold]] void predict_grey(int rows, plane_offsets_t destination, plane_offsets_t stride) const;

    const picture_geometry_t& geometry_;
    const macroblock_place_t& place_;
    bool use_row_events_ = false;
    std::array<reference_picture_t, 2> references_;  // by direction
};

}  // namespace mp2vdec
