/*
 * Turns a client's request into one that the planner can use, and decides whether graphs built
 * earlier still fit a new request. Preparation works on a copy in a fixed order: processor limits,
 * colour ranges, format look-up, validation, colour defaults, and finally the sizes. The
 * comparison works on requests as the client put them, before anything is resolved.
 */
#include "colour/core/conversion.h"

#include <algorithm>
#include <cstring>

#include "colour/core/validate_settings.h"
#include "colour/core/validation.h"
#include "colour/format/colour_description.h"
#include "colour/format/kernel.h"

namespace mp2vdec {
namespace {

// One known range is copied to the side that lacks it, and two Automatic ranges both become full.
// The second line relies on the first having settled the source.
void resolve_ranges(uint32_t& destination, uint32_t& source) {
    if (source == UCC_RANGE_AUTO) source = destination == UCC_RANGE_AUTO ? uint32_t{UCC_RANGE_FULL} : destination;
    if (destination == UCC_RANGE_AUTO) destination = source;
}

uint32_t missing_tiers(const cpu_info_t& cpu) {
    uint32_t flags = 0;
    if (!cpu.has(CPU_FLAG_SSE41)) flags |= UCC_FLAG_NO_SIMD16;
    if (!cpu.has(CPU_FLAG_AVX2 | CPU_FLAG_FMA)) flags |= UCC_FLAG_NO_SIMD32;
    return flags;
}

// Equal low address bits cancel in the exclusive or. With 32-byte vectors, 0x1010 and 0x2030
// differ by 0x3020, a multiple of 32, so they match. The null test is separate because a null
// pointer would otherwise match an aligned address.
bool same_alignment(const uint8_t* a, const uint8_t* b) {
    const uintptr_t difference = reinterpret_cast<uintptr_t>(a) ^ reinterpret_cast<uintptr_t>(b);
    return !a == !b && difference % vector_bytes(TIER_SIMD32) == 0;
}

// Byte for byte, so that a NaN in a field that no stage reads is not a change on every call.
bool same_bytes(const ucc_color_description_t& a, const ucc_color_description_t& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;  // NOLINT(bugprone-suspicious-memory-comparison)
}

bool same_configuration(const ucc_frame_t& a, const ucc_frame_t& b) {
    return a.format == b.format && a.width == b.width && a.height == b.height && a.stride == b.stride &&
           std::equal(a.plane.begin(), a.plane.end(), b.plane.begin(), same_alignment) &&
           same_bytes(a.colour, b.colour) && a.luma_phase == b.luma_phase && a.chroma_phase == b.chroma_phase &&
           a.progressive == b.progressive;
}

}  // namespace

std::optional<ucc_conversion_t> ucc_prepare_conversion(const ucc_callbacks_t* callbacks, const cpu_info_t& cpu,
                                                       const ucc_request_t& request) {
    // This copies the request, so the caller's frames and settings keep their Automatic values.
    auto [destination, source, settings] = request;
    settings.flags |= missing_tiers(cpu);
    // The ranges must be settled before the format look-ups, which ask whether a range spans all
    // codes.
    resolve_ranges(destination.colour.range, source.colour.range);

    auto destination_info = ucc_format_info_get(destination.format, spans_all_codes(destination.colour.range));
    auto source_info = ucc_format_info_get(source.format, spans_all_codes(source.colour.range));
    if (!destination_info || !source_info) return std::nullopt;
    if (ucc_validate_settings(callbacks, &destination, &source, &settings) != UCC_OK) {
        ucc_report_t(callbacks).error(INTERRUPTED);
        return std::nullopt;
    }

    // Only now: validation has given the Automatic codes their values.
    ucc_color_description_defaults(destination.colour);
    ucc_color_description_defaults(source.colour);

    const ucc_stripes_t& stripes = settings.stripes;
    // A height of 1080 with stripes of 140 at top and bottom leaves 800 lines to convert. The
    // source keeps its full size.
    destination_info->set_size(destination.width - stripes.left - stripes.right,
                               destination.height - stripes.top - stripes.bottom);
    source_info->set_size(source.width, source.height);
    return ucc_conversion_t{{destination, source, settings}, *destination_info, *source_info};
}

bool ucc_overlays_still_valid(const ucc_callbacks_t* callbacks, const ucc_request_t& request) {
    if (!request.settings.overlays) return true;
    ucc_report_t report(callbacks);
    return ucc_validate_overlays(report, request.settings.overlays, request.source) || report.fail(INTERRUPTED);
}

// An Automatic value and the explicit value it would resolve to count as different here, which
// costs a rebuild but does not reuse the wrong graphs.
bool ucc_settings_changed(const ucc_request_t& before, const ucc_request_t& now) {
    return !same_configuration(before.destination, now.destination) || !same_configuration(before.source, now.source) ||
           before.settings != now.settings;
}

}  // namespace mp2vdec
