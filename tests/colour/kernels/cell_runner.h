// Runs one cell of the conversion matrix on one line, split between its kernels as the engine splits it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "colour/core/conversion_matrix.h"
#include "colour/format/main_blocks.h"

namespace mp2vdec::test {

// The bytes of each plane that a kernel sees: of a semi-planar cell only the chroma.
using line_t = std::vector<std::vector<uint8_t>>;

struct entry_t {
    const char* name;
    kernel_tier_e tier;
    bool aligned;
};

inline constexpr entry_t PORTABLE_ENTRY{"portable", TIER_PORTABLE, false};
inline constexpr entry_t SIMD16_ENTRY{"16-byte unaligned", TIER_SIMD16, false};

struct cell_setup_t {
    bool floating_point = false;
    bool full_range = true;
    int32_t matrix = UCC_MATRIX_BT709;
};

class cell_runner {
public:
    cell_runner(ucc_format_e from, ucc_format_e to, const cell_setup_t& setup = {});
    explicit cell_runner(const ucc_conversion_desc_t& desc);

    // The portable kernel, then every SIMD entry of the cell that this processor can run.
    std::vector<entry_t> entries() const;
    const ucc_kernel_group_t& group(kernel_tier_e tier) const { return *cell_.find(tier, variant_); }

    std::vector<size_t> source_sizes(uint32_t pixels) const { return line_sizes(from, pixels); }
    uint32_t pixels_per_unit() const { return from.planes[first_plane_].sampling.horizontal; }

    // Every line is a heap block of its exact size, so that a sanitizer sees any access beyond it.
    line_t run(const entry_t& entry, const line_t& source, uint32_t pixels) const;

    const ucc_format_info_t from, to;
    main_blocks_t blocks;

private:
    std::vector<size_t> line_sizes(const ucc_format_info_t& side, uint32_t pixels) const;

    const ucc_kernel_cell_t& cell_;
    const kernel_variant_e variant_;
    const uint32_t first_plane_;
};

std::string cell_name(ucc_format_e from, ucc_format_e to);

template <class Sample>
std::vector<uint8_t> plane_of(const std::vector<Sample>& samples) {
    std::vector<uint8_t> plane(samples.size() * sizeof(Sample));
    std::memcpy(plane.data(), samples.data(), plane.size());
    return plane;
}

// The line, `count` times in a row.
line_t repeated(const line_t& line, size_t count);

// Planes of bytes at depth 8 and of words above, from samples and back.
using samples_t = std::array<std::vector<int32_t>, 3>;
line_t planar_line(const samples_t& samples, uint32_t depth);
samples_t planar_samples(const line_t& line, uint32_t depth);

}  // namespace mp2vdec::test
