// Black borders round the converted picture. They are painted first, and the stages see only what lies inside them.
#pragma once

#include "colour/core/line_buffer.h"
#include "colour/format/pixel_format.h"
#include "colour/format/settings.h"

namespace mp2vdec {

// `inner` has the size inside the stripes, and `frame` is the whole destination.
void ucc_fill_black_stripes(const ucc_stripes_t& stripes, const ucc_format_info_t& inner, const ucc_planes_t& frame);

// The planes of the picture inside the stripes.
ucc_planes_t ucc_inside_stripes(const ucc_stripes_t& stripes, const ucc_format_info_t& inner, ucc_planes_t frame);

}  // namespace mp2vdec
