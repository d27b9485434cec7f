/*
 * Translates decoder state into the bits of the host's status word. One function maps the events
 * raised while headers are parsed, and the other describes a finished picture from its own flags
 * and headers. Both start from a fresh word and keep no state.
 */
#include "host/status.h"

#include "decoder/engine/settings.h"

namespace mp2vdec {
namespace {

bool has_intra_structure(const c_picture& picture) {
    if (!picture.field_coded()) return picture.structure(FRAME_PICTURE).type() == I_PICTURE;
    return picture.structure(TOP_FIELD).type() == I_PICTURE || picture.structure(BOTTOM_FIELD).type() == I_PICTURE;
}

}  // namespace

uint32_t status_of_headers(uint32_t events) {
    uint32_t status = 0;
    if (events & DECODER_EVENT_SEQUENCE) status |= MP2VDEC_STATUS_SEQUENCE;
    if (events & DECODER_EVENT_SEQUENCE_EXTENSION) status |= MP2VDEC_STATUS_MPEG2;
    if (events & DECODER_EVENT_SEQUENCE_END) status |= MP2VDEC_STATUS_SEQUENCE_END;
    if (events & DECODER_EVENT_GOP) status |= MP2VDEC_STATUS_GOP;
    if (events & DECODER_EVENT_PICTURE) status |= MP2VDEC_STATUS_PICTURE;
    if (events & (DECODER_EVENT_USER_DATA | DECODER_EVENT_PICTURE_USER_DATA)) status |= MP2VDEC_STATUS_USER_DATA;
    return status;
}

// FRAME is set even for a skipped picture; FRAME_DECODED is what tells the host that it was really
// decoded. GOP needs both a GOP header seen and an intra picture.
uint32_t status_of_picture(const c_picture& picture, bool gop_seen) {
    uint32_t status = MP2VDEC_STATUS_FRAME | MP2VDEC_STATUS_PICTURE;
    if (picture.sequence().header.valid) status |= MP2VDEC_STATUS_SEQUENCE;
    if (picture.sequence().mpeg2()) status |= MP2VDEC_STATUS_MPEG2;
    if (gop_seen && has_intra_structure(picture)) status |= MP2VDEC_STATUS_GOP;
    if (!picture.skipped) status |= MP2VDEC_STATUS_FRAME_DECODED;
    if (picture.damaged) status |= MP2VDEC_STATUS_FRAME_DAMAGED;
    if (picture.user_data.not_empty()) status |= MP2VDEC_STATUS_USER_DATA;
    return status;
}

}  // namespace mp2vdec
