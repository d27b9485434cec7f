/*
 * Compares chroma resampling, deinterlacing and scaling sample by sample with plain integer
 * models. A typical test fills a picture with harsh_noise, sends it through converted and compares
 * one plane of the result with what along_lines, down_columns or field_by_field make of the same
 * input. The models take their weights from ucc_chroma_coefficients and ucc_scale_coefficients, so
 * these tests judge how weights are applied, while the values of the weights are checked in
 * weights_test.cpp. A few tests use ramps, bands or flat fields instead, where the right answer is
 * a number that can be worked out by hand.
 */
#include <gmock/gmock.h>

#include "colour/stages/chroma/chroma_cells.h"
#include "colour/stages/planar_picture.h"
#include "colour/stages/scaler/scaler_filter.h"

namespace mp2vdec::test {
namespace {

using testing::Each;

const CExtAllocator ALLOCATOR(nullptr);

// The models below filter whole planes, one sample at a time, with the filters' integer weights.
int filtered(const polyphase_t& filter, int output, ucc_levels_t clip, const std::function<int(int)>& input) {
    // Starting from half the divisor makes the shift round to the nearest integer: at shift 6 the
    // sum starts at 32.
    int64_t sum = (1 << filter.shift) / 2;
    for (int tap = 0; tap < filter.taps; ++tap)
        sum += int64_t{filter.phase_of(output).weights[tap]} * input(filter.first_tap(output) + tap);
    // Clipping comes last, on the full 64-bit sum, because negative weights let a result leave the
    // range. Weights -4, 36, 36, -4 at shift 6 on samples 0, 255, 255, 0 give (18360 + 32) >> 6 =
    // 287, which becomes 255 in a full-range 8-bit plane.
    return static_cast<int>(std::clamp<int64_t>(sum >> filter.shift, clip.low, clip.high));
}

// The width and the levels come from the output plane, the height from the input. Taps that fall
// before or after a line read its end samples, because sample_plane_t clamps its coordinates.
sample_plane_t along_lines(const sample_plane_t& in, const polyphase_t& filter, const ucc_plane_info_t& out) {
    return sample_plane_t(out.samples(), in.height, [&](int x, int y) {
        return filtered(filter, x, out.levels, [&](int column) { return in(column, y); });
    });
}

// The same filter step turned by 90 degrees: the width stays that of the input and the first and
// last lines are repeated for taps outside.
sample_plane_t down_columns(const sample_plane_t& in, const polyphase_t& filter, const ucc_plane_info_t& out) {
    return sample_plane_t(in.width, out.lines(), [&](int x, int y) {
        return filtered(filter, y, out.levels, [&](int line) { return in(x, line); });
    });
}

// Field 0 holds the even lines and field 1 the odd ones. With an odd height field 0 has the extra
// line: 27 lines split into 14 and 13.
sample_plane_t field_of(const sample_plane_t& in, int field) {
    return sample_plane_t(in.width, (in.height + 1 - field) / 2, [&](int x, int y) { return in(x, 2 * y + field); });
}

// Filters each field as if it were a picture of its own and then weaves the two together, so that
// no output line mixes samples of both fields.
sample_plane_t field_by_field(const sample_plane_t& in, const polyphase_t& filter, const ucc_plane_info_t& out) {
    const sample_plane_t fields[] = {down_columns(field_of(in, 0), filter, out),
                                     down_columns(field_of(in, 1), filter, out)};
    // Line y comes from line y / 2 of its field. Both filtered fields were made out.lines() high,
    // twice what is needed, and the lower half is not read.
    return sample_plane_t(in.width, out.lines(), [&](int x, int y) { return fields[y % 2](x, y / 2); });
}

// Builds the filter for the default phases, which is what a conversion has to match unless it is
// asked to keep the phases of the frame.
polyphase_t centre_sited(chroma_ratio_t ratio, uint32_t depth, ucc_filter_fn_t filter = ucc_filter_catmull_rom) {
    return ucc_chroma_coefficients(ALLOCATOR, ratio, ucc_chroma_default_phases(ratio), filter, depth);
}

// The ratio is the step that the change of format requires of the chroma in the direction under
// test; it selects the model's filter and has to agree with the two formats.
struct chroma_case_t {
    ucc_format_e from, to;
    chroma_ratio_t ratio;
};

// The widths lie around multiples of 32 and 64, so that lines end shortly before, at and shortly
// after a whole number of vectors. All of them are multiples of 4, as quartered chroma needs.
TEST(HorizontalChroma, EqualsTheModelAtWidthsAroundTheSteps) {
    const chroma_case_t CASES[] = {
        {FORMAT_YV16, FORMAT_YV24, UP_2},   {FORMAT_411P, FORMAT_YV24, UP_4}, {FORMAT_YV24, FORMAT_YV16, DOWN_2},
        {FORMAT_YV24, FORMAT_411P, DOWN_4}, {FORMAT_W210, FORMAT_W410, UP_2}, {FORMAT_W216, FORMAT_W416, UP_2},
        {FORMAT_W416, FORMAT_W216, DOWN_2},
    };
    for (const chroma_case_t& c : CASES) {
        for (const int width : {4, 8, 12, 28, 32, 36, 60, 64, 68, 124, 128, 132, 300}) {
            SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " at width " << width);
            // Range and filter are derived from the width to vary them without more loops. Width
            // 68 is no multiple of 8 and so takes the short range, and its filter code is 68 / 4 %
            // 6 = 5. The listed widths reach the codes 1 to 5.
            const signal_range_e range = width % 8 ? UCC_RANGE_SHORT : UCC_RANGE_FULL;
            const auto code = ucc_resample_filter_e(width / 4 % 6);
            const ucc_frame_t from = planar_frame(c.from, width, 4, range), to = planar_frame(c.to, width, 4, range);
            const ucc_plane_info_t chroma = info_of(to).planes[1];
            const planes_t in = harsh_noise(from);
            EXPECT_EQ(converted(in, from, to, {.filter = code})[1],
                      along_lines(in[1], centre_sited(c.ratio, chroma.depth, resample_filter(code)), chroma));
        }
    }
}

// Only 8-bit formats quarter their chroma, so deep samples get there by way of a change of depth.
TEST(HorizontalChroma, ResamplesDeepSamplesByFour) {
    // A width of 76 leaves 76 / 4 = 19 chroma samples, an odd number.
    const ucc_frame_t quarter = planar_frame(FORMAT_411P, 76, 4), deep = planar_frame(FORMAT_W416, 76, 4);
    const planes_t in = harsh_noise(quarter);
    // The model deepens the samples before it filters them, so the weights are those for depth 16
    // and the fractions survive in the low bits. Filtering 8-bit samples first would give other
    // results.
    const sample_plane_t raised(19, 4, [&](int x, int y) { return 256 * in[1](x, y); });
    const planes_t up = converted(in, quarter, deep);
    EXPECT_EQ(up[1], along_lines(raised, centre_sited(UP_4, 16), info_of(deep).planes[1]));

    // No format has such a plane, so the description is put together by hand: the size of the
    // quartered plane with the levels of 16 bits. It lets the model filter at full depth and drop
    // to 8 bits afterwards.
    ucc_plane_info_t deep_quarter = info_of(quarter).planes[1];
    deep_quarter.levels = ucc_full_range_levels(16);
    const sample_plane_t down = along_lines(up[1], centre_sited(DOWN_4, 16), deep_quarter);
    // Adding 128 rounds to the nearest 8-bit value. The limit is needed at the top: (65535 + 128)
    // / 256 is 256.
    EXPECT_EQ(converted(up, deep, quarter)[1],
              sample_plane_t(19, 4, [&](int x, int y) { return std::min((down(x, y) + 128) / 256, 255); }));
}

// Both formats of a pair have chroma of the same width, so that only the vertical step remains.
// The ratios are vertical ones here.
constexpr chroma_case_t VERTICAL_CASES[] = {
    {FORMAT_YV12, FORMAT_YV16, UP_2},   {FORMAT_YVU9, FORMAT_411P, UP_4}, {FORMAT_YV16, FORMAT_YV12, DOWN_2},
    {FORMAT_411P, FORMAT_YVU9, DOWN_4}, {FORMAT_W010, FORMAT_W210, UP_2}, {FORMAT_W216, FORMAT_W016, DOWN_2},
};

TEST(VerticalChroma, EqualsTheModelOnFramesAndOnFields) {
    for (const chroma_case_t& c : VERTICAL_CASES) {
        for (const auto& [width, height] : {std::pair{8, 8}, {60, 12}, {128, 28}, {200, 44}, {68, 26}}) {
            // Chroma has to have a whole number of lines. A height of 26 is passed over for the
            // factor 4, but kept for the factor 2, where 13 chroma lines make fields of unequal
            // height.
            if (height % c.ratio.factor != 0) continue;
            SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " at " << width << " x " << height);
            const signal_range_e range = width % 8 ? UCC_RANGE_SHORT : UCC_RANGE_FULL;
            ucc_frame_t from = planar_frame(c.from, width, height, range),
                        to = planar_frame(c.to, width, height, range);
            const ucc_plane_info_t chroma = info_of(to).planes[2];
            const polyphase_t filter = centre_sited(c.ratio, chroma.depth);
            const planes_t in = harsh_noise(from);
            EXPECT_EQ(converted(in, from, to)[2], down_columns(in[2], filter, chroma));
            // The same samples again, now marked as interlaced on both sides, must be filtered
            // within their fields.
            from.progressive = to.progressive = 0;
            EXPECT_EQ(converted(in, from, to)[2], field_by_field(in[2], filter, chroma));
        }
    }
}

TEST(Chroma, FollowsTheFramesPhaseShiftsOnlyWhenAsked) {
    ucc_frame_t from = planar_frame(FORMAT_YV16, 16, 2);
    const ucc_frame_t to = planar_frame(FORMAT_YV24, 16, 2);
    // On a straight ramp a value tells its position: one chroma sample further on is 16 more, so a
    // shift by a quarter of a sample shows as 4.
    const planes_t ramp = painted(from, [](int x, int) { return 16 * x; });
    from.chroma_phase[PHASE_HORIZONTAL] = 0.5f;

    // Sample 3 holds 48. It lies between pixels 6 and 7, or, half a sample further on, at pixel 7.
    EXPECT_EQ(converted(ramp, from, to)[1](7, 0) + converted(ramp, from, to)[1](6, 0), 2 * 48);
    // With the flag, pixel 7 lies exactly on sample 3. Without it the pixels 6 and 7 lie a quarter
    // of a sample to either side, at 44 and 52, which is why the check above takes their sum.
    EXPECT_EQ(converted(ramp, from, to, {.flags = UCC_FLAG_KEEP_PHASES})[1](7, 0), 48);
}

TEST(Deinterlacing, BlendsThreeLinesOneTwoOne) {
    for (const ucc_format_e format : {FORMAT_YV24, FORMAT_W410, FORMAT_W416}) {
        const ucc_frame_t frame = planar_frame(format, 45, 27);
        const planes_t in = harsh_noise(frame);
        EXPECT_EQ(converted(in, frame, frame, {.deinterlacing = DEINTERLACE_BLEND})[0],
                  sample_plane_t(45, 27, [&](int x, int y) {
                      return (in[0](x, y - 1) + 2 * in[0](x, y) + in[0](x, y + 1) + 2) / 4;
                  }));
    }
}

// Although the source is interlaced, blending treats its chroma as one whole frame: the model is
// down_columns and not field_by_field. The blur comes from using the Gaussian filter for the
// change of format, still at the default phases, so the chroma does not move.
TEST(Deinterlacing, BlendingLeavesChromaWhereItIs) {
    for (const chroma_case_t& c : VERTICAL_CASES) {
        ucc_frame_t from = planar_frame(c.from, 40, 32);
        const ucc_frame_t to = planar_frame(c.to, 40, 32);
        from.progressive = 0;
        const ucc_plane_info_t chroma = info_of(to).planes[1];
        const planes_t in = harsh_noise(from);
        EXPECT_EQ(converted(in, from, to, {.deinterlacing = DEINTERLACE_BLEND})[1],
                  down_columns(in[1], centre_sited(c.ratio, chroma.depth, ucc_filter_gauss_0_5625), chroma))
            << c.from << " to " << c.to;
    }
}

// A single field has half the lines of its frame, so every ratio doubles: equal formats need UP_2,
// UP_2 becomes UP_4, UP_4 becomes a factor of 8, DOWN_2 becomes SAME_RATE and DOWN_4 becomes
// DOWN_2.
TEST(Deinterlacing, ResamplesOneFieldAtTwiceTheRatio) {
    const struct {
        chroma_case_t chroma;
        std::vector<int32_t> starts;
    } CASES[] = {
        {{FORMAT_YV24, FORMAT_YV24, UP_2}, {-1, 0}},
        {{FORMAT_W416, FORMAT_W416, UP_2}, {-1, 0}},
        {{FORMAT_YV12, FORMAT_YV16, UP_4}, {-1, -1, 0, 0}},
        {{FORMAT_YVU9, FORMAT_411P, {true, 8}}, {-1, -1, -1, -1, 0, 0, 0, 0}},
        {{FORMAT_YV16, FORMAT_YV12, SAME_RATE}, {-1}},
        {{FORMAT_411P, FORMAT_YVU9, DOWN_2}, {-1}},
    };
    for (const auto& [c, starts] : CASES) {
        for (const int field : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << ", field " << field);
            const ucc_frame_t from = planar_frame(c.from, 140, 36), to = planar_frame(c.to, 140, 36);
            const ucc_plane_info_t chroma = info_of(to).planes[1];
            chroma_phases_t phases = ucc_chroma_default_phases(c.ratio);
            // The fields lie one frame line apart, which is half a line of a field, hence 1 for
            // the bottom field against 0.5 for the top one.
            phases.source += field ? 1 : 0.5f;
            polyphase_t filter =
                ucc_chroma_coefficients(ALLOCATOR, c.ratio, phases, ucc_filter_catmull_rom, chroma.depth);
            // Only the weights are taken from the computed filter. The first taps are replaced by
            // those of the table, which has one entry for each phase and is the same for both
            // fields.
            for (size_t phase = 0; phase < starts.size(); ++phase) filter.phases[phase].start = starts[phase];

            const planes_t in = harsh_noise(from);
            const auto method = field ? DEINTERLACE_BOTTOM_FIELD : DEINTERLACE_TOP_FIELD;
            EXPECT_EQ(converted(in, from, to, {.deinterlacing = method})[1],
                      down_columns(field_of(in[1], field), filter, chroma));
        }
    }
}

// The ratios reach every way of gathering the inputs, with cycles shorter and longer than a vector and than the line.
constexpr std::pair<int, int> SCALINGS[] = {
    {1, 9},    {5, 3},     {7, 40},   {50, 100}, {24, 192}, {90, 160}, {101, 103}, {240, 180},
    {160, 90}, {200, 100}, {131, 66}, {210, 70}, {160, 40}, {157, 41}, {288, 36},  {400, 2},
};

TEST(Scaler, EqualsTheModelInBothDirections) {
    // The model runs one filter over the input, so the engine is set to the speed at which its
    // result is comparable with that.
    constexpr ucc_settings_t ONE_PASS{.scaling_speed = MAX_SCALING_SPEED};
    for (const ucc_format_e format : {FORMAT_YV24, FORMAT_W410, FORMAT_W416}) {
        for (const auto& [in_size, out_size] : SCALINGS) {
            SCOPED_TRACE(testing::Message() << "format " << format << ", " << in_size << " to " << out_size);
            const signal_range_e range = in_size % 2 ? UCC_RANGE_SHORT : UCC_RANGE_FULL;
            const ucc_frame_t wide = planar_frame(format, in_size, 4, range),
                              across = planar_frame(format, out_size, 4, range);
            const polyphase_t filter =
                ucc_scale_coefficients(ALLOCATOR, in_size, out_size, info_of(wide).planes[0].depth);
            const planes_t lines = harsh_noise(wide);
            EXPECT_EQ(converted(lines, wide, across, ONE_PASS)[0],
                      along_lines(lines[0], filter, info_of(across).planes[0]));

            // The vertical half looks at plane 1 where the horizontal half looked at plane 0.
            // These formats do not subsample chroma, so the same filter serves both.
            ucc_frame_t tall = planar_frame(format, 35, in_size, range),
                        down = planar_frame(format, 35, out_size, range);
            const planes_t columns = harsh_noise(tall);
            EXPECT_EQ(converted(columns, tall, down, ONE_PASS)[1],
                      down_columns(columns[1], filter, info_of(down).planes[1]));
            // Fields of an odd height differ in size, as 5 lines make 3 and 2, and would no longer
            // share the ratio of the frame. With even sizes, 24 to 192 is 12 to 96 in each field.
            if (in_size % 2 != 0 || out_size % 2 != 0) continue;
            tall.progressive = down.progressive = 0;
            EXPECT_EQ(converted(columns, tall, down, ONE_PASS)[1],
                      field_by_field(columns[1], filter, info_of(down).planes[1]));
        }
    }
}

// Weights add up to 1 << shift, so without the negative one the others add up to more. White times
// that sum exceeds full scale, and the result has to stop at white instead of wrapping round or
// losing precision.
TEST(Scaler, KeepsWhiteBesideBlackWhiteWhenShrinkingByFour) {
    for (const auto& [format, white] : {std::pair{FORMAT_YV24, 255}, {FORMAT_W416, 65535}}) {
        // Of output 5, the white band covers every tap but the last, which has a negative weight.
        const auto band = [white = white](int position) { return position >= 19 && position <= 25 ? white : 0; };
        const ucc_settings_t one_pass{.scaling_speed = MAX_SCALING_SPEED};
        const ucc_frame_t large = planar_frame(format, 160, 160);
        // The same band is painted upright and lying, so that output 5 meets the same samples in
        // both directions.
        const planes_t columns = painted(large, [&](int x, int) { return band(x); });
        const planes_t lines = painted(large, [&](int, int y) { return band(y); });
        EXPECT_EQ(converted(columns, large, planar_frame(format, 40, 160), one_pass)[0](5, 0), white);
        EXPECT_EQ(converted(lines, large, planar_frame(format, 160, 40), one_pass)[0](0, 5), white);
    }
}

TEST(Resampling, KeepsFlatFieldsFlatAndApart) {
    // Each field is flat but far from the other in value, so a single tap in the wrong field
    // shows. Within a field the weights add up to one and must return 40 or 201 exactly.
    const auto by_field = [](int, int y) { return y % 2 ? 201 : 40; };
    ucc_frame_t from = planar_frame(FORMAT_YV12, 72, 44);
    from.progressive = 0;
    const planes_t in = painted(from, by_field);
    // The targets cover chroma going up and down in resolution, a larger picture and a much
    // smaller one.
    for (ucc_frame_t to : {planar_frame(FORMAT_YV24, 72, 44), planar_frame(FORMAT_YVU9, 72, 44),
                           planar_frame(FORMAT_YV16, 100, 70), planar_frame(FORMAT_YV12, 16, 12)}) {
        SCOPED_TRACE(to.format);
        to.progressive = 0;
        EXPECT_EQ(converted(in, from, to), painted(to, by_field));
        // With a progressive target and one field selected, nothing of the other field may be left
        // in any plane.
        to.progressive = 1;
        for (const sample_plane_t& plane : converted(in, from, to, {.deinterlacing = DEINTERLACE_TOP_FIELD}))
            EXPECT_THAT(plane.samples, Each(40));
        for (const sample_plane_t& plane : converted(in, from, to, {.deinterlacing = DEINTERLACE_BOTTOM_FIELD}))
            EXPECT_THAT(plane.samples, Each(201));
    }
}

}  // namespace
}  // namespace mp2vdec::test
