/*
 * Drives the decoder through its public stream interface, as a host program would. Input goes in
 * through push and drain, and both end each call to push_bytes in report, which counts calls
 * without progress and hands any status to the caller's handler. decode builds on this by copying
 * out a picture from inside the handler, before the next push_bytes call.
 */
#include "support/test_decoder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <numeric>
#include <stdexcept>

namespace mp2vdec::test {

std::vector<uint8_t> read_test_data(const std::string& name) {
    std::ifstream file(MP2VDEC_TEST_DATA "/" + name, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + name);
    return {std::istreambuf_iterator<char>(file), {}};
}

plane_t copy_plane(const uint8_t* first_line, ptrdiff_t stride, uint32_t width, uint32_t height) {
    plane_t plane{width, height, std::vector<uint8_t>(size_t{width} * height)};
    // The stride may exceed the width, so lines are copied one by one and end up packed.
    for (uint32_t y = 0; y < height; ++y)
        std::copy_n(first_line + y * stride, width, plane.samples.begin() + ptrdiff_t{y} * width);
    return plane;
}

std::ostream& operator<<(std::ostream& out, const decoded_picture_t& picture) {
    out << "status 0x" << std::hex << picture.status << std::dec << ' ' << picture.y.width << 'x' << picture.y.height;
    for (const plane_t* plane : {&picture.y, &picture.cb, &picture.cr})
        out << ' ' << std::accumulate(plane->samples.begin(), plane->samples.end(), uint64_t{0});
    return out;
}

test_decoder::test_decoder(const decoder_setup_t& setup)
    : stream_(createDecoderMPEG(setup.callbacks, 0)), push_size_(setup.push_size) {
    if (!stream_) return;
    control(MP2VDEC_CMD_SET_THREAD_COUNT, setup.threads);
    control(MP2VDEC_CMD_SET_THREADING_MODE, setup.threading_mode);
    control(MP2VDEC_CMD_SET_OPTIONS, setup.options);
    // Decoding starts last, once threads, mode and options are set.
    if (setup.start_decoding) control(MP2VDEC_CMD_START_DECODING);
}

test_decoder::~test_decoder() {
    if (stream_) stream_->destroy(stream_);
}

void test_decoder::push(std::span<const uint8_t> bytes, const status_handler_t& on_status) {
    while (!bytes.empty()) {
        // The decoder may take less than it is offered, even nothing, and the remainder is offered
        // again.
        const uint32_t taken = stream_->push_bytes(stream_, bytes.data(), std::min<size_t>(bytes.size(), push_size_));
        bytes = bytes.subspan(taken);
        report(on_status, taken != 0);
    }
}

void test_decoder::drain(const status_handler_t& on_status) {
    for (bool more = true; more;) {
        // A return of 1 asks for another call and counts as idle, so the limit in report also
        // bounds this loop.
        more = stream_->push_bytes(stream_, nullptr, 0) == 1;
        report(on_status, !more);
    }
}

void test_decoder::play(std::span<const uint8_t> bytes, const status_handler_t& on_status) {
    push(bytes, on_status);
    drain(on_status);
}

void test_decoder::report(const status_handler_t& on_status, bool progress) {
    constexpr uint32_t PATIENCE = 1000;
    // The count runs on across push and drain calls; 1000 idle calls in a row pass and the next
    // one throws.
    idle_pushes_ = progress ? 0 : idle_pushes_ + 1;
    if (idle_pushes_ > PATIENCE) throw std::runtime_error("the decoder makes no progress");
    if (const uint32_t status = control(MP2VDEC_CMD_TAKE_STATUS)) on_status(status);
}

decoded_picture_t test_decoder::output_picture(uint32_t status) {
    mp2vdec_frame_t frame{};
    if (control(MP2VDEC_CMD_GET_FRAME, 0, frame) != MP2VDEC_OK) return {status};
    // A 64x48 picture has 32x24 chroma in YV12, 64 wide in the native format, and 32x48 otherwise.
    const uint32_t chroma_width = frame.fourcc == MP2VDEC_FOURCC_NATIVE ? frame.width : frame.width / 2;
    const uint32_t chroma_height = frame.fourcc == MP2VDEC_FOURCC('Y', 'V', '1', '2') ? frame.height / 2 : frame.height;
    // Plane 2 is stored as cb and plane 1 as cr.
    return {status, copy_plane(frame.planes[0], frame.strides[0], frame.width, frame.height),
            copy_plane(frame.planes[2], frame.strides[2], chroma_width, chroma_height),
            copy_plane(frame.planes[1], frame.strides[1], chroma_width, chroma_height)};
}

std::vector<decoded_picture_t> test_decoder::decode(std::span<const uint8_t> bytes) {
    std::vector<decoded_picture_t> pictures;
    play(bytes, [&](uint32_t status) {
        if (status & MP2VDEC_STATUS_FRAME) pictures.push_back(output_picture(status));
    });
    return pictures;
}

}  // namespace mp2vdec::test
