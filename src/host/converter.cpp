/*
 * Turns a request into the colour engine's settings and a description of each side, then has the
 * engine convert one picture. The engine stays between calls. If it cannot be made, the call fails
 * and the next one tries again.
 */
#include "host/converter.h"

#include <mp2vdec/frame.h>

namespace mp2vdec {
namespace {

ucc_settings_t settings_for(const mp2vdec_convert_request_t& request) {
    ucc_settings_t settings;
    settings.slice_count = request.slice_count;
    switch (request.fields) {
        case MP2VDEC_CONVERT_KEEP_FIELDS: break;
        case MP2VDEC_CONVERT_TOP_FIELD: settings.deinterlacing = DEINTERLACE_TOP_FIELD; break;
        case MP2VDEC_CONVERT_BOTTOM_FIELD: settings.deinterlacing = DEINTERLACE_BOTTOM_FIELD; break;
        case MP2VDEC_CONVERT_BLEND: settings.deinterlacing = DEINTERLACE_BLEND; break;
        // A swap is an engine flag and no deinterlacing, so convert() leaves the destination's
        // progressive mark as requested.
        case MP2VDEC_CONVERT_SWAP_FIELDS: settings.flags = UCC_FLAG_SWAP_FIELDS; break;
    }
    return settings;
}

// An unknown FOURCC gives a frame that the conversion refuses.
ucc_frame_t frame_for(const mp2vdec_convert_desc_t& side, bool short_range) {
    ucc_frame_t frame;
    ucc_frame_from_fourcc(frame, side.picture);
    frame.progressive = side.progressive;
    frame.colour = side.colour;
    frame.colour.range = short_range ? UCC_RANGE_SHORT : UCC_RANGE_FULL;
    return frame;
}

}  // namespace

bool mp2vdec_converter_t::convert(const mp2vdec_convert_request_t& request) {
    if (!master_) master_.reset(ucc_master_create_default(&callbacks_));
    if (!master_) return false;

    const uint32_t mode = request.range_mode;
    // SHORT_TO_FULL, for instance, makes from_short true and to_short false. A mode that neither
    // line names counts as full on both sides.
    const bool from_short = mode == MP2VDEC_RANGE_SHORT_TO_SHORT || mode == MP2VDEC_RANGE_SHORT_TO_FULL;
    const bool to_short = mode == MP2VDEC_RANGE_SHORT_TO_SHORT || mode == MP2VDEC_RANGE_FULL_TO_SHORT;
    const ucc_settings_t settings = settings_for(request);
    const ucc_frame_t source = frame_for(request.source, from_short);
    ucc_frame_t destination = frame_for(request.destination, to_short);
    // Deinterlacing leaves no separate fields, so the destination is progressive whatever the
    // request said.
    if (settings.deinterlacing != DEINTERLACE_NONE) destination.progressive = 1;
    return ucc_master_convert(master_.get(), &destination, &source, &settings) == UCC_OK;
}

}  // namespace mp2vdec
