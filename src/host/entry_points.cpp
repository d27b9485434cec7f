// The two exported functions, and the functions of the stream object.
#include <mp2vdec/mp2vdec.h>

#include <cstring>
#include <string_view>

#include "host/commands.h"
#include "host/decoder_object.h"
#include "host/host_record.h"

namespace mp2vdec {
namespace {

// Gives null both for a null stream and for a stream without a decoder, so the exported functions
// need one test for either case.
c_mp2vdec* decoder_of(const mp2vdec_stream_t* stream) {
    return stream ? static_cast<c_mp2vdec*>(stream->decoder) : nullptr;
}

uint32_t push_bytes(mp2vdec_stream_t* stream, const uint8_t* data, uint32_t size) noexcept {
    c_mp2vdec* decoder = decoder_of(stream);
    if (!decoder) return MP2VDEC_FAILED;
    // A null pointer or a zero size does not fail: it drains the decoder, which is how the host
    // signals that no more data follows.
    return data && size ? decoder->push_bytes({data, size}) : decoder->drain();
}

uint32_t control(mp2vdec_stream_t* stream, uint32_t value, uint32_t command, void* data, uint32_t size) noexcept {
    c_mp2vdec* decoder = decoder_of(stream);
    return decoder ? run_command(*decoder, command, {value, data, size}) : MP2VDEC_FAILED;
}

// Both results are ignored, and a null stream passes through harmlessly because control answers
// MP2VDEC_FAILED before it touches anything.
void finish(mp2vdec_stream_t* stream) noexcept {
    control(stream, 0, MP2VDEC_CMD_HW_SET_MODE, nullptr, 0);
    control(stream, 0, MP2VDEC_CMD_DISCARD, nullptr, 0);
}

void destroy(mp2vdec_stream_t* stream) noexcept {
    if (!decoder_of(stream)) return;
    finish(stream);
    // The deleter copies the release callback and its context out of the stream, so it still works
    // while the stream's own block is being given back. The decoder has to go first, since its
    // address is read from the stream.
    const host_deleter deleter{CExtAllocator(&stream->callbacks)};
    deleter(decoder_of(stream));
    deleter(stream);
}

mp2vdec_stream_t* create_stream(const ucc_callbacks_t& callbacks, bool single_thread) {
    const CExtAllocator allocator(&callbacks);
    // Until release() the stream is owned here, so if making the decoder throws, the stream's
    // block goes back to the host.
    host_ptr<mp2vdec_stream_t> stream = make_host<mp2vdec_stream_t>(allocator);
    *stream = {.push_bytes = push_bytes,
               .control = control,
               .finish = finish,
               .destroy = destroy,
               .decoder = make_host<c_mp2vdec>(allocator, callbacks, single_thread).release(),
               .callbacks = callbacks};
    return stream.release();
}

// Returns 0 on success, and 1 for a null buffer or an unknown id. The two strings are copied
// without a terminating zero, 12 and 14 bytes long, and the buffer's size is not checked, so the
// host must provide enough room.
uint32_t mp2vdec_query(uint32_t id, void* buffer) noexcept {
    constexpr uint32_t REVISION = 1;
    constexpr std::string_view VERSION = "13.5.1.11749";
    constexpr std::string_view PLATFORM = "QBPLATFORM_X64";
    if (!buffer) return 1;
    switch (id) {
        case MP2VDEC_QUERY_REVISION: write_record(buffer, REVISION); return 0;
        case MP2VDEC_QUERY_VERSION: std::memcpy(buffer, VERSION.data(), VERSION.size()); return 0;
        case MP2VDEC_QUERY_PLATFORM: std::memcpy(buffer, PLATFORM.data(), PLATFORM.size()); return 0;
        default: return 1;
    }
}

}  // namespace
}  // namespace mp2vdec

mp2vdec_stream_t* createDecoderMPEG(const ucc_callbacks_t* callbacks, uint32_t flags) {
    try {
        // The callbacks are completed before anything is allocated, so the stream stores the same
        // pair that its memory came from.
        return mp2vdec::create_stream(mp2vdec::with_default_memory(callbacks), flags & MP2VDEC_CREATE_SINGLE_THREAD);
    } catch (const std::bad_alloc&) {
        // Running out of memory reaches the host as a null stream, not as an exception.
        return nullptr;
    }
}

// Only 1 selects a function; other values give null.
mp2vdec_query_fn_t getApiDecoderMPEG(int32_t which) { return which == 1 ? mp2vdec::mp2vdec_query : nullptr; }
