#include "decoder/engine/frame_sequencer.h"

#include <algorithm>
#include <utility>

namespace mp2vdec {
namespace {

// ISO/IEC 13818-2, 6.1.1.4.1.
bool may_follow(uint32_t first_type, uint32_t second_type) {
    if (first_type == I_PICTURE && second_type == P_PICTURE) return true;
    return first_type == second_type && first_type != D_PICTURE;
}

}  // namespace

bool c_frame_sequencer::is_second_field(const picture_headers_t& headers) const {
    if (!second_field_expected_) return false;
    const picture_structure_t& first = current_->current_structure();
    return headers.coding.picture_structure == other_field(first.headers.coding.picture_structure) &&
           may_follow(first.type(), headers.header.picture_coding_type);
}

void c_frame_sequencer::abandon_picture() {
    if (!std::exchange(second_field_expected_, false)) return;
    current_->signal_rows(other_field(current_->current_structure().headers.coding.picture_structure));
}

void c_frame_sequencer::prepare_frame(uint32_t picture_coding_type) {
    if (picture_coding_type != B_PICTURE) forward_ = std::move(backward_);
}

void c_frame_sequencer::start_frame(c_picture& picture, const stream_headers_t& headers) {
    const uint32_t type = headers.picture.header.picture_coding_type;
    store_.enqueue(picture, type);
    const frame_t& frame = incomplete_[incomplete_count_++] = {picture_ref(&picture), forward_, backward_};
    if (type != B_PICTURE) backward_ = frame.picture;
    current_ = &picture;
    second_field_expected_ = headers.picture.field_picture();

    picture.take_headers(headers, false);
    picture.describe_references(forward(), backward());
    picture.skipped = frame.inherits(&c_picture::skipped);
}

void c_frame_sequencer::start_second_field(const stream_headers_t& headers) {
    second_field_expected_ = false;
    current_->take_headers(headers, true);
    current_->describe_references(forward(), backward());
}

void c_frame_sequencer::close_frame() {
    abandon_picture();
    current_ = nullptr;
}

void c_frame_sequencer::complete_frames() {
    while (incomplete_count_ != 0) {
        const c_picture* oldest = incomplete_[0].picture.get();
        if (oldest == current_ || oldest->busy_workers != 0) return;
        complete(std::exchange(incomplete_[0], {}));
        std::shift_left(incomplete_.begin(), incomplete_.begin() + incomplete_count_--, 1);
    }
}

void c_frame_sequencer::drop_references() {
    forward_.reset();
    backward_.reset();
}

void c_frame_sequencer::complete(const frame_t& frame) {
    c_picture& picture = *frame.picture;
    if (!picture.planes()[0] && !picture.surface) picture.skipped = true;
    picture.check_complete();
    picture.damaged |= frame.inherits(&c_picture::damaged);
    picture.signal_rows(FRAME_PICTURE);
    store_.mark_ready(picture);
}

// A frame that begins with an I field inherits nothing, or a stream of I/P pairs would never recover.
bool c_frame_sequencer::frame_t::inherits(bool c_picture::*flag) const {
    if (picture->first_structure().type() == I_PICTURE) return false;
    return (forward && *forward.*flag) || (backward && *backward.*flag);
}

}  // namespace mp2vdec
