// What the owner of a c_decoder can set, and the events that it gets back.
#pragma once

#include <cstdint>

namespace mp2vdec {

enum decoder_threading_e : uint32_t {
    DECODER_THREADING_NONE = 0,
    DECODER_THREADING_PICTURES = 1,  // each frame or field goes to the next worker in turn
    DECODER_THREADING_SLICES = 2,    // the workers share the slices of one MPEG-2 picture
};

enum decoder_skip_e : uint32_t { DECODER_SKIP_NONE = 0, DECODER_SKIP_B = 1, DECODER_SKIP_ALL_BUT_I = 2 };

constexpr uint32_t MAX_WORKERS = 32;

struct threading_t {
    decoder_threading_e mode = DECODER_THREADING_PICTURES;
    uint32_t worker_count = 1;
    uint32_t affinity_mask = 0;  // 0 leaves the workers where the system puts them

    bool operator==(const threading_t&) const = default;
};

struct decoder_settings_t {
    bool decode_pictures = false;  // otherwise only headers are parsed
    bool display_order = true;     // otherwise pictures leave in decode order
    decoder_skip_e skip_mode = DECODER_SKIP_NONE;
    bool reference_idct = false;
    uint32_t intra_dc_reset = 128;
    uint32_t export_flags = 0;
    threading_t threading;
    uint32_t conversion_slices = 1;  // the share of the threads that is left to the owner's output conversions
    uint32_t cpu_flags = 0;
};

enum decoder_event_e : uint32_t {
    DECODER_EVENT_SEQUENCE = 0x1,
    DECODER_EVENT_SEQUENCE_END = 0x2,
    DECODER_EVENT_SEQUENCE_EXTENSION = 0x4,
    DECODER_EVENT_GOP = 0x8,
    DECODER_EVENT_PICTURE_USER_DATA = 0x10,
    DECODER_EVENT_PICTURE = 0x20,
    DECODER_EVENT_RECONFIGURE = 0x40,   // accelerated decoding: a first sequence, or another aspect ratio or size
    DECODER_EVENT_SIZE_CHANGED = 0x80,  // accelerated decoding: the surfaces no longer fit
    DECODER_EVENT_USER_DATA = 0x100,    // behind a sequence or GOP header
    // Memory or another resource ran out. Bad data is no event: it is passed over, or shows as a damaged picture.
    DECODER_EVENT_ERROR = 0x80000000,
};

}  // namespace mp2vdec
