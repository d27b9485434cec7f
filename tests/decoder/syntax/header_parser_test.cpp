/*
 * Writes headers with a stream writer, hands them to the header parser one unit at a time and
 * checks the state it keeps. The stream of a test only grows, and each parse() passes on what was
 * added since the call before. Parser state lasts from unit to unit, so the order of the calls is
 * part of what is tested: a sequence sets the terms for the pictures after it, and a refused
 * header must leave older values in force.
 */
#include "decoder/syntax/header_parser.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "decoder/syntax/start_codes.h"
#include "support/counting_host.h"
#include "support/stream_writer.h"

namespace mp2vdec::test {
namespace {

// Holds one stream and one parser for a test. Members are initialised in the order they are
// declared, so the host must stay ahead of the parser that uses its allocator, and the parser
// ahead of the references into its headers. Those references show the state after the latest
// parse().
class HeaderParser : public testing::Test {
protected:
    // Parses what was written since the last call as one unit, less its last `cut` bytes.
    parse_result_t parse(size_t cut = 0) {
        // This copy is gone when parse() returns, while user_data() is read later, so the parser
        // has to keep user data of its own.
        const bytes_t unit(out.bytes().begin() + parsed_, out.bytes().end() - cut);
        // Moves past the cut bytes as well, so they do not turn up at the front of the next unit.
        parsed_ = out.bytes().size();
        const auto content = std::span(unit).subspan(START_CODE_SIZE);
        // The first start code of the unit picks the function. Whatever is neither a sequence nor
        // a GOP goes to the picture parser.
        if (start_code_at(unit) == SEQUENCE_HEADER_CODE) return parser.parse_sequence_header(content);
        if (start_code_at(unit) == GROUP_START_CODE) return parser.parse_gop_header(content);
        return parser.parse_picture_header(content);
    }
    std::string user_data() const {
        const mp2vdec_user_data_t list = parser.user_data().get();
        std::string text;
        for (uint32_t i = 0; i < list.count; ++i)
            text.append(list.blocks[i]->data, list.blocks[i]->data + list.blocks[i]->size).append("|");
        return text;
    }

    counting_host host;
    stream_writer out;
    c_header_parser parser{host.allocator()};
    const sequence_headers_t& sequence = parser.headers().sequence;
    const picture_headers_t& picture = parser.headers().picture;
    const quantiser_matrices_t& matrices = parser.headers().matrices;

private:
    size_t parsed_ = 0;
};

// The weight sent n-th is first + n.
weights_t rising(uint8_t first) {
    weights_t weights;
    std::iota(weights.begin(), weights.end(), first);
    return weights;
}

// Figure 7-2: the start of the second line is sent third, and the last weight last.
bool is_rising(const quantiser_matrix_t& matrix, int first) {
    // The matrix is stored line by line but sent in zigzag order, where the end of the first line
    // comes 29th, hence first + 28.
    return matrix[0] == first && matrix[8] == first + 2 && matrix[7] == first + 28 && matrix[63] == first + 63;
}

TEST_F(HeaderParser, JoinsSizesWithTheirExtensionsAndForgetsThemForMpeg1) {
    // The header has 12 bits for each size and the extension the bits above them: 4816 is 1 * 4096
    // + 720, and 8768 is 2 * 4096 + 576. The buffer size is split in the same way after 10 bits,
    // as 3 * 1024 + 5.
    out.sequence({.width = 4096 + 720,
                  .height = 8192 + 576,
                  .sampling = sampling_e::YUV422,
                  .progressive = false,
                  .frame_rate_extension_d = 17,
                  .vbv_buffer_size = 3 * 1024 + 5})
        .sequence_display_extension({.colour = colour_codes_t{5, 6, 7}, .width = 704, .height = 570});
    const parse_result_t result = parse();
    ASSERT_TRUE(result.accepted && result.sequence_extension && sequence.mpeg2());
    EXPECT_EQ(std::tuple(sequence.horizontal_size(), sequence.vertical_size(), sequence.vbv_buffer_size()),
              std::tuple(4816, 8768, 3077));
    EXPECT_EQ(sequence.extension.chroma_format, CHROMA_422);
    EXPECT_EQ(sequence.extension.frame_rate_extension_d, 17u);
    EXPECT_EQ(std::tuple(sequence.display.colour_primaries, sequence.display.matrix_coefficients,
                         sequence.display.display_vertical_size),
              std::tuple(5, 7, 570));

    out.sequence({.mpeg2 = false, .width = 352, .height = 288});
    ASSERT_TRUE(parse().accepted);
    // The MPEG-1 sequence has no extensions, so those of the MPEG-2 one must not linger.
    // Progressive and 4:2:0 take their place.
    EXPECT_FALSE(sequence.mpeg2() || sequence.display.valid);
    EXPECT_EQ(std::tuple(sequence.horizontal_size(), sequence.extension.progressive_sequence,
                         sequence.extension.chroma_format),
              std::tuple(352, 1, CHROMA_420));
}

TEST_F(HeaderParser, RefusesASequenceWithAnyMarkerBitClearAndKeepsTheOldOne) {
    out.sequence({.width = 64});
    parse();
    for (int clear = 0; clear < 3; ++clear) {
        // Each round clears one marker: that of the header, of the sequence extension or of the
        // display extension. In the last two the header itself is sound, so nothing may be taken
        // over until the whole unit has been read.
        out.sequence({.width = 96, .marker = clear != 0, .extension_marker = clear != 1})
            .sequence_display_extension({.marker = clear != 2});
        EXPECT_FALSE(parse().accepted) << clear;
        EXPECT_TRUE(sequence.header.valid && sequence.horizontal_size() == 64 && !sequence.display.valid) << clear;
    }
    // Nor does a refused MPEG-1 header make the sequence in force an MPEG-1 one.
    out.sequence({.mpeg2 = false, .marker = false});
    EXPECT_FALSE(parse().accepted);
    EXPECT_TRUE(sequence.mpeg2());
}

TEST_F(HeaderParser, RefusesHeadersAndInvalidatesExtensionsThatAreCutOff) {
    out.sequence({.mpeg2 = false});
    // Losing one byte of the header proper refuses the unit, unlike the lost bytes of extensions
    // further down.
    EXPECT_FALSE(parse(1).accepted);
    out.gop();
    EXPECT_FALSE(parse(1).accepted);
    out.picture();
    EXPECT_FALSE(parse(1).accepted);
    // What follows a header's start code is no part of the header.
    bytes_t cut_gop = stream_writer().gop().bytes();
    cut_gop.pop_back();
    // The user data supplies enough bytes to fill the gap, but they lie behind another start code,
    // so the header is still too short.
    out.append(cut_gop).user_data("more than the missing byte");
    EXPECT_FALSE(parse().accepted);

    out.sequence({.sampling = sampling_e::YUV444});
    // The cut hits the sequence extension. The header alone is sound, so it counts as MPEG-1 with
    // 4:2:0, and nothing of the 4:4:4 in the damaged part is kept.
    EXPECT_TRUE(parse(1).accepted);
    EXPECT_TRUE(!sequence.mpeg2() && sequence.extension.chroma_format == CHROMA_420);
    out.sequence().sequence_display_extension({.colour = colour_codes_t{}});
    // Here the cut only reaches the display extension; the header is accepted without it.
    EXPECT_TRUE(parse(1).accepted && !sequence.display.valid);

    out.picture({.structure = structure_e::TOP_FIELD, .composite_display = 0xFFFFF});
    // With its coding extension invalid, the picture must not pass for a field, although TOP_FIELD
    // was written there.
    EXPECT_TRUE(parse(1).accepted && !picture.coding.valid && !picture.field_picture());
    out.picture().picture_display_extension({{1, 1}});
    EXPECT_TRUE(parse(1).accepted && picture.coding.valid && !picture.display.valid);
    out.picture().quant_matrix_extension({.non_intra = rising(1)});
    EXPECT_TRUE(parse(1).accepted && !picture.quant_matrix.valid);
    // The weights that did arrive are not used: the default matrix stays in force as a whole.
    EXPECT_EQ(matrices.non_intra, default_non_intra_quantiser_matrix);
}

TEST_F(HeaderParser, MatricesStayUntilTheNextExtensionSequenceOrReset) {
    out.sequence({.intra_matrix = rising(10)});
    parse();
    // Chroma follows the luma matrix as long as none of its own has been sent.
    EXPECT_TRUE(is_rising(matrices.intra, 10) && is_rising(matrices.chroma_intra, 10) && !matrices.own_chroma_intra);

    // The last matrix ends with the last bit of its extension.
    out.picture().quant_matrix_extension({.intra = rising(20), .chroma_non_intra = rising(30)});
    parse();
    // This extension brings one matrix, and the picture after it none. Matrices that are not sent
    // keep their values from earlier pictures.
    out.picture().quant_matrix_extension({.chroma_intra = rising(40)});
    parse();
    out.picture();
    parse();
    EXPECT_TRUE(is_rising(matrices.intra, 20) && is_rising(matrices.chroma_intra, 40));
    EXPECT_TRUE(is_rising(matrices.chroma_non_intra, 30) && matrices.own_chroma_non_intra);
    EXPECT_EQ(matrices.non_intra, default_non_intra_quantiser_matrix);

    // A reset goes back to what the sequence header set, which is the matrix from 10 for intra and
    // the default for the rest.
    parser.reset();
    EXPECT_TRUE(is_rising(matrices.intra, 10) && is_rising(matrices.chroma_intra, 10));
    EXPECT_EQ(matrices.chroma_non_intra, default_non_intra_quantiser_matrix);
    // A new sequence header without matrices restores the defaults, even over those of the
    // previous sequence.
    out.sequence();
    parse();
    EXPECT_EQ(matrices.intra, default_intra_quantiser_matrix);
}

TEST_F(HeaderParser, CountsFrameCentreOffsetsByWhatIsDisplayed) {
    // The stream does not state the number of offsets; the parser derives it. A progressive
    // sequence has 1, or 2 with a repeat and 3 with top_first too. Otherwise a field has 1 and a
    // frame 2, plus 1 with a repeat.
    const struct {
        bool progressive, repeat, top_first;
        structure_e structure;
        uint32_t count;
    } cases[] = {
        {true, false, false, structure_e::FRAME, 1}, {true, true, false, structure_e::FRAME, 2},
        {true, true, true, structure_e::FRAME, 3},   {false, false, true, structure_e::FRAME, 2},
        {false, true, false, structure_e::FRAME, 3}, {false, false, false, structure_e::TOP_FIELD, 1},
    };
    for (const auto& c : cases) {
        out.sequence({.progressive = c.progressive});
        parse();
        out.picture({.structure = c.structure, .top_field_first = c.top_first, .repeat_first_field = c.repeat})
            .picture_display_extension(std::vector<displacement_t>(c.count, {-16, 3}));
        parse();
        ASSERT_TRUE(picture.display.valid && picture.display.number_of_frame_centre_offsets == c.count);
        // Checks the last offset, which is right only if those before it were read in full. Stored
        // as unsigned 16 bits, -16 is 65536 - 16 = 65520.
        EXPECT_EQ(picture.display.frame_centre_horizontal_offset[c.count - 1], 65520u);
    }
}

TEST_F(HeaderParser, Mpeg1PicturesKeepTheVectorFieldsThatTheyLack) {
    out.sequence({.mpeg2 = false});
    parse();
    out.picture({.type = coding_e::B, .f_codes = {{{3, 0, true}, {0}}}, .extra_information = {0xFF, 0x80}});
    parse();
    out.picture({.temporal_reference = 1023});
    parse();
    const picture_header_t& header = picture.header;
    EXPECT_EQ(std::tuple(header.temporal_reference, header.picture_coding_type, header.full_pel_forward_vector,
                         header.forward_r_size, header.backward_r_size),
              std::tuple(1023, I_PICTURE, 1, 2, -1));
    // MPEG-1 has no coding extension, so its pictures are given the values of a progressive frame.
    EXPECT_TRUE(picture.coding.frame_pred_frame_dct && picture.coding.progressive_frame && !picture.field_picture());
}

TEST_F(HeaderParser, UserDataIsThatOfTheLastHeaderAndMisplacedExtensionsAreIgnored) {
    out.sequence().user_data("one").user_data("").sequence_display_extension().user_data("two");
    EXPECT_TRUE(parse().user_data);
    // The empty block is left out of the list, and the extension between the blocks does not break
    // it up.
    EXPECT_EQ(user_data(), "one|two|");

    // A display extension belongs behind a sequence header. Behind a GOP it is skipped, but the
    // user data after it is still collected.
    out.gop().sequence_display_extension({.width = 999}).user_data("three");
    parse();
    EXPECT_EQ(user_data(), "three|");
    EXPECT_EQ(parser.user_data().get().start_code, GROUP_START_CODE);
    EXPECT_NE(sequence.display.display_horizontal_size, 999u);

    out.picture().user_data("");
    // An empty block counts as no user data, and the list of the GOP before is gone.
    EXPECT_FALSE(parse().user_data);
    EXPECT_EQ(user_data(), "");
}

}  // namespace
}  // namespace mp2vdec::test
