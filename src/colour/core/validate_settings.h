// The checks of the processing settings. Each answers whether validation may go on.
#pragma once

#include "colour/core/report.h"
#include "colour/format/frame.h"
#include "colour/format/settings.h"

namespace mp2vdec {

bool ucc_validate_processing_settings(ucc_report_t& report, ucc_settings_t& settings);

// Every overlay of the list, which may be empty.
bool ucc_validate_overlays(ucc_report_t& report, ucc_overlay_t* overlays, const ucc_frame_t& source);

bool ucc_validate_black_stripes(ucc_report_t& report, ucc_stripes_t& stripes, const ucc_frame_t& destination);

}  // namespace mp2vdec
