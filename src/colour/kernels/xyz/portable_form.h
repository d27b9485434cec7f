// The numbers and operations of the portable CIE XYZ kernels: one pixel, with halves rounded up.
#pragma once

#include <array>

#include "colour/kernels/yuvrgb/steps.h"

namespace mp2vdec {

struct portable_form {
    static constexpr bool IS_SIMD = false;

    using integer_t = int32_t;
    using real_t = float;
    using yuv_to_rgb = yuv_to_rgb_fixed<uint8_t>;
    using rgb_to_yuv = rgb_to_yuv_fixed<uint8_t>;

    static float real(auto number) { return static_cast<float>(number); }
    static float limit(float value, float low, float high) { return mp2vdec::limit(value, low, high); }
    static triple<float> centre(const triple<int32_t>& yvu, int32_t offset) { return centred(yvu, offset); }

    // Of a value that is not negative.
    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
    static int32_t nearest(float value) { return static_cast<int32_t>(value + 0.5f); }

    // Of chroma from -0.5 to 0.5.
    static int32_t chroma_byte(float value) { return truncate_within(value * MAX_BYTE + 128.0f, 0, UINT8_MAX); }

    static float share_of_byte(int32_t byte) { return static_cast<float>(byte) / MAX_BYTE; }

    // `weight` counts in units of 2^-16.
    static int32_t fraction_of(int32_t value, uint16_t weight) { return value * weight >> 16; }

    template <size_t Size>
    static float look_up(const std::array<float, Size>& table, int32_t index) {
        return table[static_cast<size_t>(index)];
    }

    template <size_t Size>
    static int32_t look_up(const std::array<uint16_t, Size>& table, int32_t index) {
        return table[static_cast<size_t>(index)];
    }

    // Runs a step of 8-bit fixed-point arithmetic.
    static triple<int32_t> in_words(const auto& step, const triple<int32_t>& samples) { return step(samples); }
};

// A row of the lists of pairs to and from CIE XYZ, in the portable tier.
template <ucc_format_e From, ucc_format_e To, template <class> class Step, uint32_t Simd16Step>
constexpr auto xyz_pair(const char* name, const char* portable_name = nullptr) {
    return pair_row<From, To, Step<portable_form>, Simd16Step>(name, portable_name);
}

}  // namespace mp2vdec
