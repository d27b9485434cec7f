// The scaler's filter: Lanczos-3, stretched when shrinking and cut to eight taps.
#pragma once

#include "colour/stages/resample/polyphase.h"

namespace mp2vdec {

// One cycle of phases for a line or column of `in_size` samples that becomes `out_size`, both positive.
polyphase_t ucc_scale_coefficients(const CExtAllocator& allocator, int32_t in_size, int32_t out_size, uint32_t depth);

}  // namespace mp2vdec
