// An accelerator that fails, stays busy or lends too little: no leak, no hang, and no bad picture passed off as good.

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>

#include "support/accelerated_decoder.h"
#include "support/counting_host.h"
#include "support/random_stream.h"

namespace mp2vdec::test {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::Property;
using pictures_t = std::vector<decoded_picture_t>;

// Two by two macroblocks: small enough to replay the stream once for each call and each
// allocation.
constexpr sequence_fields_t SMALL = {.width = 32, .height = 32, .progressive = false};

bytes_t stream_of_two_sizes() {
    bytes_t stream = random_stream({1, SMALL, "IpB"});
    // The size changes from 32 by 32 to 48 by 16 in mid-stream, so the failures also strike while
    // the decoder adapts to a new size.
    const bytes_t wider = random_stream({2, {.width = 48, .height = 16}, "IP"});
    stream.insert(stream.end(), wider.begin(), wider.end());
    return stream;
}

// It goes through every step of blending and leaves the picture as it is.
mp2vdec_subpicture_t invisible_subpicture() {
    // Static, because the subpicture returned keeps pointers to it. With all contrasts zero,
    // blending has nothing to add.
    static constexpr uint8_t ZEROS[8] = {};
    mp2vdec_subpicture_t subpicture{};
    subpicture.bitmap = subpicture.colours = subpicture.contrasts = ZEROS;
    subpicture.bottom = subpicture.right = 2;
    return subpicture;
}

// What a host sees that queries, opens, and takes every picture in every way there is.
class thorough_host {
public:
    thorough_host(stand_in& accelerator, face_e face, const ucc_callbacks_t* callbacks)
        : decoder_(accelerator, {.callbacks = callbacks}), face_(face) {}

    void play(const bytes_t& stream) {
        // A refused allocation may leave no stream at all. Nothing is played then and no trouble
        // is noted; expect_honest_run excuses the empty result by asking the host whether it
        // refused.
        if (!decoder_.stream()) return;
        // The results of query and open are ignored, since either may be the call made to fail. An
        // open that fails is not noted as trouble, so the run must still give every picture or
        // report an error later.
        decoder_.query(face_);
        decoder_.open(face_);
        decoder_.play(stream, [&](uint32_t status) { take(status); });
    }

    pictures_t good_pictures;  // by the decoder's account
    pictures_t blended_and_converted_copies;
    bool trouble_reported = false;

private:
    void take(uint32_t status) {
        trouble_reported |= (status & MP2VDEC_STATUS_ERROR) != 0;
        if (!(status & MP2VDEC_STATUS_FRAME)) return;
        // The error is already noted above, so it is taken out of the status, and the picture is
        // then judged by its own marks.
        const decoded_picture_t picture = decoder_.presented_picture(status & ~MP2VDEC_STATUS_ERROR);
        if (picture.skipped() || picture.damaged()) {
            trouble_reported = true;
            return;
        }
        good_pictures.push_back(picture);
        const mp2vdec_subpicture_t subpicture = invisible_subpicture();
        // The same picture is presented a second time, now through the blending path, and must
        // come out equal to a software picture.
        blended_and_converted_copies.push_back(decoder_.presented_picture(picture.status, &subpicture));
        convert(picture);
    }

    // Taken by value: the copy keeps everything but the samples, which the conversion has to fill
    // in again for it to match.
    void convert(decoded_picture_t copy) {
        mp2vdec_frame_t frame{};
        frame.width = copy.y.width;
        frame.height = copy.y.height;
        frame.fourcc = MP2VDEC_FOURCC('Y', 'V', '1', '2');
        // YV12 stores Cr before Cb, hence the order of the planes.
        for (int index = 0; plane_t * plane : {&copy.y, &copy.cr, &copy.cb}) {
            // Cleared first, so that a conversion which reports success but writes nothing cannot
            // pass with the old samples.
            std::ranges::fill(plane->samples, 0);
            frame.planes[index] = plane->samples.data();
            frame.strides[index++] = static_cast<int32_t>(plane->width);
        }
        // A conversion may fail here without being noted; only one that claims success is held to
        // its result.
        if (decoder_.control(MP2VDEC_CMD_GET_FRAME, 0, frame) == MP2VDEC_OK)
            blended_and_converted_copies.push_back(copy);
    }

    accelerated_decoder decoder_;
    face_e face_;
};

class FailingAccelerator : public testing::TestWithParam<std::tuple<transport_e, face_e>> {
protected:
    // Such a buffer holds two of the 32-byte records of predicted macroblocks, while a frame of 32
    // by 32 has four macroblocks.
    FailingAccelerator() { offer.control_buffer_size = 80; }  // so that some pictures take several batches

    void expect_honest_run(stand_in& accelerator, const counting_host& host) const {
        {
            // The decoder lives in this block only. Leaks can be counted after it is gone, and its
            // pictures compared before.
            thorough_host run(accelerator, face, host.callbacks());
            run.play(stream);
            // The whole list in the right order is demanded only if nothing went wrong by the
            // decoder's own account and no allocation was refused. Otherwise pictures may be
            // absent.
            if (!run.trouble_reported && !host.has_refused()) {
                EXPECT_THAT(run.good_pictures, ElementsAreArray(expected));
            }
            // This holds in any case: a picture declared good must be one that software gives too.
            for (const decoded_picture_t& picture : run.good_pictures) EXPECT_THAT(expected, Contains(picture));
            for (const decoded_picture_t& copy : run.blended_and_converted_copies) {
                EXPECT_THAT(expected, Contains(copy));
            }
        }
        EXPECT_THAT(accelerator.ledger.complaints(), IsEmpty());
        EXPECT_EQ(host.live_blocks(), 0u);
    }

    pictures_t present_all(stand_in& accelerator, const bytes_t& bytes) const {
        accelerated_decoder decoder(accelerator);
        EXPECT_EQ(decoder.open(face), MP2VDEC_OK);
        return decoder.present_all(bytes);
    }

    const face_e face = std::get<face_e>(GetParam());
    offer_t offer{std::get<transport_e>(GetParam())};
    // Must stay above expected, which is decoded from it during initialisation.
    const bytes_t stream = stream_of_two_sizes();
    const pictures_t expected = decode(stream);
};

TEST_P(FailingAccelerator, EachCallFailedInTurnLeavesNoLeakAndNoFalseSuccess) {
    std::vector<std::string> calls;
    {
        stand_in accelerator(offer);
        // A first run without failures lists the calls, whose positions the loop then fails one by
        // one. It also shows that the stream passes when nothing is wrong.
        expect_honest_run(accelerator, counting_host());
        calls = accelerator.ledger.calls();
    }
    // If the accelerator were never used, the list would be short or empty and the loop would
    // prove nothing.
    ASSERT_THAT(calls, Contains("EndFrame"));
    // The loop stops at the first failure, as later positions would mostly repeat it.
    for (size_t position = 0; position < calls.size() && !HasFailure(); ++position) {
        SCOPED_TRACE("call " + std::to_string(position) + ", " + calls[position]);
        stand_in accelerator(offer);
        accelerator.ledger.fail_call_at(position);
        expect_honest_run(accelerator, counting_host());
    }
}

TEST_P(FailingAccelerator, EachAllocationRefusedInTurnLeavesNoLeakAndNoFalseSuccess) {
    // The number of allocations is not known beforehand. If a run makes 40, indices 0 to 39 each
    // refuse one, and index 40 refuses none, which ends the loop after one more complete run.
    for (size_t index = 0; !HasFailure(); ++index) {
        SCOPED_TRACE("allocation " + std::to_string(index));
        stand_in accelerator(offer);
        counting_host host;
        host.refuse_allocation(index);
        expect_honest_run(accelerator, host);
        if (!host.has_refused()) break;
    }
}

// The failures hit the B picture, from which nothing is predicted.
TEST_P(FailingAccelerator, APictureNeverBegunIsSkippedAndOneThatLostDataIsDamaged) {
    // The B picture is decoded last but shown second. So the last call of each kind belongs to it,
    // and it is found at index 1 below.
    const bytes_t with_last_b = random_stream({1, SMALL, "IPB"});
    const pictures_t software = decode(with_last_b);
    std::vector<std::string> calls;
    {
        stand_in accelerator(offer);
        present_all(accelerator, with_last_b);
        calls = accelerator.ledger.calls();
    }

    for (const std::string call : {"BeginFrame", "GetBuffer", "Execute", "EndFrame"}) {
        SCOPED_TRACE("the last " + call);
        stand_in accelerator(offer);
        // With three such calls in the first run, after is 2: two go through and the third fails,
        // once.
        accelerator.ledger.fail(call, {.after = static_cast<int>(std::ranges::count(calls, call)) - 1, .times = 1});
        const pictures_t pictures = present_all(accelerator, with_last_b);
        ASSERT_EQ(pictures.size(), 3u);
        EXPECT_EQ(pictures[0].y, software[0].y);
        // Without BeginFrame nothing was drawn, so the picture counts as skipped; a failure later
        // on leaves a picture begun but incomplete, which is damaged. It must be one or the other,
        // not both.
        EXPECT_EQ(pictures[1].skipped(), call == "BeginFrame");
        EXPECT_EQ(pictures[1].damaged(), call != "BeginFrame");
        // The P picture, shown last, was finished before the failure and must be untouched by it.
        EXPECT_EQ(pictures[2], software[2]);
    }
}

TEST_P(FailingAccelerator, BusyCallsAreRepeatedUntilTheySucceed) {
    stand_in accelerator(offer);
    accelerator.ledger.delay("BeginFrame", 3);
    accelerator.ledger.delay("EndFrame", 2);  // A frame that is not yet ended cannot be followed by another.
    // Which call says that a buffer is still in use depends on the face. Three calls go through,
    // the fourth and fifth are told to wait, and the sixth succeeds.
    accelerator.ledger.fail(face == face_e::DXVA1 ? "QueryRenderStatus" : "GetBuffer",
                            {.result = HR_WAS_STILL_DRAWING, .after = 3, .times = 2});
    EXPECT_THAT(present_all(accelerator, stream), ElementsAreArray(expected));
    EXPECT_THAT(accelerator.ledger.complaints(), IsEmpty());
}

TEST_P(FailingAccelerator, BuffersTooSmallForOneRecordDamageThePicture) {
    const bytes_t dense = dense_stream(SMALL, SMALL.mb_width());
    // With no room at all, the accelerator refuses the buffer.
    const std::pair<uint32_t offer_t::*, uint32_t> cases[] = {{&offer_t::control_buffer_size, 15},
                                                              {&offer_t::control_buffer_size, 0},
                                                              {&offer_t::data_buffer_size, 1000},
                                                              {&offer_t::data_buffer_size, 0}};
    // 15 bytes are one short of the smallest macroblock record, that of an intra picture. A
    // macroblock with all 384 coefficients takes 1536 bytes as single ones and 1152 in groups of
    // four, both more than 1000.
    for (const auto& [size, bytes] : cases) {
        SCOPED_TRACE((size == &offer_t::control_buffer_size ? "control buffers of " : "data buffers of ") +
                     std::to_string(bytes));
        stand_in accelerator(offer);
        accelerator.offer.*size = bytes;
        const pictures_t pictures = present_all(accelerator, dense);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_TRUE(pictures[0].damaged());
        EXPECT_THAT(accelerator.ledger.complaints(), IsEmpty());
    }
}

// A record goes whole into its buffer or not at all, and a picture without its records is skipped.
TEST_P(FailingAccelerator, PictureRecordsLargerThanTheirBuffersAreNotWritten) {
    for (uint32_t offer_t::*const size : {&offer_t::picture_parameters_size, &offer_t::quantiser_matrices_size}) {
        SCOPED_TRACE(size == &offer_t::picture_parameters_size ? "picture parameters" : "quantiser matrices");
        stand_in accelerator(offer);
        // One byte less than the usual offer, the narrowest case in which the record does not fit.
        --(accelerator.offer.*size);
        const pictures_t pictures = present_all(accelerator, stream);
        // When the host parses the stream, it applies the matrices itself and sends finished
        // coefficients, so a buffer too small for them does no harm.
        if (size == &offer_t::quantiser_matrices_size && std::get<transport_e>(GetParam()) != transport_e::RAW_SLICES)
            EXPECT_THAT(pictures, ElementsAreArray(expected));  // which need no matrices
        else
            EXPECT_THAT(pictures, Each(Property(&decoded_picture_t::skipped, true)));
        EXPECT_THAT(accelerator.ledger.complaints(), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, FailingAccelerator,
                         testing::Values(std::tuple(transport_e::RAW_SLICES, face_e::DXVA1),
                                         std::tuple(transport_e::GROUPS_OF_FOUR, face_e::DXVA1),
                                         std::tuple(transport_e::SINGLE_COEFFICIENTS, face_e::DXVA2),
                                         std::tuple(transport_e::RAW_SLICES, face_e::OWN_DEVICE)),
                         [](const auto& row) {
                             // The pairs in the list must differ, or two tests would get the same
                             // name.
                             return std::string(name_of(std::get<transport_e>(row.param))) +
                                    name_of(std::get<face_e>(row.param));
                         });

// Eight slices ask for buffers: the picture must not wait for each of them in turn.
TEST(StuckAccelerator, IsGivenUpAfterAboutTwoSeconds) {
    stand_in accelerator{offer_t(transport_e::SINGLE_COEFFICIENTS)};
    accelerated_decoder decoder(accelerator);
    ASSERT_EQ(decoder.open(face_e::DXVA2), MP2VDEC_OK);
    // The first buffer is lent, so the picture gets under way. With no number of times given, the
    // calls after it stay pending until stop_failing.
    accelerator.ledger.fail("GetBuffer", {.result = HR_PENDING, .after = 1});

    const auto start = std::chrono::steady_clock::now();
    // 128 lines of one macroblock each make the eight slices. Waiting two seconds for every one
    // would take 16 seconds, beyond the limit of 12 below, while a single wait stays far under it
    // even on a slow machine.
    const pictures_t pictures = decoder.present_all(dense_stream({.width = 16, .height = 128}, 1));
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    // The lower limit shows that the decoder did wait, and did not give up at the first pending
    // answer.
    EXPECT_GT(seconds.count(), 1.5);
    EXPECT_LT(seconds.count(), 12.0);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_TRUE(pictures[0].damaged());

    accelerator.ledger.stop_failing();
    // The same decoder goes on with a new stream: having given up once must not spoil the pictures
    // that follow.
    const bytes_t next = random_stream({1, SMALL, "IP"});
    EXPECT_THAT(decoder.present_all(next), ElementsAreArray(decode(next)));
}

}  // namespace
}  // namespace mp2vdec::test
