// The base of the slice decoders that fill an accelerator's buffers in place of a picture, batch by batch.
#pragma once

#include "decoder/hwaccel/protocol.h"
#include "decoder/slice/slice.h"

namespace mp2vdec {

class c_slice_hardware : public c_slice {
public:
    // False when the accelerator refused any batch since the last call.
    bool submit_last_batch();

protected:
    c_slice_hardware(uint32_t kind, i_batch_target& target) : c_slice(kind | SLICE_KIND_HARDWARE), target_(target) {}

    // Sees to it that so many more bytes fit both buffers. Where they would fill one, the batch is submitted and
    // another opened at `mb_address`. False when there are no buffers, or even fresh ones are too small.
    bool make_room(size_t control_bytes, size_t data_bytes, uint32_t mb_address) {
        if (batch_.control_used + control_bytes < buffers_.control_size &&
            batch_.data_used + data_bytes < buffers_.data_size)
            return true;
        return open_batch(control_bytes, data_bytes, mb_address);
    }

    uint8_t* control_write() const { return buffers_.control + batch_.control_used; }
    uint8_t* data_write() const { return buffers_.data + batch_.data_used; }
    uint32_t data_used() const { return batch_.data_used; }

    // Adds to the batch what was written at control_write() and data_write().
    void commit(size_t control_bytes, size_t data_bytes, uint32_t macroblocks) {
        batch_.control_used += static_cast<uint32_t>(control_bytes);
        batch_.data_used += static_cast<uint32_t>(data_bytes);
        batch_.mb_count += macroblocks;
    }

private:
    bool open_batch(size_t control_bytes, size_t data_bytes, uint32_t mb_address);
    void submit_batch();

    i_batch_target& target_;
    hw_buffers_t buffers_{};
    hw_execute_info_t batch_{};
    bool batch_refused_ = false;
};

}  // namespace mp2vdec
