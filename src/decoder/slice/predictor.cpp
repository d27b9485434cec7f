/*
 * Sets up the references of a picture and paints grey where there is none. Each reference is kept
 * as a frame and as two fields that share its memory, so that a prediction merely picks an entry.
 * begin_picture() has to run before the macroblocks of each frame or field, since it also forgets
 * which rows were waited for.
 */
#include "decoder/slice/predictor.h"

#include <algorithm>

namespace mp2vdec {

c_predictor::reference_t c_predictor::reference_to(const c_picture& picture, uint32_t structure, bool present) const {
    // The comparison yields 0 or 1, so a bottom field starts one frame line further down. With
    // highest_row at -1 even row 0 is waited for.
    return {.planes = planes_of(picture) + geometry_.frame_stride * (structure == BOTTOM_FIELD),
            .present = present,
            .events = &picture.row_events(structure),
            .highest_row = -1};
}

c_predictor::reference_picture_t c_predictor::reference_to(const c_picture* picture, bool present) const {
    // The defaults have null planes, which lead to predict_grey(), and a highest_row of INT_MAX,
    // so that wait() returns before it touches the null events.
    if (!picture) return {};
    return {.frame = reference_to(*picture, FRAME_PICTURE, present),
            .fields = {reference_to(*picture, TOP_FIELD, present), reference_to(*picture, BOTTOM_FIELD, present)},
            .field_coded = picture->field_coded()};
}

void c_predictor::begin_picture(const picture_state_t& state) {
    const auto if_usable = [&](const c_picture* picture) {
        // Offsets are computed from the geometry of the current picture, so a reference with
        // another layout would be read at the wrong places or beyond its end. It counts as absent
        // instead.
        return picture && picture->planes()[0] && picture->layout() == state.layout ? picture : nullptr;
    };
    const c_picture* const forward = if_usable(state.forward);
    const c_picture* const backward = if_usable(state.backward);

    use_row_events_ = state.use_row_events;
    references_[BACKWARD] = reference_to(backward, true);
    // A B picture at the start of an open GOP is closer to the picture behind it than to nothing.
    references_[FORWARD] = forward ? reference_to(forward, !forward->broken_link) : reference_to(backward, false);

    const picture_headers_t& picture = state.headers.picture;
    if (state.second_field && picture.header.picture_coding_type != B_PICTURE) {
        // The second field of a P frame can refer to the first, which lies in the current picture.
        // If the second is the bottom field, fields[0] is replaced. This must follow the
        // assignment above, which would overwrite it.
        const uint32_t first_field = picture.coding.picture_structure == TOP_FIELD ? BOTTOM_FIELD : TOP_FIELD;
        references_[FORWARD].fields[first_field - TOP_FIELD] = reference_to(state.current, first_field, true);
    }
}

void c_predictor::predict_grey(int rows, plane_offsets_t destination, plane_offsets_t stride) const {
    constexpr uint8_t MID_GREY = 128;
    // For a field of a frame the caller passes twice the frame stride, so the lines of the other
    // field stay untouched.
    const planes_t to = geometry_.planes + (place_.offsets + destination);
    for (int y = 0; y < rows; ++y) std::fill_n(to.luma + y * stride.luma, MACROBLOCK_SIZE, MID_GREY);
    for (uint8_t* const chroma : {to.cb, to.cb + geometry_.to_cr})
        for (int y = 0; y < rows >> geometry_.chroma_shift_y; ++y)
            std::fill_n(chroma + y * stride.chroma, MACROBLOCK_SIZE >> geometry_.chroma_shift_x, MID_GREY);
}

}  // namespace mp2vdec
