// What the HDR stages of one engine instance share: the source's luminance range, the luma weights and the look-up
// tables that follow from them. Set-ups write it on the converting thread; running slices only read it.
#pragma once

#include <cstdint>

#include "colour/stages/hdr/curves.h"
#include "colour/stages/hdr/hdr_mode.h"
#include "platform/memory.h"

namespace mp2vdec {

// Linear light indexes the tables in 20 bits.
inline constexpr uint32_t HDR_MAX_INDEX = (1 << 20) - 1;

// Everything that the tables depend on.
struct hdr_conversion_t {
    ucc_hdr_mode_e mode = HDR_MODE_NONE;
    ucc_hdr_display_t source_display{0.0001, 1000};
    double kr = 0, kg = 0, kb = 0;

    bool operator==(const hdr_conversion_t&) const = default;

    // Between PQ and HLG each component depends on the whole pixel's luminance; the SDR modes map it on its own.
    bool uses_gain() const { return mode == HDR_MODE_PQ_TO_HLG || mode == HDR_MODE_HLG_TO_PQ; }
};

struct ucc_hdr_context_t {
    // Nothing is allocated until a mode is configured.
    explicit ucc_hdr_context_t(const CExtAllocator& host) : allocator(host) {}

    // Rebuilds the mode's tables unless they are this conversion's already. After std::bad_alloc the mode is none.
    void configure(const hdr_conversion_t& wanted);

    CExtAllocator allocator;
    hdr_conversion_t conversion;

    // A component c of a pixel with luminance Y becomes encode_table[decode_table[c] * gain_table[Y]].
    aligned_array<float> decode_table;
    aligned_array<float> gain_table;
    aligned_array<uint16_t> encode_table;  // with one spare entry, so that it can be read 32 bits at a time

    aligned_array<uint16_t> pq_to_sdr_table;
    aligned_array<uint16_t> sdr_to_pq_table;
};

}  // namespace mp2vdec
