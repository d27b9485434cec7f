// The engine's pixel formats, and the traits that tell how each one stores its samples.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace mp2vdec {

// clang-format off
enum ucc_format_e : uint32_t {
    FORMAT_VUYA = 0,     FORMAT_AYUV,    FORMAT_Y410,    FORMAT_Y416,    FORMAT_UYVY,
    FORMAT_YUY2 = 5,     FORMAT_YVYU,    FORMAT_VYUY,    FORMAT_Y210,    FORMAT_Y216,
    FORMAT_V210 = 10,    FORMAT_Y41P,    FORMAT_CLJR,    FORMAT_Y211,    FORMAT_YV24,
    FORMAT_W409 = 15,    FORMAT_W410,    FORMAT_W411,    FORMAT_W412,    FORMAT_W416,
    FORMAT_YV16 = 20,    FORMAT_W209,    FORMAT_W210,    FORMAT_W211,    FORMAT_W212,
    FORMAT_W216 = 25,    FORMAT_P210,    FORMAT_P216,    FORMAT_YV12,    FORMAT_NV12,
    FORMAT_NV21 = 30,    FORMAT_NV24,    FORMAT_W009,    FORMAT_W010,    FORMAT_W011,
    FORMAT_W012 = 35,    FORMAT_W016,    FORMAT_P010,    FORMAT_P016,    FORMAT_410P,
    FORMAT_411P = 40,    FORMAT_211P,    FORMAT_YVU9,    FORMAT_BGRA,    FORMAT_ARGB,
    FORMAT_R555 = 45,    FORMAT_R565,    FORMAT_RGB3,    FORMAT_BGR3,    FORMAT_BGR4,
    FORMAT_R24P = 50,    FORMAT_R48P,    /* no 52 */     FORMAT_Y32F = 53, FORMAT_B32F,
    FORMAT_XYZ8 = 55,    FORMAT_XYZ12,   FORMAT_PLXYZ8,  FORMAT_PLXYZ10, FORMAT_PLXYZ12,
    FORMAT_PLXYZ16 = 60, FORMAT_R27P,    FORMAT_R30P,    FORMAT_R33P,    FORMAT_R36P,
    FORMAT_AR10 = 65,    FORMAT_AB10,    FORMAT_RGBA,    FORMAT_PLXYZ9,  FORMAT_PLXYZ11,
    FORMAT_DPX10 = 70,   FORMAT_B64A,    FORMAT_A64L,    FORMAT_R42P,    FORMAT_W414,
    FORMAT_PLXYZ14 = 75, FORMAT_W014,    FORMAT_W214,    FORMAT_V216,    FORMAT_GRAY,
    FORMAT_Y16 = 80,     FORMAT_Y10,     FORMAT_W413,    FORMAT_W213,    FORMAT_W013,
    FORMAT_PLXYZ13 = 85, FORMAT_R39P,    FORMAT_W415,    FORMAT_W215,    FORMAT_W015,
    FORMAT_PLXYZ15 = 90, FORMAT_R45P,    FORMAT_Y09,     FORMAT_Y11,     FORMAT_Y12,
    FORMAT_Y13 = 95,     FORMAT_Y14,     FORMAT_Y15,     FORMAT_010P,    FORMAT_210P,
    FORMAT_NONE = 100,
};
// clang-format on

inline constexpr uint32_t FORMAT_COUNT = FORMAT_NONE;

// The formats that come in every depth from 9 to 16 bits, in order of depth.
inline constexpr uint32_t FIRST_DEEP_DEPTH = 9;
using format_series_t = std::array<ucc_format_e, 8>;
inline constexpr format_series_t W4XX_FORMATS{FORMAT_W409, FORMAT_W410, FORMAT_W411, FORMAT_W412,
                                              FORMAT_W413, FORMAT_W414, FORMAT_W415, FORMAT_W416};
inline constexpr format_series_t W2XX_FORMATS{FORMAT_W209, FORMAT_W210, FORMAT_W211, FORMAT_W212,
                                              FORMAT_W213, FORMAT_W214, FORMAT_W215, FORMAT_W216};
inline constexpr format_series_t W0XX_FORMATS{FORMAT_W009, FORMAT_W010, FORMAT_W011, FORMAT_W012,
                                              FORMAT_W013, FORMAT_W014, FORMAT_W015, FORMAT_W016};
inline constexpr format_series_t YXX_FORMATS{FORMAT_Y09, FORMAT_Y10, FORMAT_Y11, FORMAT_Y12,
                                             FORMAT_Y13, FORMAT_Y14, FORMAT_Y15, FORMAT_Y16};
inline constexpr format_series_t RXXP_FORMATS{FORMAT_R27P, FORMAT_R30P, FORMAT_R33P, FORMAT_R36P,
                                              FORMAT_R39P, FORMAT_R42P, FORMAT_R45P, FORMAT_R48P};
inline constexpr format_series_t PLXYZXX_FORMATS{FORMAT_PLXYZ9,  FORMAT_PLXYZ10, FORMAT_PLXYZ11, FORMAT_PLXYZ12,
                                                 FORMAT_PLXYZ13, FORMAT_PLXYZ14, FORMAT_PLXYZ15, FORMAT_PLXYZ16};

enum colour_family_e : uint8_t { FAMILY_YUV, FAMILY_RGB, FAMILY_XYZ };

// What a plane holds. Planar formats keep their planes in the orders Y, V, U; R, G, B; and X, Y, Z.
enum plane_code_e : uint8_t {
    PLANE_Y,  // luma, and the Y of XYZ
    PLANE_U,
    PLANE_V,
    PLANE_R,
    PLANE_G,
    PLANE_B,
    PLANE_X,
    PLANE_Z,
    PLANE_UV,  // interleaved pairs
    PLANE_VU,
    PLANE_PACKED,  // every component
    PLANE_ABSENT,
};

// No format has more planes than this, nor more colour components. Alpha has no plane and no stage works on it.
inline constexpr uint32_t MAX_PLANES = 3;

// The lowest and highest code of a component, both included: black and white.
struct ucc_levels_t {
    uint32_t low = 0;
    uint32_t high = 0;

    bool operator==(const ucc_levels_t&) const = default;
};

// By how much a component is subsampled.
struct ucc_sampling_t {
    uint32_t vertical = 1;
    uint32_t horizontal = 1;

    bool operator==(const ucc_sampling_t&) const = default;
};

// The storage of a plane: `samples` of them take `bytes`, and a line is a whole number of `line_unit` bytes.
struct ucc_sample_size_t {
    uint32_t bytes = 0;
    uint32_t samples = 1;
    uint32_t line_unit = 1;
};

inline constexpr uint32_t V210_UNIT_PIXELS = 48;
inline constexpr int32_t V210_UNIT_BYTES = 128;

constexpr size_t round_up(size_t value, size_t multiple) { return (value + multiple - 1) / multiple * multiple; }

constexpr uint32_t storage_bytes(uint32_t depth) { return (depth + 7) / 8; }

// Component p of a format and, where the format has one, its plane p.
struct ucc_plane_info_t {
    plane_code_e code = PLANE_ABSENT;
    uint32_t depth = 0;
    ucc_levels_t levels;
    ucc_sampling_t sampling;
    ucc_sample_size_t sample_size;
    uint32_t width = 0;  // in frame pixels, before the sampling divides them
    uint32_t height = 0;

    uint32_t samples() const { return width / sampling.horizontal; }
    uint32_t lines() const { return height / sampling.vertical; }
    bool is_chroma() const { return code == PLANE_U || code == PLANE_V || code == PLANE_UV || code == PLANE_VU; }

    // The bytes that hold the first `pixels` of a line, to the end of their last packing group.
    size_t bytes_of(uint32_t pixels) const {
        return round_up(pixels / sampling.horizontal, sample_size.samples) / sample_size.samples * sample_size.bytes;
    }
    size_t line_bytes() const { return round_up(bytes_of(width), sample_size.line_unit); }
};

struct ucc_format_info_t {
    ucc_format_e format = FORMAT_NONE;
    colour_family_e family = FAMILY_YUV;
    bool interleaved = false;  // packed, semi-planar or grey: the components do not each have a plane
    bool is_float = false;
    uint32_t plane_count = 0;
    uint32_t pixel_group = 0;  // the pixels of one packing group; 0 unless packed
    std::array<ucc_plane_info_t, MAX_PLANES> planes;

    void set_size(uint32_t width, uint32_t height);

    std::array<ucc_levels_t, MAX_PLANES> levels() const {
        return {planes[0].levels, planes[1].levels, planes[2].levels};
    }
    bool is_semi_planar() const { return plane_count == 2; }
};

// The traits of a format, without a size. Nothing for an index that has no format.
std::optional<ucc_format_info_t> ucc_format_info_get(ucc_format_e format, bool full_range);

// 16 to 235, or 16 to 240 for chroma, scaled from 8 bits to the depth (ITU-R BT.601, 2.5.3).
constexpr ucc_levels_t ucc_short_range_levels(uint32_t depth, bool chroma) {
    return {(16u << depth) >> 8, ((chroma ? 240u : 235u) << depth) >> 8};
}

constexpr ucc_levels_t ucc_full_range_levels(uint32_t depth) { return {0, (1u << depth) - 1}; }

enum chroma_layout_e : uint8_t {
    LAYOUT_LUMA_ONLY,
    LAYOUT_420,
    LAYOUT_422,
    LAYOUT_444,  // also every RGB and XYZ format
    LAYOUT_211,  // luma halved and chroma quartered, horizontally
    LAYOUT_410,  // chroma quartered horizontally and halved vertically
    LAYOUT_411,
    LAYOUT_YUV9,  // chroma quartered both ways
};

// Whether the three components are sampled as the layout says. The grey formats count as 4:2:2.
bool ucc_is_layout(const ucc_format_info_t& info, chroma_layout_e layout);

}  // namespace mp2vdec
