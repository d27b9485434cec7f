// What a conversion is asked to do: as the client puts it, and as the planner and the stages need it.
#pragma once

#include <mp2vdec/callbacks.h>

#include <optional>

#include "colour/format/frame.h"
#include "colour/format/pixel_format.h"
#include "colour/format/settings.h"
#include "platform/cpu.h"

namespace mp2vdec {

struct ucc_request_t {
    ucc_frame_t destination;
    ucc_frame_t source;
    ucc_settings_t settings;
};

// A valid request with nothing left to resolve. The destination's format info has the size inside the black stripes.
struct ucc_conversion_t : ucc_request_t {
    ucc_format_info_t destination_info;
    ucc_format_info_t source_info;
};

// Validates the request, resolves what it leaves Automatic, and turns off the tiers that the processor lacks. Nothing
// for an invalid request.
std::optional<ucc_conversion_t> ucc_prepare_conversion(const ucc_callbacks_t* callbacks, const cpu_info_t& cpu,
                                                       const ucc_request_t& request);

// Checks the overlays again, since their nodes can change while the settings stay the same.
bool ucc_overlays_still_valid(const ucc_callbacks_t* callbacks, const ucc_request_t& request);

// False when the graphs built for one request serve the other: the planes may move, but must keep their alignment.
bool ucc_settings_changed(const ucc_request_t& before, const ucc_request_t& now);

}  // namespace mp2vdec
