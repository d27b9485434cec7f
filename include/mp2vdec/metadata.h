/* Picture metadata and macroblock export: what MP2VDEC_CMD_SET_EXPORT_OPTIONS switches on and
 * MP2VDEC_CMD_GET_PICTURE_METADATA hands out. Everything belongs to the current output picture and stays valid while
 * that picture is current. Only MPEG-2 pictures decoded in software fill the macroblock arrays. */
#ifndef MP2VDEC_METADATA_H
#define MP2VDEC_METADATA_H

#include "callbacks.h"

/* Bits of mp2vdec_export_options_t.flags. Nothing is filled without MP2VDEC_EXPORT_MACROBLOCKS. */
enum {
    MP2VDEC_EXPORT_MACROBLOCKS = 0x1, /* macroblock, vector and block records */
    MP2VDEC_EXPORT_LEVELS = 0x2,
    MP2VDEC_EXPORT_COEFFICIENTS = 0x4,
    MP2VDEC_EXPORT_RESIDUALS = 0x8,
    MP2VDEC_EXPORT_VECTORS = 0x20 /* vectors, deltas and directions */
};

/* The record of MP2VDEC_CMD_SET_EXPORT_OPTIONS. It takes effect with the next frame that starts. */
typedef struct mp2vdec_export_options_t {
    uint32_t reserved0[2];
    uint32_t flags;
    uint32_t reserved1;
} mp2vdec_export_options_t;

/* Tags of the entries, in the order of the table. The first two come once; the others come for the frame, or for the
 * top field and then for the bottom field. I pictures lack the last three. */
enum {
    MP2VDEC_METADATA_OUTPUT_INFO = 0x00000000,    /* mp2vdec_output_info_t */
    MP2VDEC_METADATA_GOP_HEADER = 0x00010002,     /* mp2vdec_gop_metadata_t */
    MP2VDEC_METADATA_PICTURE = 0x00200000,        /* mp2vdec_picture_descriptor_t */
    MP2VDEC_METADATA_REFERENCES = 0x00200001,     /* mp2vdec_reference_record_t, one for each slice, all alike */
    MP2VDEC_METADATA_MACROBLOCKS = 0x00200003,    /* mb_export_info_t, one for each macroblock */
    MP2VDEC_METADATA_VECTOR_RECORDS = 0x00400000, /* mb_export_vector_t, four for each macroblock */
    MP2VDEC_METADATA_BLOCK_RECORDS = 0x00400001,  /* mb_export_block_t, 6, 8 or 12 for each macroblock */
    MP2VDEC_METADATA_LEVELS = 0x00430006,         /* int16_t, 64 for each block in raster order: as coded */
    MP2VDEC_METADATA_COEFFICIENTS = 0x00430007,   /* the same after inverse quantisation */
    MP2VDEC_METADATA_RESIDUALS = 0x00430008,      /* the same after the inverse DCT */
    MP2VDEC_METADATA_VECTORS = 0x00430002,        /* mb_export_motion_t, four slots for each macroblock */
    MP2VDEC_METADATA_DELTAS = 0x00430003,         /* mb_export_motion_t: each slot's coded delta, or dmvector */
    MP2VDEC_METADATA_DIRECTIONS = 0x00430004      /* uint8_t for each slot: 0 forward, 1 backward */
};

typedef struct mp2vdec_metadata_entry_t {
    uint32_t tag;
    uint32_t reserved0;
    const void* data;       /* null for an array that the export options did not ask for */
    uint32_t size;          /* in bytes */
    uint32_t element_count; /* 0 where not given */
    uint32_t reserved1;
    uint32_t element_size; /* 0 where not given */
    uint64_t reserved2[3];
} mp2vdec_metadata_entry_t;

/* The record of MP2VDEC_CMD_GET_PICTURE_METADATA. */
#pragma pack(push, 4)
typedef struct mp2vdec_metadata_t {
    const mp2vdec_metadata_entry_t* entries;
    uint32_t count;
} mp2vdec_metadata_t;
#pragma pack(pop)

typedef struct mp2vdec_output_info_t {
    uint32_t height;
    uint32_t width;
    uint32_t luma_bit_depth;
    uint32_t chroma_bit_depth;
    uint32_t chroma_format; /* 1 4:2:0, 2 4:2:2, 3 4:4:4 */
    uint32_t reserved;
    uint64_t frame_duration; /* in units of 100 ns */
} mp2vdec_output_info_t;

typedef struct mp2vdec_gop_metadata_t {
    uint32_t drop_frame_flag;
    uint32_t hours;
    uint32_t minutes;
    uint32_t marker_bit;
    uint32_t seconds;
    uint32_t pictures;
    uint32_t closed_gop;
    uint32_t broken_link;
    uint32_t valid; /* 0 when no GOP header came since the sequence header */
} mp2vdec_gop_metadata_t;

/* Bits of mp2vdec_picture_descriptor_t.flags. */
enum {
    MP2VDEC_DESCRIPTOR_FIELD = 0x1,
    MP2VDEC_DESCRIPTOR_BOTTOM_FIELD = 0x2,
    MP2VDEC_DESCRIPTOR_REFERENCE = 0x4,
    MP2VDEC_DESCRIPTOR_Q_SCALE_TYPE = 0x40
};

/* A frame or a field. The two field-order words are 0 for frame pictures and in reference records. */
typedef struct mp2vdec_picture_descriptor_t {
    uint32_t index; /* of the decoder's picture buffer */
    uint32_t flags;
    uint32_t temporal_reference;
    uint32_t bottom_field_first;
    uint32_t top_field_first;
} mp2vdec_picture_descriptor_t;

/* What a frame or field predicts from. */
typedef struct mp2vdec_reference_record_t {
    uint32_t reserved;
    uint32_t picture_type; /* 0 I, 1 P, 2 B, 3 D */
    uint32_t forward_count;
    uint32_t backward_count;
    mp2vdec_picture_descriptor_t forward[32];
    mp2vdec_picture_descriptor_t backward[32];
} mp2vdec_reference_record_t;

/* Bits of mb_export_info_t.flags. */
enum {
    MB_EXPORT_FIELD_MOTION = 0x1, /* field or dual-prime motion in a frame picture */
    MB_EXPORT_FIELD_DCT = 0x2
};

/* A macroblock. Addresses, lines and indices count within the frame or field. One that no slice reached is all zero. */
typedef struct mb_export_info_t {
    uint32_t address;
    uint32_t reserved;
    uint16_t x, y; /* of the top left luma sample */
    uint32_t flags;
    uint16_t quantiser_scale;
    uint8_t vector_count; /* vector records; 0 for an intra macroblock */
    uint8_t block_count;  /* coded blocks */
    uint32_t first_vector;
    uint32_t first_block;
} mb_export_info_t;

/* Bits of mb_export_vector_t.directions. */
enum { MB_EXPORT_FORWARD = 0x8, MB_EXPORT_BACKWARD = 0x10 };

/* A predicted area of a macroblock. It has one slot for each direction, the forward one first. */
typedef struct mb_export_vector_t {
    uint8_t x, y; /* y is 1 for the bottom field's lines of a frame macroblock, 8 for a lower 16x8 half */
    uint8_t width, height;
    uint32_t directions;
    uint32_t first_slot;
} mb_export_vector_t;

/* A vector or a delta, in half samples. */
typedef struct mb_export_motion_t {
    int16_t x, y;
} mb_export_motion_t;

/* A coded block. */
typedef struct mb_export_block_t {
    uint8_t x, y; /* within the macroblock; with field DCT, y is the first line of the block's field */
    uint8_t width, height;
    uint32_t plane;             /* 0 Y, 1 Cb, 2 Cr */
    uint32_t first_coefficient; /* index into the levels, coefficients and residuals */
} mb_export_block_t;

MP2VDEC_ASSERT_SIZE(mp2vdec_export_options_t, 16);
MP2VDEC_ASSERT_OFFSET(mp2vdec_export_options_t, flags, 8);
MP2VDEC_ASSERT_SIZE(mp2vdec_metadata_entry_t, 56);
MP2VDEC_ASSERT_OFFSET(mp2vdec_metadata_entry_t, data, 8);
MP2VDEC_ASSERT_OFFSET(mp2vdec_metadata_entry_t, element_size, 28);
MP2VDEC_ASSERT_SIZE(mp2vdec_metadata_t, 12);
MP2VDEC_ASSERT_SIZE(mp2vdec_output_info_t, 32);
MP2VDEC_ASSERT_OFFSET(mp2vdec_output_info_t, frame_duration, 24);
MP2VDEC_ASSERT_SIZE(mp2vdec_gop_metadata_t, 36);
MP2VDEC_ASSERT_SIZE(mp2vdec_picture_descriptor_t, 20);
MP2VDEC_ASSERT_SIZE(mp2vdec_reference_record_t, 1296);
MP2VDEC_ASSERT_OFFSET(mp2vdec_reference_record_t, backward, 656);
MP2VDEC_ASSERT_SIZE(mb_export_info_t, 28);
MP2VDEC_ASSERT_OFFSET(mb_export_info_t, quantiser_scale, 16);
MP2VDEC_ASSERT_SIZE(mb_export_vector_t, 12);
MP2VDEC_ASSERT_SIZE(mb_export_motion_t, 4);
MP2VDEC_ASSERT_SIZE(mb_export_block_t, 12);

#endif
