/*
 * Exercises the library's entry points: the query function, the creation of a decoder, and the
 * function pointers in the stream object it returns. The query and null-stream tests call those
 * functions directly. The others feed a small synthetic stream and judge the decoder by the frames
 * it returns, the bytes it consumes, or the blocks the counting host still holds.
 */
#include <gtest/gtest.h>
#include <mp2vdec/mp2vdec.h>

#include "support/counting_host.h"
#include "support/stream_writer.h"
#include "support/test_decoder.h"

namespace mp2vdec::test {
namespace {

TEST(Query, WritesItsTextsWithoutATerminator) {
    EXPECT_EQ(getApiDecoderMPEG(0), nullptr);
    EXPECT_EQ(getApiDecoderMPEG(2), nullptr);
    const mp2vdec_query_fn_t query = getApiDecoderMPEG(1);
    // Each buffer starts as sixteen '#', so the expected strings show how many bytes were written
    // and that no zero follows the text. The first needs an explicit length because it contains
    // zero bytes. Id 6 is unknown: it returns 1 and leaves the buffer alone.
    const struct {
        uint32_t id, result;
        std::string buffer;
    } cases[] = {{3, 0, {"\1\0\0\0############", 16}},
                 {4, 0, "13.5.1.11749####"},
                 {5, 0, "QBPLATFORM_X64##"},
                 {6, 1, "################"}};
    for (const auto& expected : cases) {
        std::string buffer(16, '#');
        EXPECT_EQ(query(expected.id, buffer.data()), expected.result);
        EXPECT_EQ(buffer, expected.buffer);
        EXPECT_EQ(query(expected.id, nullptr), 1u);
    }
}

TEST(Creation, GivesNullAndLeaksNothingWhenMemoryIsRefused) {
    counting_host host;
    // Refuses the first allocation, then the second and so on, until a creation gets by without
    // meeting the refusal. Each allocation made during creation thus fails once, whatever their
    // number.
    for (size_t refused = 0;; ++refused) {
        host.refuse_allocation(refused);
        const test_decoder decoder({.callbacks = host.callbacks()});
        EXPECT_EQ(decoder.stream() == nullptr, host.has_refused());
        if (decoder.stream()) break;
        EXPECT_EQ(host.live_blocks(), 0u);
    }
    // By now the decoder that did succeed has been destroyed at the end of its scope, so its
    // blocks must be gone too.
    EXPECT_EQ(host.live_blocks(), 0u);
}

TEST(StreamObject, RefusesANullStream) {
    const test_decoder decoder;
    const mp2vdec_stream_t& stream = *decoder.stream();
    EXPECT_EQ(stream.push_bytes(nullptr, nullptr, 0), MP2VDEC_FAILED);
    EXPECT_EQ(stream.control(nullptr, 0, MP2VDEC_CMD_RESET, nullptr, 0), MP2VDEC_FAILED);
    // These two return nothing, so the test is simply that they come back.
    stream.finish(nullptr);
    stream.destroy(nullptr);
}

TEST(StreamObject, DecodesAgainAfterFinish) {
    stream_writer out;
    out.sequence().flat_picture({}, {.luma = 50}).flat_picture({}, {.luma = 60});
    test_decoder decoder;
    decoder.push(out.bytes(), [](uint32_t) {});
    // The second call finds a stream that is already finished and must do no harm.
    for (int i = 0; i < 2; ++i) decoder.stream()->finish(decoder.stream());
    mp2vdec_frame_t frame{};
    EXPECT_EQ(decoder.control(MP2VDEC_CMD_GET_FRAME, 0, frame), MP2VDEC_FAILED);
    // Both pictures come out, so nothing of the abandoned first run is left to disturb the second.
    EXPECT_EQ(decoder.decode(out.bytes()).size(), 2u);
}

// Workers show as lag: in picture threading, a picture comes out only when its worker's turn comes round again.
TEST(Creation, WithTheSingleThreadFlagIgnoresLaterThreadCounts) {
    stream_writer out;
    out.sequence();
    for (int i = 0; i < 6; ++i) out.flat_picture();
    // The first value sets every flag except the single-thread one, which shows that no other bit
    // has its effect.
    for (const uint32_t flags : {~0x10u, 0x10u}) {
        mp2vdec_stream_t* stream = createDecoderMPEG(nullptr, flags);
        // Sixteen workers for six pictures: the first worker's turn does not come round again
        // within this stream, so no picture interrupts the push.
        stream->control(stream, 16, MP2VDEC_CMD_SET_THREAD_COUNT, nullptr, 0);
        stream->control(stream, MP2VDEC_THREADING_PICTURES, MP2VDEC_CMD_SET_THREADING_MODE, nullptr, 0);
        stream->control(stream, 0, MP2VDEC_CMD_START_DECODING, nullptr, 0);
        // With lag, all bytes are consumed in one call. Without it, the push stops early to hand
        // over a picture.
        const bool lags = stream->push_bytes(stream, out.bytes().data(), out.bytes().size()) == out.bytes().size();
        EXPECT_EQ(lags, flags != MP2VDEC_CREATE_SINGLE_THREAD);
        stream->destroy(stream);
    }
}

}  // namespace
}  // namespace mp2vdec::test
