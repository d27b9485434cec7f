// Blending a DVD-style subpicture into a picture in software.
#pragma once

#include <mp2vdec/frame.h>

#include "host/planar_view.h"

namespace mp2vdec {

// Whether blend_subpicture would draw: the picture is 4:2:0, and the rectangle lies inside it and is not empty.
bool subpicture_fits(const planar_view_t& target, const mp2vdec_subpicture_t& subpicture);

void blend_subpicture(const planar_view_t& target, const mp2vdec_subpicture_t& subpicture);

}  // namespace mp2vdec
