// How a pixel format stores its samples. One description gives both the portable loop and the SIMD shuffles.
//
// A layout is written as the fields of its smallest group of pixels, each a letter and a width in bits, from the
// lowest bit of the first byte upwards. '|' begins the next plane. Beside the three components there are
//
//     A   alpha, carried where the other side has it too, and otherwise written opaque
//     O   alpha that is written opaque and never read
//     -   bits that are written 0 and never read
//
// Fields of 32 bits are floats. Fields of fewer than 8 bits hold the top bits of an 8-bit sample.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace mp2vdec {

// Components are numbered in the order of the planes: Y, V, U or R, G, B or X, Y, Z, and then alpha.
inline constexpr uint32_t COLOURS = 3;
inline constexpr uint32_t COMPONENTS = 4;
inline constexpr uint32_t ALPHA = 3;
inline constexpr uint32_t UNREAD_ALPHA = 4;  // no component: there are no samples of it
inline constexpr uint8_t OPAQUE_ALPHA = 255;

struct sample_field_t {
    uint32_t component;  // 0 to 2, ALPHA or UNREAD_ALPHA
    uint32_t index;      // among the group's samples of that component
    uint32_t plane;
    uint32_t position;  // of its lowest bit within the group
    uint32_t bits;

    constexpr uint32_t mask() const { return ~uint32_t{0} >> (32 - bits); }
    constexpr uint32_t dropped_bits() const { return bits < 8 ? 8 - bits : 0; }
    constexpr uint32_t opaque() const { return bits == 32 ? std::bit_cast<uint32_t>(1.0f) : mask(); }
    constexpr uint32_t byte_count() const { return (position % 8 + bits + 7) / 8; }
};

struct layout_t {
    static constexpr size_t MAX_FIELDS = 12;

    std::array<sample_field_t, MAX_FIELDS> field_list{};
    uint32_t field_count = 0;
    uint32_t planes = 1;
    std::array<uint32_t, COMPONENTS> plane_bits{};  // of a group
    std::array<uint32_t, COMPONENTS> samples{};     // of each component in a group
    uint32_t word_bytes = 1;                        // no field crosses from one word into the next
    bool big_endian = false;

    constexpr std::span<const sample_field_t> fields() const { return {field_list.data(), field_count}; }
    constexpr uint32_t pixels() const { return std::max(samples[0], samples[1]); }
    constexpr bool is_float() const { return field_list[0].bits == 32; }
    constexpr bool has_bit_fields() const { return field_list[0].bits % 8 != 0; }
    constexpr uint32_t sample_bytes() const { return has_bit_fields() ? 2 : word_bytes; }  // the least lane for one

    // What so many pixels, a whole number of groups, take of a plane.
    constexpr size_t bytes(size_t plane, size_t pixel_count) const {
        return pixel_count / pixels() * (plane_bits[plane] / 8);
    }

    // Where the n-th least significant byte of a field lies, from the start of a group's run in its plane.
    constexpr size_t address(const sample_field_t& field, uint32_t group, uint32_t n) const {
        return bytes(field.plane, group * pixels()) + ((field.position / 8 + n) ^ (big_endian ? word_bytes - 1 : 0));
    }

    constexpr uint32_t sample_index(const sample_field_t& field, uint32_t group) const {
        return group * samples[field.component] + field.index;
    }

    // The field that holds the n-th sample of a component, counting on into the following groups.
    constexpr const sample_field_t& field_of(uint32_t component, uint32_t n) const {
        const sample_field_t* field = field_list.data();
        while (field->component != component || field->index != n % samples[component]) ++field;
        return *field;
    }

    constexpr void append(uint32_t component, uint32_t plane, uint32_t bits) {
        const uint32_t position = plane_bits[plane];
        field_list[field_count++] = {component, component < COMPONENTS ? samples[component]++ : 0, plane, position,
                                     bits};
        plane_bits[plane] += bits;
        planes = std::max(planes, plane + 1);
        while (position % (8 * word_bytes) + bits > 8 * word_bytes) word_bytes *= 2;
    }
};

// `letters` names the components, then alpha, then the alpha that is never read.
constexpr layout_t parse_layout(std::string_view letters, std::string_view text) {
    layout_t layout;
    uint32_t plane = 0;
    for (size_t i = 0; i < text.size();) {
        const char letter = text[i++];
        uint32_t bits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') bits = 10 * bits + uint32_t(text[i++] - '0');
        if (letter == '|')
            ++plane;
        else if (letter == '-')
            layout.plane_bits[plane] += bits;
        else if (letter != ' ')
            layout.append(uint32_t(letters.find(letter)), plane, bits);
    }
    return layout;
}

constexpr layout_t yuv_layout(std::string_view text) { return parse_layout("YVUAO", text); }
constexpr layout_t rgb_layout(std::string_view text) { return parse_layout("RGBAO", text); }
constexpr layout_t xyz_layout(std::string_view text) { return parse_layout("XYZAO", text); }

// The same fields in words that are stored most significant byte first.
constexpr layout_t big_endian(layout_t layout) {
    layout.big_endian = true;
    return layout;
}

}  // namespace mp2vdec
