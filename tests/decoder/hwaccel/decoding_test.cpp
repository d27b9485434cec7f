// Accelerated decoding, end to end: what the stand-in accelerator makes of the library's buffers against software.

#include <gmock/gmock.h>

#include <set>

#include "support/accelerated_decoder.h"
#include "support/random_stream.h"

namespace mp2vdec::test {
namespace {

using testing::IsEmpty;

// 96 lines are six rows of macroblocks, so each field has three whole rows.
constexpr sequence_fields_t INTERLACED = {.width = 64, .height = 96, .progressive = false};
// The table plays this stream, and the last test of the file counts the motion types in it.
// Whoever changes it must keep that count complete.
constexpr stream_recipe_t FIELDS_AND_FRAMES = {1, INTERLACED, "IPpPbBiPBbpp"};

std::vector<bytes_t> mpeg1_streams(transport_e transport) {
    // No record can tell an accelerator that parses slices of full-pel vectors or D pictures.
    const bool parsed_by_host = transport != transport_e::RAW_SLICES;
    // Neither side is a multiple of 16: the picture takes 5 by 3 macroblocks, the last column and
    // row only partly visible.
    const sequence_fields_t sequence{.mpeg2 = false, .width = 72, .height = 40};
    // The test of the smallest buffers takes the second and the last stream, so their order
    // matters. For raw slices both are this random one.
    std::vector streams{read_test_data("pattern_mpeg1.m1v"), random_stream({1, sequence, "IPBBPBIBP", parsed_by_host})};
    if (parsed_by_host) streams.push_back(random_stream({2, sequence, "DD"}));
    return streams;
}

std::vector<bytes_t> mpeg2_streams() {
    return {read_test_data("pattern_odd_size.m2v"), read_test_data("noise_wide.m2v"), random_stream(FIELDS_AND_FRAMES),
            random_stream({2, INTERLACED, "ipPPBb"})};
}

template <typename Record, typename Visit>
void for_each_control_record(const received_picture_t& picture, Visit visit) {
    for (const received_batch_t& batch : picture.batches) {
        // Records lie end to end, and the loop ends where record_at finds none. The caller must
        // name the record that the transport writes, since nothing in the bytes tells them apart.
        for (size_t offset = 0; const auto record = record_at<Record>(batch.control, offset);
             offset += sizeof(Record)) {
            visit(*record);
        }
    }
}

class AcceleratedDecoding : public testing::TestWithParam<std::tuple<bool, transport_e, face_e>> {
protected:
    AcceleratedDecoding() { offer.mpeg2 = std::get<bool>(GetParam()); }

    std::vector<bytes_t> streams() const { return offer.mpeg2 ? mpeg2_streams() : mpeg1_streams(transport); }

    received_t expect_software_pictures(const bytes_t& stream, const offer_t& offered) const {
        stand_in accelerator(offered);
        {
            // The inner block destroys the decoder before the ledger is read, so that whatever it
            // failed to give back shows up as a complaint.
            accelerated_decoder decoder(accelerator);
            EXPECT_EQ(decoder.open(std::get<face_e>(GetParam())), MP2VDEC_OK);
            EXPECT_THAT(decoder.present_all(stream), testing::ElementsAreArray(decode(stream)));
        }
        EXPECT_THAT(accelerator.ledger.complaints(), IsEmpty());
        // Without this, a decoder that quietly fell back to software would pass, for its pictures
        // would be right.
        EXPECT_FALSE(accelerator.received.pictures.empty());
        for (const received_picture_t& picture : accelerator.received.pictures) expect_labelled_batches(picture);
        return accelerator.received;
    }

    // A raw slice counts as one row of macroblocks, and a batch of them is said to start at macroblock 0.
    void expect_labelled_batches(const received_picture_t& picture) const {
        for (const received_batch_t& batch : picture.batches) {
            if (transport == transport_e::RAW_SLICES) {
                const size_t slices = batch.control.size() / sizeof(DXVA_SliceInfo);
                EXPECT_EQ(batch.first_macroblock, 0u);
                // In a picture 64 wide, wPicWidthInMBminus1 is 3, so a batch of two slices must
                // claim 2 * 4 = 8 macroblocks.
                EXPECT_EQ(batch.macroblock_count, slices * (picture.parameters.wPicWidthInMBminus1 + 1));
            } else {
                EXPECT_EQ(batch.first_macroblock, record_at<uint16_t>(batch.control));  // the first wMBaddress
            }
        }
    }

    // Room for one slice, the largest of the stream, or for one macroblock with all its coefficients.
    offer_t tightest_offer(const bytes_t& stream) const {
        offer_t tight = offer;
        if (transport != transport_e::RAW_SLICES) {
            const bool groups = transport == transport_e::GROUPS_OF_FOUR;
            tight.control_buffer_size = sizeof(DXVA_MBctrl_P_OffHostIDCT_1);
            // Six blocks of 64 coefficients: 384 entries of 4 bytes make 1536, and 384 groups of
            // 12 bytes make 4608, enough even if each group carried a single coefficient.
            tight.data_buffer_size = 6 * 64 * (groups ? sizeof(DXVA_TCoef4Group) : sizeof(DXVA_TCoefSingle));
            return tight;
        }
        // The extra byte is too little for a second record, so each slice still needs a batch of
        // its own.
        tight.control_buffer_size = sizeof(DXVA_SliceInfo) + 1;
        tight.data_buffer_size = 0;
        // How large the slices are is known only after a run with buffers of the usual size, which
        // is checked like the others.
        for (const received_picture_t& picture : expect_software_pictures(stream, offer).pictures) {
            for_each_control_record<DXVA_SliceInfo>(picture, [&](const DXVA_SliceInfo& slice) {
                // A slice of 800 bits asks for 101 bytes, one more than it fills.
                tight.data_buffer_size = std::max(tight.data_buffer_size, slice.dwSliceBitsInBuffer / 8 + 1);
            });
        }
        return tight;
    }

    // Declared before offer, which is initialised from it; members are initialised in the order of
    // their declaration.
    const transport_e transport = std::get<transport_e>(GetParam());
    offer_t offer{transport};
};

TEST_P(AcceleratedDecoding, GivesExactlyTheSoftwarePictures) {
    for (const bytes_t& stream : streams()) expect_software_pictures(stream, offer);
}

TEST_P(AcceleratedDecoding, GivesThemWithTheSmallestBuffersToo) {
    const bytes_t dense = dense_stream({.mpeg2 = offer.mpeg2, .width = 48, .height = 32}, 3);
    for (const bytes_t& stream : {streams().back(), streams()[1], dense}) {
        const offer_t tight = tightest_offer(stream);
        // One buffer shrinks at a time, so that each limit alone has to end a batch while the
        // other kind still has room.
        offer_t tight_control = offer;
        offer_t tight_data = offer;
        tight_control.control_buffer_size = tight.control_buffer_size;
        tight_data.data_buffer_size = tight.data_buffer_size;
        expect_software_pictures(stream, tight_control);
        expect_software_pictures(stream, tight_data);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AcceleratedDecoding,
                         testing::Combine(testing::Bool(),
                                          testing::Values(transport_e::RAW_SLICES, transport_e::SINGLE_COEFFICIENTS,
                                                          transport_e::SINGLE_COEFFICIENTS_IN_RASTER,
                                                          transport_e::GROUPS_OF_FOUR),
                                          testing::Values(face_e::DXVA1, face_e::DXVA2)),
                         [](const auto& row) {
                             // GoogleTest wants these names unique and made of letters, digits and
                             // underscores; the three parts together tell all 16 rows apart.
                             return std::string(std::get<bool>(row.param) ? "Mpeg2" : "Mpeg1") +
                                    name_of(std::get<transport_e>(row.param)) + name_of(std::get<face_e>(row.param));
                         });

// Keeps the table honest, should the generator ever change.
TEST(AcceleratedDecodingStreams, HoldEveryMotionTypeInEveryPictureStructure) {
    // This transport fixes the type of record read below.
    stand_in accelerator{offer_t(transport_e::SINGLE_COEFFICIENTS)};
    accelerated_decoder decoder(accelerator);
    ASSERT_EQ(decoder.open(face_e::DXVA1), MP2VDEC_OK);
    decoder.present_all(random_stream(FIELDS_AND_FRAMES));

    std::set<std::pair<int, int>> seen;
    for (const received_picture_t& picture : accelerator.received.pictures) {
        // Intra pictures have no motion, and their macroblock records are shorter than the one
        // read here.
        if (picture.parameters.bPicIntra) continue;
        for_each_control_record<DXVA_MBctrl_P_OffHostIDCT_1>(picture, [&](const auto& record) {
            // The constant is the lowest bit of a field two bits wide: the division shifts the
            // field down and the remainder cuts off what is above it.
            const int motion_type = record.wMBtype / DXVA_MB_MOTION_TYPE % 4;
            if (motion_type != MOTION_NONE) seen.emplace(picture.parameters.bPicStructure, motion_type);
        });
    }
    // Top field, bottom field and frame, each with the three motion types other than none; the set
    // counts a pair once however often it occurs.
    EXPECT_EQ(seen.size(), 3u * 3u);
}

}  // namespace
}  // namespace mp2vdec::test
