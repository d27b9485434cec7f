// The decoder behind both faces of the stand-in accelerator: frames, and the buffers executed inside them.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "support/accelerator/driver.h"
#include "support/accelerator/reconstruction.h"

namespace mp2vdec::test {

struct submitted_buffer_t {
    uint32_t type = 0;  // a dxva2_buffer_type_e
    const bytes_t* contents = nullptr;
    uint32_t size = 0;
    uint32_t first_macroblock = 0;
    uint32_t macroblock_count = 0;
};

// The size of the buffers of a dxva2_buffer_type_e; 0 for any other type.
uint32_t decoding_buffer_size(const offer_t& offer, uint32_t type);

class decoding_core {
public:
    decoding_core(driver_t& driver, transport_e transport, uint32_t surface_count)
        : driver_(driver), transport_(transport), pictures_(surface_count) {}

    HRESULT begin_frame(uint32_t surface);
    HRESULT execute(std::span<const submitted_buffer_t> buffers);
    // Closes the frame unless `result` says busy; a frame that fails loses its picture.
    HRESULT end_frame(HRESULT result);

    std::optional<uint32_t> open_surface() const { return open_surface_; }
    bool has_surface(uint32_t surface) const { return surface < pictures_.size(); }
    // A surface's picture has the size of the last one decoded into it.
    yuv_picture_t& picture(uint32_t surface) { return pictures_.at(surface); }

private:
    bool take_parameters(std::span<const uint8_t> bytes);
    bool take_matrices(std::span<const uint8_t> bytes);
    bool take_batch(const submitted_buffer_t& control, const submitted_buffer_t& data);
    const yuv_picture_t* reference(uint16_t surface, const yuv_picture_t& target);
    received_picture_t& received() { return driver_.received.pictures.back(); }
    bool require(bool condition, const char* breach) { return driver_.ledger.require(condition, breach); }

    driver_t& driver_;
    transport_e transport_;
    std::vector<yuv_picture_t> pictures_;
    std::optional<uint32_t> open_surface_;
    std::optional<picture_job_t> job_;  // once the open frame has its parameters
};

}  // namespace mp2vdec::test
