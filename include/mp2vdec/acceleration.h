/* The records of the acceleration commands: MP2VDEC_CMD_HW_QUERY, MP2VDEC_CMD_HW_SET_MODE and MP2VDEC_CMD_HW_PRESENT.
 * COM objects and DXVA records appear as void pointers, so that this header needs none of the platform's. */
#ifndef MP2VDEC_ACCELERATION_H
#define MP2VDEC_ACCELERATION_H

#include "callbacks.h"

struct mp2vdec_subpicture_t;

/* The value of MP2VDEC_CMD_HW_SET_MODE and MP2VDEC_CMD_HW_QUERY. */
typedef enum hw_accel_mode_e {
    HW_ACCEL_NONE = 0,  /* software decoding */
    HW_ACCEL_DXVA1 = 1, /* on the host's IAMVideoAccelerator */
    HW_ACCEL_DXVA2 = 2  /* on the host's IDirect3DDeviceManager9, or on a device of the library's own */
} hw_accel_mode_e;

/* The result of MP2VDEC_CMD_HW_SET_MODE when DXVA2 cannot be opened. */
#define MP2VDEC_DXVA2_FAILED 0x80004005u

/* In the value of MP2VDEC_CMD_HW_PRESENT: the DXVA2 video processor treats an interlaced picture as two fields. */
#define MP2VDEC_HW_PRESENT_FIELDS 0x200u

/* `kind` of mp2vdec_hw_decoder_mode_t. */
typedef enum mp2vdec_hw_mode_kind_e {
    MP2VDEC_HW_MODE_IDCT = 1,   /* DXVA2_ModeMPEG2_IDCT */
    MP2VDEC_HW_MODE_MOCOMP = 2, /* DXVA2_ModeMPEG2_MoComp */
    MP2VDEC_HW_MODE_VLD = 3     /* DXVA2_ModeMPEG2_VLD */
} mp2vdec_hw_mode_kind_e;

/* `kind` of mp2vdec_hw_processor_t. */
typedef enum mp2vdec_hw_processor_kind_e {
    MP2VDEC_HW_PROCESSOR_BOB = 1,        /* DXVA2_VideoProcBobDevice */
    MP2VDEC_HW_PROCESSOR_PROGRESSIVE = 2 /* DXVA2_VideoProcProgressiveDevice */
} mp2vdec_hw_processor_kind_e;

#pragma pack(push, 4)

/* Opening. */

typedef struct mp2vdec_hw_open_t {
    /* DXVA1: the IAMVideoAccelerator. DXVA2: the IDirect3DDeviceManager9, or null for a device of the library's own.
     * The library takes a reference of its own. */
    void* device;
    /* DXVA1: how many uncompressed surfaces the accelerator has, at least 4.
     * DXVA2: how many are wanted; receives how many were made, 16 to 32. */
    uint32_t surface_count;
} mp2vdec_hw_open_t;

/* Presenting. */

/* A surface with a picture in it. MP2VDEC_CMD_HW_PRESENT hands it out with one reference, which the host gives back
 * with entry->release(entry), on any thread. Closing acceleration, which finishing the decoder and, in DXVA2, a change
 * of picture size also do, WAITS until the host has given back every reference. */
typedef struct surface_ring_entry_t {
    uint32_t (*add_ref)(struct surface_ring_entry_t* entry); /* both return the new number of references */
    uint32_t (*release)(struct surface_ring_entry_t* entry);
    uint32_t index; /* DXVA1: the accelerator's index of the surface */
    void* surface;  /* DXVA2: the IDirect3DSurface9 */
    uint32_t reserved0;
    void* ring;         /* the library's */
    uint32_t use_count; /* the library's */
    uint32_t reserved1;
} surface_ring_entry_t;

typedef struct mp2vdec_hw_present_t {
    void* reserved;
    surface_ring_entry_t** entry_out;              /* receives the entry */
    const struct mp2vdec_subpicture_t* subpicture; /* to blend over the picture, or null */
} mp2vdec_hw_present_t;

/* The command's other form, which shows no subpicture. */
typedef struct mp2vdec_hw_present_entry_t {
    surface_ring_entry_t* entry; /* receives the entry */
    uint32_t reserved[5];
} mp2vdec_hw_present_entry_t;

/* Querying. Every list of an answer belongs to the host, which frees it, the nested lists first, with CoTaskMemFree
 * (on Linux: free). A query that fails hands out nothing. */

typedef struct mp2vdec_hw_query_dxva1_t {
    void* accelerator; /* in: the IAMVideoAccelerator */
    uint32_t reserved;
    uint32_t config_count;
    void* configs;                /* DXVA_ConfigPictureDecode, 76 bytes each */
    uint32_t alpha_load_count;    /* 0 or 1 */
    void* alpha_load;             /* DXVA_ConfigAlphaLoad, 17 bytes */
    uint32_t alpha_combine_count; /* 0 or 1 */
    void* alpha_combine;          /* DXVA_ConfigAlphaCombine, 21 bytes */
} mp2vdec_hw_query_dxva1_t;

typedef struct mp2vdec_hw_decoder_target_t {
    uint32_t format; /* D3DFORMAT; 0 when its configurations could not be listed */
    uint32_t config_count;
    void* configs; /* DXVA2_ConfigPictureDecode, 100 bytes each */
} mp2vdec_hw_decoder_target_t;

typedef struct mp2vdec_hw_decoder_mode_t {
    uint32_t kind; /* mp2vdec_hw_mode_kind_e; 0 when the mode's targets could not be listed */
    uint32_t target_count;
    mp2vdec_hw_decoder_target_t* targets;
} mp2vdec_hw_decoder_mode_t;

typedef struct mp2vdec_hw_processor_target_t {
    uint32_t format;     /* D3DFORMAT; 0 when the listing stopped here */
    uint32_t operations; /* VideoProcessorOperations of DXVA2_VideoProcessorCaps */
    uint32_t substream_count;
    uint32_t reserved;
    uint32_t* substream_formats;
} mp2vdec_hw_processor_target_t;

typedef struct mp2vdec_hw_processor_t {
    uint32_t kind; /* mp2vdec_hw_processor_kind_e */
    uint32_t target_count;
    mp2vdec_hw_processor_target_t* targets;
} mp2vdec_hw_processor_t;

typedef struct mp2vdec_hw_query_dxva2_t {
    void* device; /* in: the IDirect3DDeviceManager9, or null for a device of the library's own */
    uint32_t reserved0;
    uint32_t mode_count;
    mp2vdec_hw_decoder_mode_t* modes;
    uint32_t processor_count;
    uint32_t reserved1;
    mp2vdec_hw_processor_t* processors;
} mp2vdec_hw_query_dxva2_t;

#pragma pack(pop)

MP2VDEC_ASSERT_SIZE(mp2vdec_hw_open_t, 12);
MP2VDEC_ASSERT_SIZE(surface_ring_entry_t, 48);
MP2VDEC_ASSERT_OFFSET(surface_ring_entry_t, index, 16);
MP2VDEC_ASSERT_OFFSET(surface_ring_entry_t, surface, 20);
MP2VDEC_ASSERT_OFFSET(surface_ring_entry_t, ring, 32);
MP2VDEC_ASSERT_OFFSET(surface_ring_entry_t, use_count, 40);
MP2VDEC_ASSERT_SIZE(mp2vdec_hw_present_t, 24);
MP2VDEC_ASSERT_SIZE(mp2vdec_hw_present_entry_t, 28);
MP2VDEC_ASSERT_SIZE(mp2vdec_hw_query_dxva1_t, 48);
MP2VDEC_ASSERT_OFFSET(mp2vdec_hw_query_dxva1_t, configs, 16);
MP2VDEC_ASSERT_OFFSET(mp2vdec_hw_query_dxva1_t, alpha_load, 28);
MP2VDEC_ASSERT_OFFSET(mp2vdec_hw_query_dxva1_t, alpha_combine, 40);
MP2VDEC_ASSERT_SIZE(mp2vdec_hw_query_dxva2_t, 40);
MP2VDEC_ASSERT_OFFSET(mp2vdec_hw_query_dxva2_t, modes, 16);
MP2VDEC_ASSERT_OFFSET(mp2vdec_hw_query_dxva2_t, processors, 32);
MP2VDEC_ASSERT_SIZE(mp2vdec_hw_decoder_mode_t, 16);
MP2VDEC_ASSERT_SIZE(mp2vdec_hw_decoder_target_t, 16);
MP2VDEC_ASSERT_SIZE(mp2vdec_hw_processor_t, 16);
MP2VDEC_ASSERT_SIZE(mp2vdec_hw_processor_target_t, 24);
MP2VDEC_ASSERT_OFFSET(mp2vdec_hw_processor_target_t, substream_formats, 16);

#endif
