// The bytes that a driver receives, where equal pictures alone would not prove them right.
#include "accelerated_host.h"
#include "decoder/hwaccel/picture_records.h"
#include "decoder/syntax/headers.h"

namespace mp2vdec::test {
namespace {

using enum transport_e;
using testing::ElementsAre;
using testing::FieldsAre;

// The tests write a stream bit by bit, play it through a simulated driver that accepts one
// transport, and compare the records it received with values worked out by hand. This function is
// the usual route for that: it returns what was sent for each picture, in decoding order, so that
// an index into the result counts coded pictures and the two fields of a frame count separately.
// The records are then read as 16-bit words. Tests that need another interface, small buffers or a
// host setting build their own host.
std::vector<received_picture_t> sent_for(const stream_writer& stream, transport_e transport, bool mpeg2 = true) {
    offer_t offer(transport);
    offer.mpeg2 = mpeg2;
    accelerated_host host(offer);
    host.open_and_play(face_e::DXVA2, stream.bytes());
    return host.driver.received.pictures;
}

// A record as little-endian words of 16 bits.
template <typename Record>
std::vector<uint16_t> words_of(const Record& record) {
    // The record must have an even size, because the copy takes every byte of it.
    std::vector<uint16_t> words(sizeof record / 2);
    std::memcpy(words.data(), &record, sizeof record);
    return words;
}

// The offset counts bytes and the count counts words: 22 and 11 read bytes 22 to 43. Reading past
// the end throws and fails the test.
std::vector<uint16_t> words_at(const bytes_t& bytes, size_t offset, size_t count) {
    std::vector<uint16_t> words;
    for (size_t i = 0; i < count; ++i) words.push_back(record_at<uint16_t>(bytes, offset + 2 * i).value());
    return words;
}

// wMBtype, then the components of the first `vectors` vectors, of one macroblock record.
std::vector<int> motion_of(const received_picture_t& picture, size_t index, size_t vectors) {
    // A record with vectors has 32 bytes. The vectors start at word 8, and their components are
    // signed.
    const auto words = words_at(picture.batches.at(0).control, 32 * index, 16);
    std::vector<int> motion{words[1]};
    for (size_t i = 0; i < 2 * vectors; ++i) motion.push_back(static_cast<int16_t>(words[8 + i]));
    return motion;
}

TEST(PictureParameters, DescribeAFieldOfABidirectionalFrame) {
    stream_writer out;
    out.sequence({.width = 48, .height = 64, .progressive = false})
        .flat_picture()
        .copied_picture({.type = coding_e::P});
    for (const structure_e structure : {structure_e::TOP_FIELD, structure_e::BOTTOM_FIELD})
        out.flat_picture({.type = coding_e::B,
                          .structure = structure,
                          .f_codes = {{{2, 3}, {4, 5}}},
                          .intra_dc_precision = 2,
                          .q_scale_type = true,
                          .alternate_scan = true});

    // Surfaces 1, 2 and 3 hold the three frames.
    const auto raw = sent_for(out, RAW_SLICES);
    // Picture 3 is the bottom field, which shares surface 3 with the top field. A field of 64 / 2
    // = 32 lines has two macroblock rows, stored as 1. The f_codes 2, 3, 4, 5 become the digits of
    // 0x2345. In 0xA140, 0x8000 is intra_dc_precision 2, 0x2000 the bottom field, 0x0100
    // q_scale_type and 0x0040 alternate_scan.
    EXPECT_THAT(words_of(raw.at(3).parameters), ElementsAre(3, 0, 1, 2, 2, 1, 0x0F0F, 0x0707, 0x0207, 0x0001, 0x0001,
                                                            0x0100, 0x0101, 0, 0, 0, 0, 0, 0, 0x2345, 0xA140, 0x0101));
    EXPECT_THAT(words_of(raw.at(0).parameters),
                ElementsAre(1, 0, 0xFFFF, 0xFFFF, 2, 3, 0x0F0F, 0x0707, 0x0307, 0x0100, 0, 0x0100, 0x0001, 0, 0, 0, 0,
                            0, 0, 0xFFFF, 0x3418, 0x0101));

    // From bPicScanFixed on.
    for (const auto& [transport, scan] : {std::pair{SINGLE_COEFFICIENTS, 0}, {SINGLE_COEFFICIENTS_IN_RASTER, 0x0301}}) {
        const received_picture_t picture = sent_for(out, transport).at(3);
        const auto words = words_of(picture.parameters);
        // Without raw slices the driver parses no bitstream, so the f_codes and the other
        // bitstream fields stay zero, and no matrices are sent.
        EXPECT_THAT(std::vector(words.begin() + 12, words.end()), ElementsAre(scan, 0, 0, 0, 0, 0, 0, 0, 0, 0));
        EXPECT_FALSE(picture.matrices);
    }
}

TEST(PictureParameters, CarryTheFCodesThatSlicesNeed) {
    stream_writer concealing;
    concealing.sequence().flat_picture({.f_codes = {{{2, 3}}}, .concealment_motion_vectors = true});
    EXPECT_EQ(+sent_for(concealing, RAW_SLICES).at(0).parameters.wBitstreamFcodes, 0x23FF);

    stream_writer mpeg1;
    mpeg1.sequence({.mpeg2 = false}).flat_picture();
    // An MPEG-1 f_code serves both directions of a vector, so 2 becomes 22 and 5 becomes 55. The P
    // picture must send FF for the backward half although a 5 is given here too.
    for (const coding_e type : {coding_e::P, coding_e::B})
        mpeg1.copied_picture({.type = type, .f_codes = {{{2}, {5}}}});
    std::vector<int> f_codes;
    for (const auto& picture : sent_for(mpeg1, RAW_SLICES, false))
        f_codes.push_back(picture.parameters.wBitstreamFcodes);
    EXPECT_THAT(f_codes, ElementsAre(0xFFFF, 0x22FF, 0x2255));
}

TEST(PictureParameters, PicturesThatTheyCannotDescribeAreSentAndReportedDamaged) {
    const auto damaged = [](const stream_writer& stream, transport_e transport) {
        offer_t offer(transport);
        offer.mpeg2 = false;
        accelerated_host host(offer);
        EXPECT_EQ(host.decoder.open(face_e::DXVA1), MP2VDEC_OK);
        const auto pictures = host.decoder.present_all(stream.bytes());
        // The picture is sent in spite of the damage; just its status tells the host.
        EXPECT_EQ(host.driver.received.pictures.size(), pictures.size());
        return pictures.back().damaged();
    };
    stream_writer full_pel, dc_only;
    full_pel.sequence({.mpeg2 = false})
        .flat_picture()
        .copied_picture({.type = coding_e::P, .f_codes = {{{.full_pel = true}}}});
    dc_only.sequence({.mpeg2 = false}).flat_picture({.type = coding_e::D});
    // With raw slices the driver would have to know about full-pel vectors or D pictures, and the
    // parameters cannot say so. With coefficients the decoder has parsed the stream itself, and
    // nothing is lost.
    for (const stream_writer* stream : {&full_pel, &dc_only}) {
        EXPECT_TRUE(damaged(*stream, RAW_SLICES));
        EXPECT_FALSE(damaged(*stream, SINGLE_COEFFICIENTS));
    }

    const picture_header_t header{};
    const auto addressable = [&](uint32_t rows) {
        return can_describe_picture({.mb_width = 256, .mb_height = rows, .header = &header}, {});
    };
    // 256 * 256 macroblocks have the addresses 0 to 65535, the most that 16 bits can hold. One
    // more row does not fit.
    EXPECT_TRUE(addressable(256));
    EXPECT_FALSE(addressable(257));
}

TEST(QuantiserMatrices, GoInZigzagOrderWithChromaOnlyOnceLoaded) {
    weights_t ramp;
    // Weights that rise by one per position show any change of order: the first is 8 and the last
    // 8 + 63 = 71.
    for (uint8_t i = 0; i < 64; ++i) ramp[i] = 8 + i;
    stream_writer out;
    out.sequence().flat_picture().picture().quant_matrix_extension({.intra = ramp}).flat_slices();
    const auto pictures = sent_for(out, RAW_SLICES);

    const auto plain = words_of(pictures.at(0).matrices.value()), loaded = words_of(pictures.at(1).matrices.value());
    // Two words of flags, one byte for each of four matrices, then 64 words for each matrix. Here
    // the luma flags are set and the chroma flags are not.
    EXPECT_THAT(std::vector(plain.begin(), plain.begin() + 6), ElementsAre(0x0101, 0, 8, 16, 16, 19));
    // The third matrix starts at word 2 + 2 * 64. It is not flagged, so what the buffer held
    // before is still there.
    EXPECT_EQ(plain[2 + 2 * 64], 0x0101 * LEFTOVER_BYTE);
    EXPECT_THAT(std::vector(loaded.begin(), loaded.begin() + 6), ElementsAre(0x0101, 1, 8, 9, 10, 11));
    // Loading the intra matrix loads the chroma intra matrix with it, so the ramp also ends here.
    EXPECT_EQ(loaded[2 + 2 * 64 + 63], 71);
}

TEST(SliceRecords, GiveRowSizeAndWhereTheMacroblocksBegin) {
    stream_writer out;
    // With q_scale_type set the code no longer equals half the scale, so 31 and 2 below prove that
    // the code itself is sent.
    out.sequence({.width = 32, .height = 16}).picture({.q_scale_type = true});
    const size_t first = out.bytes().size();
    // The three zero bytes after the slice belong to its size and have to reach the driver.
    out.slice({.quantiser_code = 31}).macroblock(out.flat_macroblock()).append(bytes_t(3));
    const size_t second = out.bytes().size();
    out.slice({.column = 1, .quantiser_code = 2, .extra_information = {0, 7}}).macroblock(out.flat_macroblock());
    // Taken before the sequence end code is written, which must not be sent with the slices.
    const bytes_t slices(out.bytes().begin() + first, out.bytes().end());
    out.sequence_end();

    const received_batch_t batch = sent_for(out, RAW_SLICES).at(0).batches.at(0);
    const size_t size = second - first;
    EXPECT_EQ(batch.data, slices);
    EXPECT_EQ(batch.macroblock_count, 4u);
    // The macroblocks begin at bit 38: 32 bits of start code, 5 of quantiser and 1 that says no
    // extra information follows. The 2 is the width of the row in macroblocks, not the number this
    // slice holds.
    EXPECT_THAT(words_at(batch.control, 0, 11), ElementsAre(0xFFFF, 0, 8 * size, 0, 0, 0, 0, 38, 2, 31, 0));
    // Each extra byte comes with a marker bit, so two of them move the start to 38 + 2 * 9 = 56.
    // The data location is the size of the first slice.
    EXPECT_THAT(words_at(batch.control, 22, 11),
                ElementsAre(0xFFFF, 0, 8 * (slices.size() - size), 0, size, 0, 0, 56, 2, 2, 0));
}

// With quantiser_scale 2, level 1 at the last position is 83 * 2 / 16 = 10; MPEG-1 makes that odd.
TEST(ResidualRecords, CentreTheDcAndFillUpGroups) {
    for (const bool mpeg2 : {true, false}) {
        stream_writer out;
        out.sequence({.mpeg2 = mpeg2, .width = 16, .height = 16}).picture().slice();
        // A run of 62 after the DC puts the level at position 63, and a run of 0 puts it at
        // position 1. The DC 130 is sent as (130 - 128) * 8 = 16.
        out.macroblock({.intra = true, .blocks = {{130, {{62, 1}}}, {130, {{0, 1}}}}});
        // At position 1 the weight is 16, so the level becomes 16 * 2 / 16 = 2, or 1 once made
        // odd.
        const int last = mpeg2 ? 10 : 9, spare = mpeg2 ? 10 : 0, second = mpeg2 ? 2 : 1;

        const received_batch_t groups = sent_for(out, GROUPS_OF_FOUR, mpeg2).at(0).batches.at(0);
        EXPECT_THAT(words_at(groups.control, 0, 8), ElementsAre(0, 1, 0, 0, 0x0FC0, 0x0202, 0x0101, 0x0101));
        // A group is filled from the back: the DC sits in the last slot, the next coefficient
        // before it. The two unused slots take index 63.
        EXPECT_THAT(words_at(groups.data, 0, 6), ElementsAre(0x3F3F, 62, spare, spare, last, 16));
        EXPECT_THAT(words_at(groups.data, 12, 6), ElementsAre(0x3F3F, 0, 0, 0, second, 16));

        const received_batch_t runs = sent_for(out, SINGLE_COEFFICIENTS, mpeg2).at(0).batches.at(0);
        // The low bit marks the last coefficient of a block, and the bits above it hold the run.
        // In raster order below they hold the position, 63 instead of 62.
        EXPECT_THAT(words_at(runs.data, 0, 4), ElementsAre(0, 16, 62 << 1 | 1, last));
        const received_batch_t raster = sent_for(out, SINGLE_COEFFICIENTS_IN_RASTER, mpeg2).at(0).batches.at(0);
        EXPECT_THAT(words_at(raster.data, 0, 4), ElementsAre(0, 16, 63 << 1 | 1, last));
        // The intra bit plus 3 << 6, the same scan number 3 that the picture parameters carry in
        // 0x0301.
        EXPECT_EQ(words_at(raster.control, 2, 1)[0], 0xC1);
    }
}

TEST(ResidualRecords, StartFromTheHostsDcResetLevel) {
    stream_writer out;
    out.sequence({.width = 16, .height = 16}).flat_picture({.intra_dc_precision = 2});
    accelerated_host host{offer_t(SINGLE_COEFFICIENTS)};
    host.decoder.control(MP2VDEC_CMD_SET_INTRA_DC_RESET, 100);
    host.open_and_play(face_e::DXVA2, out.bytes());
    const auto words = words_at(host.driver.received.pictures.at(0).batches.at(0).data, 0, 12);
    // A flat block codes no difference, so its DC is the reset level itself, centred and scaled
    // whatever the intra_dc_precision. Word 9 is the value of the fifth block and shows that
    // chroma keeps its usual level.
    EXPECT_EQ(static_cast<int16_t>(words[1]), (100 - 128) * 8);
    EXPECT_EQ(words[9], 0) << "Cb";
}

// The first two slices fail in their fifth block, and leave four entries each. In a buffer with room for just one
// macroblock they make no batch.
TEST(ResidualRecords, KeepTheBlocksOfAFailedIntraMacroblockWithinTheBuffer) {
    stream_writer out;
    out.sequence({.width = 16, .height = 48}).picture();
    // In the fifth block the first level lands on position 41 and the second would land on 41 + 40
    // + 1 = 82, past 63. Each of the four blocks before it holds a single DC entry.
    for (const int row : {0, 1})
        out.slice({.row = row})
            .macroblock({.intra = true, .blocks = {{128}, {128}, {128}, {128}, {128, {{40, 1}, {40, 1}}}}});
    out.slice({.row = 2}).macroblock(out.flat_macroblock());

    // The small buffer is the worst case of one macroblock: 6 blocks of 64 coefficients at 4 bytes
    // each.
    for (const auto& [buffer_size, entries_ahead] : {std::pair{4096u, 8u}, {6 * 64 * 4u, 0u}}) {
        offer_t offer(SINGLE_COEFFICIENTS);
        offer.data_buffer_size = buffer_size;
        accelerated_host host(offer);
        host.open_and_play(face_e::DXVA2, out.bytes());
        const auto& batches = host.driver.received.pictures.at(0).batches;
        ASSERT_EQ(batches.size(), 1u);
        // The good macroblock has address 2 and names its data by entries, not bytes. The 8
        // entries of the failed slices still count in the large buffer.
        EXPECT_THAT(words_at(batches[0].control, 0, 4), ElementsAre(2, 1, entries_ahead, 0));
        EXPECT_EQ(batches[0].data.size(), 4 * (entries_ahead + 6));
    }
}

// An I frame, then one slice that begins in the middle of the next picture.
stream_writer begin_slice_of(const picture_fields_t& picture) {
    stream_writer out;
    out.sequence({.width = 96, .height = 96, .progressive = false}).flat_picture();
    // A B picture needs two references, so it comes third in what is sent, while a P picture comes
    // second.
    if (picture.type == coding_e::B) out.copied_picture({.type = coding_e::P});
    out.picture(picture).slice({.row = 1, .column = 1});
    return out;
}

// ISO/IEC 13818-2, 7.6.3.6.
TEST(MacroblockRecords, CarryTheDerivedVectorsOfDualPrime) {
    const auto sent = [](structure_e structure, size_t vectors) {
        stream_writer out = begin_slice_of({.type = coding_e::P,
                                            .structure = structure,
                                            .top_field_first = structure == structure_e::FRAME,
                                            .frame_pred_frame_dct = false,
                                            .progressive_frame = false});
        out.macroblock({.forward = {{5, -3}}, .dual_prime = {{1, -1}}});
        return motion_of(sent_for(out, SINGLE_COEFFICIENTS).at(1), 0, vectors);
    };
    // The vertical parts are doubled for frame lines. For the top field 5 / 2 rounds to 3, plus 1
    // gives 4; -3 / 2 rounds to -2, and -1 for the parity and -1 for the difference give -4, so
    // -8. The bottom field lies three field periods from its reference: 15 / 2 rounds to 8, plus 1
    // gives 9, and -9 / 2 rounds to -5, where parity and difference cancel, so -10.
    EXPECT_THAT(sent(structure_e::FRAME, 4), ElementsAre(0x6302, 5, -6, 4, -8, 5, -6, 9, -10));
    EXPECT_THAT(sent(structure_e::TOP_FIELD, 2), ElementsAre(0x0302, 5, -3, 4, -4));
    // For a bottom field the parity correction is +1 instead of -1, which gives -2 + 1 - 1 = -2.
    EXPECT_THAT(sent(structure_e::BOTTOM_FIELD, 2), ElementsAre(0x3302, 5, -3, 4, -2));
}

TEST(MacroblockRecords, SpellOutSkippedMacroblocksOfABottomField) {
    const macroblock_fields_t both{.forward = {{1, 2}}, .backward = {{3, -4}}}, forward{.forward = {{1, 2}}};
    stream_writer b = begin_slice_of({.type = coding_e::B, .structure = structure_e::BOTTOM_FIELD});
    // The skipped macroblock stands between two coded ones, as a slice may neither begin nor end
    // with a skip.
    b.macroblock(both).skip().macroblock(both);
    // A skip in a B picture repeats the directions and vectors of the macroblock before it.
    EXPECT_THAT(motion_of(sent_for(b, GROUPS_OF_FOUR).at(2), 1, 2), ElementsAre(0x3106, 1, 2, 3, -4));

    stream_writer p = begin_slice_of({.type = coding_e::P, .structure = structure_e::BOTTOM_FIELD});
    p.macroblock(forward).skip().macroblock(forward);
    // A skip in a P picture has a zero vector, whatever the macroblock before it used.
    EXPECT_THAT(motion_of(sent_for(p, GROUPS_OF_FOUR).at(1), 1, 1), ElementsAre(0x1100, 0, 0));
}

TEST(MacroblockRecords, AreNotMadeFromAnFCodeOfZero) {
    stream_writer out = begin_slice_of({.type = coding_e::P, .f_codes = {{{0, 0}}}});
    // The bits are an address increment of 1, the type 001 and two motion codes of zero. The
    // vector cannot be formed without a valid f_code, so the picture is sent without a batch.
    out.bits(0b1'001'1'1, 6);  // a macroblock with a forward vector and nothing else
    EXPECT_TRUE(sent_for(out, SINGLE_COEFFICIENTS).at(1).batches.empty());
}

// DXVA1 executes buffers while they are on loan, DXVA2 once they are back.
TEST(Batches, FollowParametersAndMatricesInTheOrderOfEachInterface) {
    // Between the frame calls come three rounds: the parameters, the matrices, and the slices,
    // which need a control buffer and a data buffer at once.
    const std::pair<face_e, std::string> cases[] = {
        {face_e::DXVA1,
         "BeginFrame "
         "QueryRenderStatus GetBuffer Execute ReleaseBuffer "
         "QueryRenderStatus GetBuffer Execute ReleaseBuffer "
         "QueryRenderStatus GetBuffer QueryRenderStatus GetBuffer Execute ReleaseBuffer ReleaseBuffer "
         "EndFrame "},
        {face_e::DXVA2,
         "BeginFrame "
         "GetBuffer ReleaseBuffer Execute "
         "GetBuffer ReleaseBuffer Execute "
         "GetBuffer GetBuffer ReleaseBuffer ReleaseBuffer Execute "
         "EndFrame "},
    };
    for (const auto& [face, expected] : cases) {
        accelerated_host host;
        host.open_and_play(face, still_picture());
        std::string calls;
        for (const std::string& call : host.driver.ledger.calls()) calls += call + ' ';
        // Just the end is compared, since the calls made while opening come first.
        EXPECT_THAT(calls, testing::EndsWith(expected));
    }
}

// Room is kept for 32 bytes, and never used up: 80 bytes take three records of 16.
TEST(Batches, NameTheirFirstMacroblockAndRotateThroughDxva1Buffers) {
    // The rotation goes through the driver's buffers but uses at most 20 of them, so with 32 on
    // offer batch 20 returns to index 0.
    for (const auto& [buffers, period] : {std::pair{4u, 4u}, {32u, 20u}}) {
        offer_t offer(SINGLE_COEFFICIENTS);
        offer.control_buffer_size = 80;
        offer.dxva1.buffers_per_type = buffers;
        accelerated_host host(offer);
        host.open_and_play(face_e::DXVA1,
                           stream_writer().sequence({.width = 96, .height = 96}).flat_picture().flat_picture().bytes());

        uint32_t count = 0;
        for (const received_picture_t& picture : host.driver.received.pictures) {
            for (const received_batch_t& batch : picture.batches) {
                // A picture has 36 macroblocks and so 12 batches of three. Batch 13 is the second
                // of the second picture and starts at macroblock 13 % 12 * 3 = 3. Each macroblock
                // brings six DC entries of 4 bytes.
                EXPECT_THAT(batch, FieldsAre(testing::SizeIs(3 * 16), testing::SizeIs(3 * 6 * 4), count % 12 * 3, 3));
                for (const uint32_t type : {DXVA1_BUFFER_MACROBLOCK_CONTROL, DXVA1_BUFFER_RESIDUAL})
                    EXPECT_EQ(host.driver.dxva1.indices_taken(type).at(count), count % period);
                ++count;
            }
        }
        // Two pictures of 12 batches, which also proves that the loops above ran and that the
        // period of 20 was passed.
        EXPECT_EQ(count, 24u);
    }
}

}  // namespace
}  // namespace mp2vdec::test
