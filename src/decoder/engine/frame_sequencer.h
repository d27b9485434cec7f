// The life of a frame: its buffer, its pair of fields, its references, its completion and its turn for output.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "decoder/picture/picture.h"
#include "decoder/picture/picture_store.h"

namespace mp2vdec {

// A frame is current while more of it may arrive, and closed after that. Closed frames complete in the order in which
// they started, once their workers are collected, so a frame's references are complete before it is.
class c_frame_sequencer {
public:
    explicit c_frame_sequencer(const CExtAllocator& allocator) : store_(allocator) {}

    c_picture_store& store() { return store_; }
    c_picture* current() const { return current_; }
    // The newest I or P picture, which may be the current one, and the one before it.
    c_picture* backward() const { return backward_.get(); }
    c_picture* forward() const { return forward_.get(); }

    // Whether a picture with these headers is the field that the current frame waits for.
    bool is_second_field(const picture_headers_t& headers) const;
    // The current frame, if it waits for a second field, goes without.
    void abandon_picture();

    // Shifts the references for a new frame of this type, which frees the buffer of the one that falls out. If an I or
    // P frame then fails to start, the pictures that predict from it find no reference rather than an older one.
    void prepare_frame(uint32_t picture_coding_type);
    void start_frame(c_picture& picture, const stream_headers_t& headers);
    void start_second_field(const stream_headers_t& headers);

    void close_frame();
    // Judges the frames that nothing more can happen to, and makes them ready for output.
    void complete_frames();
    void drop_references();

private:
    struct frame_t {
        picture_ref picture, forward, backward;  // backward only for a B picture

        // Whether a reference that the frame depends on has this flag.
        bool inherits(bool c_picture::*flag) const;
    };

    void complete(const frame_t& frame);

    c_picture_store store_;
    std::array<frame_t, c_picture_store::MAX_PICTURES> incomplete_;  // the oldest first
    size_t incomplete_count_ = 0;
    c_picture* current_ = nullptr;
    bool second_field_expected_ = false;
    picture_ref forward_, backward_;
};

}  // namespace mp2vdec
