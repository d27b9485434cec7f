/*
 * Plans conversions between pairs of frames and compares the plans with expected ones, without
 * converting a picture. The cases build frames from a format and a size, hand them to planned_t,
 * and read the resulting steps either as a line of text or one by one. Separate tests look at the
 * widths of the scaling passes, at the stage in which the primaries change, at the kernels bound
 * to a stage and at the cutting of a picture into bands. The expected values describe the
 * planner's choices exactly, so a change of its order of stages or of its rounding shows here.
 */
#include "colour/core/planner.h"

#include <gtest/gtest.h>

#include "colour/core/binding.h"
#include "colour/core/conversion_matrix.h"
#include "colour/core/slicing.h"
#include "colour/format/fourcc.h"
#include "support/test_picture.h"

namespace mp2vdec::test {
namespace {

// Every CPU flag is set, so that the expected plans do not depend on the machine that runs the
// tests.
constexpr cpu_info_t ANY_CPU{CPU_FLAGS_ALL};

// The planner reads no pixel, so the frames need no memory.
ucc_frame_t frame_of(ucc_format_e format, uint32_t width = 48, uint32_t height = 16) {
    // Gives the three planes an address that is not null. It is static because the frame keeps the
    // pointer after the function returns.
    static uint8_t byte;
    // Large enough for the widest frame below, 1 << 20 pixels, at several bytes a pixel, and a
    // multiple of 128 as V210 needs. It still fits in int32_t.
    constexpr int32_t STRIDE = 1 << 30;
    ucc_frame_t frame;
    ucc_frame_from_fourcc(
        frame, {width, height, ucc_format_to_fourcc(format), {&byte, &byte, &byte}, {STRIDE, STRIDE, STRIDE}});
    return frame;
}

// Sets primaries, transfer and range over what frame_of gave. The matrix stays as it was.
ucc_frame_t coloured(ucc_format_e format, int32_t primaries, int32_t transfer, uint32_t range = UCC_RANGE_FULL) {
    ucc_frame_t frame = frame_of(format);
    frame.colour.primaries = primaries;
    frame.colour.transfer = transfer;
    frame.colour.range = range;
    return frame;
}

// Both codes are 1, that is BT.709, so against a full range frame with the same codes the range
// alone differs.
ucc_frame_t short_range(ucc_format_e format) { return coloured(format, 1, 1, UCC_RANGE_SHORT); }

// Prepares a conversion and plans it at once, and keeps both, since the tests read the prepared
// settings as well as the steps.
struct planned_t {
    // Takes the source first, while the request given to ucc_prepare_conversion lists the
    // destination first. The two are swapped in the initialiser.
    planned_t(const ucc_frame_t& from, const ucc_frame_t& to, const ucc_settings_t& settings = {},
              const cpu_info_t& cpu = ANY_CPU)
        : conversion(ucc_prepare_conversion(nullptr, cpu, {to, from, settings}).value()),
          plan(ucc_plan_conversion(CExtAllocator(nullptr), conversion)) {}

    // A change of format shows as its output, any other stage as its name and its planes.
    std::string text() const {
        // Indexed by ucc_stage_kind_e, so the names must stand in the order of that enum.
        constexpr const char* NAMES[] = {"",       "matrix",      "brightness", "sharpness", "overlay", "up_v",
                                         "down_v", "up_h",        "down_h",     "scale_h",   "scale_v", "pre",
                                         "post",   "deinterlace", "copy",       "swap",      "hdr"};
        if (!plan) return "no path";
        std::string words;
        // Starting from STAGE_CONVERT, which has no name in the text, makes a first step of any
        // other kind print its name.
        ucc_stage_kind_e previous = STAGE_CONVERT;
        for (const ucc_plan_step_t& step : *plan) {
            if (step.kind == STAGE_CONVERT) {
                words += std::string(" ") + ucc_find_format(step.output.info.format)->name;
            } else {
                // Neighbouring steps of one kind share a name and add their planes to it. Copies
                // of planes 0, 1 and 2 thus read "copy:012", whether they are one step or three.
                if (step.kind != previous) words += std::string(" ") + NAMES[step.kind] + ":";
                for (const uint32_t p : step.output_planes) words += std::to_string(p);
            }
            previous = step.kind;
        }
        // Each word was added with a space before it, and the first space is dropped here. A plan
        // must have at least one step, as substr(1) throws on an empty string.
        return words.substr(1);
    }

    // Must be declared before plan: members are initialised in order of declaration, and the plan
    // is made from this one.
    ucc_conversion_t conversion;
    std::optional<ucc_plan_t> plan;
};

// Each row expects the whole chain, so a needless stage fails it as much as a lacking one. YUY2 to
// YV12, for example, reads "YV16 down_v:12": the packed 4:2:2 picture is split into planes, then
// both chroma planes are halved in height.
TEST(Planner, ChainsTheStagesThatAConversionNeeds) {
    static const uint8_t DOT = 1;
    // One dot is enough to make the planner add an overlay stage.
    static ucc_overlay_t overlay{.luma = &DOT, .width = 1, .height = 1};
    const ucc_settings_t swap{.flags = UCC_FLAG_SWAP_FIELDS};
    const ucc_settings_t blend{.deinterlacing = DEINTERLACE_BLEND};
    // Asks for all the optional stages at once, to fix their order. Used with 48x16 to 96x8, it
    // also expects scale_v before scale_h, because the height shrinks and the width grows. The row
    // from 48x16 to 24x32 expects the opposite order, so the reduction comes first and leaves
    // fewer samples for the enlargement.
    const ucc_settings_t everything{.flags = UCC_FLAG_SWAP_FIELDS,
                                    .deinterlacing = DEINTERLACE_BLEND,
                                    .brightness = 1,
                                    .sharpness = 1,
                                    .overlays = &overlay};
    const auto pq = [](ucc_format_e format, uint32_t range) { return coloured(format, 1, UCC_TRANSFER_PQ, range); };

    struct {
        ucc_frame_t from, to;
        ucc_settings_t settings;
        // What text() must return. "no path" is a result like the others: brightness from BGRA to
        // R24P goes through YV24, while from R24P to BGRA no plan is expected.
        const char* chain;
    } const CASES[] = {
        {frame_of(FORMAT_YV12), frame_of(FORMAT_YV12), {}, "copy:012"},
        {frame_of(FORMAT_YUY2), frame_of(FORMAT_YUY2), swap, "swap:0"},
        {frame_of(FORMAT_YUY2), frame_of(FORMAT_UYVY), {}, "UYVY"},
        {frame_of(FORMAT_YUY2), frame_of(FORMAT_YV12), {}, "YV16 down_v:12"},
        {frame_of(FORMAT_NV12), frame_of(FORMAT_NV21), {}, "YV12 NV21 copy:0"},
        {frame_of(FORMAT_P016), frame_of(FORMAT_P010), swap, "swap:01 copy:01"},
        {frame_of(FORMAT_Y216), frame_of(FORMAT_Y210), {}, "copy:0"},
        {short_range(FORMAT_Y216), short_range(FORMAT_Y210), {}, "W216 post:012 Y210"},
        {frame_of(FORMAT_VUYA), coloured(FORMAT_BGRA, 5, 1), {}, "BGRA"},
        {short_range(FORMAT_YV12), frame_of(FORMAT_BGRA), {}, "up_v:12 up_h:12 post:012 BGRA"},
        {short_range(FORMAT_YV12), frame_of(FORMAT_R24P), {}, "up_v:12 up_h:12 R24P post:012"},
        {frame_of(FORMAT_YV12), frame_of(FORMAT_V210), {}, "pre:012 up_v:12 v210"},
        {frame_of(FORMAT_BGRA), frame_of(FORMAT_AR10), {}, "R24P pre:012 AR10"},
        {frame_of(FORMAT_B64A), frame_of(FORMAT_211P), {}, "R48P W416 down_h:012 post:012"},
        {frame_of(FORMAT_Y32F), frame_of(FORMAT_AR10), {}, "W410 R30P AR10"},
        {frame_of(FORMAT_YV12), coloured(FORMAT_YV16, 5, 1), {}, "up_v:12 up_h:12 matrix:012 down_h:12"},
        {frame_of(FORMAT_XYZ8), coloured(FORMAT_PLXYZ8, 5, 1), {}, "PLXYZ8"},
        {frame_of(FORMAT_BGRA), frame_of(FORMAT_R24P), {.brightness = 1}, "YV24 brightness:0 R24P"},
        {frame_of(FORMAT_R24P), frame_of(FORMAT_BGRA), {.brightness = 1}, "no path"},
        {frame_of(FORMAT_AR10), frame_of(FORMAT_W410), {.overlays = &overlay}, "no path"},
        {frame_of(FORMAT_YV12), frame_of(FORMAT_BGRA), blend, "up_v:12 up_h:12 deinterlace:0 BGRA"},
        {frame_of(FORMAT_YV12), frame_of(FORMAT_R24P), blend, "up_v:12 up_h:12 deinterlace:0 R24P"},
        {frame_of(FORMAT_YV16), frame_of(FORMAT_R24P), blend, "up_h:12 R24P deinterlace:012"},
        {frame_of(FORMAT_UYVY), frame_of(FORMAT_P010, 96, 8), everything,
         "YV16 overlay:012 pre:012 brightness:0 sharpness:0 down_v:12 swap:012 deinterlace:0 scale_v:012 scale_h:012 "
         "P010"},
        {frame_of(FORMAT_YV24), frame_of(FORMAT_YV24, 24, 32), {}, "scale_h:012 scale_v:012"},
        {frame_of(FORMAT_YV24, 3, 4), frame_of(FORMAT_411P, 8, 4), {}, "no path"},
        {frame_of(FORMAT_YV24, 1 << 20, 1 << 20), frame_of(FORMAT_YV24, 4, 4), {}, "no path"},
        {pq(FORMAT_W010, UCC_RANGE_SHORT),
         short_range(FORMAT_YV12),
         {},
         "pre:012 up_v:12 up_h:12 hdr:012 down_v:12 down_h:12 post:012"},
        {pq(FORMAT_W416, UCC_RANGE_SHORT), frame_of(FORMAT_W416), {}, "pre:012 hdr:012"},
        {pq(FORMAT_Y32F, UCC_RANGE_FULL), frame_of(FORMAT_BGRA), {}, "W416 hdr:012 R48P post:012 BGRA"},
        {frame_of(FORMAT_VUYA), pq(FORMAT_R48P, UCC_RANGE_FULL), {}, "YV24 pre:012 hdr:012 R48P"},
        {pq(FORMAT_R48P, UCC_RANGE_FULL), frame_of(FORMAT_W416), {}, "no path"},
    };
    for (const auto& c : CASES) EXPECT_EQ(planned_t(c.from, c.to, c.settings).text(), c.chain);
}

// A strong reduction is spread over passes of roughly equal ratio. From 1920 to 100 at speed 0 the
// ratio is 19.2, and five passes of about 1.8 give 1060, 588, 324, 180 and 100. The widths in
// between are multiples of 4, which is why 16 to 1 goes from 4 straight to 1. An enlargement takes
// one pass however large it is.
TEST(Planner, SplitsALargeReductionIntoPasses) {
    struct {
        // A higher speed allows a larger ratio in one pass: 1920 to 480 takes two passes at speed
        // 0 and one at speed 5, and at speed 10 even 1920 to 100 takes one.
        uint32_t from, to, speed;
        std::vector<uint32_t> widths;
    } const CASES[] = {
        {1920, 480, 0, {960, 480}},
        {1920, 480, 5, {480}},
        {1920, 240, 5, {676, 240}},
        {1920, 100, 0, {1060, 588, 324, 180, 100}},
        {1920, 100, 5, {716, 268, 100}},
        {1920, 100, 10, {100}},
        {3840, 720, 0, {2196, 1256, 720}},
        {16, 1, 0, {8, 4, 1}},
        {100, 1920, 0, {1920}},
    };
    for (const auto& c : CASES) {
        // The height is the default 16 on both sides, so no vertical pass gets among the widths.
        const planned_t planned(frame_of(FORMAT_YV24, c.from), frame_of(FORMAT_YV24, c.to), {.scaling_speed = c.speed});
        std::vector<uint32_t> widths;
        for (const ucc_plan_step_t& step : planned.plan.value()) {
            // Looks at the steps that begin with plane 0, so that a pass counts once even if the
            // other planes have steps of their own.
            if (step.output_planes[0] == 0) widths.push_back(step.output_plane().width);
        }
        EXPECT_EQ(widths, c.widths);
    }
}

// Converting the primaries twice would spoil the colours, so each case expects a list of exactly
// one stage. Which stage it is depends on the path.
TEST(Planner, ChangesTheColoursInOneStageOnly) {
    const auto stages_that_change_colours = [](const planned_t& planned) {
        std::vector<ucc_stage_kind_e> kinds;
        for (const ucc_plan_step_t& step : planned.plan.value()) {
            // A step converts the primaries if they differ between its input and its output.
            if (step.input.colour->primaries != step.output.colour->primaries) kinds.push_back(step.kind);
        }
        return kinds;
    };
    const ucc_frame_t rgb = coloured(FORMAT_BGRA, UCC_PRIMARIES_FILM, 1);
    EXPECT_EQ(stages_that_change_colours({frame_of(FORMAT_YV12), rgb}), std::vector{STAGE_CONVERT});
    EXPECT_EQ(stages_that_change_colours({frame_of(FORMAT_XYZ8), rgb, {.brightness = 1}}), std::vector{STAGE_CONVERT});
    // Brightness takes this picture through Y'CbCr although both ends are R'G'B', and here the
    // matrix stage is expected to change the primaries.
    EXPECT_EQ(stages_that_change_colours({frame_of(FORMAT_BGRA), rgb, {.brightness = 1}}),
              std::vector{STAGE_COLOR_MATRIX});
    EXPECT_EQ(stages_that_change_colours({coloured(FORMAT_W410, 1, UCC_TRANSFER_PQ), rgb}), std::vector{STAGE_HDR});
}

TEST(KernelBinding, TakesTheWidestTierAndStreamsOnlyToAlignedDestinations) {
    const cell_index_e index = format_cell(FORMAT_V210, FORMAT_W210);
    const auto group = [&](kernel_tier_e tier) { return ucc_conversion_matrix()[index].groups[tier][VARIANT_DEFAULT]; };
    // Not a multiple of 48 or of 60, so each SIMD tier leaves a rest: 62 - 48 = 14 pixels, or 62 -
    // 60 = 2. It is even, as V210 requires.
    constexpr uint32_t WIDTH = 62;
    struct {
        // AVX2 with SSE4.1 but without the other flags still gets the 16-byte tier, and SSE2 alone
        // gets no SIMD kernel, which leaves all 62 pixels to lane_b.
        uint32_t cpu, flags;
        // The alignment of the destination in bytes. 32 serves the aligned kernel of the 32-byte
        // tier and 16 that of the 16-byte tier, while 8 and 0 lead to the unaligned ones.
        size_t alignment;
        ucc_line_kernel_t kernel;
        uint32_t simd_width;
    } const CASES[] = {
        {CPU_FLAGS_ALL, 0, 32, group(TIER_SIMD32).aligned, 48},
        {CPU_FLAGS_ALL, 0, 0, group(TIER_SIMD32).unaligned, 48},
        {CPU_FLAGS_ALL, UCC_FLAG_NO_SIMD32, 16, group(TIER_SIMD16).aligned, 60},
        {CPU_FLAG_SSE41 | CPU_FLAG_AVX2, 0, 8, group(TIER_SIMD16).unaligned, 60},
        {CPU_FLAG_SSE2, 0, 32, nullptr, 0},
    };
    for (const auto& c : CASES) {
        const planned_t planned(frame_of(FORMAT_V210, WIDTH), frame_of(FORMAT_W210, WIDTH), {.flags = c.flags},
                                {c.cpu});
        ucc_stage_t stage{CExtAllocator(nullptr)};
        // The stage is made by hand here, and the binding call is given no cell, so it has to be
        // set first.
        stage.cell = index;
        ucc_stage_bind_kernels(stage, planned.plan->front(), planned.conversion.settings.flags, c.alignment);
        EXPECT_EQ(stage.lane_a.kernel, c.kernel);
        EXPECT_EQ(stage.lane_a.width, c.simd_width);
        EXPECT_EQ(stage.lane_b.width, WIDTH - c.simd_width);
    }
}

// The heights come from repeated division of what is left, rounded to the nearest multiple of 8.
// For 1080 lines in 4 bands, 270 becomes 272, then 808 / 3 and 536 / 2 become 272 as well, and the
// last band takes the remaining 264.
TEST(Slicing, CutsBandsOfAtLeastEightLines) {
    const auto heights = [](uint32_t source_height, uint32_t height, const ucc_settings_t& settings) {
        const planned_t planned(frame_of(FORMAT_YV24, 8, source_height), frame_of(FORMAT_YV24, 8, height), settings);
        std::vector<int32_t> lines;
        line_range_t rest{0, static_cast<int32_t>(height)};
        // Without a slice_count the 4 sets the number of bands, unless the picture is too low: 20
        // lines make two bands and 7 lines make one. The count falls with each band, because
        // ucc_first_band divides the rest among the bands still to come.
        for (uint32_t count = ucc_slice_count(planned.conversion, 4); count > 0; --count) {
            const line_range_t band = ucc_first_band(rest, count);
            lines.push_back(band.end - band.first);
            // The next band starts where this one ended, so the bands neither overlap nor leave a
            // gap.
            rest.first = band.end;
        }
        return lines;
    };
    EXPECT_EQ(heights(1080, 1080, {}), (std::vector{272, 272, 272, 264}));
    EXPECT_EQ(heights(576, 576, {.slice_count = 5}), (std::vector{112, 120, 112, 120, 112}));
    EXPECT_EQ(heights(20, 20, {}), (std::vector{8, 12}));
    EXPECT_EQ(heights(7, 7, {}), std::vector{7});
    EXPECT_EQ(heights(1080, 1080, {.flags = UCC_FLAG_SINGLE_SLICE, .slice_count = 5}), std::vector{1080});
    // A request for 1000 slices is held to 128 here. With a source of 100 lines the same
    // destination gets 11, so the source height limits the count too.
    EXPECT_EQ(heights(1080, 1080, {.slice_count = 1000}).size(), 128u);
    EXPECT_EQ(heights(100, 1080, {.slice_count = 1000}).size(), 11u);
}

}  // namespace
}  // namespace mp2vdec::test
