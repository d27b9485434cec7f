#include "decoder/hwaccel/slices/hardware_slice.h"

#include <algorithm>
#include <utility>

namespace mp2vdec {
namespace {

// A macroblock record has 24 bits for the position of its residual, in units of four bytes.
constexpr uint32_t MAX_DATA_SIZE = 4 << 24;

}  // namespace

bool c_slice_hardware::submit_last_batch() {
    if (buffers_.control) submit_batch();
    batch_ = {};
    return !std::exchange(batch_refused_, false);
}

bool c_slice_hardware::open_batch(size_t control_bytes, size_t data_bytes, uint32_t mb_address) {
    if (batch_.control_used > 0 || batch_.data_used > 0) {
        submit_batch();
        batch_ = {.first_mb_address = mb_address};
    }
    if (!buffers_.control) {
        target_.get_buffers(&buffers_);
        buffers_.data_size = std::min(buffers_.data_size, MAX_DATA_SIZE);
    }
    return control_bytes <= buffers_.control_size && data_bytes <= buffers_.data_size;
}

void c_slice_hardware::submit_batch() {
    batch_refused_ |= !target_.execute(&batch_);
    buffers_ = {};
}

}  // namespace mp2vdec
