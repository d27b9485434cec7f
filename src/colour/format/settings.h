// The processing that one conversion is asked for, beyond what its two frames imply.
#pragma once

#include <cstdint>

namespace mp2vdec {

class IThreadPool;

enum ucc_settings_flag_e : uint32_t {
    UCC_FLAG_FLOAT = 0x1,  // floating-point arithmetic in place of fixed point
    UCC_FLAG_SWAP_FIELDS = 0x2,
    UCC_FLAG_NO_SIMD16 = 0x8,
    UCC_FLAG_SINGLE_SLICE = 0x10,
    UCC_FLAG_KEEP_PHASES = 0x40,  // resample chroma by the frames' phase shifts, not by the default siting
    UCC_FLAG_NO_SIMD32 = 0x100,
};

enum ucc_resample_filter_e : uint32_t {
    FILTER_CATMULL_ROM,
    FILTER_LANCZOS2,
    FILTER_MITCHELL,
    FILTER_QUADRATIC,
    FILTER_GAUSS_2,
    FILTER_GAUSS_0_5625,
};

enum ucc_deinterlace_e : uint32_t {
    DEINTERLACE_NONE,
    DEINTERLACE_BLEND,
    DEINTERLACE_TOP_FIELD,
    DEINTERLACE_BOTTOM_FIELD,
};

enum ucc_companding_e : uint32_t { COMPANDING_SRGB, COMPANDING_GAMMA_2_2 };

enum ucc_overlay_type_e : uint32_t { OVERLAY_LOGO, OVERLAY_OSD };

// A node of the caller's list of overlays, placed in the source frame.
struct ucc_overlay_t {
    ucc_overlay_t* next = nullptr;
    ucc_overlay_type_e type = OVERLAY_LOGO;
    const uint8_t* luma = nullptr;  // `height` rows of `width` samples, without gaps
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

// Black borders painted into the destination, in its pixels and lines.
struct ucc_stripes_t {
    uint32_t left = 0;
    uint32_t top = 0;
    uint32_t right = 0;
    uint32_t bottom = 0;

    bool any() const { return (left | top | right | bottom) != 0; }
    bool operator==(const ucc_stripes_t&) const = default;
};

inline constexpr int32_t MAX_ADJUSTMENT = 100;  // of brightness and sharpness, either way
inline constexpr uint32_t MAX_SCALING_SPEED = 10;
inline constexpr float DEFAULT_REFERENCE_LUMINANCE = 48.0f;  // cd/m², SMPTE ST 428-1

struct ucc_settings_t {
    uint32_t flags = 0;  // ucc_settings_flag_e bits
    ucc_resample_filter_e filter = FILTER_CATMULL_ROM;
    ucc_deinterlace_e deinterlacing = DEINTERLACE_NONE;
    int32_t brightness = 0;
    bool vertical_flip = false;
    uint32_t slice_count = 0;  // 0 for one on each processor
    int32_t sharpness = 0;
    ucc_companding_e companding = COMPANDING_SRGB;  // of RGB, on the way to and from XYZ
    bool has_reference_luminance = false;
    float reference_luminance = 0;  // 43 to 53 cd/m², for XYZ
    ucc_stripes_t stripes;
    uint32_t scaling_speed = 0;          // the lower, the more passes a large reduction takes
    IThreadPool* thread_pool = nullptr;  // null for the engine's own
    ucc_overlay_t* overlays = nullptr;

    bool works_on_luma() const { return brightness != 0 || sharpness != 0 || overlays; }
    bool operator==(const ucc_settings_t&) const = default;
};

}  // namespace mp2vdec
