// Start code values (ISO/IEC 13818-2, Table 6-1) and the search for them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace mp2vdec {

constexpr size_t START_CODE_SIZE = 4;

constexpr uint32_t NO_START_CODE = 0;
constexpr uint32_t PICTURE_START_CODE = 0x100;
constexpr uint32_t FIRST_SLICE_START_CODE = 0x101;
constexpr uint32_t LAST_SLICE_START_CODE = 0x1AF;
constexpr uint32_t USER_DATA_START_CODE = 0x1B2;
constexpr uint32_t SEQUENCE_HEADER_CODE = 0x1B3;
constexpr uint32_t EXTENSION_START_CODE = 0x1B5;
constexpr uint32_t SEQUENCE_END_CODE = 0x1B7;
constexpr uint32_t GROUP_START_CODE = 0x1B8;

constexpr bool is_slice_start_code(uint32_t code) {
    return code >= FIRST_SLICE_START_CODE && code <= LAST_SLICE_START_CODE;
}

// The value of the start code with which the bytes begin.
constexpr uint32_t start_code_at(std::span<const uint8_t> bytes) { return PICTURE_START_CODE + bytes[3]; }

// The offset of the first start code that lies in the bytes with all four of its own, or their size without one.
size_t next_start_code(std::span<const uint8_t> bytes);

// Finds start codes in a stream that arrives in pieces, also those that straddle two pieces or more.
class c_start_code_scanner {
public:
    struct result_t {
        size_t size;    // of the bytes up to and including the start code, or of all
        uint32_t code;  // or NO_START_CODE
    };
    result_t find_start_code(std::span<const uint8_t> bytes);

private:
    static constexpr uint32_t NO_HISTORY = 0xFFFFFFFF;
    uint32_t history_ = NO_HISTORY;  // the last bytes seen since the last start code, the latest lowest
};

}  // namespace mp2vdec
