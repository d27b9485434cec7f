// The DXVA2 video processor, which blends a subpicture over a decoded picture and deinterlaces it, into a ring of
// surfaces of its own.
#pragma once

#include <array>

#include "decoder/hwaccel/dxva2/processor_choice.h"
#include "decoder/hwaccel/dxva2/services.h"
#include "decoder/hwaccel/hw_decoder.h"
#include "decoder/hwaccel/subpicture.h"

namespace mp2vdec {

class c_video_processor {
public:
    // Goes as far as the driver lets it; whatever is then missing, process() does without.
    void set_up(const c_device_handle& device, const DXVA2_VideoDesc& video, const CExtAllocator& allocator);

    // Null when there is nothing to do, or it cannot be done. Waits while the host holds every output surface.
    entry_ptr process(const hw_picture_t& picture, const mp2vdec_subpicture_t* subpicture, bool by_fields);

private:
    bool create_present_ring(const processor_choice_t& choice, const DXVA2_VideoDesc& video,
                             const CExtAllocator& allocator);
    void create_substream_surface(uint32_t format, const DXVA2_VideoDesc& video);
    void read_ranges(const DXVA2_VideoProcessorCaps& caps);

    DXVA2_VideoProcessBltParams blit_parameters(const RECT& whole) const;
    DXVA2_VideoSample draw_substream(const mp2vdec_subpicture_t& subpicture, const RECT& area, const RECT& whole);

    com_ptr<IDirectXVideoProcessorService> service_;
    com_ptr<IDirectXVideoProcessor> processor_;
    com_ptr<IDirect3DSurface9> substream_surface_;
    surface_ring_t present_ring_;  // It goes first, waiting for the host to let go.
    uint32_t substream_format_ = 0;
    c_subpicture_painter painter_;
    std::array<DXVA2_ValueRange, 4> procamp_ranges_{};                // brightness, contrast, hue, saturation
    std::array<DXVA2_ValueRange, DXVA2_FILTER_END> filter_ranges_{};  // by setting
};

}  // namespace mp2vdec
