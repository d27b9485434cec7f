/*
 * Keeps picture buffers in fixed slots, where a picture's index is also its slot number. A queued
 * picture holds a reference to its buffer, which therefore cannot be handed out again until the
 * output has taken it and let go.
 */
#include "decoder/picture/picture_store.h"

#include <algorithm>
#include <utility>

namespace mp2vdec {

c_picture* c_picture_store::take_free_picture(size_t pool_size) {
    // The limit only grows: after 8, a request for 5 leaves 8, and 50 gives 35.
    limit_ = std::clamp(pool_size, limit_, MAX_PICTURES);
    for (size_t i = 0; i < size_; ++i) {
        if (slots_[i].picture->is_free()) return slots_[i].picture.get();
    }
    if (size_ == limit_) return nullptr;
    try {
        slots_[size_].picture = make_host<c_picture>(allocator_, allocator_, static_cast<uint32_t>(size_));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return slots_[size_++].picture.get();
}

// A B picture is shown before the newest reference, so it takes that one's place and moves it to the end.
void c_picture_store::enqueue(c_picture& picture, uint32_t picture_coding_type) {
    slot_t& slot = slots_[picture.index()];
    slot.queued = picture_ref(&picture);
    slot.ready = false;
    // For I P B B in decode order, the display numbers end as 0, 3, 1, 2, because each B swaps
    // with the P.
    slot.decode_number = slot.display_number = next_number_++;
    if (picture_coding_type != B_PICTURE)
        newest_reference_ = picture.index();
    else if (newest_reference_ != NO_SLOT)
        std::swap(slot.display_number, slots_[newest_reference_].display_number);
}

picture_ref c_picture_store::take_output(bool display_order) {
    const size_t next = next_output_picture(display_order);
    if (next == NO_SLOT) return {};
    // A later B picture must not swap numbers with one that has left.
    if (next == newest_reference_) newest_reference_ = NO_SLOT;
    return std::move(slots_[next].queued);
}

void c_picture_store::reset() {
    for (slot_t& slot : slots_) slot.queued.reset();
    newest_reference_ = NO_SLOT;
}

void c_picture_store::destroy() {
    // Queued references must go before the pictures they release.
    reset();
    for (slot_t& slot : slots_) slot.picture.reset();
    size_ = limit_ = 0;
}

size_t c_picture_store::next_output_picture(bool display_order) const {
    const auto number = display_order ? &slot_t::display_number : &slot_t::decode_number;
    size_t next = NO_SLOT;
    for (size_t i = 0; i < size_; ++i) {
        if (slots_[i].queued && (next == NO_SLOT || slots_[i].*number < slots_[next].*number)) next = i;
    }
    // Readiness is tested after the search, so that a later picture cannot overtake.
    return next != NO_SLOT && slots_[next].ready ? next : NO_SLOT;
}

}  // namespace mp2vdec
