// What c_decoder tells, and asks of, the object that owns it. Every call comes on the host's thread.
#pragma once

#include "decoder/hwaccel/protocol.h"
#include "decoder/picture/picture.h"

namespace mp2vdec {

class i_notify : public i_batch_target {
public:
    virtual ~i_notify() = default;

    // The next picture leaves for output; the owner keeps it with a picture_ref.
    virtual void output_picture(c_picture& picture) = 0;
    // A frame or a field was started.
    virtual void picture_started(c_picture& picture) = 0;
    // The decoder needs the buffer of the picture that the owner holds, if it holds one.
    virtual void release_picture() = 0;

    // Accelerated decoding, together with get_buffers and execute. Null and false mean failure.
    virtual surface_ring_entry_t* get_surface() = 0;
    virtual bool begin_frame(const hw_frame_info_t* frame) = 0;
    virtual bool end_frame(surface_ring_entry_t* surface) = 0;
};

}  // namespace mp2vdec
