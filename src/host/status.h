// How the picture decoder's events and pictures read in the host's status word.
#pragma once

#include <mp2vdec/commands.h>

#include "decoder/picture/picture.h"

namespace mp2vdec {

// Any of these ends a push.
inline constexpr uint32_t REPORTABLE_STATUS = MP2VDEC_STATUS_SEQUENCE | MP2VDEC_STATUS_GOP | MP2VDEC_STATUS_PICTURE |
                                              MP2VDEC_STATUS_USER_DATA | MP2VDEC_STATUS_FRAME |
                                              MP2VDEC_STATUS_FRAME_DECODED;

uint32_t status_of_headers(uint32_t events);
uint32_t status_of_picture(const c_picture& picture, bool gop_seen);

}  // namespace mp2vdec
