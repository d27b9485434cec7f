/*
 * Picks the planar formats that link one step of a conversion to the next, by describing the
 * wanted planes and searching the known formats for a match. It also lists the plane numbers that
 * a change of format hands to its kernel. Those lists refer to static arrays, so the spans stay
 * valid after the call.
 */
#include "colour/core/intermediate.h"

#include <algorithm>

#include "colour/core/conversion_matrix.h"

namespace mp2vdec {
namespace {

bool same_samples(const ucc_plane_info_t& a, const ucc_plane_info_t& b) {
    return a.depth == b.depth && a.sampling == b.sampling;
}

// Where a picture goes when no kernel takes it to the target family.
colour_family_e fallback_family(colour_family_e current, colour_family_e target) {
    switch (target) {
        case FAMILY_RGB: return current == FAMILY_YUV ? FAMILY_YUV : FAMILY_XYZ;
        case FAMILY_XYZ: return current == FAMILY_YUV ? FAMILY_YUV : FAMILY_RGB;
        case FAMILY_YUV: break;
    }
    return current == FAMILY_RGB ? FAMILY_RGB : FAMILY_XYZ;
}

}  // namespace

ucc_format_e ucc_planar_intermediate_format(const ucc_format_info_t& info) {
    // The first match in the order of the format numbers wins.
    for (uint32_t index = 0; index < FORMAT_COUNT; ++index) {
        const auto candidate = ucc_format_info_get(ucc_format_e{index}, true);
        if (candidate && !candidate->interleaved && candidate->family == info.family &&
            std::equal(info.planes.begin(), info.planes.end(), candidate->planes.begin(), same_samples)) {
            return candidate->format;
        }
    }
    return FORMAT_NONE;
}

ucc_format_e ucc_choose_intermediate_format(const ucc_format_info_t& current, colour_family_e target, uint32_t depth) {
    const auto planar_in = [&](colour_family_e family) {
        ucc_format_info_t wanted = current;
        wanted.family = family;
        for (ucc_plane_info_t& plane : wanted.planes) plane.depth = depth;
        return ucc_planar_intermediate_format(wanted);
    };
    // A subsampled picture stays in YUV whatever the target, because changing the family has to
    // wait until it is 4:4:4.
    if (!ucc_is_layout(current, LAYOUT_444)) return planar_in(FAMILY_YUV);
    const ucc_format_e candidate = planar_in(target);
    // A candidate of FORMAT_NONE fails this test too, so a missing format and a missing kernel
    // both lead to the fallback family.
    return ucc_can_convert(current.format, candidate) ? candidate : planar_in(fallback_family(current.family, target));
}

void ucc_set_component_levels(ucc_plane_info_t& plane, uint32_t depth, bool full_range) {
    plane.depth = depth;
    plane.sample_size = {storage_bytes(depth)};
    plane.levels = full_range ? ucc_full_range_levels(depth) : ucc_short_range_levels(depth, plane.is_chroma());
}

std::span<const uint32_t> ucc_wire_planes(const ucc_format_info_t& side, const ucc_format_info_t& other_side) {
    static constexpr uint32_t U_THEN_V[] = {2, 1};
    if (side.is_semi_planar()) return ucc_plane_range(1, 1);
    if (!other_side.is_semi_planar()) return ucc_plane_range(0, side.plane_count);
    // The planar side lists its chroma planes in the order in which the other side interleaves
    // them: 2, 1 for PLANE_UV, otherwise 1, 2.
    return other_side.planes[1].code == PLANE_UV ? U_THEN_V : ucc_plane_range(1, 2);
}

// The sum of first and count must not exceed MAX_PLANES.
std::span<const uint32_t> ucc_plane_range(uint32_t first, uint32_t count) {
    static constexpr uint32_t PLANES[MAX_PLANES] = {0, 1, 2};
    return std::span(PLANES).subspan(first, count);
}

}  // namespace mp2vdec
