// The stand-in accelerator's DXVA1 face: negotiation, decoding and alpha blending behind IAMVideoAccelerator.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <vector>

#include "support/accelerator/buffer_loans.h"
#include "support/accelerator/decoding_core.h"

namespace mp2vdec::test {

class dxva1_accelerator final : public com_object<IAMVideoAccelerator> {
public:
    explicit dxva1_accelerator(driver_t& driver);

    HRESULT GetVideoAcceleratorGUIDs(uint32_t* count, GUID* guids) override;
    HRESULT GetUncompFormatsSupported(const GUID* mode, uint32_t* count, void* pixel_formats) override;
    HRESULT GetInternalCompBufferInfo(uint32_t* type_count, AMVACompBufferInfo* info) override;
    HRESULT BeginFrame(const AMVABeginFrameInfo* info) override;
    HRESULT EndFrame(const AMVAEndFrameInfo* info) override;
    HRESULT GetBuffer(uint32_t type, uint32_t index, int32_t read_only, void** buffer, int32_t* stride) override;
    HRESULT ReleaseBuffer(uint32_t type, uint32_t index) override;
    HRESULT Execute(uint32_t function, void* input, uint32_t input_size, void* output, uint32_t output_size,
                    uint32_t buffer_count, const AMVABUFFERINFO* buffers) override;
    HRESULT QueryRenderStatus(uint32_t type, uint32_t index, uint32_t flags) override;

    // What a surface holds, and what it shows on screen: its picture, under the graphic if back-end blending is on.
    const yuv_picture_t& decoded(uint32_t surface) { return core_.value().picture(surface); }
    yuv_picture_t displayed(uint32_t surface);
    const std::optional<DXVA_ConfigPictureDecode>& locked_config() const { return locked_config_; }
    const std::optional<DXVA_ConfigAlphaCombine>& locked_combination() const { return locked_combination_; }
    // The index of every buffer of a type that was taken, in order.
    const std::vector<uint32_t>& indices_taken(uint32_t type) { return indices_taken_[type]; }

private:
    struct buffer_shape_t {
        uint32_t size = 0;
        uint32_t stride = 0;
        uint32_t rows = 1;
    };

    buffer_shape_t shape_of(uint32_t type) const;
    template <typename Config>
    HRESULT exchange(uint32_t function, std::span<const uint8_t> query, std::span<uint8_t> reply);
    HRESULT answer(DXVA_ConfigPictureDecode& config);
    HRESULT answer(DXVA_ConfigAlphaLoad& config);
    HRESULT answer(DXVA_ConfigAlphaCombine& config);
    HRESULT run(uint32_t function, std::span<const uint8_t> descriptions, std::span<const AMVABUFFERINFO> buffers);
    HRESULT load_alpha(uint32_t type, const bytes_t& contents);
    HRESULT combine_alpha(const bytes_t& contents);

    const dxva1_offer_t& offer_;
    buffer_loans buffers_;
    std::map<uint32_t, std::vector<uint32_t>> indices_taken_;
    size_t probes_ = 0;
    std::optional<DXVA_ConfigPictureDecode> locked_config_;
    std::optional<DXVA_ConfigAlphaCombine> locked_combination_;
    std::optional<decoding_core> core_;
    std::map<uint32_t, bytes_t> alpha_buffers_;  // by type: unlike the others they keep their contents between loans
    graphic_t graphic_;
    std::optional<RECT> back_end_area_;
};

}  // namespace mp2vdec::test
