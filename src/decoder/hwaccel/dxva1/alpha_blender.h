// Subpictures through the alpha-blend buffers of a DXVA1 accelerator.
#pragma once

#include "decoder/hwaccel/dxva1/video_accelerator.h"
#include "decoder/hwaccel/hw_decoder.h"
#include "decoder/hwaccel/subpicture.h"

namespace mp2vdec {

class c_alpha_blender {
public:
    explicit c_alpha_blender(const c_video_accelerator& accelerator) : accelerator_(accelerator) {}

    // Agrees on a pixel format and a way of blending, and clears the alpha surface.
    void negotiate(const GUID& mode);

    bool subpicture_ready() const { return subpicture_ready_; }
    // Back-end blending happens as the picture is displayed; front-end blending fills another surface.
    bool is_back_end() const { return alpha_combine_config_.bConfigBlendType != 0; }

    HRESULT draw_subpicture_dxva1(const hw_picture_t& picture, const mp2vdec_subpicture_t& subpicture);
    HRESULT update_subpicture_dxva1(const hw_picture_t& picture, uint32_t destination_index,
                                    const mp2vdec_subpicture_t& subpicture);

private:
    class c_buffer;

    uint32_t pixel_buffer_type() const;
    subpicture_canvas_t canvas_in(const c_buffer& pixels) const;
    void clear_alpha_surface(const c_buffer& pixels);

    template <typename Combine>
    HRESULT load_subpicture(const hw_picture_t& picture, const mp2vdec_subpicture_t& subpicture, Combine combine);
    HRESULT load_alpha_data_dxva1(const c_buffer& buffer, const hw_picture_t& picture) const;
    HRESULT blend_combination_dxva1(const hw_picture_t& picture, uint32_t source_index,
                                    uint32_t destination_index) const;

    const c_video_accelerator& accelerator_;
    DXVA_ConfigAlphaLoad alpha_load_config_{};
    DXVA_ConfigAlphaCombine alpha_combine_config_{};
    bool subpicture_ready_ = false;
    bool cleared_ = false;
    c_subpicture_painter painter_;
};

}  // namespace mp2vdec
