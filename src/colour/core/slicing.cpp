/*
 * Limits the number of slices by the pictures' heights, and cuts bands one at a time off the front
 * of what is left.
 */
#include "colour/core/slicing.h"

#include <algorithm>

namespace mp2vdec {
namespace {

// Bands start on multiples of this, and none is shorter.
constexpr uint32_t BAND_LINES = 8;

}  // namespace

uint32_t ucc_slice_count(const ucc_conversion_t& conversion, uint32_t default_count) {
    const ucc_settings_t& settings = conversion.settings;
    if (settings.flags & UCC_FLAG_SINGLE_SLICE) return 1;

    const uint32_t lines = conversion.destination_info.planes[0].height;
    const uint32_t source_lines = conversion.source.height;
    // Enlarging 64 lines to 128 allows 64 / 8 - 1 = 7 slices; without enlargement, 128 lines allow
    // 16.
    const uint32_t most = source_lines < lines ? std::max(source_lines / BAND_LINES, 1u) - 1 : lines / BAND_LINES;
    return std::max(std::min({settings.slice_count ? settings.slice_count : default_count, MAX_SLICES, most}), 1u);
}

line_range_t ucc_first_band(line_range_t rest, uint32_t count) {
    if (count == 1) return rest;
    const uint32_t share = static_cast<uint32_t>(rest.end - rest.first) / count;
    // Rounds the share to the nearest multiple of 8: 100 lines for 3 slices give 33, then 32. The
    // last slice takes the remainder.
    const int32_t lines = (share + BAND_LINES / 2) / BAND_LINES * BAND_LINES;
    return {rest.first, rest.first + lines};
}

}  // namespace mp2vdec
