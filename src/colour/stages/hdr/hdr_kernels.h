// The block of the HDR kernels, and the portable path that all of them share.
#pragma once

#include "colour/format/blocks.h"
#include "colour/format/kernel.h"
#include "colour/stages/hdr/hdr_context.h"

namespace mp2vdec {

// A line goes to RGB and back in chunks of at most so many pixels.
inline constexpr uint32_t HDR_CHUNK = 1024;

struct ucc_params_hdr_t {
    ucc_coefs_yuv_to_rgb_t yuv_to_rgb;
    ucc_coefs_rgb_to_yuv_t rgb_to_yuv;
    const ucc_hdr_context_t* context;
};

// Converts the pixels from `first` up to `end` in fixed point, with the portable line function.
void convert_hdr_pixels(uint8_t* const* destination, const uint8_t* const* source, uint32_t first, uint32_t end,
                        const ucc_params_hdr_t& params);

extern const ucc_kernel_table_t HDR_SSE41_KERNELS, HDR_FMA_KERNELS;

}  // namespace mp2vdec
