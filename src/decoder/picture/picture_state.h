// What a slice decoder learns about the frame or field that it is about to decode.
#pragma once

#include <cstdint>

#include "decoder/picture/picture.h"
#include "decoder/syntax/headers.h"

namespace mp2vdec {

// The argument of a slice decoder's begin_picture, which runs on the host's thread. The record, the headers and all
// that the pictures say about themselves may change once that call returns, so the slice decoder copies what it
// needs; planes, row events and export arrays stay in place until the slices are decoded.
struct picture_state_t {
    const stream_headers_t& headers;
    const block_layout_t& layout;
    c_picture& current;
    // Null when the stream has not brought one. A P picture predicts from forward alone; backward is null unless
    // this is a B picture.
    const c_picture* forward = nullptr;
    const c_picture* backward = nullptr;
    bool second_field = false;

    // DECODER_THREADING_PICTURES: the references, and the first field, may still be in other threads' hands. The slice
    // decoder waits on their row events and sets those of its own rows; its caller sets what is left at the end.
    bool use_row_events = false;
    // The macroblock rows of the frame or field, or fewer when those from here on are another thread's
    // (DECODER_THREADING_SLICES). Either way a slice ends here, and nothing below is written.
    uint32_t end_row = 0;

    export_arrays_t exported{};
    bool reference_idct = false;
    uint32_t intra_dc_reset = 128;
    uint32_t cpu_flags = 0;
};

}  // namespace mp2vdec
