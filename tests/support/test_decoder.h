// A host for tests, which knows the library only by its public interface.
#pragma once

#include <mp2vdec/mp2vdec.h>

#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace mp2vdec::test {

// A file of tests/data.
std::vector<uint8_t> read_test_data(const std::string& name);

struct plane_t {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> samples;  // without padding

    uint8_t at(uint32_t x, uint32_t y) const { return samples[size_t{y} * width + x]; }
    bool operator==(const plane_t&) const = default;
};

plane_t copy_plane(const uint8_t* first_line, ptrdiff_t stride, uint32_t width, uint32_t height);

// An output picture. The planes of one that was skipped are empty.
struct decoded_picture_t {
    uint32_t status = 0;
    plane_t y, cb, cr;

    bool skipped() const { return !(status & MP2VDEC_STATUS_FRAME_DECODED); }
    bool damaged() const { return status & MP2VDEC_STATUS_FRAME_DAMAGED; }
    bool operator==(const decoded_picture_t&) const = default;
};

// For failure messages: status, size and the sum of each plane.
std::ostream& operator<<(std::ostream& out, const decoded_picture_t& picture);

struct decoder_setup_t {
    uint32_t threads = 1;
    uint32_t threading_mode = MP2VDEC_THREADING_NONE;
    uint32_t options = MP2VDEC_OPT_DISPLAY_ORDER;
    uint32_t push_size = 1 << 16;
    bool start_decoding = true;
    const ucc_callbacks_t* callbacks = nullptr;
};

class test_decoder {
public:
    using status_handler_t = std::function<void(uint32_t status)>;

    explicit test_decoder(const decoder_setup_t& setup = {});
    // Takes over a stream as it is.
    explicit test_decoder(mp2vdec_stream_t* stream) : stream_(stream), push_size_(UINT32_MAX) {}
    test_decoder(const test_decoder&) = delete;
    ~test_decoder();

    // Null when creation failed.
    mp2vdec_stream_t* stream() const { return stream_; }

    uint32_t control(uint32_t command, uint32_t value = 0, void* data = nullptr, uint32_t size = 0) {
        return stream_->control(stream_, value, command, data, size);
    }
    template <typename Record>
    uint32_t control(uint32_t command, uint32_t value, Record& record) {
        return control(command, value, &record, sizeof record);
    }
    // The record that a getter points at, or null.
    template <typename Record>
    const Record* get(uint32_t command, uint32_t value = 0) {
        const Record* record = nullptr;
        control(command, value, record);
        return record;
    }

    // Each hands over every status word that is not 0, and throws if the decoder makes no progress.
    void push(std::span<const uint8_t> bytes, const status_handler_t& on_status);
    void drain(const status_handler_t& on_status);
    void play(std::span<const uint8_t> bytes, const status_handler_t& on_status);  // push, then drain

    // The current output picture, from the decoder's own planes.
    decoded_picture_t output_picture(uint32_t status);
    // Plays the stream and collects all output pictures.
    std::vector<decoded_picture_t> decode(std::span<const uint8_t> bytes);

private:
    void report(const status_handler_t& on_status, bool progress);

    mp2vdec_stream_t* stream_;
    uint32_t push_size_;
    uint32_t idle_pushes_ = 0;
};

inline std::vector<decoded_picture_t> decode(std::span<const uint8_t> bytes, const decoder_setup_t& setup = {}) {
    return test_decoder(setup).decode(bytes);
}

}  // namespace mp2vdec::test
