// The checks of one frame record.
#pragma once

#include "colour/core/report.h"
#include "colour/format/frame.h"

namespace mp2vdec {

// Whether validation may go on. Colour codes that need more bits than the format has fail only when `strict`.
bool ucc_validate_frame(const ucc_report_t& report, const ucc_frame_t& frame, bool strict, bool planes_required);

}  // namespace mp2vdec
