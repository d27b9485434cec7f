// The pool of picture buffers, and the order in which the pictures in it leave for output.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "decoder/picture/picture.h"
#include "platform/memory.h"

namespace mp2vdec {

class c_picture_store {
public:
    static constexpr size_t MAX_PICTURES = 35;

    explicit c_picture_store(const CExtAllocator& allocator) : allocator_(allocator) {}

    // The first free buffer, or a new one while the pool has room; null without one. The pool keeps the largest size
    // ever asked for, because the frames of workers that were just dismissed still wait in it.
    c_picture* take_free_picture(size_t pool_size);
    // Queues a new frame for output, and gives it its places in decode and display order.
    void enqueue(c_picture& picture, uint32_t picture_coding_type);
    void mark_ready(const c_picture& picture) { slots_[picture.index()].ready = true; }

    // A picture that is not ready holds back all behind it.
    bool has_output(bool display_order) const { return next_output_picture(display_order) != NO_SLOT; }
    picture_ref take_output(bool display_order);

    // Empties the queue.
    void reset();
    // Frees the buffers, which nobody else may hold any more.
    void destroy();

private:
    static constexpr size_t NO_SLOT = MAX_PICTURES;

    // The numbers are wide enough never to wrap.
    struct slot_t {
        host_ptr<c_picture> picture;
        picture_ref queued;  // until it is taken for output
        bool ready = false;
        uint64_t decode_number = 0, display_number = 0;
    };

    size_t next_output_picture(bool display_order) const;

    CExtAllocator allocator_;
    std::array<slot_t, MAX_PICTURES> slots_;
    size_t size_ = 0, limit_ = 0;  // the buffers made so far, and how many may be
    uint64_t next_number_ = 0;
    size_t newest_reference_ = NO_SLOT;  // while it is queued
};

}  // namespace mp2vdec
