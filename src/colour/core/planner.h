// Decides which stages a conversion needs, and in which order. Only the first and the last touch packed layouts.
#pragma once

#include <mp2vdec/colour.h>

#include <array>
#include <optional>
#include <span>

#include "colour/core/conversion.h"
#include "platform/memory.h"

namespace mp2vdec {

enum ucc_stage_kind_e : uint32_t {
    STAGE_CONVERT,
    STAGE_COLOR_MATRIX,
    STAGE_BRIGHTNESS,
    STAGE_SHARPNESS,
    STAGE_OVERLAY,
    STAGE_CHROMA_UP_VERT,
    STAGE_CHROMA_DOWN_VERT,
    STAGE_CHROMA_UP_HORZ,
    STAGE_CHROMA_DOWN_HORZ,
    STAGE_SCALE_HORZ,
    STAGE_SCALE_VERT,
    STAGE_LEVELS_PRE,
    STAGE_LEVELS_POST,
    STAGE_DEINTERLACE,
    STAGE_COPY,
    STAGE_FIELD_SWAP,
    STAGE_HDR,
};

// The picture between two stages.
struct ucc_picture_state_t {
    ucc_format_info_t info;
    const ucc_color_description_t* colour = nullptr;  // the source's, until a stage has changed the colours
    std::array<bool, MAX_PLANES> deinterlaced{};
};

struct ucc_plan_step_t {
    ucc_stage_kind_e kind;
    ucc_picture_state_t input;
    ucc_picture_state_t output;
    std::span<const uint32_t> input_planes;  // in the order of the kernel's lines
    std::span<const uint32_t> output_planes;

    // The first plane on each side, which for most stages is the only one.
    const ucc_plane_info_t& input_plane() const { return input.info.planes[input_planes[0]]; }
    const ucc_plane_info_t& output_plane() const { return output.info.planes[output_planes[0]]; }
};

// The stages in chain order. Every plane of the destination is written by one of them.
using ucc_plan_t = host_vector<ucc_plan_step_t>;

inline constexpr size_t MAX_STAGES = 87;

// Nothing when no chain reaches the destination. The plan points into `conversion`. Throws std::bad_alloc.
std::optional<ucc_plan_t> ucc_plan_conversion(const CExtAllocator& allocator, const ucc_conversion_t& conversion);

}  // namespace mp2vdec
