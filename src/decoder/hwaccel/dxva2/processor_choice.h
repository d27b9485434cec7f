// Choosing among a driver's video processors.
#pragma once

#include <optional>

#include "decoder/hwaccel/api/dxva2.h"

namespace mp2vdec {

struct processor_choice_t {
    GUID device;
    uint32_t target_format;
    DXVA2_VideoProcessorCaps caps;
    uint32_t substream_format;  // 0: it shows no subpictures
};

// Nothing when no processor would do more than copy the picture.
std::optional<processor_choice_t> choose_processor(IDirectXVideoProcessorService& service,
                                                   const DXVA2_VideoDesc& video);

}  // namespace mp2vdec
