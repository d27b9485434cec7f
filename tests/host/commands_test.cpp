/*
 * Checks the decoder's control commands and the status words it reports, by feeding short
 * synthetic streams and comparing the outcome with fixed numbers. Streams are composed with
 * stream_writer and run through test_decoder; lumas() reduces them to one number per output
 * picture, and statuses() to the words passed to the play handler. Because three_pictures() is
 * coded in another order than it is shown, one list of lumas reveals output order, skipping and
 * level shifts alike. The HostData fixture instead follows text that is given before a picture and
 * read back when that picture comes out.
 */
#include <gmock/gmock.h>

#include <map>

#include "support/counting_host.h"
#include "support/stream_writer.h"
#include "support/test_decoder.h"

namespace mp2vdec::test {
namespace {

using testing::ElementsAre;

// I0 P2 B1, with luma 10, 30 and their average.
bytes_t three_pictures() {
    // Display order gives 10, 20, 30, because temporal reference 1 puts the B picture between the
    // other two; coded order gives 10, 30, 20.
    stream_writer out;
    out.sequence().gop().flat_picture({}, {.luma = 10});
    out.flat_picture({.type = coding_e::P, .temporal_reference = 2}, {.luma = 30});
    return out.copied_picture({.type = coding_e::B, .temporal_reference = 1}).sequence_end().bytes();
}

// The first sample of each output picture; -1 for one that was skipped.
std::vector<int> lumas(test_decoder& decoder, const bytes_t& stream) {
    std::vector<int> result;
    for (const decoded_picture_t& picture : decoder.decode(stream))
        result.push_back(picture.skipped() ? -1 : picture.y.at(0, 0));
    return result;
}

std::vector<uint32_t> statuses(test_decoder& decoder, const bytes_t& stream) {
    std::vector<uint32_t> result;
    decoder.play(stream, [&](uint32_t status) { result.push_back(status); });
    return result;
}

// An accepted size still needs a pointer: null is refused even where size 0 is accepted. A refused
// size must leave the buffer as it was.
TEST(Commands, CheckTheirDataAndSize) {
    test_decoder decoder;
    decoder.decode(stream_writer().sequence().sequence_display_extension({.colour = {{}}}).flat_picture().bytes());
    const struct {
        uint32_t command;
        std::vector<uint32_t> accepted, refused;
    } cases[] = {
        {0x10004, {8, 48}, {0, 7}},
        {0x10005, {8, 9}, {4}},
        {0x10006, {8, 9}, {4}},
        {0x1000F, {8, 9}, {4}},
        {0x10102, {8, 9}, {4}},
        {0x101B4, {8, 9}, {4}},
        {0x10014, {8, 48}, {7, 49}},
        {0x10009, {8, 99}, {7}},
        {0x300008, {8, 99}, {7}},
        {0x10007, {88, 97, 360}, {0, 96}},
        {0x10103, {8}, {16}},
        {0x300003, {16}, {15, 17}},
        {0x300005, {1684}, {1683, 1685}},
        {0x300009, {152, 200}, {151}},
        {0x300010, {152}, {151}},
        {0x10008, {0, 5}, {}},
        {0x10096, {0}, {}},
        {0x10098, {0}, {}},
        {0x101B2, {0}, {}},
        {0x1000A, {}, {0, 8}},
        {0x101B6, {}, {0, 8}},
        {0x300004, {}, {0, 8}},
    };
    for (const auto& [command, accepted, refused] : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << command);
        for (const uint32_t size : accepted) {
            // At least 16 bytes follow the odd start even when the size is 0, so that a command
            // which ignores its size still has memory to work on.
            bytes_t zeros(1 + std::max(size, 16u));  // the odd address is for the sanitizers
            EXPECT_EQ(decoder.control(command, 0, &zeros[1], size), MP2VDEC_OK) << size;
            EXPECT_EQ(decoder.control(command, 0, nullptr, size), MP2VDEC_FAILED) << size;
        }
        for (const uint32_t size : refused) {
            bytes_t untouched(2000, 0x55);
            EXPECT_EQ(decoder.control(command, 0, untouched.data(), size), MP2VDEC_FAILED) << size;
            EXPECT_THAT(untouched, testing::Each(0x55));
        }
    }
}

TEST(Commands, FillTheDefaultsRecord) {
    mp2vdec_defaults_t defaults;
    // A word that the command fails to write keeps its 77 and turns up in the map as an unexpected
    // entry, so the comparison covers the words that must be zero as well as the nine listed.
    std::ranges::fill(defaults.words, 77);
    ASSERT_EQ(test_decoder().control(MP2VDEC_CMD_GET_DEFAULTS, 0, defaults), MP2VDEC_OK);
    std::map<size_t, uint32_t> by_offset;
    for (size_t i = 0; i < std::size(defaults.words); ++i)
        if (defaults.words[i]) by_offset[4 * i] = defaults.words[i];
    EXPECT_EQ(by_offset, (decltype(by_offset){
                             {0, 1684}, {4, 3}, {8, 32}, {52, 2}, {216, 1}, {844, 1}, {856, 1}, {864, 1}, {1276, 1}}));
}

TEST(Commands, SwitchToDecodeOrderAtTheFirstThatAppliesOptions) {
    for (const bool applied : {false, true}) {
        mp2vdec_stream_t* stream = createDecoderMPEG(nullptr, 0);
        // 128 is the value a decoder already has, so the command moves no sample. What it changes
        // is the output order, from 10, 20, 30 to the coded 10, 30, 20.
        if (applied) stream->control(stream, 128, MP2VDEC_CMD_SET_INTRA_DC_RESET, nullptr, 0);
        stream->control(stream, 0, MP2VDEC_CMD_START_DECODING, nullptr, 0);
        test_decoder decoder(stream);
        EXPECT_THAT(lumas(decoder, three_pictures()), applied ? ElementsAre(10, 30, 20) : ElementsAre(10, 20, 30));
    }
}

TEST(Commands, SkipPicturesByMode) {
    // The index is the mode. Modes 0 and 4 skip nothing, 1 skips the B picture, and 2 and 3 skip
    // the P picture too. A skipped picture still takes its place in the output, as -1.
    const std::vector<int> expected[] = {{10, 20, 30}, {10, -1, 30}, {10, -1, -1}, {10, -1, -1}, {10, 20, 30}};
    for (uint32_t mode = 0; mode < std::size(expected); ++mode) {
        test_decoder decoder;
        decoder.control(MP2VDEC_CMD_START_DECODING, mode);
        EXPECT_EQ(lumas(decoder, three_pictures()), expected[mode]) << mode;
    }
}

TEST(Commands, MoveTheIntraDcPredictors) {
    test_decoder decoder;
    EXPECT_EQ(decoder.control(MP2VDEC_CMD_GET_INTRA_DC_RESET), 128u);
    // 133 is 5 above the initial 128, so 10 becomes 15 and 30 becomes 35, and the B picture
    // follows as their average, 25.
    decoder.control(MP2VDEC_CMD_SET_INTRA_DC_RESET, 133);
    EXPECT_EQ(decoder.control(MP2VDEC_CMD_GET_INTRA_DC_RESET), 133u);
    EXPECT_THAT(lumas(decoder, three_pictures()), ElementsAre(15, 25, 35));
}

TEST(Status, ReportsEachHeaderWhileNotDecoding) {
    stream_writer out;
    out.sequence().gop().user_data("g").flat_picture().picture().user_data("p").flat_slices().sequence_end();
    test_decoder decoder;
    decoder.control(MP2VDEC_CMD_STOP_DECODING);
    // The GOP and the second picture are the two headers followed by user data, and theirs are the
    // words with 0x1000 set: compare 0x801 with 0x1801 for the two pictures.
    EXPECT_THAT(statuses(decoder, out.bytes()), ElementsAre(0x20101, 0x1401, 0x801, 0x1801, 0x2000));
}

TEST(Status, DescribesEachOutputPictureWhileDecoding) {
    stream_writer out;
    out.sequence().user_data("s").flat_picture().gop().flat_picture();
    out.picture({.type = coding_e::P}).user_data("p").copied_slices();
    // This picture ends after a single macroblock, and its status is the one with 0x1000000 set.
    // The MPEG-1 sequence that follows accounts for the missing 0x20000 in the last status.
    out.picture({.type = coding_e::P}).slice().macroblock(out.flat_macroblock());
    out.sequence({.mpeg2 = false}).flat_picture();
    test_decoder decoder;
    EXPECT_THAT(statuses(decoder, out.bytes()), ElementsAre(0x1001, 0x720D01, 0x720D01, 0x721901, 0x1720901, 0x700D01));
}

TEST(Status, StaysUntilTakenOrCleared) {
    const bytes_t stream = three_pictures();
    test_decoder decoder({.start_decoding = false});
    // The push can stop early at a status and returns how many bytes it took, so the rest of the
    // stream has to be pushed from that offset.
    const uint32_t taken = decoder.stream()->push_bytes(decoder.stream(), stream.data(), stream.size());
    EXPECT_EQ(decoder.control(MP2VDEC_CMD_GET_STATUS), 0x20101u);
    EXPECT_EQ(decoder.control(MP2VDEC_CMD_TAKE_STATUS), 0x20101u);
    // Taking a status also clears it, whereas reading it just before did not.
    EXPECT_EQ(decoder.control(MP2VDEC_CMD_TAKE_STATUS), 0u);
    decoder.stream()->push_bytes(decoder.stream(), &stream[taken], stream.size() - taken);
    EXPECT_EQ(decoder.control(MP2VDEC_CMD_CLEAR_STATUS), MP2VDEC_OK);
    EXPECT_EQ(decoder.control(MP2VDEC_CMD_GET_STATUS), 0u);
}

TEST(Status, ShowsAnErrorWhenThePushThatMetItReturns) {
    counting_host host;
    test_decoder decoder({.callbacks = host.callbacks()});
    stream_writer out;
    out.sequence({.width = 4000, .height = 4000}).picture().gop().sequence().gop().gop();
    // One luma plane of 4000 by 4000 is 16,000,000 bytes, well over the 4 MiB limit, so the
    // picture cannot get its memory. The limit is set after the decoder exists, and it still holds
    // when the small stream is decoded at the end.
    host.limit_block_size(4 << 20);
    EXPECT_EQ(decoder.stream()->push_bytes(decoder.stream(), out.bytes().data(), out.bytes().size()),
              out.bytes().size());
    // The push went on through the headers behind the failed picture, and those must not hide the
    // error.
    EXPECT_EQ(decoder.control(MP2VDEC_CMD_GET_STATUS), MP2VDEC_STATUS_ERROR);
    EXPECT_THAT(statuses(decoder, three_pictures()), testing::Each(testing::AnyOf(0x720D01, 0x720901)));
}

class HostData : public testing::Test {
protected:
    // The size leaves out the closing null, so the tests mark the end of a text with a full stop,
    // which is where collect_ stops reading.
    void give(std::string text) { decoder_.control(MP2VDEC_CMD_SET_PICTURE_DATA, 0, text.data(), text.size()); }

    // Pushes the next part of the stream, and collects what travels with the output pictures, up to a full stop.
    void push(const stream_writer& out) {
        // The writer keeps growing from call to call, so only the bytes beyond pushed_ are new. A
        // test has to stay with one writer for this offset to be right.
        decoder_.push(std::span(out.bytes()).subspan(pushed_), collect_);
        pushed_ = out.bytes().size();
    }

    test_decoder decoder_;
    size_t pushed_ = 0;
    std::vector<std::string> travelled_;
    const test_decoder::status_handler_t collect_ = [this](uint32_t) {
        const char* text = decoder_.get<char>(MP2VDEC_CMD_GET_PICTURE_DATA);
        // The entry is added before the text is looked at, so a picture without data counts as an
        // empty string and the list stays in step with the output.
        travelled_.emplace_back();
        while (text && *text != '.') travelled_.back() += *text++;
    };
};

TEST_F(HostData, TravelsWithItsPictureThroughReordering) {
    stream_writer out;
    give("replaced.");
    give("I.");
    push(out.sequence({.progressive = false}).flat_picture());
    // Neither half is a whole text: the data given before each field is joined, in order, for the
    // frame that the two fields make up.
    give("top ");
    push(out.flat_picture({.type = coding_e::P, .structure = structure_e::TOP_FIELD}));
    give("bottom.");
    push(out.flat_picture({.type = coding_e::P, .structure = structure_e::BOTTOM_FIELD}));
    give("B.");
    // The text goes with the first B picture alone, so the second yields an empty string. The P
    // frame was coded earlier but comes out last, when the decoder is drained.
    push(out.flat_picture({.type = coding_e::B}).flat_picture({.type = coding_e::B}));
    decoder_.drain(collect_);
    EXPECT_THAT(travelled_, ElementsAre("I", "B", "", "top bottom"));
}

TEST_F(HostData, SurvivesADiscardButNotAReset) {
    for (const uint32_t command : {MP2VDEC_CMD_DISCARD, MP2VDEC_CMD_RESET}) {
        give("kept.");
        decoder_.control(command);
        // Each turn plays a new stream from its start, so this bypasses push(), whose offset
        // belongs to a single growing writer.
        decoder_.play(stream_writer().sequence().flat_picture().bytes(), collect_);
    }
    EXPECT_THAT(travelled_, ElementsAre("kept", ""));
}

}  // namespace
}  // namespace mp2vdec::test
