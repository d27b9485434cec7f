/*
 * Manages a frame buffer through its reuse. Allocation resets the state of the previous frame,
 * then each structure's headers are taken before its references are described, since those are
 * recorded in the structure started last. After decoding, the macroblock count decides whether the
 * frame is damaged, and the metadata is built from the stored headers and references. Dropping the
 * last reference frees the buffer for another frame but keeps its memory.
 */
#include "decoder/picture/picture.h"

#include <algorithm>

namespace mp2vdec {
namespace {

constexpr size_t PLANE_ALIGNMENT = 128;
constexpr uint8_t NEUTRAL_CHROMA = 128;

}  // namespace

c_picture::c_picture(const CExtAllocator& allocator, uint32_t index)
    : user_data(allocator),
      host_data(allocator),
      allocator_(allocator),
      index_(index),
      export_buffers_(allocator),
      metadata_(allocator) {}

// The caller must hold a reference, as the unsigned count would wrap below zero. The surface
// pointer is cleared before the entry is handed back.
void c_picture::release() {
    if (--references_ != 0) return;
    if (surface_ring_entry_t* entry = std::exchange(surface, nullptr)) entry->release(entry);
}

bool c_picture::allocate(const picture_needs_t& needs) {
    try {
        // The second test holds when planes are wanted but absent, or present but not wanted.
        // Planes that failed to allocate leave the array empty, so the next attempt tries again.
        if (needs.layout != layout_ || needs.planes == samples_.empty()) allocate_planes(needs);
        export_buffers_.prepare(needs.layout, needs.export_flags);
    } catch (const std::bad_alloc&) {
        return false;
    }
    damaged = skipped = broken_link = false;
    decoded_macroblocks = 0;
    time_code = {};
    user_data.clear();
    host_data.clear();
    // Taking headers sets only part of a structure, so old slice counts and reference lists would
    // otherwise survive into the new frame.
    structures_ = {};
    for (c_row_events& events : row_events_) events.reset();
    return true;
}

void c_picture::allocate_planes(const picture_needs_t& needs) {
    samples_ = {};
    planes_ = {};
    new_planes_ = false;
    layout_ = needs.layout;
    if (!needs.planes) return;
    const size_t luma = layout_.luma.size(), chroma = layout_.chroma.size();
    samples_ = aligned_array<uint8_t>(allocator_, luma + 2 * chroma + PLANE_SLACK, PLANE_ALIGNMENT);
    // With 1024 bytes of luma and 256 for each chroma plane, the planes start at 0, 1024 and 1280
    // of 1600 bytes, slack included.
    planes_ = {samples_.data(), samples_.data() + luma, samples_.data() + luma + chroma};
    new_planes_ = true;
}

void c_picture::clear_new_planes() {
    // The flag is dropped at once, so reused planes keep their content and null planes are never
    // touched.
    if (!std::exchange(new_planes_, false)) return;
    std::fill(planes_[0], planes_[1], 0);
    // Runs through Cb, Cr and the slack behind them.
    std::fill(planes_[1], samples_.end(), NEUTRAL_CHROMA);
}

void c_picture::take_headers(const stream_headers_t& headers, bool second_field) {
    sequence_ = headers.sequence;
    gop_ = headers.gop;
    current_structure_ = headers.picture.coding.picture_structure;
    if (!second_field) first_structure_ = current_structure_;
    current_structure().headers = headers.picture;
    current_structure().second_field = second_field;

    const auto code = [&](uint32_t value, int32_t automatic) {
        return has_colour_description() ? static_cast<int32_t>(value) : automatic;
    };
    colour_.primaries = code(sequence_.display.colour_primaries, UCC_PRIMARIES_AUTO);
    colour_.transfer = code(sequence_.display.transfer_characteristics, UCC_TRANSFER_AUTO);
    colour_.matrix = code(sequence_.display.matrix_coefficients, UCC_MATRIX_AUTO);
}

void c_picture::describe_references(const c_picture* forward, const c_picture* backward) {
    // The lists hold copies of the descriptors, so the references may be reused before the
    // metadata is built.
    current_structure().forward_references = list_forward_references(*this, forward);
    current_structure().backward_references = list_backward_references(*this, backward);
}

uint32_t c_picture::display_width() const {
    const uint32_t width = sequence_.horizontal_size();
    // Chroma has half the width in 4:2:0 and 4:2:2, but half the height only in 4:2:0: 719x479
    // becomes 718x478 or 718x479.
    return layout_.chroma_format == CHROMA_444 ? width : width & ~1u;
}

uint32_t c_picture::display_height() const {
    const uint32_t height = sequence_.vertical_size();
    return layout_.chroma_format == CHROMA_420 ? height & ~1u : height;
}

export_arrays_t c_picture::export_arrays(uint32_t which) {
    // The bottom field takes the second half of the arrays; the top field and the frame both start
    // at 0.
    return export_buffers_.arrays_from(which == BOTTOM_FIELD ? layout_.mb_count() / 2 : 0);
}

void c_picture::signal_rows(uint32_t which) {
    for (const uint32_t structure : {TOP_FIELD, BOTTOM_FIELD, FRAME_PICTURE}) {
        if (which == structure || which == FRAME_PICTURE) row_events(structure).set_all();
    }
}

void c_picture::check_complete() {
    if (skipped || decoded_macroblocks >= layout_.mb_count()) return;
    // Some encoders leave out the row that only rounds an interlaced frame up to whole rows in each field.
    const bool lacks_one_row = layout_.mb_count() - decoded_macroblocks == layout_.mb_width;
    // At 45 by 32 macroblocks, 1395 of 1440 pass in an interlaced sequence, while 1394 mark
    // damage.
    if (!lacks_one_row || sequence_.extension.progressive_sequence) damaged = true;
}

bool c_picture::export_metadata(mp2vdec_metadata_t& result) {
    try {
        result = metadata_.build(*this);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace mp2vdec
