// Streams whose frames are told apart by their brightness, and a short notation for what a decoder makes of them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/stream_writer.h"
#include "support/test_decoder.h"

namespace mp2vdec::test {

inline constexpr sequence_fields_t INTERLACED{.width = 48, .height = 128, .progressive = false};

inline const decoder_setup_t EVERY_THREADING[] = {
    {1, MP2VDEC_THREADING_NONE},     {1, MP2VDEC_THREADING_PICTURES}, {4, MP2VDEC_THREADING_PICTURES},
    {8, MP2VDEC_THREADING_PICTURES}, {4, MP2VDEC_THREADING_SLICES},
};

inline std::string name_of(const decoder_setup_t& setup) {
    return std::to_string(setup.threads) + " threads in mode " + std::to_string(setup.threading_mode);
}

// Each frame is its type and a digit, which becomes its luma: "I0 P3 B1 B2". They all consist of intra macroblocks.
inline stream_writer& add_frames(stream_writer& out, std::string_view frames) {
    for (size_t at = 0; at < frames.size(); at += 3) {
        const auto type = static_cast<coding_e>(std::string_view(" IPBD").find(frames[at]));
        out.flat_picture({type}, {.luma = frames[at + 1] - '0'});
    }
    return out;
}

// For each picture its first luma sample, "-" when it is skipped, or "!" when it is damaged: "0 - 2 !".
inline std::string summary(const std::vector<decoded_picture_t>& pictures) {
    std::string text;
    for (const decoded_picture_t& picture : pictures) {
        if (!text.empty()) text += ' ';
        text += picture.skipped() ? "-" : picture.damaged() ? "!" : std::to_string(picture.y.at(0, 0));
    }
    return text;
}

inline void expect_in_every_threading(const stream_writer& out, std::string_view expected) {
    for (const decoder_setup_t& setup : EVERY_THREADING)
        EXPECT_EQ(summary(decode(out.bytes(), setup)), expected) << name_of(setup);
}

// Pushes without draining, and collects the pictures and every status bit.
struct watcher_t {
    explicit watcher_t(const decoder_setup_t& setup = {}) : decoder(setup) {}

    void push(std::span<const uint8_t> bytes) {
        decoder.push(bytes, [this](uint32_t status) { note(status); });
    }
    void drain() {
        decoder.drain([this](uint32_t status) { note(status); });
    }
    void note(uint32_t status) {
        statuses |= status;
        if (status & MP2VDEC_STATUS_FRAME) pictures.push_back(decoder.output_picture(status));
    }

    test_decoder decoder;
    std::vector<decoded_picture_t> pictures;
    uint32_t statuses = 0;
};

}  // namespace mp2vdec::test
