/*
 * Keeps one table of format traits, built at compile time and indexed by the format's number, and
 * answers queries from it. Small builders compose an entry: components() sets what all three
 * components share, and the planar, semi-planar and packed builders add the planes and their
 * storage. A lookup copies the entry and fills in the code levels, which depend on the caller's
 * choice of range and so are not in the table. The frame size is set on the copy afterwards.
 */
#include "colour/format/pixel_format.h"

#include <initializer_list>

namespace mp2vdec {
namespace {

struct layout_sampling_t {
    ucc_sampling_t first;
    ucc_sampling_t others;
};

// Each pair is vertical first, then horizontal. With LAYOUT_211, a line of 720 pixels has 720 / 2
// = 360 luma samples and 720 / 4 = 180 of each chroma component.
constexpr layout_sampling_t sampling_of(chroma_layout_e layout) {
    switch (layout) {
        case LAYOUT_420: return {{1, 1}, {2, 2}};
        case LAYOUT_LUMA_ONLY:
        case LAYOUT_422: return {{1, 1}, {1, 2}};
        case LAYOUT_211: return {{1, 2}, {1, 4}};
        case LAYOUT_410: return {{1, 1}, {2, 4}};
        case LAYOUT_411: return {{1, 1}, {1, 4}};
        case LAYOUT_YUV9: return {{1, 1}, {4, 4}};
        case LAYOUT_444: break;
    }
    // 4:4:4 leaves the switch for the default factors, 1 both ways.
    return {};
}

// Depth and sampling are set for all three components, even where the format has fewer planes,
// because the level lookup and ucc_is_layout read all three. The plane code stays PLANE_ABSENT
// until a builder sets it.
constexpr ucc_format_info_t components(colour_family_e family, chroma_layout_e layout, uint32_t depth) {
    ucc_format_info_t info;
    info.family = family;
    for (uint32_t c = 0; c < MAX_PLANES; ++c) {
        info.planes[c].depth = depth;
        info.planes[c].sampling = c == 0 ? sampling_of(layout).first : sampling_of(layout).others;
    }
    return info;
}

constexpr ucc_format_info_t planar(colour_family_e family, chroma_layout_e layout, uint32_t depth) {
    // The rows are indexed by colour_family_e and must stay in the order of its values.
    constexpr plane_code_e CODES[][MAX_PLANES] = {
        {PLANE_Y, PLANE_V, PLANE_U}, {PLANE_R, PLANE_G, PLANE_B}, {PLANE_X, PLANE_Y, PLANE_Z}};
    ucc_format_info_t info = components(family, layout, depth);
    info.plane_count = MAX_PLANES;
    for (uint32_t p = 0; p < MAX_PLANES; ++p) {
        info.planes[p].code = CODES[family][p];
        info.planes[p].sample_size = {storage_bytes(depth)};
    }
    return info;
}

constexpr ucc_format_info_t semi_planar(chroma_layout_e layout, uint32_t depth, plane_code_e pairs = PLANE_UV) {
    ucc_format_info_t info = components(FAMILY_YUV, layout, depth);
    info.interleaved = true;
    info.plane_count = 2;
    info.planes[0].code = PLANE_Y;
    info.planes[0].sample_size = {storage_bytes(depth)};
    info.planes[1].code = pairs;
    // One sample of this plane is a whole chroma pair. At 16 bits in 4:2:0, 1920 pixels make 960
    // pairs of 4 bytes, 3840 in all, as many as the luma line takes.
    info.planes[1].sample_size = {2 * storage_bytes(depth)};
    return info;
}

// The sample size counts luma samples but covers the bytes of every component, since bytes_of
// divides by the sampling of plane 0. Y41P's {3, 2} gives 12 bytes for 8 pixels. For V210, 1280
// pixels round up to 214 groups of 6, which take 3424 bytes, and the line unit of 128 makes that
// 3456.
constexpr ucc_format_info_t packed(colour_family_e family, chroma_layout_e layout, uint32_t depth, uint32_t pixel_group,
                                   ucc_sample_size_t sample_size) {
    ucc_format_info_t info = components(family, layout, depth);
    info.interleaved = true;
    info.plane_count = 1;
    info.pixel_group = pixel_group;
    info.planes[0].code = PLANE_PACKED;
    info.planes[0].sample_size = sample_size;
    return info;
}

constexpr ucc_format_info_t packed_444(colour_family_e family, uint32_t depth, uint32_t pixel_bytes) {
    return packed(family, LAYOUT_444, depth, 1, {pixel_bytes});
}

// A pixel takes four floats, 16 bytes, though only three components are described.
constexpr ucc_format_info_t packed_float(colour_family_e family) {
    ucc_format_info_t info = packed_444(family, 16, 4 * sizeof(float));
    info.is_float = true;
    return info;
}

constexpr ucc_format_info_t grey(uint32_t depth) {
    return packed(FAMILY_YUV, LAYOUT_LUMA_ONLY, depth, 1, {storage_bytes(depth)});
}

// The depth is the one that stages work at: 8 for the 5- and 6-bit formats, 16 where samples fill their words from the
// top, and 16 for floating point.
constexpr std::array<ucc_format_info_t, FORMAT_COUNT> TRAITS = [] {
    // An index that no call below sets, such as 52, keeps FORMAT_NONE as its format, by which
    // ucc_format_info_get knows the gap.
    std::array<ucc_format_info_t, FORMAT_COUNT> table{};
    const auto set = [&](std::initializer_list<ucc_format_e> formats, const ucc_format_info_t& info) {
        for (const ucc_format_e format : formats) {
            // The assignment replaces the whole entry, format included, so the format has to be
            // written after it.
            table[format] = info;
            table[format].format = format;
        }
    };

    set({FORMAT_VUYA, FORMAT_AYUV}, packed_444(FAMILY_YUV, 8, 4));
    set({FORMAT_Y410}, packed_444(FAMILY_YUV, 10, 4));
    set({FORMAT_Y416}, packed_444(FAMILY_YUV, 16, 8));
    set({FORMAT_Y32F}, packed_float(FAMILY_YUV));
    set({FORMAT_UYVY, FORMAT_YUY2, FORMAT_YVYU, FORMAT_VYUY}, packed(FAMILY_YUV, LAYOUT_422, 8, 2, {2}));
    set({FORMAT_Y210}, packed(FAMILY_YUV, LAYOUT_422, 10, 2, {4}));
    set({FORMAT_Y216, FORMAT_V216}, packed(FAMILY_YUV, LAYOUT_422, 16, 2, {4}));
    set({FORMAT_V210}, packed(FAMILY_YUV, LAYOUT_422, 10, 6, {16, 6, V210_UNIT_BYTES}));
    set({FORMAT_Y41P}, packed(FAMILY_YUV, LAYOUT_411, 8, 8, {3, 2}));
    set({FORMAT_CLJR}, packed(FAMILY_YUV, LAYOUT_411, 8, 4, {1}));
    set({FORMAT_Y211}, packed(FAMILY_YUV, LAYOUT_211, 8, 4, {2}));

    set({FORMAT_NV12}, semi_planar(LAYOUT_420, 8));
    set({FORMAT_NV21}, semi_planar(LAYOUT_420, 8, PLANE_VU));
    set({FORMAT_NV24}, semi_planar(LAYOUT_444, 8));
    set({FORMAT_010P}, semi_planar(LAYOUT_420, 10));
    set({FORMAT_210P}, semi_planar(LAYOUT_422, 10));
    set({FORMAT_P010, FORMAT_P016}, semi_planar(LAYOUT_420, 16));
    set({FORMAT_P210, FORMAT_P216}, semi_planar(LAYOUT_422, 16));

    set({FORMAT_BGRA, FORMAT_ARGB, FORMAT_RGBA, FORMAT_BGR4}, packed_444(FAMILY_RGB, 8, 4));
    set({FORMAT_AR10, FORMAT_AB10, FORMAT_DPX10}, packed_444(FAMILY_RGB, 10, 4));
    set({FORMAT_B64A, FORMAT_A64L}, packed_444(FAMILY_RGB, 16, 8));
    set({FORMAT_B32F}, packed_float(FAMILY_RGB));
    set({FORMAT_R555, FORMAT_R565}, packed_444(FAMILY_RGB, 8, 2));
    set({FORMAT_RGB3, FORMAT_BGR3}, packed_444(FAMILY_RGB, 8, 3));
    set({FORMAT_XYZ8}, packed_444(FAMILY_XYZ, 8, 3));
    set({FORMAT_XYZ12}, packed_444(FAMILY_XYZ, 12, 6));

    set({FORMAT_410P}, planar(FAMILY_YUV, LAYOUT_410, 8));
    set({FORMAT_411P}, planar(FAMILY_YUV, LAYOUT_411, 8));
    set({FORMAT_211P}, planar(FAMILY_YUV, LAYOUT_211, 8));
    set({FORMAT_YVU9}, planar(FAMILY_YUV, LAYOUT_YUV9, 8));
    for (uint32_t depth = 8; depth <= 16; ++depth) {
        const auto of_depth = [&](ucc_format_e eight_bits, const format_series_t& deep) {
            // The series start at 9 bits, so 8 must not reach the subtraction, which would wrap.
            // Depth 10 takes element 1, which is W010 for 4:2:0, and depth 16 takes the last,
            // element 7.
            return depth < FIRST_DEEP_DEPTH ? eight_bits : deep[depth - FIRST_DEEP_DEPTH];
        };
        set({of_depth(FORMAT_YV24, W4XX_FORMATS)}, planar(FAMILY_YUV, LAYOUT_444, depth));
        set({of_depth(FORMAT_YV16, W2XX_FORMATS)}, planar(FAMILY_YUV, LAYOUT_422, depth));
        set({of_depth(FORMAT_YV12, W0XX_FORMATS)}, planar(FAMILY_YUV, LAYOUT_420, depth));
        set({of_depth(FORMAT_R24P, RXXP_FORMATS)}, planar(FAMILY_RGB, LAYOUT_444, depth));
        set({of_depth(FORMAT_PLXYZ8, PLXYZXX_FORMATS)}, planar(FAMILY_XYZ, LAYOUT_444, depth));
        set({of_depth(FORMAT_GRAY, YXX_FORMATS)}, grey(depth));
    }
    return table;
}();

}  // namespace

// Every plane gets the full frame size; samples() and lines() divide it by the plane's own
// sampling.
void ucc_format_info_t::set_size(uint32_t width, uint32_t height) {
    for (ucc_plane_info_t& plane : planes) {
        plane.width = width;
        plane.height = height;
    }
}

std::optional<ucc_format_info_t> ucc_format_info_get(ucc_format_e format, bool full_range) {
    // The bound is tested first, as the second test reads the table.
    if (format >= FORMAT_COUNT || TRAITS[format].format != format) return std::nullopt;
    ucc_format_info_t info = TRAITS[format];
    for (uint32_t c = 0; c < MAX_PLANES; ++c) {
        const uint32_t depth = info.planes[c].depth;
        // This goes by component and not by plane, so the U and V of a packed or semi-planar
        // format get chroma levels too. In 10-bit short range, luma runs from 64 to 940 and chroma
        // from 64 to 960.
        const bool chroma = info.family == FAMILY_YUV && c > 0;
        info.planes[c].levels = full_range ? ucc_full_range_levels(depth) : ucc_short_range_levels(depth, chroma);
    }
    return info;
}

// Only sampling is compared. LAYOUT_LUMA_ONLY and LAYOUT_422 have the same factors, so either one
// matches grey and 4:2:2 formats alike, and this cannot tell them apart.
bool ucc_is_layout(const ucc_format_info_t& info, chroma_layout_e layout) {
    const auto [first, others] = sampling_of(layout);
    return info.planes[0].sampling == first && info.planes[1].sampling == others && info.planes[2].sampling == others;
}

}  // namespace mp2vdec
