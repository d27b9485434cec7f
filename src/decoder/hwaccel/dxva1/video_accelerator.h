// The host's IAMVideoAccelerator with what it said of its buffers: the calls that decoding and blending share.
#pragma once

#include <array>
#include <span>

#include "decoder/hwaccel/api/dxva1.h"
#include "decoder/hwaccel/com_support.h"

namespace mp2vdec {

struct dxva1_buffer_t {
    HRESULT result;
    std::span<uint8_t> bytes;
    uint32_t stride;
};

class c_video_accelerator {
public:
    static constexpr size_t MAX_BUFFERS = 2;

    // Learns the buffers. Calls go to the host's own pointer until take_reference(), the last step of an open.
    bool attach(IAMVideoAccelerator& accelerator);
    bool take_reference();

    IAMVideoAccelerator& get() const { return dxva1_accelerator_ ? *dxva1_accelerator_ : *attached_; }
    const AMVACompBufferInfo& buffer_info(uint32_t type) const { return comp_buffer_info_[type]; }

    // Waits while the accelerator is busy.
    HRESULT begin_frame(uint32_t surface_index) const;
    HRESULT end_frame(uint32_t surface_index) const;

    HRESULT wait_for_buffer(uint32_t type, uint32_t index) const;
    // On success the buffer is there, and must be released.
    dxva1_buffer_t get_buffer(uint32_t type, uint32_t index) const;
    void release_buffer(uint32_t type, uint32_t index) const { get().ReleaseBuffer(type, index); }
    HRESULT execute(dxva1_function_e function, std::span<DXVA_BufferDescription> buffers) const;

private:
    IAMVideoAccelerator* attached_ = nullptr;
    com_ptr<IAMVideoAccelerator> dxva1_accelerator_;
    std::array<AMVACompBufferInfo, DXVA1_BUFFER_TYPE_COUNT> comp_buffer_info_{};
};

}  // namespace mp2vdec
