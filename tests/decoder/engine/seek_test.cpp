// What a discard forgets and what it keeps, and streams that are entered anywhere.
#include <gmock/gmock.h>

#include "flat_frames.h"

namespace mp2vdec::test {
namespace {

using testing::ElementsAre;
using enum coding_e;

// Each entry point lies past the first byte of P1's start code, so P1 can never be recognized and
// its remaining slices must yield nothing. The first two marks are the copied B pictures of the
// open GOP, whose earlier reference is gone.
TEST(Seek, FromAnyByteToAnyByteGivesOnlyTheNewPlacesPicturesInOrder) {
    stream_writer out;
    add_frames(out.sequence().gop(), "I0");
    const size_t last_picture_before = out.bytes().size();
    add_frames(out, "P1");
    const size_t open_gop = out.bytes().size();
    add_frames(out.gop({.closed = false}), "I4").copied_picture({B}).copied_picture({B});
    const std::span<const uint8_t> stream = add_frames(out, "P6 B5").bytes();

    for (const decoder_setup_t& setup : EVERY_THREADING) {
        watcher_t watcher(setup);
        for (size_t to = last_picture_before + 1; to <= open_gop; ++to) {
            // The cut moves through the second GOP but never falls before it, so the sequence
            // header has been seen on every pass. The part decoded after the discard contains none
            // and relies on the sequence being kept.
            watcher.push(stream.first(open_gop + to * 7 % (stream.size() - open_gop)));
            watcher.decoder.control(MP2VDEC_CMD_DISCARD);
            EXPECT_EQ(summary(watcher.decoder.decode(stream.subspan(to))), "! ! 4 5 6") << name_of(setup) << ", " << to;
        }
    }
}

TEST(Seek, ForgetsTheGopHeaderAndTheRunningTimeCode) {
    stream_writer out;
    out.sequence().gop({.minutes = 5}).flat_picture();
    const size_t second_picture = out.bytes().size();
    out.flat_picture({.temporal_reference = 1});
    test_decoder decoder;
    decoder.decode(out.bytes());
    decoder.control(MP2VDEC_CMD_DISCARD);

    // The second picture has no GOP header of its own in this part, so a GOP flag here could only
    // come from before the discard.
    EXPECT_FALSE(decoder.decode(std::span(out.bytes()).subspan(second_picture)).at(0).status & MP2VDEC_STATUS_GOP);
    mp2vdec_time_code_t time{};
    decoder.control(MP2VDEC_CMD_GET_TIME_CODE, 0, time);
    EXPECT_THAT((std::array{time.minutes, time.pictures, decoder.control(MP2VDEC_CMD_GET_GOP_TIME_MS),
                            decoder.control(MP2VDEC_CMD_GET_OUTPUT_TIME_MS)}),
                testing::Each(0u));
}

TEST(Seek, AfterIndexingAWholeStreamByItsHeadersDecodesFromAnyGop) {
    stream_writer out;
    add_frames(out.sequence().gop(), "I0 P3 B1 B2 P4 P5 P6 P7 P8 P9");
    const size_t second_gop = out.bytes().size();
    add_frames(out.gop(), "I0 P2 B1");

    for (decoder_setup_t setup : EVERY_THREADING) {
        // The first pass reads headers only, and must still report all 10 + 3 pictures.
        setup.start_decoding = false;
        test_decoder decoder(setup);
        int pictures = 0;
        decoder.play(out.bytes(), [&](uint32_t status) { pictures += (status & MP2VDEC_STATUS_PICTURE) != 0; });
        EXPECT_EQ(pictures, 13) << name_of(setup);
        decoder.control(MP2VDEC_CMD_RESET);
        decoder.control(MP2VDEC_CMD_START_DECODING);
        // There is no sequence header in this part, so decoding works only because the reset keeps
        // the sequence already read.
        EXPECT_EQ(summary(decoder.decode(std::span(out.bytes()).subspan(second_gop))), "0 1 2") << name_of(setup);
    }
}

TEST(Seek, PicturesAreNumberedInDecodeOrderFromTheirGopHeader) {
    stream_writer out;
    add_frames(add_frames(out.sequence().gop(), "I0 P2 B1").gop(), "I4 B3");
    std::vector<uint32_t> numbers;
    test_decoder decoder;
    decoder.play(out.bytes(), [&](uint32_t) {
        mp2vdec_numbered_request_t request{};
        decoder.control(MP2VDEC_CMD_GET_FRAME, 0, request);
        numbers.push_back(request.picture_number);
    });
    // Pictures leave in display order but are numbered in decode order: I0, B1, P2 give 0, 2, 1.
    // The count restarts at the next GOP header, where B3 leaves before I4 as 1, 0.
    EXPECT_THAT(numbers, ElementsAre(0, 2, 1, 1, 0));
}

}  // namespace
}  // namespace mp2vdec::test
