// Planar pictures as plain numbers, and their way through the engine on every tier.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <vector>

#include "colour/format/frame.h"
#include "colour/format/settings.h"

namespace mp2vdec::test {

// What stands at column x of line y.
using pattern_t = std::function<int(int x, int y)>;

struct sample_plane_t {
    sample_plane_t() = default;
    sample_plane_t(int columns, int lines, const pattern_t& pattern);

    // Outside the plane, the nearest sample.
    int operator()(int x, int y) const {
        return samples[std::clamp(y, 0, height - 1) * width + std::clamp(x, 0, width - 1)];
    }
    bool operator==(const sample_plane_t&) const = default;

    int width = 0, height = 0;
    std::vector<int> samples;
};

std::ostream& operator<<(std::ostream& stream, const sample_plane_t& plane);

using planes_t = std::array<sample_plane_t, 3>;

// A progressive BT.709 frame without buffers.
ucc_frame_t planar_frame(ucc_format_e format, int width, int height, signal_range_e range = UCC_RANGE_FULL);

ucc_format_info_t info_of(const ucc_frame_t& frame);

// Every plane in the same pattern.
planes_t painted(const ucc_frame_t& frame, const pattern_t& pattern);

// Random samples, half of which are 0 or full scale, to drive sums to their extremes.
planes_t harsh_noise(const ucc_frame_t& frame);

inline constexpr uint32_t PORTABLE_TIER = UCC_FLAG_NO_SIMD16 | UCC_FLAG_NO_SIMD32;
inline constexpr std::array<uint32_t, 2> SIMD_TIERS{UCC_FLAG_NO_SIMD32, 0};

// One conversion, between buffers that are aligned, or else start at odd addresses and end with their last sample.
planes_t convert_once(const planes_t& planes, const ucc_frame_t& from, const ucc_frame_t& to,
                      const ucc_settings_t& settings, bool aligned = false);

// The portable result on one slice, after checking that every SIMD tier, alignment and slicing gives the same.
planes_t converted(const planes_t& planes, const ucc_frame_t& from, const ucc_frame_t& to,
                   ucc_settings_t settings = {});

}  // namespace mp2vdec::test
