// Decoding on the host's IAMVideoAccelerator.
#pragma once

#include <span>

#include "decoder/hwaccel/dxva1/alpha_blender.h"
#include "decoder/hwaccel/dxva1/video_accelerator.h"
#include "decoder/hwaccel/hw_decoder.h"

namespace mp2vdec {

// Which of the accelerator's control and data buffers the next batch goes into. It carries over from open to open.
struct dxva1_rotation_t {
    uint32_t control_buffer_index = 0;
    uint32_t data_buffer_index = 0;
};

class c_dxva1_decoder final : public c_hw_decoder {
public:
    explicit c_dxva1_decoder(dxva1_rotation_t& rotation) : rotation_(rotation) {}
    ~c_dxva1_decoder() override { surface_ring_destroy(&decoder_ring_); }

    // Throws std::bad_alloc.
    bool open(IAMVideoAccelerator& device, uint32_t surface_count, const CExtAllocator& allocator);

    entry_ptr process(const hw_picture_t& picture, const mp2vdec_subpicture_t* subpicture, bool by_fields) override;

private:
    HRESULT open_frame(const hw_frame_info_t& info) override;
    HRESULT close_frame(const surface_ring_entry_t& surface) override;
    loan_t borrow_buffer(buffer_kind_e kind) override;
    void return_buffer(buffer_kind_e kind) override;
    HRESULT submit(std::span<const filled_buffer_t> buffers) override;

    uint32_t buffer_type(buffer_kind_e kind) const;
    uint32_t buffer_index(buffer_kind_e kind) const;
    void rotate_buffers(uint32_t step);

    dxva1_rotation_t& rotation_;
    c_video_accelerator accelerator_;
    c_alpha_blender blender_{accelerator_};
};

}  // namespace mp2vdec
