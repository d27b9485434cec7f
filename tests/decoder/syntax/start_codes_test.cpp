/*
 * Checks the search for start codes within one buffer, and the scanner that finds them across
 * buffer borders.
 */
#include "decoder/syntax/start_codes.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace mp2vdec {
namespace {

using finds_t = std::vector<std::pair<size_t, uint32_t>>;  // where each start code ends, and its value

TEST(StartCodes, AreFoundAtEveryOffsetButNotWithoutTheirLastByte) {
    for (size_t size = 4; size < 80; ++size) {
        for (size_t at = 0; at + 3 <= size; ++at) {
            std::vector<uint8_t> bytes(size, 0);
            bytes[at + 2] = 1;
            // Without room for the code byte after 00 00 01 the result is the size, which means
            // that nothing was found.
            ASSERT_EQ(next_start_code(bytes), at + 4 <= size ? at : size) << at << " of " << size;
        }
    }
}

TEST(StartCodes, ScannerFindsTheSameCodesHoweverTheStreamIsCut) {
    std::mt19937 random(2);
    std::vector<uint8_t> bytes(20000);
    // Two thirds of the bytes are just 0 or 1, so start codes and near misses are frequent.
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random() % 3 == 0 ? random() : random() % 2);

    finds_t expected;
    for (size_t at = 0; at + 4 <= bytes.size(); ++at) {
        if (bytes[at] != 0 || bytes[at + 1] != 0 || bytes[at + 2] != 1) continue;
        expected.emplace_back(at + 4, 0x100 + bytes[at + 3]);
        at += 3;  // the code byte is no part of the next start code
    }
    ASSERT_GT(expected.size(), 500u);

    for (const size_t piece : {1, 2, 3, 4, 5, 6, 7, 35, 188, 20000}) {
        c_start_code_scanner scanner;
        finds_t found;
        for (size_t at = 0; at < bytes.size();) {
            const size_t size = std::min(piece, bytes.size() - at);
            const auto result = scanner.find_start_code({&bytes[at], size});
            // A find ends directly behind its code byte, so `at` is advanced first to match the
            // expected positions. Pieces shorter than 4 bytes force the scanner to remember a code
            // begun earlier.
            at += result.size;
            if (result.code != NO_START_CODE) found.emplace_back(at, result.code);
        }
        EXPECT_EQ(found, expected) << "pieces of " << piece;
    }
}

}  // namespace
}  // namespace mp2vdec
