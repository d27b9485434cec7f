// The SIMD twins of the steps in float_steps.h.
#pragma once

#include "colour/format/blocks.h"
#include "colour/kernels/simd.h"

namespace mp2vdec::inline MP2VDEC_TIER {

// Turns vectors of integer samples into floats and back, for YUV and for RGB. Each step is a
// callable that holds its parameter block by value in k and takes one triple of vectors in plane
// order, so yvu[0] is luma while chroma() serves V and U alike. The way to float takes off the
// offset, divides by the scale and limits YUV to its nominal range; the way back multiplies, adds
// the offset and clips before it truncates. lane_t names the type of the lanes that go in, not of
// those that come out.
struct yuv_to_float {
    using block_t = ucc_params_yuv_to_yuv_t;
    using lane_t = int32_t;
    static constexpr kernel_variant_e VARIANT = VARIANT_DEFAULT;

    block_t k;

    // With an offset of 128 and a scale of 224, code 240 gives 0.5, while 255 would give about
    // 0.567 and is held at 0.5.
    floats_t chroma(ints_t sample) const {
        return limit((to_floats(sample) - spread(k.chroma_offset)) / spread(k.chroma_scale), splat(-0.5f), splat(0.5f));
    }

    triple<floats_t> operator()(const triple<ints_t>& yvu) const {
        const floats_t y = (to_floats(yvu[0]) - spread(k.luma_offset)) / spread(k.luma_scale);
        return {limit(y, splat(0.0f), splat(1.0f)), chroma(yvu[1]), chroma(yvu[2])};
    }
};

// Its block adds a little less than the half that the portable twin adds, so the two may be one code apart.
struct float_to_yuv {
    using block_t = ucc_params_yuv_to_yuv_t;
    using lane_t = float;
    static constexpr kernel_variant_e VARIANT = VARIANT_DEFAULT;

    block_t k;

    // A NaN becomes 0 before the scaling, so it ends as neutral chroma. The clip has to come
    // before truncate, which then sees only values that lie within the range of codes.
    ints_t chroma(floats_t value) const {
        const floats_t scaled = nan_to_zero(value) * spread(k.chroma_scale) + spread(k.chroma_from_float_offset);
        return truncate(clip(scaled, k.chroma_min, k.chroma_max));
    }

    triple<ints_t> operator()(const triple<floats_t>& yvu) const {
        const floats_t y = yvu[0] * spread(k.luma_scale) + spread(k.luma_from_float_offset);
        return {truncate(clip(y, k.luma_min, k.luma_max)), chroma(yvu[1]), chroma(yvu[2])};
    }
};

struct rgb_to_float {
    using block_t = ucc_params_rgb_to_rgb_t;
    using lane_t = int32_t;
    static constexpr kernel_variant_e VARIANT = VARIANT_DEFAULT;

    block_t k;

    // Unlike YUV there is no offset and no limit: a sample above max_value comes out above 1.0.
    triple<floats_t> operator()(const triple<ints_t>& rgb) const {
        return each(rgb, [&](ints_t sample) { return to_floats(sample) / spread(k.max_value); });
    }
};

struct float_to_rgb {
    using block_t = ucc_params_rgb_to_rgb_t;
    using lane_t = float;
    static constexpr kernel_variant_e VARIANT = VARIANT_DEFAULT;

    block_t k;

    triple<ints_t> operator()(const triple<floats_t>& rgb) const {
        return each(rgb, [&](floats_t value) { return quantise(value, spread(k.max_value)); });
    }
};

}  // namespace mp2vdec::inline MP2VDEC_TIER
