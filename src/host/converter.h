// The decoder's way into the colour engine.
#pragma once

#include <mp2vdec/callbacks.h>
#include <mp2vdec/colour.h>

#include <memory>

#include "colour/core/master.h"
#include "colour/format/frame.h"

namespace mp2vdec {

// One side of a conversion.
struct mp2vdec_convert_desc_t {
    ucc_frame_desc_t picture;
    uint32_t progressive = 1;
    ucc_color_description_t colour{};
};

// What becomes of the two fields on the way.
enum convert_fields_e {
    MP2VDEC_CONVERT_KEEP_FIELDS,
    MP2VDEC_CONVERT_TOP_FIELD,
    MP2VDEC_CONVERT_BOTTOM_FIELD,
    MP2VDEC_CONVERT_BLEND,
    MP2VDEC_CONVERT_SWAP_FIELDS,
};

struct mp2vdec_convert_request_t {
    mp2vdec_convert_desc_t source, destination;
    uint32_t range_mode = 0;  // an mp2vdec_range_mode_e, which overrules both colour descriptions
    convert_fields_e fields = MP2VDEC_CONVERT_KEEP_FIELDS;
    uint32_t slice_count = 1;
};

// Owns a synchronous engine, which it makes for the first conversion and which then keeps its plan between pictures.
class mp2vdec_converter_t {
public:
    explicit mp2vdec_converter_t(const ucc_callbacks_t& callbacks) : callbacks_(callbacks) {}

    // The engine tells the host's message callbacks why it refuses, unless it does not know a FOURCC.
    bool convert(const mp2vdec_convert_request_t& request);

private:
    struct master_deleter_t {
        void operator()(ucc_master_t* master) const { ucc_master_destroy(master); }
    };

    ucc_callbacks_t callbacks_;
    std::unique_ptr<ucc_master_t, master_deleter_t> master_;
};

}  // namespace mp2vdec
