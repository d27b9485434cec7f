// A decoder on a stand-in accelerator of its own, whose books must balance once the decoder is gone.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/accelerated_decoder.h"
#include "support/counting_host.h"
#include "support/random_stream.h"

namespace mp2vdec::test {

struct audited_stand_in : stand_in {
    using stand_in::stand_in;
    ~audited_stand_in() { EXPECT_THAT(ledger.complaints(), testing::IsEmpty()); }
};

struct accelerated_host {
    explicit accelerated_host(const offer_t& offer = offer_t()) : driver(offer) {}

    // The stream's last picture stays the output picture.
    void play(std::span<const uint8_t> stream) {
        decoder.play(stream, [](uint32_t) {});
    }
    void open_and_play(face_e face, std::span<const uint8_t> stream) {
        EXPECT_EQ(decoder.open(face), MP2VDEC_OK);
        play(stream);
    }

    counting_host memory;
    audited_stand_in driver;
    accelerated_decoder decoder{driver, {.callbacks = memory.callbacks()}};
};

// One I picture of noise.
inline bytes_t still_picture(const sequence_fields_t& sequence = {.width = 64, .height = 48}) {
    return random_stream({.sequence = sequence, .frames = "I"});
}

}  // namespace mp2vdec::test
