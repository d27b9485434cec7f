/*
 * Checks the records that the decoder hands out about sequences, groups, pictures, user data and
 * time codes. Each test writes a stream with distinctive header values, runs it through a decoder
 * and reads the records by command, often as plain 32-bit words so that the layout is checked
 * along with the values. Several tests read them inside the playback callback, because the answers
 * change with the picture that is being output. The order of headers and pictures in each stream
 * is therefore part of the test.
 */
#include <gmock/gmock.h>

#include "support/stream_writer.h"
#include "support/test_decoder.h"

namespace mp2vdec::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// A record as the words that a host finds in it; none for a null pointer.
std::vector<uint32_t> words(test_decoder& decoder, uint32_t command, size_t size, uint32_t value = 0) {
    // The size is in bytes and must be that of the record behind the command, since the words are
    // read straight from the decoder's memory.
    const auto* first = decoder.get<uint32_t>(command, value);
    return first ? std::vector(first, first + size / 4) : std::vector<uint32_t>();
}

// Parses headers, of which none starts a picture.
void parse(test_decoder& decoder, const stream_writer& out) {
    // Must come before the playback, so that the headers are parsed without any picture being
    // decoded.
    decoder.control(MP2VDEC_CMD_STOP_DECODING);
    decoder.play(out.bytes(), [](uint32_t) {});
}

TEST(Information, DescribesTheSequenceWithAndWithoutAPicture) {
    stream_writer out;
    // Several values are too large for the basic sequence header and get split between it and the
    // extension: the width 4112 has 4096 as its upper part, the bit rate is 5 * 2^18 + 777, and
    // the buffer size is 2 * 2^10 + 9.
    out.sequence({.width = 4096 + 16,
                  .height = 18,
                  .sampling = sampling_e::YUV422,
                  .aspect_ratio_information = 3,
                  .frame_rate_code = 4,
                  .frame_rate_extension_n = 1,
                  .frame_rate_extension_d = 2,
                  .bit_rate = (5 << 18) + 777,
                  .vbv_buffer_size = (2 << 10) + 9,
                  .profile_and_level = 0x85,
                  .low_delay = true});
    out.sequence_display_extension({.video_format = 2, .colour = {{5, 4, 6}}, .width = 704, .height = 16});
    out.gop({.drop_frame = true, .hours = 1, .minutes = 2, .seconds = 3, .pictures = 4, .closed = true});

    // The round without a picture has to come first, because the second one appends a picture to
    // the same writer.
    for (const bool with_picture : {false, true}) {
        test_decoder decoder;
        with_picture ? void(decoder.decode(out.flat_picture().bytes())) : parse(decoder, out);
        // The bit rate holds just the low part, 777. The buffer size is the full 2 * 1024 + 9 =
        // 2057 after parsing alone, but 9 once a picture is out. The rate stays 30000/1001,
        // without the extension's factors 1 and 2.
        EXPECT_THAT(words(decoder, MP2VDEC_CMD_GET_SEQUENCE_INFO, 48),
                    ElementsAre(4112, 18, 3, 4, 777, with_picture ? 9 : 2057, 0, 0, 0, 30000, 1001, 0));
        // Here are the upper parts: 1 for the width, 0 for the height, 5 for the bit rate and 2
        // for the buffer size. The last two words are the frame rate factors.
        EXPECT_THAT(words(decoder, MP2VDEC_CMD_GET_SEQUENCE_EXTENSION, 40),
                    ElementsAre(0x85, 1, 2, 1, 0, 5, 2, 1, 1, 2));
        EXPECT_THAT(words(decoder, MP2VDEC_CMD_GET_DISPLAY_INFO, 28), ElementsAre(2, 1, 5, 4, 6, 704, 16));
        EXPECT_THAT(words(decoder, MP2VDEC_CMD_GET_GOP_INFO, 28), ElementsAre(1, 1, 2, 3, 4, 1, 0));
        const auto* colour = decoder.get<ucc_color_description_t>(MP2VDEC_CMD_GET_PICTURE_COLOR);
        // The colour description belongs to an output picture, so it is null while only headers
        // have been parsed.
        ASSERT_EQ(colour != nullptr, with_picture);
        if (!colour) continue;
        EXPECT_THAT((std::array{colour->primaries, colour->transfer, colour->matrix}), ElementsAre(5, 4, 6));
    }
}

TEST(Information, HasNoExtensionsForMpeg1) {
    test_decoder decoder;
    decoder.decode(stream_writer().sequence({.mpeg2 = false, .frame_rate_code = 12}).flat_picture().bytes());
    // Starts as a non-null pointer, so that a null found later must have been written by the
    // command.
    const void* record = &decoder;
    EXPECT_EQ(decoder.control(MP2VDEC_CMD_GET_SEQUENCE_EXTENSION, 0, record), MP2VDEC_FAILED);
    EXPECT_EQ(decoder.control(MP2VDEC_CMD_GET_PICTURE_COLOR, 0, record), MP2VDEC_FAILED);
    // Value 1 asks for a second field, which a frame picture does not have.
    EXPECT_EQ(decoder.control(MP2VDEC_CMD_GET_PICTURE_INFO, 1, record), MP2VDEC_FAILED);
    // Unlike the commands above, these succeed and report the absence of the header by a null
    // record.
    for (const uint32_t command : {MP2VDEC_CMD_GET_DISPLAY_INFO, MP2VDEC_CMD_GET_GOP_INFO}) {
        record = &decoder;
        EXPECT_EQ(decoder.control(command, 0, record), MP2VDEC_OK);
        EXPECT_EQ(record, nullptr);
    }
    EXPECT_EQ(decoder.get<mp2vdec_picture_info_t>(MP2VDEC_CMD_GET_PICTURE_INFO)->picture_structure, 3u);
    // Code 12 stands for no frame rate, and the denominator of 0 tells the host so. A host must
    // check it before dividing.
    EXPECT_EQ(decoder.get<mp2vdec_sequence_info_t>(MP2VDEC_CMD_GET_SEQUENCE_INFO)->frame_rate_denominator, 0u);
}

TEST(Information, DescribesTheOutputPictureAndNotTheOneParsedLast) {
    stream_writer out;
    out.sequence({.progressive = false}).flat_picture();
    // Nearly every field differs from its neighbours and from the pictures around it, so a record
    // taken from the wrong picture or a swapped field would show. The bits of the composite
    // display split into 1, 5, 1, 3 and 9, which reappear in the record.
    out.picture({.type = coding_e::P,
                 .temporal_reference = 7,
                 .vbv_delay = 1234,
                 .f_codes = {{{2, 3}}},
                 .intra_dc_precision = 2,
                 .top_field_first = true,
                 .q_scale_type = true,
                 .alternate_scan = true,
                 .progressive_frame = false,
                 .composite_display = 0b1'101'1'0000011'00001001});
    out.picture_display_extension({{-16, 1}, {2, 3}}).quant_matrix_extension({.chroma_intra = weights_t{8}});
    // The picture after it gives the decoder something later to have parsed when the P picture is
    // output.
    out.copied_slices().flat_picture({.temporal_reference = 8});

    std::vector<std::vector<uint32_t>> records;
    test_decoder decoder;
    decoder.play(out.bytes(), [&](uint32_t) { records.push_back(words(decoder, MP2VDEC_CMD_GET_PICTURE_INFO, 160)); });
    ASSERT_EQ(records.size(), 3u);
    // The -16 is kept in 16 bits and reads as 65536 - 16 = 65520. After the count of 2 come the
    // first components of the offsets, padded to three, and then the second ones. Of the four
    // matrix flags, only the one for the loaded chroma intra matrix is set.
    EXPECT_THAT(records[1], ElementsAreArray({7, 2,     2,  1234, 0, 6, 0, 0,                 // header
                                              2, 3,     15, 15,   2, 3, 1, 1, 0, 1, 0, 1, 0,  // coding
                                              0, 0,     1,  1,    5, 1, 3, 9,                 //
                                              2, 65520, 2,  0,    1, 3, 0,                    // display
                                              0, 0,     1,  0}));                             // matrices
}

TEST(Information, GivesTheOrderOfAFieldPairForBothFields) {
    for (const bool top_first : {false, true}) {
        stream_writer out;
        // Indexed by top_first, so fields[top_first] is the field sent first and
        // fields[!top_first] its partner.
        const structure_e fields[] = {structure_e::BOTTOM_FIELD, structure_e::TOP_FIELD};
        out.sequence({.progressive = false}).flat_picture({.structure = fields[top_first]});
        out.flat_picture({.type = coding_e::P, .structure = fields[!top_first]});
        test_decoder decoder;
        decoder.decode(out.bytes());
        // The value selects by parity and not by order of arrival: 0 is the top field, 1 the
        // bottom field.
        for (const uint32_t field : {0, 1}) {
            const auto* info = decoder.get<mp2vdec_picture_info_t>(MP2VDEC_CMD_GET_PICTURE_INFO, field);
            EXPECT_EQ(info->picture_structure, 1 + field);
            EXPECT_EQ(info->top_field_first, top_first);
            // The first field sent is intra (1) and the second predicted (2). With the bottom
            // field first, the top field is therefore the one with type 2.
            EXPECT_EQ(info->picture_coding_type, (field == 0) == top_first ? 1u : 2u);
        }
        // A frame has no third field, so the command yields no record.
        EXPECT_THAT(words(decoder, MP2VDEC_CMD_GET_PICTURE_INFO, 160, 2), IsEmpty());
    }
}

TEST(Information, GivesUserDataAndTimeWithTheirPicture) {
    stream_writer out;
    out.sequence().gop({.minutes = 1, .pictures = 24}).user_data("one").user_data("two");
    for (const int number : {0, 1})
        out.picture({.temporal_reference = number}).user_data(std::to_string(number)).flat_slices();

    std::vector<std::string> seen;
    test_decoder decoder;
    decoder.play(out.bytes(), [&](uint32_t) {
        mp2vdec_user_data_t data;
        // The nines survive if the command writes nothing, as in the first call, which reports the
        // group's user data before any picture is out.
        mp2vdec_time_code_t time{9, 9, 9, 9};
        decoder.control(MP2VDEC_CMD_GET_USER_DATA, 0, data);
        decoder.control(MP2VDEC_CMD_GET_TIME_CODE, 0, time);
        testing::Message text;
        text << time.minutes << ':' << time.seconds << ':' << time.pictures << ' ' << std::hex << data.start_code;
        for (const auto* block : std::span(data.blocks, data.count))
            text << ' ' << std::string(block->data, block->data + block->size);
        seen.push_back(text.GetString());
    });
    // The group starts at picture 24. At 25 pictures a second the next one carries over and
    // becomes 1:1:0. The start code tells where the user data stood: 1b8 after the group header,
    // 100 after a picture header.
    EXPECT_THAT(seen, ElementsAre("9:9:9 1b8 one two", "1:0:24 100 0", "1:1:0 100 1"));
    // One minute plus 24/25 of a second: 60000 + 960 milliseconds.
    EXPECT_EQ(decoder.control(MP2VDEC_CMD_GET_GOP_TIME_MS), 60'960u);
    EXPECT_EQ(decoder.control(MP2VDEC_CMD_GET_OUTPUT_TIME_MS), 60'960u);
}

// At 25 pictures a second the 25th carries into the next second, as it would not at the 30 of the refused header.
TEST(Information, ARefusedSequenceHeaderLeavesTheTimeCodesOfThePicturesBeforeIt) {
    stream_writer out;
    out.sequence({.frame_rate_code = 3}).gop({.pictures = 23}).flat_picture();
    out.flat_picture({.type = coding_e::P, .temporal_reference = 2});
    out.copied_picture({.type = coding_e::B, .temporal_reference = 1});
    // The missing marker bit makes the decoder refuse this header. The P picture is displayed
    // last, so it is the one whose time would become 0:25 if the rate of 30 had been adopted.
    out.sequence({.frame_rate_code = 5, .marker = false}).sequence_end();

    std::vector<std::string> seen;
    test_decoder decoder;
    decoder.play(out.bytes(), [&](uint32_t status) {
        // The callback is also called for other events, at which there is no new picture to take a
        // time from.
        if (!(status & MP2VDEC_STATUS_FRAME)) return;
        mp2vdec_time_code_t time{};
        decoder.control(MP2VDEC_CMD_GET_TIME_CODE, 0, time);
        seen.push_back(std::to_string(time.seconds) + ':' + std::to_string(time.pictures));
    });
    EXPECT_THAT(seen, ElementsAre("0:23", "0:24", "1:0"));
}

TEST(Information, GivesAGopHeadersUserDataEvenWhileTheOutputPictureHasItsOwn) {
    stream_writer out;
    // The final group header has no picture after it, so its user data can only be reported by
    // itself, not along with a picture of its own.
    out.sequence().picture().user_data("first").flat_slices().flat_picture().gop().user_data("gop");
    std::vector<uint32_t> start_codes;
    test_decoder decoder;
    decoder.play(out.bytes(), [&](uint32_t status) {
        mp2vdec_user_data_t data;
        decoder.control(MP2VDEC_CMD_GET_USER_DATA, 0, data);
        // The status bit marks the calls at which user data is newly reported. Recording other
        // calls as well could add repeated codes.
        if (status & MP2VDEC_STATUS_USER_DATA) start_codes.push_back(data.start_code);
    });
    EXPECT_THAT(start_codes, ElementsAre(0x100, 0x1B8));
}

}  // namespace
}  // namespace mp2vdec::test
