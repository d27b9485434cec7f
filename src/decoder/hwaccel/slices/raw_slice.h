// For accelerators that parse slices themselves: each slice goes over as it is, with a record that describes it.
#pragma once

#include <span>

#include "decoder/hwaccel/slices/hardware_slice.h"

namespace mp2vdec {

// Serves MPEG-1 streams as well.
class c_slice_hardware_mpeg2_raw final : public c_slice_hardware {
public:
    explicit c_slice_hardware_mpeg2_raw(i_batch_target& target)
        : c_slice_hardware(SLICE_KIND_MPEG2 | SLICE_KIND_RAW, target) {}

    // Only the header is read, so every slice counts as one row, and damage is for the accelerator to find.
    bool decode_slice(std::span<const uint8_t> slice, uint32_t& decoded) override;
};

}  // namespace mp2vdec
