// The portable reader and writer of any layout, the two loops that the portable line kernels are made from, and their
// rows of the matrix.
//
// ucc_r565_to_yv24_fixed_c, for one, is convert_c<R565, YV24, rgb_to_yuv_fixed<uint8_t>>: read_group cuts the
// fields "B5 G6 R5" out of a pixel's word, the step turns R, G, B into Y, V, U, and write_group stores them as
// "Y8 | V8 | U8". repack_c is the same without a step.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

#include "colour/format/kernel.h"
#include "colour/kernels/layouts.h"
#include "colour/kernels/loop_parts.h"

namespace mp2vdec {

// The samples of a few pixels, by component. Floats are held as their bits. Only layouts of one pixel have alpha, which
// is opaque until it is read.
struct sample_group_t {
    static constexpr size_t MAX_PIXELS = 8;

    std::array<std::array<uint32_t, MAX_PIXELS>, COMPONENTS> samples{{{}, {}, {}, {OPAQUE_ALPHA}}};
};

template <const layout_t& Layout>
using word_of =
    std::conditional_t<Layout.word_bytes == 1, uint8_t, std::conditional_t<Layout.word_bytes == 2, uint16_t, uint32_t>>;

// Turns a word as stored into its value, and back.
template <const layout_t& Layout>
word_of<Layout> in_byte_order(uint32_t word) {
    if constexpr (Layout.big_endian)
        word = (word << 24 | (word & 0xFF00) << 8 | (word >> 8 & 0xFF00) | word >> 24) >> (32 - 8 * Layout.word_bytes);
    return static_cast<word_of<Layout>>(word);
}

// Reads `Pixels` pixels, a whole number of the layout's groups, from pixel x on.
template <const layout_t& Layout, uint32_t Pixels = Layout.pixels()>
sample_group_t read_group(const uint8_t* const* lines, size_t x) {
    constexpr uint32_t WORD_BITS = 8 * Layout.word_bytes;
    sample_group_t group;
    for (uint32_t g = 0; g < Pixels / Layout.pixels(); ++g) {
        unrolled<Layout.field_count>([&](size_t f) {
            const sample_field_t& field = Layout.field_list[f];
            if (field.component == UNREAD_ALPHA) return;
            const uint8_t* start = lines[field.plane] + Layout.bytes(field.plane, x + g * Layout.pixels());
            word_of<Layout> word;
            std::memcpy(&word, start + field.position / WORD_BITS * sizeof word, sizeof word);
            const uint32_t value = in_byte_order<Layout>(word) >> field.position % WORD_BITS & field.mask();
            group.samples[field.component][Layout.sample_index(field, g)] = value << field.dropped_bits();
        });
    }
    return group;
}

// A sample keeps only the bits that its field has room for.
template <const layout_t& Layout, uint32_t Pixels = Layout.pixels()>
void write_group(uint8_t* const* lines, size_t x, const sample_group_t& group) {
    constexpr uint32_t WORD_BITS = 8 * Layout.word_bytes;
    constexpr uint32_t MAX_WORDS = Layout.plane_bits[0] / WORD_BITS;
    for (uint32_t g = 0; g < Pixels / Layout.pixels(); ++g) {
        uint32_t words[Layout.planes][MAX_WORDS] = {};
        unrolled<Layout.field_count>([&](size_t f) {
            const sample_field_t& field = Layout.field_list[f];
            uint32_t value = field.opaque();
            if (field.component != UNREAD_ALPHA)
                value = group.samples[field.component][Layout.sample_index(field, g)] >> field.dropped_bits();
            words[field.plane][field.position / WORD_BITS] |= (value & field.mask()) << field.position % WORD_BITS;
        });
        unrolled<Layout.planes>([&](size_t plane) {
            uint8_t* start = lines[plane] + Layout.bytes(plane, x + g * Layout.pixels());
            unrolled<MAX_WORDS>([&](size_t w) {
                const word_of<Layout> word = in_byte_order<Layout>(words[plane][w]);
                if (w < Layout.plane_bits[plane] / WORD_BITS) std::memcpy(start + w * sizeof word, &word, sizeof word);
            });
        });
    }
}

// A portable kernel takes its width as a signed number.
inline size_t pixel_count(uint32_t width) { return static_cast<size_t>(std::max(static_cast<int32_t>(width), 0)); }

// The kernel that moves samples from one layout into another. An incomplete last group is left unwritten.
template <const layout_t& From, const layout_t& To>
[[gnu::flatten]] void repack_c(uint8_t* const* destination, const uint8_t* const* source, uint32_t width, const void*) {
    constexpr uint32_t PIXELS = std::max(From.pixels(), To.pixels());
    const auto in = lines_of<From>(source);
    const auto out = lines_of<To>(destination);
    for (size_t g = 0; g < pixel_count(width) / PIXELS; ++g)
        write_group<To, PIXELS>(out.data(), g * PIXELS, read_group<From, PIXELS>(in.data(), g * PIXELS));
}

// The kernel that puts every pixel of a 4:4:4 line through a step of arithmetic. The step is made from the kernel's
// block, a `Step::block_t`, and maps a triple to a triple: of float where the layout holds floats, else of int32_t.
// A pixel is read before it is written, so planar lines may be converted in place.
template <const layout_t& From, const layout_t& To, class Step>
[[gnu::flatten]] void convert_c(uint8_t* const* destination, const uint8_t* const* source, uint32_t width,
                                const void* block) {
    using sample_t = std::conditional_t<From.is_float(), float, int32_t>;
    const Step step{*static_cast<const typename Step::block_t*>(block)};
    const auto in = lines_of<From>(source);
    const auto out = lines_of<To>(destination);
    for (size_t x = 0; x < pixel_count(width); ++x) {
        sample_group_t pixel = read_group<From>(in.data(), x);
        const auto sample = [&](size_t c) { return std::bit_cast<sample_t>(pixel.samples[c][0]); };
        const triple<std::conditional_t<To.is_float(), float, int32_t>> colour =
            step({sample(0), sample(1), sample(2)});
        for (size_t c = 0; c < colour.size(); ++c) pixel.samples[c][0] = std::bit_cast<uint32_t>(colour[c]);
        write_group<To>(out.data(), x, pixel);
    }
}

template <ucc_format_e From, ucc_format_e To>
constexpr ucc_kernel_row_t repack_c_row(const char* name,
                                        uint32_t pixel_group = std::max(LAYOUT<From>.pixels(), LAYOUT<To>.pixels())) {
    return portable_row(name, format_cell(From, To), VARIANT_DEFAULT, repack_c<LAYOUT<From>, LAYOUT<To>>, pixel_group);
}

template <ucc_format_e From, ucc_format_e To, class Step>
constexpr ucc_kernel_row_t convert_c_row(const char* name) {
    return portable_row(name, format_cell(From, To), Step::VARIANT, convert_c<LAYOUT<From>, LAYOUT<To>, Step>);
}

// A row of a list of pairs (see rows.h) in the portable tier, which has every pair. A kernel that serves other pairs
// too has a name of its own, `portable_name`.
template <ucc_format_e From, ucc_format_e To, class Step, uint32_t Simd16Step, uint32_t Simd32Step = 0>
constexpr auto pair_row(const char* name, const char* portable_name = nullptr) {
    return std::array{convert_c_row<From, To, Step>(portable_name ? portable_name : name)};
}

// NaN gives `low`. Done before a float becomes an integer, which is undefined for a value out of range.
template <class Real>
Real limit(Real value, Real low, Real high) {
    return value > low ? std::min(value, high) : low;
}

// The integer part of a value within [low, high].
template <class Real>
int32_t truncate_within(Real value, int32_t low, int32_t high) {
    return static_cast<int32_t>(limit(value, static_cast<Real>(low), static_cast<Real>(high)));
}

}  // namespace mp2vdec
