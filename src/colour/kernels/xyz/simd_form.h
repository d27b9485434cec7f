// The numbers and operations of the 16-byte CIE XYZ kernels: a vector of pixels, with halves rounded to even.
// portable_form.h says what each operation means.
#pragma once

#include <array>
#include <bit>

#include "colour/kernels/yuvrgb/simd_steps.h"

namespace mp2vdec::inline MP2VDEC_TIER {

struct simd_form {
    static constexpr bool IS_SIMD = true;

    using integer_t = ints_t;
    using real_t = floats_t;
    using rgb_to_yuv = rgb_to_yuv_fixed<uint8_t>;

    struct yuv_to_rgb : yuv_to_rgb_fixed<uint8_t> {
        triple<words_t> operator()(const triple<words_t>& yvu) const {
            return each(yuv_to_rgb_fixed::operator()(each(yvu, [](words_t wide) { return narrow(wide, wide); })),
                        [](bytes_t result) { return zip_low(result, bytes_t{}); });
        }
    };

    static floats_t real(float number) { return splat(number); }
    static floats_t real(__m128 vector) { return spread(vector); }
    static floats_t limit(floats_t value, floats_t low, floats_t high) { return mp2vdec::limit(value, low, high); }
    static triple<floats_t> centre(const triple<ints_t>& yvu, __m128 offset) { return centred(yvu, offset); }

    static ints_t nearest(floats_t value) { return round_to_even(value); }

    static ints_t chroma_byte(floats_t value) {
        return nearest(limit(value * splat(MAX_BYTE) + splat(MAX_BYTE / 2), splat(0.0f), splat(MAX_BYTE)));
    }

    static floats_t share_of_byte(ints_t byte) { return to_floats(byte) * splat(1 / MAX_BYTE); }

    // The upper word of a 32-bit lane is 0, and stays so.
    template <class Lane>
    static lanes<Lane> fraction_of(lanes<Lane> value, __m128i weight) {
        return lanes<Lane>(_mm_mulhi_epu16(value.bits, weight));
    }

    template <class Entry, size_t Size>
    static auto look_up(const std::array<Entry, Size>& table, ints_t indexes) {
        return mp2vdec::look_up(table.data(), indexes);
    }

    template <size_t Size>
    static words_t look_up(const std::array<uint16_t, Size>& table, words_t indexes) {
        const auto i = std::bit_cast<std::array<uint16_t, 8>>(indexes);
        const auto entry = [&](size_t lane) { return static_cast<int16_t>(table[i[lane]]); };
        return words_t(_mm_setr_epi16(entry(0), entry(1), entry(2), entry(3), entry(4), entry(5), entry(6), entry(7)));
    }

    static triple<words_t> in_words(const auto& step, const triple<words_t>& samples) { return step(samples); }

    static triple<ints_t> in_words(const auto& step, const triple<ints_t>& samples) {
        return each(step(each(samples, [](ints_t wide) { return narrow(wide, wide); })),
                    [](words_t result) { return zip_low(result, splat(int16_t{0})); });
    }

    // Rounds and clips code values whose chroma is centred on 0.
    static triple<ints_t> deep_samples(const ucc_params_rgb_to_yuv_float_t& k, const triple<floats_t>& yvu) {
        const rgb_to_yuv_float<uint16_t> step{k};
        return {nearest(clip(yvu[0], k.clip_low, k.clip_high_y)), step.chroma(yvu[1]), step.chroma(yvu[2])};
    }
};

// A row of the lists of pairs to and from CIE XYZ, in this tier.
template <ucc_format_e From, ucc_format_e To, template <class> class Step, uint32_t Simd16Step>
constexpr auto xyz_pair(const char* name, const char* /* portable_name */ = nullptr) {
    return pair_row<From, To, Step<simd_form>, Simd16Step>(name);
}

}  // namespace mp2vdec::inline MP2VDEC_TIER
