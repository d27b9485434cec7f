// Checks a whole request before anything is planned, and tells the host what is wrong with it.
#pragma once

#include <mp2vdec/callbacks.h>

#include "colour/format/frame.h"
#include "colour/format/settings.h"
#include "colour/format/status.h"

namespace mp2vdec {

struct ucc_validation_mode_t {
    bool adjust = false;        // correct a wrong value in place, warn, and go on
    bool strict_depth = false;  // colour codes that need more bits than a format has are an error, not a warning
    bool planes_required = true;
};

// UCC_OK, UCC_INVALID or UCC_ADJUSTED. Any of the three records may be null, but not all. Where two descriptions
// differ, their Automatic codes are resolved in place.
ucc_status_e ucc_validate_settings(const ucc_callbacks_t* callbacks, ucc_frame_t* destination, ucc_frame_t* source,
                                   ucc_settings_t* settings, const ucc_validation_mode_t& mode = {});

}  // namespace mp2vdec
