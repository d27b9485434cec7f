/*
 * Compares the bit reader with a simple model that fetches single bits, and checks how many bits
 * one refill provides.
 */
#include "decoder/syntax/bitreader.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace mp2vdec {
namespace {

// The ranges are exact allocations, so the address sanitizer sees any access beyond them.
TEST(Bitreader, ReadsEveryBitOfAnyRangeAndThenZeros) {
    std::mt19937 random(1);
    for (size_t size = 0; size < 40; ++size) {
        std::vector<uint8_t> bytes(size);
        for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
        const auto bit = [&](size_t at) { return at / 8 < size ? bytes[at / 8] >> (7 - at % 8) & 1u : 0u; };

        c_bitreader reader(bytes);
        // Goes 200 bits past the end, where the model yields zeros, bits_left() turns negative and
        // overrun() must be set. Ending exactly on the last bit is not yet an overrun.
        for (size_t at = 0; at < 8 * size + 200;) {
            const int count = 1 + static_cast<int>(random() % 32);
            uint32_t expected = 0;
            for (int i = 0; i < count; ++i) expected = expected << 1 | bit(at++);
            ASSERT_EQ(reader.read(count), expected) << size << " bytes, up to bit " << at;
            ASSERT_EQ(reader.bits_left(), static_cast<ptrdiff_t>(8 * size - at));
            ASSERT_EQ(reader.overrun(), at > 8 * size);
        }
    }
}

TEST(Bitreader, OneRefillCoversFiftySixBitsAtAnyPosition) {
    const std::vector<uint8_t> ones(32, 0xFF);
    for (int offset = 1; offset <= 32; ++offset) {
        c_bitreader reader(ones);
        reader.read(offset);
        // The two takes below need 2 * 28 = 56 bits without a refill between them, whatever the
        // offset left over by the read.
        reader.refill();
        EXPECT_EQ(reader.take(28), 0xFFFFFFFu);
        EXPECT_EQ(reader.take(28), 0xFFFFFFFu);
    }
}

}  // namespace
}  // namespace mp2vdec
