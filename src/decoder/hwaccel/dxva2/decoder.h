// Decoding on an IDirectXVideoDecoder.
#pragma once

#include <span>

#include "decoder/hwaccel/dxva2/services.h"
#include "decoder/hwaccel/dxva2/video_processor.h"
#include "decoder/hwaccel/hw_decoder.h"

namespace mp2vdec {

class c_dxva2_decoder final : public c_hw_decoder {
public:
    c_dxva2_decoder(IDirect3DDeviceManager9& manager, const DXVA2_VideoDesc& video, const CExtAllocator& allocator)
        : allocator_(allocator), video_(video), device_(manager) {}
    ~c_dxva2_decoder() override { surface_ring_destroy(&decoder_ring_); }

    // Makes the best decoder that the driver can, with its surfaces, and a video processor if there is one.
    bool open(uint32_t surfaces_wanted);

    IDirect3DDeviceManager9& manager() const { return device_.manager(); }
    const DXVA2_VideoDesc& video() const { return video_; }
    uint32_t surface_count() const { return static_cast<uint32_t>(decoder_ring_.entries.size()); }

    entry_ptr process(const hw_picture_t& picture, const mp2vdec_subpicture_t* subpicture, bool by_fields) override {
        return processor_.process(picture, subpicture, by_fields);
    }

private:
    HRESULT try_mode(const GUID& mode, uint32_t surfaces_wanted, HRESULT result);
    HRESULT create_dxva2_decoder(const GUID& mode, uint32_t format, const DXVA2_ConfigPictureDecode& config,
                                 uint32_t surfaces_wanted);

    HRESULT open_frame(const hw_frame_info_t& info) override;
    HRESULT close_frame(const surface_ring_entry_t& surface) override;
    loan_t borrow_buffer(buffer_kind_e kind) override;
    void return_buffer(buffer_kind_e kind) override;
    HRESULT submit(std::span<const filled_buffer_t> buffers) override;
    uint32_t buffer_type(buffer_kind_e kind) const;

    CExtAllocator allocator_;
    DXVA2_VideoDesc video_;
    // In the order of their making, so that they go in reverse.
    c_device_handle device_;
    com_ptr<IDirectXVideoDecoderService> service_;
    com_ptr<IDirectXVideoDecoder> decoder_;
    c_video_processor processor_;
};

}  // namespace mp2vdec
