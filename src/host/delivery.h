// Getting a decoded picture to the host: as the decoder's own planes, through a callback, or converted.
#pragma once

#include <mp2vdec/commands.h>
#include <mp2vdec/frame.h>

#include <optional>

#include "decoder/picture/picture.h"
#include "host/converter.h"
#include "host/planar_view.h"
#include "platform/memory.h"

namespace mp2vdec {

// What one delivery is asked for, beyond its frame record.
struct delivery_options_t {
    uint32_t option_word = 0;    // the decoder's, for MP2VDEC_OPT_SINGLE_FIELD and the burn-in
    uint32_t field_options = 0;  // bits of MP2VDEC_OPT_FIELD_MASK, and MP2VDEC_GET_ONE_FIELD
    uint32_t slice_count = 1;
    const mp2vdec_subpicture_t* subpicture = nullptr;
};

// Replaces whatever `replacement` does not leave automatic.
void mp2vdec_merge_color_description(ucc_color_description_t& target, const ucc_color_description_t& replacement);

class c_delivery {
public:
    explicit c_delivery(const ucc_callbacks_t& callbacks);

    void set_crop(const mp2vdec_crop_t& crop);
    void set_colour_override(const ucc_color_description_t& colour) { colour_override_ = colour; }

    // Delivers a picture that has planes. `record` is the host's mp2vdec_frame_t, at any alignment.
    bool get_frame(const c_picture& picture, void* record, const delivery_options_t& options);

    // Converts `source`, which holds the samples of `picture`, into the host's buffers.
    bool convert_output(const c_picture& picture, const ucc_frame_desc_t& source, uint32_t source_progressive,
                        const mp2vdec_frame_t& frame, const delivery_options_t& options);

private:
    void call_external_planes(const c_picture& picture, const mp2vdec_frame_t& frame, void* record,
                              uint32_t option_word) const;
    bool convert_planes(const c_picture& picture, const mp2vdec_frame_t& frame, const delivery_options_t& options);
    std::optional<planar_view_t> source_window(const c_picture& picture, uint32_t frame_height, bool one_field) const;
    planar_view_t copy_to_scratch(const planar_view_t& source);

    CExtAllocator allocator_;
    uint32_t cpu_flags_;
    std::optional<mp2vdec_crop_t> crop_;
    ucc_color_description_t colour_override_;
    aligned_array<uint8_t> scratch_;  // what is drawn on must not be a reference picture
    mp2vdec_converter_t converter_;
};

}  // namespace mp2vdec
