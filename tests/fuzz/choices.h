// A fuzzer's input, read as a series of choices, and the way to tell it of a finding.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace mp2vdec::test {

// Once the bytes are used up, every choice is its first and plainest.
class choices {
public:
    explicit choices(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool exhausted() const { return bytes_.empty(); }

    uint8_t byte() {
        if (exhausted()) return 0;
        const uint8_t first = bytes_.front();
        bytes_ = bytes_.subspan(1);
        return first;
    }
    uint32_t word() { return number(4); }
    uint32_t below(uint32_t count) { return number(count > 256 ? 2 : 1) % count; }
    bool toss() { return below(2) == 1; }
    bool rarely() { return below(16) == 15; }
    // Below `count` as a rule, but now and then anything at all.
    uint32_t mostly_below(uint32_t count) { return rarely() ? word() : below(count); }

    template <typename T, size_t Count>
    const T& among(const T (&options)[Count]) {
        return options[below(Count)];
    }

private:
    uint32_t number(int size) {
        uint32_t value = 0;
        for (int i = 0; i < size; ++i) value |= uint32_t{byte()} << 8 * i;
        return value;
    }

    std::span<const uint8_t> bytes_;
};

inline void require(bool condition, const char* finding) {
    if (condition) return;
    std::fprintf(stderr, "Finding: %s\n", finding);
    std::abort();
}

}  // namespace mp2vdec::test
