// Packs bits into bytes, most significant first.
#pragma once

#include <cstdint>
#include <vector>

namespace mp2vdec::test {

using bytes_t = std::vector<uint8_t>;

class bit_writer {
public:
    // Appends the low `count` bits of `value`; a negative value is written in two's complement.
    void put(int64_t value, int count) {
        while (count-- > 0) flag((value >> count) & 1);
    }

    void flag(bool set) {
        if (free_bits_ == 0) {
            bytes_.push_back(0);
            free_bits_ = 8;
        }
        bytes_.back() |= static_cast<uint8_t>(set << --free_bits_);
    }

    // Leaves the rest of the last byte zero.
    void align() { free_bits_ = 0; }

    // Appends 00 00 01 and the low byte of `code`, at a byte boundary.
    void start_code(int code) {
        align();
        put(1, 24);
        put(code, 8);
    }

    const bytes_t& bytes() const { return bytes_; }

private:
    bytes_t bytes_;
    int free_bits_ = 0;
};

}  // namespace mp2vdec::test
