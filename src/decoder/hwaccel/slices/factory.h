// The hardware slice decoders, as the picture decoder sees them.
#pragma once

#include "decoder/hwaccel/protocol.h"
#include "platform/memory.h"

namespace mp2vdec {

class c_slice;

// The slice decoder for a configuration and a kind of stream, or null when the configuration leaves the inverse DCT to
// the host. `target` must outlive it. Throws std::bad_alloc.
host_ptr<c_slice> create_hardware_slice(const CExtAllocator& allocator, const hw_decode_config_t& config, bool mpeg2,
                                        i_batch_target& target);

// Submits what a slice decoder from create_hardware_slice still holds; due after a picture's last slice, before
// end_frame. False when the accelerator refused any batch of the picture.
bool submit_last_batch(c_slice& slice);

}  // namespace mp2vdec
