// What passes between the picture decoder, the hardware slices and the accelerator for one accelerated picture:
// get_surface, begin_frame, then get_buffers and execute for each batch, then end_frame.
#pragma once

#include <mp2vdec/acceleration.h>

#include <cstdint>

namespace mp2vdec {

struct picture_header_t;
struct picture_coding_extension_t;

// The division of labour that host and accelerator agreed on, in the words of DXVA2_ConfigPictureDecode.
struct hw_decode_config_t {
    uint32_t ConfigBitstreamRaw;
    uint32_t ConfigMBcontrolRasterOrder;
    uint32_t ConfigResidDiffHost;
    uint32_t ConfigSpatialResid8;
    uint32_t ConfigResid8Subtraction;
    uint32_t ConfigSpatialHost8or9Clipping;
    uint32_t ConfigSpatialResidInterleaved;
    uint32_t ConfigIntraResidUnsigned;
    uint32_t ConfigResidDiffAccelerator;
    uint32_t ConfigHostInverseScan;
    uint32_t ConfigSpecificIDCT;
    uint32_t Config4GroupedCoefs;

    bool operator==(const hw_decode_config_t&) const = default;
};

inline constexpr uint32_t HW_SLICES_SOFTWARE = 0;
inline constexpr uint32_t HW_SLICES_HARDWARE = 1;

// The block of DECODER_SET_HWACC.
struct hw_accel_params_t {
    uint32_t mode;  // HW_SLICES_SOFTWARE or HW_SLICES_HARDWARE
    hw_decode_config_t config;
    // The size that the surfaces were made for, in whole macroblocks; 0 when the surfaces are the host's.
    uint32_t surface_width;
    uint32_t surface_height;
};

inline constexpr uint32_t HW_NO_SURFACE = 0xFFFFFFFF;

// A frame or a field that is about to be decoded.
struct hw_frame_info_t {
    surface_ring_entry_t* surface;
    uint32_t forward_index;  // of the reference's surface, or HW_NO_SURFACE
    uint32_t backward_index;
    uint32_t mb_width;
    uint32_t mb_height;  // of the frame, also for a field
    bool second_field;
    bool mpeg2;
    const picture_header_t* header;
    const picture_coding_extension_t* coding;
    // In raster order: intra, non-intra, chroma intra, chroma non-intra. A chroma pointer equals the luma pointer of
    // its kind unless the stream loaded a matrix for it.
    const uint8_t* matrices[4];
};

// Two of the accelerator's buffers, on loan; all zero when there are none. They may be slow to read: only write.
struct hw_buffers_t {
    uint8_t* control;
    uint8_t* data;
    uint32_t control_size;
    uint32_t data_size;
};

struct hw_execute_info_t {
    uint32_t control_used;
    uint32_t data_used;
    uint32_t first_mb_address;
    uint32_t mb_count;
};

// Where a hardware slice borrows its buffers and hands in its batches.
class i_batch_target {
public:
    virtual void get_buffers(hw_buffers_t* buffers) = 0;
    // Gives both buffers back, and submits them unless the batch is empty. False when the accelerator refuses it.
    virtual bool execute(const hw_execute_info_t* batch) = 0;

protected:
    ~i_batch_target() = default;
};

}  // namespace mp2vdec
