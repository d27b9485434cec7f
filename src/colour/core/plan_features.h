// The first half of planning: which parts of the chain a conversion asks for.
#pragma once

#include <cstdint>

#include "colour/core/conversion.h"

namespace mp2vdec {

enum ucc_plan_feature_e : uint32_t {
    PLAN_UNPACK = 0x1,
    PLAN_COLOR_MATRIX = 0x4,
    PLAN_BRIGHTNESS = 0x8,
    PLAN_SHARPNESS = 0x10,
    PLAN_OVERLAY = 0x20,
    PLAN_SCALE = 0x80,
    PLAN_DEINTERLACE = 0x100,
    PLAN_PACK = 0x200,
    PLAN_DIRECT = 0x400,  // one kernel from an interleaved source to an interleaved destination
    PLAN_FIELD_SWAP = 0x1000,
    PLAN_HDR = 0x2000,
    PLAN_LEVELS = 0x4000,
    PLAN_CHROMA = 0x8000,
    PLAN_COPY = 0x10000,  // the two formats store the same bytes
};

// A word of ucc_plan_feature_e bits.
uint32_t ucc_plan_features(const ucc_conversion_t& conversion);

}  // namespace mp2vdec
