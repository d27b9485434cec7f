// What the stand-in accelerator offers. The defaults are those of a capable driver; tests change what they care about.
#pragma once

#include <optional>
#include <vector>

#include "decoder/hwaccel/api/dxva1.h"
#include "decoder/hwaccel/api/dxva2.h"
#include "decoder/hwaccel/api/dxva_buffers.h"

namespace mp2vdec::test {

// How the work is shared between host and accelerator.
enum class transport_e {
    RAW_SLICES,
    SINGLE_COEFFICIENTS,
    SINGLE_COEFFICIENTS_IN_RASTER,  // the host does the inverse scan
    GROUPS_OF_FOUR,
    MOTION_COMPENSATION_ONLY,  // can be offered, but the stand-in does not decode with it
};

DXVA_ConfigPictureDecode dxva1_config(transport_e transport);
DXVA2_ConfigPictureDecode dxva2_config(transport_e transport);
transport_e transport_of(const DXVA_ConfigPictureDecode& config);
transport_e transport_of(const DXVA2_ConfigPictureDecode& config);

struct dxva1_mode_offer_t {
    GUID guid{};
    uint32_t format_count = 1;
};

struct dxva1_offer_t {
    std::vector<dxva1_mode_offer_t> modes{{DXVA_ModeMPEG2_D}};
    // Successive probes are answered with these in turn; without any, every probe is simply confirmed.
    std::vector<DXVA_ConfigPictureDecode> configs{};
    // If set, the only configuration that can be locked, and the answer to any other.
    std::optional<DXVA_ConfigPictureDecode> counter_proposal{};
    uint32_t surface_count = 8;
    uint32_t buffers_per_type = 4;
    uint8_t alpha_data_type = DXVA1_ALPHA_AI44;
    uint8_t blend_type = 0;  // 0 front end, 1 back end
    uint32_t alpha_width = 128;
    uint32_t alpha_height = 96;
};

struct decoder_offer_t {
    GUID guid{};
    std::vector<DXVA2_ConfigPictureDecode> configs{};
    std::vector<uint32_t> targets{SURFACE_NV12};
};

struct processor_target_offer_t {
    uint32_t format = SURFACE_NV12;
    uint32_t deinterlace_technology = 1;
    uint32_t operations = DXVA2_PROCESS_SUBSTREAMS;
    uint32_t forward_references = 0;
    uint32_t backward_references = 0;
    std::vector<uint32_t> substream_formats{SURFACE_AYUV};
};

struct processor_offer_t {
    GUID guid = DXVA2_VideoProcBobDevice;
    std::vector<processor_target_offer_t> targets{processor_target_offer_t{}};
};

// The default that the video processor reports for a ProcAmp property or a filter setting: each has its own.
constexpr DXVA2_Fixed32 procamp_default(uint32_t property) { return 100 + static_cast<int32_t>(property); }
constexpr DXVA2_Fixed32 filter_default(uint32_t setting) { return 200 + static_cast<int32_t>(setting); }

struct dxva2_offer_t {
    std::vector<decoder_offer_t> decoders{};
    std::vector<processor_offer_t> processors{processor_offer_t{}};
    uint32_t vendor_id = 0;
};

struct offer_t {
    explicit offer_t(transport_e transport = transport_e::RAW_SLICES);

    // No record says which standard a picture follows, so a driver's mode would: this stands for that choice.
    bool mpeg2 = true;
    // In bytes: macroblock or slice control, and residuals or slice data.
    uint32_t control_buffer_size = 4096;
    uint32_t data_buffer_size = 65536;
    uint32_t picture_parameters_size = sizeof(DXVA_PictureParameters);
    uint32_t quantiser_matrices_size = sizeof(DXVA_QmatrixData);
    // Larger surfaces and pictures are refused.
    uint32_t max_pixels = UINT32_MAX;
    dxva1_offer_t dxva1;
    dxva2_offer_t dxva2;
};

}  // namespace mp2vdec::test
