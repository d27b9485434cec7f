// An open accelerator: the course of a picture, which DXVA1 and DXVA2 share, over the few calls in which they differ.
#pragma once

#include <span>

#include "decoder/hwaccel/api/com.h"
#include "decoder/hwaccel/protocol.h"
#include "decoder/hwaccel/surface_ring.h"

namespace mp2vdec {

// A decoded picture, as presentation needs it.
struct hw_picture_t {
    surface_ring_entry_t& surface;
    uint32_t width;  // in whole macroblocks
    uint32_t height;
    uint32_t coded_width;  // as the sequence header says
    uint32_t coded_height;
    bool progressive_frame;
    bool top_field_first;
};

class c_hw_decoder {
public:
    virtual ~c_hw_decoder() = default;

    const hw_decode_config_t& config() const { return accel_config_; }

    surface_ring_entry_t* get_surface() { return surface_ring_acquire(&decoder_ring_); }
    // A failure leaves no frame open, no buffer lent and no reference added.
    bool begin_frame(const hw_frame_info_t& info);
    hw_buffers_t get_buffers();
    bool execute(const hw_execute_info_t& batch);
    bool end_frame(surface_ring_entry_t& surface);

    // The picture with the subpicture blended in or its fields processed; null where the decoded surface must serve.
    virtual entry_ptr process(const hw_picture_t& picture, const mp2vdec_subpicture_t* subpicture, bool by_fields) = 0;

protected:
    enum buffer_kind_e { PICTURE_PARAMETERS, QUANTISER_MATRICES, CONTROL, DATA, BUFFER_KIND_COUNT };

    struct loan_t {
        HRESULT result;
        std::span<uint8_t> bytes;
    };

    struct filled_buffer_t {
        buffer_kind_e kind;
        uint32_t size;
        uint32_t first_mb_address;
        uint32_t mb_count;
    };

    static constexpr size_t MAX_BUFFERS_AT_ONCE = 2;

    virtual HRESULT open_frame(const hw_frame_info_t& info) = 0;
    virtual HRESULT close_frame(const surface_ring_entry_t& surface) = 0;
    virtual loan_t borrow_buffer(buffer_kind_e kind) = 0;
    virtual void return_buffer(buffer_kind_e kind) = 0;
    // Executes the buffers and returns them.
    virtual HRESULT submit(std::span<const filled_buffer_t> buffers) = 0;

    hw_decode_config_t accel_config_{};
    // A subclass destroys it first of all, since it waits for the surfaces that the host still shows.
    surface_ring_t decoder_ring_;

private:
    std::span<uint8_t> borrow_at_least(buffer_kind_e kind, size_t size);
    template <typename Record, typename Fill>
    bool send_record(buffer_kind_e kind, Fill fill);

    hw_buffers_t lent_{};
    bool stalled_ = false;  // The accelerator stayed busy: the rest of the picture does not wait for it again.
};

}  // namespace mp2vdec
