// The records that getter commands point the host at.
#pragma once

#include <mp2vdec/info.h>

#include "decoder/picture/picture.h"
#include "decoder/syntax/headers.h"

namespace mp2vdec {

// Each getter refills its record and returns it, or returns null when the headers have nothing to put in it.
class c_information {
public:
    // The getters describe `picture`, the owner's output picture, and while there is none the headers parsed last.
    c_information(const picture_ref& picture, const stream_headers_t& parsed) : picture_(picture), parsed_(parsed) {}

    const mp2vdec_sequence_info_t* get_sequence_info();
    const mp2vdec_sequence_ext_info_t* get_sequence_extension();
    const mp2vdec_display_info_t* get_display_info();
    // `field` is 0 for the frame or the top field, and 1 for the bottom field.
    const mp2vdec_picture_info_t* get_picture_info(uint32_t field);
    const mp2vdec_gop_info_t* get_gop_info(const gop_header_t& gop);

private:
    const sequence_headers_t& sequence_headers() const { return picture_ ? picture_->sequence() : parsed_.sequence; }

    const picture_ref& picture_;
    const stream_headers_t& parsed_;
    mp2vdec_sequence_info_t sequence_{};
    mp2vdec_sequence_ext_info_t sequence_extension_{};
    mp2vdec_display_info_t display_{};
    mp2vdec_picture_info_t pictures_[2]{};
    mp2vdec_gop_info_t gop_{};
};

}  // namespace mp2vdec
