/*
 * Stamps long runs of pictures and compares the time codes with ones worked out independently from
 * the frame number. A player_t joins a clock to the headers it reads; tests adjust those headers
 * first and then step through pictures with next() or after(). The last test checks frame
 * durations, which need no clock.
 */
#include "decoder/picture/time_code.h"

#include <gtest/gtest.h>

#include <array>

namespace mp2vdec {
namespace {

using digits_t = std::array<uint32_t, 4>;

sequence_headers_t sequence_at(uint32_t frame_rate_code, uint32_t n = 0, uint32_t d = 0) {
    sequence_headers_t sequence;
    sequence.header.frame_rate_code = frame_rate_code;
    sequence.extension.frame_rate_extension_n = n;
    sequence.extension.frame_rate_extension_d = d;
    return sequence;
}

// Stamps the pictures of one long GOP.
struct player_t {
    explicit player_t(const sequence_headers_t& headers) : sequence(headers) { clock.set_frame_rate(sequence); }

    digits_t next() {
        const time_code_t time = clock.stamp_time_code(sequence, gop, picture);
        // Only the first picture has temporal reference 0. The later ones therefore continue the
        // count instead of starting again from the GOP header, which stays the same on every call.
        picture.header.temporal_reference = 1;
        return {time.hours, time.minutes, time.seconds, time.pictures};
    }
    // Returns the time code of the picture that follows the given number of others, so after(0) is
    // the first.
    digits_t after(int pictures) {
        while (pictures-- > 0) next();
        return next();
    }

    c_time_code_clock clock;
    sequence_headers_t sequence;
    gop_header_t gop;
    picture_headers_t picture;
};

digits_t count_at(uint32_t rate, uint32_t frame) {
    const uint32_t seconds = frame / rate;
    return {seconds / 3600 % 24, seconds / 60 % 60, seconds % 60, frame % rate};
}

TEST(TimeCode, FollowsTheDropFrameFormulaPastTheHour) {
    player_t player(sequence_at(4));
    player.gop.drop_frame_flag = 1;
    for (uint32_t frame = 0; frame < 125'000; ++frame) {
        const uint32_t tens = frame / 17982, rest = frame % 17982;
        // Two numbers are dropped each minute except every tenth, so ten minutes hold 18000 - 18 =
        // 17982 frames. Frame 1800 gives 2 * (1798 / 1798) = 2 and is stamped as 1802,
        // 00:01:00:02. The test for rest < 2 avoids unsigned wrap-around.
        const uint32_t dropped = 18 * tens + (rest < 2 ? 0 : 2 * ((rest - 2) / 1798));
        ASSERT_EQ(player.next(), count_at(30, frame + dropped)) << frame;
    }
}

TEST(TimeCode, StartsFromTheGopHeaderAndWrapsAtMidnight) {
    player_t player(sequence_at(3));
    player.gop = {.time_code_hours = 23, .time_code_minutes = 59, .time_code_seconds = 58, .time_code_pictures = 24};
    for (uint32_t frame = 0; frame < 100; ++frame) ASSERT_EQ(player.next(), count_at(25, 86398 * 25 + 24 + frame));
    // This is still the header's time, 86398 s and 24 / 25 s, after a hundred pictures.
    EXPECT_EQ(player.clock.output_time_ms(), 86'398'960u);
}

TEST(TimeCode, CountsRepeatedFieldsAndFrames) {
    // Each picture lasts 1.5, 2 or 3 frames, so twenty take 30, 40 or 60 frames at 25 a second.
    const struct {
        uint32_t progressive, top_first;
        digits_t after_twenty;
    } cases[] = {{0, 0, {0, 0, 1, 5}}, {1, 0, {0, 0, 1, 15}}, {1, 1, {0, 0, 2, 10}}};
    for (const auto& c : cases) {
        player_t player(sequence_at(3));
        player.sequence.extension.progressive_sequence = c.progressive;
        player.picture.coding.top_field_first = c.top_first;
        player.picture.coding.repeat_first_field = 1;
        EXPECT_EQ(player.after(20), c.after_twenty);
    }
}

TEST(TimeCode, CarriesSeveralSecondsAtOnceAtTheLowestRates) {
    player_t player(sequence_at(2, 0, 23));
    player.picture.coding.repeat_first_field = player.picture.coding.top_field_first = 1;
    player.gop.time_code_seconds = 1;
    // 24 / (23 + 1) is one frame a second and each picture lasts three: 1 + 21 * 3 = 64 seconds.
    EXPECT_EQ(player.after(21), (digits_t{0, 1, 4, 0}));
}

TEST(TimeCode, RateIsScaledOnceAndSurvivesReservedCodes) {
    EXPECT_EQ(player_t(sequence_at(9)).after(5), digits_t{});
    player_t player(sequence_at(3, 2, 1));  // 37.5 frames a second count as 38
    // Code 0 leaves the rate as it is, and repeating the extension must not scale 38 again.
    for (int repeat = 0; repeat < 3; ++repeat) player.clock.set_frame_rate(sequence_at(0, 2, 1));
    EXPECT_EQ(player.after(39), (digits_t{0, 0, 1, 1}));
}

TEST(TimeCode, FrameDurationFollowsTheRateAndItsExtension) {
    EXPECT_EQ(frame_duration(sequence_at(4)), 333667u);
    EXPECT_EQ(frame_duration(sequence_at(3, 1, 0)), 200000u);
    // Three times a whole-unit duration of 166666, not the 500000 of an exact 20 frames a second.
    EXPECT_EQ(frame_duration(sequence_at(8, 0, 2)), 499998u);
    EXPECT_EQ(frame_duration(sequence_at(15)), 0u);
}

}  // namespace
}  // namespace mp2vdec
