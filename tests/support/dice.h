// Seeded choices that come out the same with every standard library.
#pragma once

#include <cstdint>
#include <random>

namespace mp2vdec::test {

class dice {
public:
    explicit dice(uint32_t seed) : engine_(seed) {}

    // Both ends included.
    int between(int low, int high) { return low + static_cast<int>(engine_() % (high - low + 1)); }
    bool one_in(int cases) { return between(1, cases) == 1; }
    bool toss() { return one_in(2); }

private:
    std::mt19937 engine_;
};

}  // namespace mp2vdec::test
