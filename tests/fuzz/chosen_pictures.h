// Pictures and colour descriptions made from a fuzzer's choices.
#pragma once

#include "colour/format/fourcc.h"
#include "fuzz/choices.h"
#include "support/test_picture.h"

namespace mp2vdec::test {

struct picture_shape_t {
    const ucc_format_descriptor_t* format = ucc_fourcc_table().data();
    uint32_t width = 48;
    uint32_t height = 32;
    picture_storage_t storage;

    void choose_format(choices& choose);
    void choose_size(choices& choose);
    void choose_storage(choices& choose);

    // On planes of exactly this size. If the format cannot have it, the frame claims it all the same.
    test_picture make() const;
};

// Whether a picture is still as it was made.
bool is_blank(const test_picture& picture);

// Between the two as a rule, but now and then any bits at all.
float choose_float(choices& choose, float low, float high);

ucc_color_description_t choose_colour(choices& choose);

}  // namespace mp2vdec::test
