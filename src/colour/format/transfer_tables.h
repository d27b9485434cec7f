// The tables between code values and linear light on the two sides of a conversion to or from CIE XYZ: the sRGB curve
// of IEC 61966-2-1 or a power of 2.2 on the RGB side, the X'Y'Z' coding of SMPTE ST 428-1 on the other.
#pragma once

#include "platform/memory.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace mp2vdec {

// Reference white in linear light, wherever that is held in floating point.
inline constexpr float LINEAR_WHITE = 65535.0f;

// A table that samples index has an entry for every 16-bit word: what lies above the depth reads as white.
inline constexpr uint32_t LAST_WORD = 65535;
inline constexpr size_t WORD_VALUES = LAST_WORD + 1;

// An X'Y'Z' encoding table goes on beyond white, far enough for the Z of D65, which is 1.08883 times its Y.
constexpr size_t xyz_encode_entries(uint32_t white_index) {
    constexpr uint64_t REACH = 10'910'506, WHITE = 10'000'000;
    return (white_index * REACH + WHITE / 2) / WHITE;
}

// Where the 0 and the 1 of a curve lie among the indexes or the values of a table.
struct code_range_t {
    double black, white;

    bool operator==(const code_range_t&) const = default;
};

// R'G'B' code to linear light in 0..1.
void ucc_build_decode_lut(std::span<float> table, code_range_t codes, bool gamma22);

// Linear light, white at the last index, to R'G'B' code.
void ucc_build_encode_lut(std::span<float> table, code_range_t codes, bool gamma22);

// X'Y'Z' code to linear light, with LINEAR_WHITE for `luminance` cd/m^2.
void ucc_build_dci_decode_lut(std::span<float> table, code_range_t codes, float luminance);

// Linear light, with `luminance` cd/m^2 at `white_index`, to X'Y'Z' code. No entry lies above codes.white.
void ucc_build_dci_encode_lut(std::span<float> table, uint32_t white_index, code_range_t codes, float luminance);
void ucc_build_dci_encode_lut(std::span<uint16_t> table, uint32_t white_index, code_range_t codes, float luminance);

// All that the contents of a pair of tables depend on.
struct transfer_t {
    code_range_t rgb, xyz;
    bool gamma22;
    float luminance;

    bool operator==(const transfer_t&) const = default;
};

struct to_xyz_float_tables_t {
    static constexpr auto WHITE_INDEX = static_cast<uint32_t>(LINEAR_WHITE);

    std::array<float, WORD_VALUES> rgb_table;                      // code to linear light
    std::array<float, xyz_encode_entries(WHITE_INDEX)> xyz_table;  // linear light to code
};

struct to_xyz_fixed_tables_t {
    // Linear X, Y and Z are in units of 2^-INDEX_BITS of white.
    static constexpr int INDEX_BITS = 15;
    static constexpr uint32_t WHITE_INDEX = (1 << INDEX_BITS) - 1;

    std::array<uint16_t, WORD_VALUES> rgb_table;                      // code to linear light in 0..65535
    std::array<uint16_t, xyz_encode_entries(WHITE_INDEX)> xyz_table;  // linear light to code
};

struct from_xyz_tables_t {
    std::array<float, WORD_VALUES> xyz_table;  // code to linear light
    std::array<float, WORD_VALUES> rgb_table;  // linear light to code
};

void ucc_rgb_to_xyz_tables(to_xyz_float_tables_t& tables, const transfer_t& transfer);
void ucc_rgb_to_xyz_tables(to_xyz_fixed_tables_t& tables, const transfer_t& transfer);
void xyz_to_rgb_tables(from_xyz_tables_t& tables, const transfer_t& transfer);

// A pair of tables that is allocated when first asked for and built again only when asked for with other contents.
template <typename Tables, void (*Build)(Tables&, const transfer_t&)>
class cached_tables_t {
public:
    explicit cached_tables_t(const CExtAllocator& allocator) : allocator_(allocator) {}

    const Tables& get(const transfer_t& transfer) {
        if (tables_ && transfer == transfer_) return *tables_;
        if (!tables_) tables_ = make_host<Tables>(allocator_);
        Build(*tables_, transfer);
        transfer_ = transfer;
        return *tables_;
    }

private:
    CExtAllocator allocator_;
    host_ptr<Tables> tables_;
    transfer_t transfer_{};
};

// The tables of one converter. All its slices read them; a plan has at most one stage to XYZ and one from it.
struct xyz_table_store_t {
    explicit xyz_table_store_t(const CExtAllocator& allocator)
        : to_xyz_float(allocator), to_xyz_fixed(allocator), from_xyz(allocator) {}

    cached_tables_t<to_xyz_float_tables_t, ucc_rgb_to_xyz_tables> to_xyz_float;
    cached_tables_t<to_xyz_fixed_tables_t, ucc_rgb_to_xyz_tables> to_xyz_fixed;
    cached_tables_t<from_xyz_tables_t, xyz_to_rgb_tables> from_xyz;
};

}  // namespace mp2vdec
