// A decoded frame: its planes, the headers it was decoded with, and what travels with it to the output.
#pragma once

#include <mp2vdec/acceleration.h>
#include <mp2vdec/colour.h>
#include <mp2vdec/metadata.h>

#include <array>
#include <cstdint>
#include <utility>

#include "decoder/picture/block_layout.h"
#include "decoder/picture/export_arrays.h"
#include "decoder/picture/metadata_table.h"
#include "decoder/picture/row_events.h"
#include "decoder/picture/time_code.h"
#include "decoder/syntax/headers.h"
#include "decoder/syntax/user_data.h"
#include "platform/memory.h"

namespace mp2vdec {

// The frame as a whole or one of its fields, as it was coded.
struct picture_structure_t {
    picture_headers_t headers;
    bool second_field = false;
    uint32_t slice_count = 0;
    reference_list_t forward_references, backward_references;

    uint32_t type() const { return headers.header.picture_coding_type; }
};

// The memory that a frame needs.
struct picture_needs_t {
    block_layout_t layout;
    bool planes = true;         // accelerated pictures live in surfaces instead
    uint32_t export_flags = 0;  // MP2VDEC_EXPORT_*
};

// Only the host's thread calls into a picture; workers use its planes, export arrays and row events.
class c_picture {
public:
    // Readable bytes behind the last plane, for kernels that load whole vectors.
    static constexpr size_t PLANE_SLACK = 64;

    c_picture(const CExtAllocator& allocator, uint32_t index);

    // Whoever keeps a picture holds a reference, usually as a picture_ref. Without any, the buffer is free again and
    // its surface goes back to the ring.
    void add_ref() { ++references_; }
    void release();
    bool is_free() const { return references_ == 0; }

    // Makes the buffer a new, empty frame; planes that fit are kept with what they show. False without memory.
    bool allocate(const picture_needs_t& needs);
    // Makes planes that were just allocated black, which is what shows where slices are missing. Due before any other
    // use of them, on the thread that has the frame to itself: touching new memory takes as long as decoding into it.
    void clear_new_planes();
    // Starts the frame, its first field or its second field.
    void take_headers(const stream_headers_t& headers, bool second_field);
    // Records what the structure just started predicts from.
    void describe_references(const c_picture* forward, const c_picture* backward);

    uint32_t index() const { return index_; }
    const block_layout_t& layout() const { return layout_; }
    // Y, Cb and Cr, each aligned to 64 bytes; null in accelerated decoding.
    const std::array<uint8_t*, 3>& planes() const { return planes_; }
    // The stream's size, less the odd column or line for which there is no chroma.
    uint32_t display_width() const;
    uint32_t display_height() const;

    const sequence_headers_t& sequence() const { return sequence_; }
    const gop_header_t& gop() const { return gop_; }
    // Primaries, transfer and matrix are -1, automatic, unless the stream described its colours.
    const ucc_color_description_t& colour() const { return colour_; }
    bool has_colour_description() const { return sequence_.display.valid && sequence_.display.colour_description; }

    // These take a picture_structure value. The record of a structure that was not coded is empty.
    const picture_structure_t& structure(uint32_t which) const { return structures_[which - TOP_FIELD]; }
    c_row_events& row_events(uint32_t which) { return row_events_[which - TOP_FIELD]; }
    const c_row_events& row_events(uint32_t which) const { return row_events_[which - TOP_FIELD]; }
    export_arrays_t export_arrays(uint32_t which);

    // The structure started last.
    picture_structure_t& current_structure() { return structures_[current_structure_ - TOP_FIELD]; }
    const picture_structure_t& current_structure() const { return structure(current_structure_); }
    const picture_structure_t& first_structure() const { return structure(first_structure_); }
    bool field_coded() const { return current_structure_ != FRAME_PICTURE; }

    // Sets every row event of a field, or with FRAME_PICTURE those of the frame and of both fields.
    void signal_rows(uint32_t which);
    // Marks the frame damaged when macroblocks are missing.
    void check_complete();
    // False without memory. The entries stay valid until the next export, or until the buffer is reused.
    bool export_metadata(mp2vdec_metadata_t& result);

    bool damaged = false;      // it lost data, or a picture that it predicts from did
    bool skipped = false;      // its slices are not decoded
    bool broken_link = false;  // the B pictures behind the next I picture must not predict from it
    uint32_t decoded_macroblocks = 0;
    uint32_t busy_workers = 0;    // those whose results have not been collected yet
    uint32_t picture_number = 0;  // in decode order, from the last GOP header
    time_code_t time_code;        // stamped when it leaves for output
    c_user_data_list user_data;
    host_vector<uint8_t> host_data;           // the owner's to fill in picture_started; empty at each new frame
    surface_ring_entry_t* surface = nullptr;  // with one reference

private:
    void allocate_planes(const picture_needs_t& needs);

    CExtAllocator allocator_;
    uint32_t index_;
    uint32_t references_ = 0;

    block_layout_t layout_;
    aligned_array<uint8_t> samples_;
    std::array<uint8_t*, 3> planes_{};
    bool new_planes_ = false;
    c_export_buffers export_buffers_;
    std::array<c_row_events, 3> row_events_;

    sequence_headers_t sequence_;
    gop_header_t gop_;
    std::array<picture_structure_t, 3> structures_;
    uint32_t first_structure_ = FRAME_PICTURE, current_structure_ = FRAME_PICTURE;
    ucc_color_description_t colour_{};
    c_metadata_table metadata_;
};

// A pointer to a picture that holds a reference to it.
class picture_ref {
public:
    picture_ref() = default;
    explicit picture_ref(c_picture* picture) : picture_(picture) {
        if (picture_) picture_->add_ref();
    }
    picture_ref(const picture_ref& other) : picture_ref(other.picture_) {}
    picture_ref(picture_ref&& other) noexcept : picture_(std::exchange(other.picture_, nullptr)) {}
    picture_ref& operator=(picture_ref other) noexcept {
        std::swap(picture_, other.picture_);
        return *this;
    }
    ~picture_ref() { reset(); }

    void reset() {
        if (picture_) std::exchange(picture_, nullptr)->release();
    }
    c_picture* get() const { return picture_; }
    c_picture* operator->() const { return picture_; }
    c_picture& operator*() const { return *picture_; }
    explicit operator bool() const { return picture_ != nullptr; }

private:
    c_picture* picture_ = nullptr;
};

}  // namespace mp2vdec
