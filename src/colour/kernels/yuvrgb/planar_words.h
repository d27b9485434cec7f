// The two portable kernels between deep planar YUV and RGB that the HDR stage calls outside the matrix. Any line of
// the destination may be one of the source's.
#pragma once

#include <cstdint>

namespace mp2vdec {

// From Y, V, U to R, G, B, with a ucc_coefs_yuv_to_rgb_t.
void ucc_w4xx_to_rxxp_fixed_c(uint8_t* const* destination, const uint8_t* const* source, uint32_t width,
                              const void* block);

// From R, G, B to Y, V, U, with a ucc_coefs_rgb_to_yuv_t.
void ucc_rxxp_to_w4xx_fixed_c(uint8_t* const* destination, const uint8_t* const* source, uint32_t width,
                              const void* block);

}  // namespace mp2vdec
