/* How a host asks for a picture: the records of MP2VDEC_CMD_GET_FRAME. */
#ifndef MP2VDEC_FRAME_H
#define MP2VDEC_FRAME_H

#include "info.h"

#define MP2VDEC_FOURCC(a, b, c, d) ((uint32_t)(a) | (uint32_t)(b) << 8 | (uint32_t)(c) << 16 | (uint32_t)(d) << 24)

/* Nothing is copied: the record is rewritten to describe the decoder's own planes, in the order Y, Cr, Cb, as "YV12",
 * "YV16" or, for 4:4:4, still 0. They are read-only, and valid until the next push. Set the FOURCC to 0 again before
 * the next call. */
#define MP2VDEC_FOURCC_NATIVE 0u
/* Nothing is copied: the decoder's own planes go to the callback in mp2vdec_frame_t::external_planes. */
#define MP2VDEC_FOURCC_EXTERNAL MP2VDEC_FOURCC('E', 'X', 'T', 'P')

/* The signal ranges of a conversion, whatever the stream says. MPEG video is short-range (16 to 235), so RGB for
 * display wants MP2VDEC_RANGE_SHORT_TO_FULL. Any other value counts as the first. */
enum mp2vdec_range_mode_e {
    MP2VDEC_RANGE_FULL_TO_FULL = 0,
    MP2VDEC_RANGE_FULL_TO_SHORT = 1,
    MP2VDEC_RANGE_SHORT_TO_SHORT = 2,
    MP2VDEC_RANGE_SHORT_TO_FULL = 3
};

enum mp2vdec_field_mode_e {
    MP2VDEC_FIELDS_PROGRESSIVE = 0,
    MP2VDEC_FIELDS_INTERLACED = 1,
    MP2VDEC_FIELDS_BY_OPTIONS = 2 /* the option word has a bit of MP2VDEC_OPT_FIELD_MASK */
};

typedef struct mp2vdec_frame_t mp2vdec_frame_t;

/* The first field of a block of the host's own. */
typedef struct mp2vdec_external_planes_t {
    /* planes, strides: Y, Cr, Cb, uncropped. chroma_format: 1 4:2:0, 2 4:2:2, 3 4:4:4. field_mode: an
     * mp2vdec_field_mode_e. cpu_flags: MMX 0x20, 3DNow! 0x80, MMX extensions 0x200, SSE2 0x2000, SSE3 0x8000,
     * SSE 0x10000, SSSE3 0x20000, SSE4.2 0x40000, SSE4.1 0x80000, LZCNT 0x100000, AVX 0x200000, FMA 0x400000,
     * AVX2 0x800000. */
    void (*callback)(mp2vdec_frame_t* frame, uint8_t* planes[3], int32_t strides[3], uint32_t chroma_format,
                     uint32_t field_mode, uint32_t cpu_flags);
} mp2vdec_external_planes_t;

MP2VDEC_ASSERT_SIZE(mp2vdec_external_planes_t, 8);

/* The host's buffers. A 4:2:0 or 4:2:2 picture is converted to the FOURCC and scaled to the size, except that a frame
 * lower than the picture gets the picture's top lines. */
struct mp2vdec_frame_t {
    uint32_t width, height;
    uint32_t fourcc; /* one of the two above, or of the 139 in docs/formats.md */
    uint32_t reserved0;
    uint8_t* planes[4]; /* the top line of each, in the FOURCC's own order; the fourth is not used */
    int32_t strides[4]; /* in bytes; may be negative */
    void* reserved1;
    mp2vdec_external_planes_t* external_planes; /* for MP2VDEC_FOURCC_EXTERNAL */
    uint32_t range_mode;                        /* an mp2vdec_range_mode_e */
    uint32_t reserved2;
};

MP2VDEC_ASSERT_SIZE(mp2vdec_frame_t, 88);
MP2VDEC_ASSERT_OFFSET(mp2vdec_frame_t, fourcc, 8);
MP2VDEC_ASSERT_OFFSET(mp2vdec_frame_t, planes, 16);
MP2VDEC_ASSERT_OFFSET(mp2vdec_frame_t, strides, 48);
MP2VDEC_ASSERT_OFFSET(mp2vdec_frame_t, external_planes, 72);
MP2VDEC_ASSERT_OFFSET(mp2vdec_frame_t, range_mode, 80);

typedef struct mp2vdec_palette_entry_t {
    uint8_t y, cr, cb;
} mp2vdec_palette_entry_t;

MP2VDEC_ASSERT_SIZE(mp2vdec_palette_entry_t, 3);

/* A DVD-style subpicture, blended into a 4:2:0 picture if it lies wholly inside it. */
#pragma pack(push, 4)
typedef struct mp2vdec_subpicture_t {
    const uint8_t* bitmap; /* a byte a pixel, without padding: an index from 0 to 3, or above that transparent */
    mp2vdec_palette_entry_t palette[16];
    /* Eight bytes each, by index; inside the highlight, 4 is added to the index. */
    const uint8_t* colours;            /* a palette entry, or above 15 transparent */
    const uint8_t* contrasts;          /* from 0, transparent, to 15, opaque */
    uint32_t top, left, bottom, right; /* bottom and right are exclusive */
    uint32_t highlight_on;
    uint32_t highlight_top, highlight_left, highlight_bottom, highlight_right; /* all inclusive */
} mp2vdec_subpicture_t;
#pragma pack(pop)

MP2VDEC_ASSERT_SIZE(mp2vdec_subpicture_t, 108);
MP2VDEC_ASSERT_OFFSET(mp2vdec_subpicture_t, palette, 8);
MP2VDEC_ASSERT_OFFSET(mp2vdec_subpicture_t, colours, 56);
MP2VDEC_ASSERT_OFFSET(mp2vdec_subpicture_t, contrasts, 64);
MP2VDEC_ASSERT_OFFSET(mp2vdec_subpicture_t, top, 72);
MP2VDEC_ASSERT_OFFSET(mp2vdec_subpicture_t, highlight_on, 88);
MP2VDEC_ASSERT_OFFSET(mp2vdec_subpicture_t, highlight_top, 92);

/* In place of a bare frame, MP2VDEC_CMD_GET_FRAME takes any of these three, and tells them apart by their size. */

#pragma pack(push, 1)
typedef struct mp2vdec_user_data_request_t {
    uint8_t reserved;
    mp2vdec_frame_t frame;
    mp2vdec_user_data_t* user_data; /* filled unless null */
} mp2vdec_user_data_request_t;
#pragma pack(pop)

MP2VDEC_ASSERT_SIZE(mp2vdec_user_data_request_t, 97);
MP2VDEC_ASSERT_OFFSET(mp2vdec_user_data_request_t, frame, 1);
MP2VDEC_ASSERT_OFFSET(mp2vdec_user_data_request_t, user_data, 89);

typedef struct mp2vdec_numbered_request_t {
    mp2vdec_frame_t frame;
    mp2vdec_user_data_t* user_data; /* filled unless null */
    uint32_t picture_number;        /* receives the picture's place in decode order since its GOP header */
    uint8_t reserved[260];
} mp2vdec_numbered_request_t;

MP2VDEC_ASSERT_SIZE(mp2vdec_numbered_request_t, 360);
MP2VDEC_ASSERT_OFFSET(mp2vdec_numbered_request_t, user_data, 88);
MP2VDEC_ASSERT_OFFSET(mp2vdec_numbered_request_t, picture_number, 96);

typedef struct mp2vdec_subpicture_request_t {
    mp2vdec_frame_t* frame;
    void* reserved;
    const mp2vdec_subpicture_t* subpicture; /* or null */
} mp2vdec_subpicture_request_t;

MP2VDEC_ASSERT_SIZE(mp2vdec_subpicture_request_t, 24);
MP2VDEC_ASSERT_OFFSET(mp2vdec_subpicture_request_t, subpicture, 16);

#endif
