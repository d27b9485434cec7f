// Opening, closing and reopening acceleration around and inside streams.

#include <gmock/gmock.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "decoder/syntax/start_codes.h"
#include "support/accelerated_decoder.h"
#include "support/counting_host.h"
#include "support/dice.h"
#include "support/random_stream.h"

namespace mp2vdec::test {
namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;
using pictures_t = std::vector<decoded_picture_t>;

// At 48x32 this is 1536 pixels, against 2560 for SECOND_SIZE at 32x80. A change from one to the
// other therefore alters both dimensions, and a limit on pixels can admit the first and refuse the
// second.
constexpr sequence_fields_t FIRST_SIZE = {.width = 48, .height = 32, .progressive = false};
constexpr sequence_fields_t SECOND_SIZE = {.width = 32, .height = 80};

void ignore_status(uint32_t) {}

// The four bytes are a whole start code, so the stream has to end in a sequence end code and be no
// shorter than that. Whatever is pushed next then follows the last picture directly, and the
// decoder has to notice a new sequence from its header alone.
bytes_t without_end_code(bytes_t stream) {
    stream.resize(stream.size() - 4);
    return stream;
}

bytes_t joined(std::initializer_list<bytes_t> streams) {
    stream_writer out;
    for (const bytes_t& stream : streams) out.append(stream);
    return out.bytes();
}

// The stream up to the start code behind its first header, which that start code completes.
std::span<const uint8_t> up_to_first_header(std::span<const uint8_t> stream) {
    // The search begins behind the stream's own first start code, which would otherwise match at
    // once.
    size_t end = START_CODE_SIZE;
    // Extensions (0xB5) and user data (0xB2) still belong to the header, so their start codes are
    // passed over. The loop has no check for the end of the stream: the caller must give one in
    // which another start code, such as that of a group or picture, follows the header.
    while (stream[end] || stream[end + 1] || stream[end + 2] != 1 || stream[end + 3] == 0xB5 || stream[end + 3] == 0xB2)
        ++end;
    return stream.first(end + START_CODE_SIZE);
}

// Each test runs once for every face. The accelerator records what the decoder asks of it in a
// ledger that lasts for the whole test, even when the decoder is replaced, so the counts and
// complaints cover all decoders of that test.
class AccelerationLifecycle : public testing::TestWithParam<face_e> {
protected:
    void TearDown() override {
        // The decoder goes first because a living one may still hold surfaces and interfaces,
        // which the ledger could not yet tell from lost ones.
        decoder.reset();
        EXPECT_THAT(accelerator.ledger.complaints(), IsEmpty());
    }

    // A failed ASSERT leaves only this helper. The test that called it runs on, so later failures
    // may merely follow from this one.
    void open() { ASSERT_EQ(decoder->open(GetParam()), MP2VDEC_OK); }

    // Correct pictures alone prove little, since software decoding gives the same ones. The second
    // check therefore looks at whether the accelerator received any picture during this call. The
    // list grows over the whole test, so only the difference from the size before counts, and a
    // single picture is enough for it.
    void expect_exact_pictures(const bytes_t& bytes, bool accelerated) {
        const size_t before = accelerator.received.pictures.size();
        EXPECT_THAT(decoder->present_all(bytes), ElementsAreArray(decode(bytes)));
        EXPECT_EQ(accelerator.received.pictures.size() > before, accelerated);
    }

    stand_in accelerator{offer_t(transport_e::SINGLE_COEFFICIENTS)};
    // Being optional, the decoder can be replaced by emplace, which destroys the old one before it
    // makes the new one, and can be dropped early in TearDown. It is declared behind the
    // accelerator that it uses, so it is also destroyed before it.
    std::optional<accelerated_decoder> decoder{std::in_place, accelerator};
    const bytes_t stream = random_stream({1, FIRST_SIZE, "IpBbPP"});
};

TEST_P(AccelerationLifecycle, ClosingReturnsEverySurfaceWhereverTheStreamStops) {
    const bytes_t one_picture = random_stream({1, FIRST_SIZE, "I"});
    open();
    expect_exact_pictures(one_picture, true);
    EXPECT_EQ(decoder->close(), MP2VDEC_OK);

    // Length 0 closes an accelerator that was opened but got no data. The later lengths, 101, 202
    // and so on, cut the stream inside headers, slices or wherever else they happen to fall.
    for (size_t length = 0; length < stream.size(); length += 101) {
        open();
        decoder->push(std::span(stream).first(length), ignore_status);
        EXPECT_EQ(decoder->close(), MP2VDEC_OK);
        EXPECT_EQ(accelerator.ledger.held("IDirect3DSurface9") + accelerator.ledger.held("IAMVideoAccelerator"), 0);
    }
    // All the interrupted rounds must leave the decoder able to open again and to decode a whole
    // stream exactly.
    open();
    expect_exact_pictures(stream, true);
}

TEST_P(AccelerationLifecycle, ClosingWaitsForAnEntryThatTheHostHolds) {
    open();
    decoder->play(stream, ignore_status);
    mp2vdec_hw_present_entry_t presented{};
    // The entry now belongs to the host until its release is called, which here happens on another
    // thread while close is already under way.
    ASSERT_EQ(decoder->control(MP2VDEC_CMD_HW_PRESENT, 0, presented), MP2VDEC_OK);

    std::atomic<bool> given_back = false;
    const std::jthread renderer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The flag is set before the release. In the other order, close could return on the
        // release and the check could read the flag before it was set.
        given_back = true;
        presented.entry->release(presented.entry);
    });
    // This runs while the renderer still sleeps, so a close that did not wait would return with
    // the flag unset. The thread is joined only at the end of the test, behind the check, and so
    // cannot hide that.
    decoder->close();
    EXPECT_TRUE(given_back);
}

TEST_P(AccelerationLifecycle, OpeningOnceTheSequenceHeaderIsKnownNeedsNoReopening) {
    // With start_decoding off, the first half of the stream can make the sequence known before the
    // accelerator is opened, and decoding starts only afterwards.
    decoder.emplace(accelerator, decoder_setup_t{.start_decoding = false});
    decoder->push(std::span(stream).first(stream.size() / 2), ignore_status);
    open();
    decoder->control(MP2VDEC_CMD_START_DECODING);
    expect_exact_pictures(stream, true);
    // One creation means that the first opening already fitted the sequence. A second would show
    // that the decoder had opened for some other size and then had to repeat it. DXVA1 does not
    // use this call, hence the 0.
    EXPECT_EQ(accelerator.ledger.count("CreateVideoDecoder"), GetParam() == face_e::DXVA1 ? 0 : 1);
}

TEST_P(AccelerationLifecycle, SurfacesOutlastAStreamMuchLongerThanTheirNumber) {
    // This limits DXVA1 only. Four is a tight number, as an offer of three makes the opening fail
    // in opening_test.cpp.
    accelerator.offer.dxva1.surface_count = 4;
    // The loop adds seven letters at a time, 1, 8, 15 and so on, and stops at exactly 50. That is
    // also more than the 32 surfaces to which a DXVA2 opening is limited, so surfaces have to be
    // used again with every face.
    std::string frames = "I";
    while (frames.size() < 50) frames += "PBbpBiB";
    open();
    expect_exact_pictures(random_stream({1, FIRST_SIZE, frames}), true);
}

TEST_P(AccelerationLifecycle, AChangeOfSizeLosesNoPicture) {
    const bytes_t second = random_stream({2, SECOND_SIZE, "IPB"});
    // As large as the one before, but interlaced, which takes another row of macroblocks.
    const bytes_t third = random_stream({3, {.width = 32, .height = 80, .progressive = false}, "ip"});
    // One-byte pushes split every start code and header, so a change of size is found in the
    // middle of a code rather than at the start of a push.
    for (const uint32_t push_size : {1u, 100u, 1u << 16}) {
        SCOPED_TRACE(push_size);
        decoder.emplace(accelerator, decoder_setup_t{.push_size = push_size});
        open();
        expect_exact_pictures(joined({stream, second, third, stream}), true);
        // Here no end code announces the change from the second stream to the third or from the
        // third to the last. The final picture of each must still come out although the next
        // header already asks for other surfaces.
        expect_exact_pictures(joined({without_end_code(second), without_end_code(third), stream}), true);
        // The many reopenings must share or replace the window, not pile up new ones. Only the
        // face with its own device needs one.
        EXPECT_EQ(accelerator.ledger.held("window"), GetParam() == face_e::OWN_DEVICE ? 1 : 0);
    }
}

TEST_P(AccelerationLifecycle, AChangeOfStandardChangesTheSliceDecoder) {
    open();
    for (const bool mpeg2 : {true, false, true}) {
        // The offer changes while the decoder stays open, and open is not called again. The
        // decoder has to ask for a fitting slice decoder by itself when the new sequence arrives.
        accelerator.offer.mpeg2 = mpeg2;
        expect_exact_pictures(random_stream({4, {.mpeg2 = mpeg2}, "IPB"}), true);
    }
}

TEST_P(AccelerationLifecycle, GoesFromSoftwareToHardwareAndBackInMidStream) {
    // Two thirds of the stream leave the decoder with pictures under way and references in use,
    // which the change to or from hardware must cope with.
    const auto unfinished = std::span(stream).first(stream.size() * 2 / 3);
    for (const uint32_t mode : {MP2VDEC_THREADING_NONE, MP2VDEC_THREADING_PICTURES, MP2VDEC_THREADING_SLICES}) {
        SCOPED_TRACE(mode);
        decoder.emplace(accelerator, decoder_setup_t{.threads = 4, .threading_mode = mode});
        decoder->push(unfinished, ignore_status);
        open();
        // The comparison is exact in number and order, so no picture left over from the unfinished
        // push may turn up among these.
        expect_exact_pictures(stream, true);

        // Thread settings may be given while the accelerator is open. They must neither disturb
        // the pictures nor bring back software decoding.
        decoder->control(MP2VDEC_CMD_SET_THREAD_COUNT, 4);
        decoder->control(MP2VDEC_CMD_SET_THREADING_MODE, mode);
        expect_exact_pictures(stream, true);

        // The same cut in the other direction: hardware is closed in the middle of a stream and
        // software has to begin the next one afresh.
        decoder->push(unfinished, ignore_status);
        decoder->close();
        expect_exact_pictures(stream, false);
    }
}

TEST_P(AccelerationLifecycle, GoesFromOneKindOfAccelerationStraightToAnother) {
    // The list contains the face under test too, so one round replaces an accelerator by another
    // of the same kind. From the second round on, open() itself replaces the one that the round
    // before left open.
    for (const face_e other : {face_e::DXVA1, face_e::DXVA2, face_e::OWN_DEVICE}) {
        open();
        decoder->push(without_end_code(stream), ignore_status);
        // The transport changes along with the face, so nothing prepared for the old configuration
        // can serve the new one. The offer has to be set before the open below, which reads it.
        accelerator.offer = offer_t(other == face_e::DXVA2 ? transport_e::GROUPS_OF_FOUR : transport_e::RAW_SLICES);
        ASSERT_EQ(decoder->open(other), MP2VDEC_OK);
        expect_exact_pictures(stream, true);
    }
}

TEST_P(AccelerationLifecycle, AFailedOpenLeavesSoftwareDecoding) {
    open();
    expect_exact_pictures(stream, true);
    // DXVA2 faces fail at the first of these calls and DXVA1 at the second. Arming both lets the
    // same test serve every face.
    accelerator.ledger.fail("CreateVideoDecoder");
    accelerator.ledger.fail("GetInternalCompBufferInfo");
    EXPECT_NE(decoder->open(GetParam()), MP2VDEC_OK);
    expect_exact_pictures(stream, false);
}

// What a host sees of a stream: each status word and, for each output picture, the picture and its host data.
struct seen_t {
    std::vector<uint32_t> statuses;
    pictures_t pictures;
    // A picture without host data gives an empty string here, so this list stays as long as the
    // list of pictures.
    std::vector<std::string> data;
};

void expect_equal(const seen_t& actual, const seen_t& expected) {
    EXPECT_EQ(actual.statuses, expected.statuses);
    EXPECT_THAT(actual.pictures, ElementsAreArray(expected.pictures));
    EXPECT_EQ(actual.data, expected.data);
}

// Plays the stream and, after the fourth output picture, gives data for the next picture and calls `between`.
seen_t play_seen(test_decoder& decoder, const bytes_t& stream, const std::function<void()>& between) {
    seen_t seen;
    decoder.play(stream, [&](uint32_t status) {
        seen.statuses.push_back(status);
        if (!(status & MP2VDEC_STATUS_FRAME)) return;
        seen.pictures.push_back(decoder.output_picture(status));
        const char* data = decoder.get<char>(MP2VDEC_CMD_GET_PICTURE_DATA);
        seen.data.emplace_back(data ? data : "");
        // Statuses without a picture have returned already, so the count equals four just once and
        // `between` runs a single time.
        if (seen.pictures.size() != 4) return;
        std::string next = "after the fourth";
        // The size includes the terminating zero, because the data is read back above as a C
        // string.
        decoder.control(MP2VDEC_CMD_SET_PICTURE_DATA, 0, next.data(), next.size() + 1);
        between();
        // The status is asked for again after `between`, so a failed open that moved the decoder
        // on or back shows at once and not only in later pictures.
        seen.statuses.push_back(decoder.control(MP2VDEC_CMD_GET_STATUS));
    });
    return seen;
}

TEST_P(AccelerationLifecycle, AFailedOpenFromSoftwareDecodingChangesNothing) {
    const bytes_t long_stream = random_stream({5, FIRST_SIZE, "IPBBPBBiBBPBBPBB"});
    // Each refusal is given the decoder as an argument, since a new one is made for every
    // combination of refusal and threading mode. It returns the status of its attempt, which must
    // not be MP2VDEC_OK.
    const std::pair<const char*, std::function<uint32_t(accelerated_decoder&)>> refusals[] = {
        {"an accelerator that refuses",
         [&](accelerated_decoder& refused) {
             accelerator.ledger.fail("CreateVideoDecoder");
             accelerator.ledger.fail("GetInternalCompBufferInfo");
             return refused.open(GetParam());
         }},
        {"no device to be had",
         [&](accelerated_decoder& refused) {
             accelerator.ledger.fail("Direct3DCreate9");
             accelerator.ledger.fail("create_hidden_window");
             // The record names no device, and the calls needed to make one are set to fail, so no
             // face finds a device to work with.
             mp2vdec_hw_open_t record{nullptr, 0};
             return refused.control(MP2VDEC_CMD_HW_SET_MODE, mode_of(GetParam()), record);
         }},
    };
    for (const uint32_t mode : {MP2VDEC_THREADING_NONE, MP2VDEC_THREADING_PICTURES}) {
        const decoder_setup_t setup{.threads = 4, .threading_mode = mode};
        test_decoder software(setup);
        // The expected run uses the same threads and mode, because the order of statuses as well
        // as the pictures is compared.
        const seen_t expected = play_seen(software, long_stream, [] {});
        for (const auto& refusal : refusals) {
            SCOPED_TRACE(testing::Message() << refusal.first << ", threading mode " << mode);
            accelerated_decoder refused(accelerator, setup);
            expect_equal(play_seen(refused, long_stream, [&] { EXPECT_NE(refusal.second(refused), MP2VDEC_OK); }),
                         expected);
            // The ledger is shared by all rounds. Without this, the next refusal would also meet
            // the failures armed for this one.
            accelerator.ledger.stop_failing();
        }
    }
}

TEST_P(AccelerationLifecycle, AFailedOpenInPlaceOfAnOpenAcceleratorRestartsTheStreamAsACloseDoes) {
    open();
    decoder->play(stream, ignore_status);
    accelerator.ledger.fail("CreateVideoDecoder");
    accelerator.ledger.fail("GetInternalCompBufferInfo");
    EXPECT_NE(decoder->open(GetParam()), MP2VDEC_OK);
    mp2vdec_frame_t native{};
    // Unlike a failed open from software decoding, this one has already given up the old
    // accelerator, and the output picture went with it. There must be nothing left to fetch.
    EXPECT_EQ(decoder->control(MP2VDEC_CMD_GET_FRAME, 0, native), MP2VDEC_FAILED);
    expect_exact_pictures(stream, false);
}

TEST_P(AccelerationLifecycle, QueriesBetweenPicturesDisturbNothing) {
    open();
    pictures_t pictures;
    decoder->play(stream, [&](uint32_t status) {
        // The queries run inside the status callback, while the decoder is in the middle of the
        // stream, and include the face that is open at the time.
        for (const face_e face : {face_e::DXVA1, face_e::DXVA2, face_e::OWN_DEVICE}) {
            EXPECT_EQ(decoder->query(face), MP2VDEC_OK);
        }
        if (status & MP2VDEC_STATUS_FRAME) pictures.push_back(decoder->presented_picture(status));
    });
    EXPECT_THAT(pictures, ElementsAreArray(decode(stream)));
    // However many statuses the stream gave, the opening and all queries together may make only
    // one device.
    EXPECT_EQ(accelerator.ledger.count("CreateDevice"), 1);
}

TEST_P(AccelerationLifecycle, SkipModesAndDecodeOrderWorkAsInSoftware) {
    // The first case skips nothing but clears the options, and the other two keep the default
    // options and skip pictures.
    const std::pair<uint32_t, decoder_setup_t> cases[] = {
        {MP2VDEC_SKIP_NONE, {.options = 0}}, {MP2VDEC_SKIP_B, {}}, {MP2VDEC_SKIP_P_AND_B, {}}};
    for (const auto& [skip_mode, setup] : cases) {
        SCOPED_TRACE(skip_mode);
        // The expected pictures come from a software decoder with the same setup and skip mode, as
        // the plain decode() would know of neither.
        test_decoder software(setup);
        decoder.emplace(accelerator, setup);
        open();
        software.control(MP2VDEC_CMD_START_DECODING, skip_mode);
        decoder->control(MP2VDEC_CMD_START_DECODING, skip_mode);
        EXPECT_THAT(decoder->present_all(stream), ElementsAreArray(software.decode(stream)));
    }
}

// Accelerated pictures live in surfaces, so there are no planes to convert.
TEST_P(AccelerationLifecycle, LeavesTheAutomaticFrameAlone) {
    constexpr uint8_t UNTOUCHED = 0xA5;
    constexpr uint32_t WIDTH = FIRST_SIZE.width, HEIGHT = FIRST_SIZE.height;
    // Four bytes for each pixel make 48 * 32 * 4 = 6144 bytes, all filled with a value that a
    // conversion would be very unlikely to leave everywhere.
    bytes_t pixels(WIDTH * HEIGHT * 4, UNTOUCHED);
    mp2vdec_frame_t frame{.width = WIDTH,
                          .height = HEIGHT,
                          .fourcc = MP2VDEC_FOURCC('B', 'G', 'R', 'A'),
                          .planes = {pixels.data()},
                          .strides = {WIDTH * 4}};
    // This host lives only as long as the test body, whereas the fixture would keep the decoder
    // until TearDown. That is why the test drops the decoder itself at its end.
    counting_host host;
    decoder.emplace(accelerator, decoder_setup_t{.callbacks = host.callbacks()});
    open();
    decoder->control(MP2VDEC_CMD_START_DECODING, 0, frame);
    expect_exact_pictures(stream, true);
    EXPECT_THAT(pixels, testing::Each(UNTOUCHED));
    EXPECT_THAT(host.errors, IsEmpty());
    decoder.reset();  // while its host is still there
}

TEST_P(AccelerationLifecycle, SeekingAgainAndAgainDoesNotUseUpTheSurfaces) {
    open();
    // Forty seeks exceed the 32 surfaces of the largest DXVA2 opening, so surfaces lost in seeking
    // would soon be missed. Each push is longer than the one before, up to the whole stream, and
    // the two kinds of seek alternate, beginning with a discard.
    for (size_t seek = 1; seek <= 40; ++seek) {
        decoder->push(std::span(stream).first(stream.size() * seek / 40), ignore_status);
        decoder->control(seek % 2 ? MP2VDEC_CMD_DISCARD : MP2VDEC_CMD_RESET);
    }
    expect_exact_pictures(stream, true);
}

TEST_P(AccelerationLifecycle, PicturesThatLackAReferenceAreDamagedAsInSoftware) {
    const picture_fields_t p{.type = coding_e::P};
    const picture_fields_t b{.type = coding_e::B};
    const auto start = [] { return stream_writer().sequence(); };
    // The flags are in output order. In the second case the pictures are coded as I, B, P but
    // shown as B, I, P, so the damage of the B picture, which lacks its earlier reference, comes
    // first. In the last case the broken link damages the B picture, which is shown between the
    // two flat ones. A closed group leaves its B picture sound.
    const std::pair<stream_writer, std::vector<bool>> cases[] = {
        {start().copied_picture(p).copied_picture(p).flat_picture(), {true, true, false}},
        {start().gop().flat_picture().copied_picture(b).copied_picture(p), {true, false, false}},
        {start().gop({.closed = true}).flat_picture().flat_picture(b), {false, false}},
        {start().flat_picture().gop({.broken_link = true}).flat_picture().copied_picture(b), {false, true, false}},
    };
    const auto damage_of = [](const pictures_t& pictures) {
        std::vector<bool> flags;
        for (const decoded_picture_t& picture : pictures) flags.push_back(picture.damaged());
        return flags;
    };
    for (const auto& [out, damaged] : cases) {
        open();
        EXPECT_EQ(damage_of(decoder->present_all(out.bytes())), damaged);
        EXPECT_EQ(damage_of(decode(out.bytes())), damaged);
    }
}

// Sizes are left alone, since a larger one would only make the test slow.
bytes_t damaged_copy(bytes_t stream, uint32_t seed) {
    // The start code takes four bytes, and width and height take 12 bits each, three bytes
    // together, so the first byte that may change is number 7.
    constexpr int SIZE_FIELDS_END = 7;
    dice chance(seed);
    const auto somewhere = [&] { return chance.between(SIZE_FIELDS_END, static_cast<int>(stream.size()) - 1); };
    for (int count = chance.between(1, 30); count > 0; --count) {
        const int position = somewhere();
        // The shift binds more tightly than the exclusive or, so exactly one bit is flipped. Two
        // flips may meet at the same bit and undo each other.
        stream[position] = static_cast<uint8_t>(stream[position] ^ 1 << chance.between(0, 7));
    }
    if (chance.toss()) {
        // With a braced list, minmax returns values and not references, so the names stay valid.
        // Equal positions erase nothing, and as `to` is excluded, the last byte survives.
        const auto [from, to] = std::minmax({somewhere(), somewhere()});
        stream.erase(stream.begin() + from, stream.begin() + to);
    }
    return stream;
}

TEST_P(AccelerationLifecycle, DamagedStreamsKeepToTheProtocolAndASoundOneFollows) {
    for (uint32_t seed = 0; seed < 120 && !HasFailure(); ++seed) {
        SCOPED_TRACE(seed);
        // Every fifth seed is MPEG-1, while the transport below repeats every four. All
        // combinations thus come up within 20 seeds: seed 5, for one, is MPEG-1 with transport 1.
        const bool mpeg2 = seed % 5 != 0;
        const sequence_fields_t sequence{.mpeg2 = mpeg2, .width = 48, .height = 32, .progressive = !mpeg2};
        const bytes_t sound = random_stream({seed, sequence, mpeg2 ? "IpBbPi" : "IPBBP", false});
        accelerator.offer = offer_t(static_cast<transport_e>(seed % 4));
        accelerator.offer.mpeg2 = mpeg2;
        accelerator.offer.control_buffer_size = 100;

        open();
        // What comes out of the damaged copy is not judged. It only has to keep the protocol and
        // leave the decoder fit for the sound stream that follows.
        decoder->present_all(damaged_copy(sound, seed));
        const pictures_t pictures = decoder->present_all(sound);
        EXPECT_THAT(pictures, ElementsAreArray(decode(sound)));
        // Checking within the loop ties a breach to its seed, and HasFailure then ends the loop at
        // that seed.
        EXPECT_THAT(accelerator.ledger.breaches(), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, AccelerationLifecycle,
                         testing::Values(face_e::DXVA1, face_e::DXVA2, face_e::OWN_DEVICE),
                         [](const auto& face) { return name_of(face.param); });

TEST(Dxva2Reopening, WhenItFailsReportsAnErrorAndGoesOnInSoftware) {
    const bytes_t first = random_stream({1, FIRST_SIZE, "IPB"});
    const bytes_t refused_size = random_stream({2, SECOND_SIZE, "IPB"});
    const bytes_t refused_sampling = random_stream({2, {.sampling = sampling_e::YUV422}, "IPB"});
    for (const bytes_t* second : {&refused_size, &refused_sampling}) {
        stand_in accelerator;
        accelerated_decoder decoder(accelerator);
        ASSERT_EQ(decoder.open(face_e::DXVA2), MP2VDEC_OK);
        // The count starts here, after the opening above. One creation goes through, the one for
        // the first sequence, and the next, for the second size, is refused. The 4:2:2 stream
        // needs no such help, as DXVA2 decoding refuses it anyway.
        if (second == &refused_size) accelerator.ledger.fail("CreateVideoDecoder", {.after = 1});

        const bytes_t stream = joined({first, *second});
        pictures_t pictures;
        int errors = 0;
        decoder.play(stream, [&](uint32_t status) {
            errors += (status & MP2VDEC_STATUS_ERROR) != 0;
            if (!(status & MP2VDEC_STATUS_FRAME)) return;
            // The error may arrive in the same status as a picture. Its bit is cleared so that the
            // picture is still fetched like any other.
            pictures.push_back(decoder.presented_picture(status & ~MP2VDEC_STATUS_ERROR));
        });
        EXPECT_EQ(errors, 1);
        EXPECT_THAT(pictures, ElementsAreArray(decode(stream)));
        // Only the three pictures of the first sequence went through the accelerator. The other
        // three that were compared above came from software.
        EXPECT_EQ(accelerator.received.pictures.size(), 3u);
        EXPECT_THAT(accelerator.ledger.complaints(), IsEmpty());
    }
}

// The change of shape that came with the last picture decoded in hardware is no news once software decoding has gone
// on: after a reopening, the first push gives that sequence's pictures at once.
TEST(Dxva2Reopening, BringsNoOldNewsOfTheSequence) {
    // The size stays the same and only the aspect ratio differs, so the news is a change of shape
    // without a change of surfaces.
    sequence_fields_t square = FIRST_SIZE;
    square.aspect_ratio_information = 2;
    const bytes_t first = without_end_code(random_stream({1, FIRST_SIZE, "IPP"}));
    const bytes_t second = random_stream({2, square, "IPP"});
    stand_in accelerator;
    accelerated_decoder decoder(accelerator);
    ASSERT_EQ(decoder.open(face_e::DXVA2), MP2VDEC_OK);
    decoder.push(first, ignore_status);
    decoder.push(up_to_first_header(second), ignore_status);  // the last picture of `first` comes with the news
    decoder.close();
    decoder.play(second, ignore_status);
    ASSERT_EQ(decoder.open(face_e::DXVA2), MP2VDEC_OK);

    std::vector<uint32_t> statuses;
    decoder.play(second, [&](uint32_t status) { statuses.push_back(status); });
    ASSERT_FALSE(statuses.empty());
    // The first status must already carry a picture. One that only announced the sequence would be
    // the old news.
    EXPECT_TRUE(statuses[0] & MP2VDEC_STATUS_FRAME) << std::hex << statuses[0];
    // Closing comes before the check because the decoder lives to the end of the test and would
    // still hold what it opened.
    decoder.close();
    EXPECT_THAT(accelerator.ledger.complaints(), IsEmpty());
}

// The driver takes no surfaces of the second size. A seek back to the first must not ask for them.
TEST(Dxva2Reopening, ASeekForgetsTheSurfacesThatTheSequenceBeforeItAskedFor) {
    const bytes_t first = random_stream({1, FIRST_SIZE, "IPB"});
    const bytes_t refused = random_stream({2, SECOND_SIZE, "IPB"});
    stand_in accelerator;
    accelerated_decoder decoder(accelerator);
    ASSERT_EQ(decoder.open(face_e::DXVA2), MP2VDEC_OK);
    // The limit is set only after the opening, which had no sequence to go by and made larger
    // surfaces. It admits 48 * 32 = 1536 pixels and refuses 32 * 80 = 2560.
    accelerator.offer.max_pixels = FIRST_SIZE.width * FIRST_SIZE.height;

    decoder.push(first, ignore_status);
    // The push ends with the start code behind the new header, so the decoder knows the refused
    // size but has no picture of it when the seek comes.
    decoder.push(up_to_first_header(refused), ignore_status);
    decoder.control(MP2VDEC_CMD_RESET);
    pictures_t pictures;
    uint32_t statuses = 0;
    decoder.play(first, [&](uint32_t status) {
        statuses |= status;
        if (status & MP2VDEC_STATUS_FRAME) pictures.push_back(decoder.presented_picture(status));
    });
    EXPECT_FALSE(statuses & MP2VDEC_STATUS_ERROR);
    EXPECT_THAT(pictures, ElementsAreArray(decode(first)));
    // Three pictures come from the first push and three from the play after the seek, so hardware
    // decoding was never given up.
    EXPECT_EQ(accelerator.received.pictures.size(), 6u);
    decoder.close();
    EXPECT_THAT(accelerator.ledger.complaints(), IsEmpty());
}

// Linux has no Direct3D, and Wine has none that decodes; a real driver may well open.
TEST(OwnDevice, OnTheRealSystemLeavesSoftwareDecodingWhetherItOpensOrNot) {
    constexpr auto OPEN_FAILED = static_cast<uint32_t>(HR_FAIL);
    test_decoder decoder;
    // The record is empty, so the host brings no device of its own.
    mp2vdec_hw_open_t open{};
    if (const uint32_t result = decoder.control(MP2VDEC_CMD_HW_SET_MODE, HW_ACCEL_DXVA2, open); result == MP2VDEC_OK) {
        decoder.control(MP2VDEC_CMD_HW_SET_MODE, HW_ACCEL_NONE);
    } else {
        // A system without the means must answer with this very code, not with just any failure.
        EXPECT_EQ(result, OPEN_FAILED);
    }
    const bytes_t stream = random_stream();
    EXPECT_THAT(decoder.decode(stream), ElementsAreArray(decode(stream)));
}

}  // namespace
}  // namespace mp2vdec::test
