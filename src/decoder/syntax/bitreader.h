// Reads a range of bytes, most significant bit first, through a 64-bit window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace mp2vdec {

// The reader never touches a byte outside its range, so the range needs no padding; bits past the end read as zeros
// and overrun() tells that some were consumed. It is a plain value that nothing out of line ever points to: a hot loop
// copies it into a local, where it lives in four registers, and stores it back afterwards. Every member is forced
// inline, which also makes the class safe to use from any SIMD tier.
class c_bitreader {
public:
    // The bits that peek, skip and take may consume between two refills.
    static constexpr int REFILL_BITS = 56;

    c_bitreader() = default;
    [[gnu::always_inline]] explicit c_bitreader(std::span<const uint8_t> bytes)
        : offset_(-static_cast<ptrdiff_t>(bytes.size())), end_(bytes.data() + bytes.size()), start_(bytes.data()) {}

    [[gnu::always_inline]] void refill() {
        window_ |= next_word() >> count_;
        offset_ += (63 - count_) >> 3;
        count_ |= REFILL_BITS;
    }

    // These three do not refill. peek and take accept 1 to 32 bits.
    [[gnu::always_inline]] uint32_t peek(int bits) const { return static_cast<uint32_t>(window_ >> (64 - bits)); }
    [[gnu::always_inline]] void skip(int bits) {
        window_ <<= bits;
        count_ -= static_cast<uint32_t>(bits);
    }
    [[gnu::always_inline]] uint32_t take(int bits) {
        const uint32_t value = peek(bits);
        skip(bits);
        return value;
    }

    // Like take, but for 0 bits too.
    [[gnu::always_inline]] uint32_t take_any(int bits) {
        const auto value = static_cast<uint32_t>(window_ >> 1 >> (63 - bits));
        skip(bits);
        return value;
    }
    // Like take, in two's complement.
    [[gnu::always_inline]] int take_signed(int bits) {
        const auto value = static_cast<int>(static_cast<int64_t>(window_) >> (64 - bits));
        skip(bits);
        return value;
    }
    // -1 when the next bit is set, else 0.
    [[gnu::always_inline]] int peek_sign() const { return static_cast<int>(static_cast<int64_t>(window_) >> 63); }

    // When the next bit is a one, makes it read as two ones. A bit must have been consumed since the last refill.
    [[gnu::always_inline]] void double_leading_one() {
        const uint32_t one = peek(1);
        window_ = static_cast<uint64_t>(static_cast<int64_t>(window_) >> one);
        count_ += one;
    }

    // Refills, then takes 1 to 32 bits.
    [[gnu::always_inline]] uint32_t read(int bits) {
        refill();
        return take(bits);
    }

    [[gnu::always_inline]] std::span<const uint8_t> bytes() const { return {start_, end_}; }
    // Negative once bits past the end were consumed.
    [[gnu::always_inline]] ptrdiff_t bits_left() const { return count_ - 8 * offset_; }
    [[gnu::always_inline]] ptrdiff_t bits_consumed() const { return 8 * (end_ - start_) - bits_left(); }
    [[gnu::always_inline]] bool overrun() const { return bits_left() < 0; }

private:
    [[gnu::always_inline]] uint64_t next_word() const {
        uint64_t word = 0;
        if (offset_ <= -8) [[likely]] {
            std::memcpy(&word, end_ + offset_, sizeof word);
            return __builtin_bswap64(word);
        }
        for (ptrdiff_t at = -1; at >= offset_; --at) word = word >> 8 | uint64_t{end_[at]} << 56;
        return word;
    }

    uint64_t window_ = 0;   // the unread bits, the next one in bit 63
    size_t count_ = 0;      // valid bits in the window
    ptrdiff_t offset_ = 0;  // of the next byte to load, from the end
    const uint8_t* end_ = nullptr;
    const uint8_t* start_ = nullptr;
};

}  // namespace mp2vdec
