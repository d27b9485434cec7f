// The contract between the engine and its line kernels, and the matrix in which the kernels are found.
//
// A family of kernels is a constexpr table of rows for each tier, and one function that adds its tables to the matrix:
//
//     constexpr ucc_kernel_row_t ROWS[] = {
//         simd_row("ucc_yv24_to_bgra_fixed", format_cell(FORMAT_YV24, FORMAT_BGRA), TIER_SIMD16, VARIANT_FIXED,
//                  kernel<streaming>, kernel<unaligned>, 16),
//     };
//     constinit const ucc_kernel_table_t YUV_RGB_SSE41_KERNELS = ROWS;
//
// A family that changes the colour space writes its table once, as a list of pairs that every tier compiles into its
// own rows: see kernels/rows.h.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "colour/format/pixel_format.h"

namespace mp2vdec {

// Converts or processes `width` pixels of one line. It keeps no state, cannot fail, issues no fence, reads its sources
// at any alignment and touches no byte outside its own pixels.
//
// The lines are the planes, in the engine's order, or the rows of a vertical window, top first. A semi-planar cell gets
// only chroma: the plane of pairs on one side, the two planes in the pair's order on the other.
//
// The width counts the samples of the first source line: chroma pairs in a semi-planar cell, luma samples in a 2:1:1
// cell, source samples in horizontal chroma resampling. A horizontal scaler gets its output's samples, a copy bytes.
using ucc_line_kernel_t = void (*)(uint8_t* const* destination, const uint8_t* const* source, uint32_t width,
                                   const void* block);
using ucc_stage_kernel_t = ucc_line_kernel_t;

// 16-byte kernels may use SSE4.1, and 32-byte kernels AVX2 and FMA. Both read their stage's SIMD block.
enum kernel_tier_e : uint8_t { TIER_PORTABLE, TIER_SIMD16, TIER_SIMD32, TIER_COUNT };

constexpr size_t vector_bytes(kernel_tier_e tier) { return tier == TIER_SIMD32 ? 32 : 16; }

enum kernel_variant_e : uint8_t { VARIANT_FIXED, VARIANT_FLOAT, VARIANT_DEFAULT, VARIANT_COUNT };

// One kernel with its entries. A SIMD kernel gets a positive multiple of `step` pixels, and the portable kernel of the
// same variant the rest of the line.
struct ucc_kernel_group_t {
    const char* name = nullptr;             // the unaligned entry goes by this name with "_u" after it
    ucc_line_kernel_t fallback = nullptr;   // stands in for a missing entry; null in an empty group
    ucc_line_kernel_t aligned = nullptr;    // streaming stores: every destination line starts on a whole vector
    ucc_line_kernel_t unaligned = nullptr;  // ordinary stores
    uint32_t step = 0;
};

struct ucc_kernel_cell_t {
    std::array<std::array<ucc_kernel_group_t, VARIANT_COUNT>, TIER_COUNT> groups{};
    bool exists = false;
    bool plain_copy = false;  // both formats store the same bytes: the planner copies the planes

    // The tier's group of that variant, else its default one; null when it has neither.
    const ucc_kernel_group_t* find(kernel_tier_e tier, kernel_variant_e variant) const;

    bool floating_point_only() const { return exists && !find(TIER_PORTABLE, VARIANT_FIXED); }
};

// The cells of the format pairs are followed by an auxiliary row, which holds the kernels of the processing stages.
enum cell_index_e : uint32_t {};

// Where each stage's columns of the auxiliary row begin. "Deep" is 1 above 8 bits.
enum auxiliary_column_e : uint32_t {
    COLUMN_LEVELS = 0,        // + 2 * input deep + output deep
    COLUMN_CHROMA_VERT = 4,   // + 8 * interpolating + 2 * log2(ratio) + deep
    COLUMN_CHROMA_HORZ = 20,  // likewise
    COLUMN_SCALE_VERT = 36,   // + 0 for 8 bits, 1 for 9 to 15, 2 for 16
    COLUMN_SCALE_HORZ = 39,   // likewise
    COLUMN_COPY = 42,
    COLUMN_MATRIX = 43,  // + deep
    COLUMN_HDR = 45,
    COLUMN_BRIGHTNESS = 46,  // + deep
    COLUMN_SHARPNESS = 48,   // + deep
    COLUMN_OVERLAY = 50,     // + deep
    COLUMN_COUNT = 52,
};

constexpr cell_index_e format_cell(ucc_format_e source, ucc_format_e destination) {
    return cell_index_e{source * FORMAT_COUNT + destination};
}

constexpr cell_index_e auxiliary_cell(uint32_t column) { return cell_index_e{FORMAT_COUNT * FORMAT_COUNT + column}; }

// One kernel's place in the matrix. A kernel that serves several cells has a row for each.
struct ucc_kernel_row_t {
    ucc_kernel_group_t group;
    cell_index_e cell{};
    kernel_tier_e tier = TIER_PORTABLE;
    kernel_variant_e variant = VARIANT_DEFAULT;
    bool plain_copy = false;
};

using ucc_kernel_table_t = std::span<const ucc_kernel_row_t>;

// `pixel_group` is for the record: a portable kernel gets whatever is left of the line.
constexpr ucc_kernel_row_t portable_row(const char* name, cell_index_e cell, kernel_variant_e variant,
                                        ucc_line_kernel_t kernel, uint32_t pixel_group = 1) {
    return {{name, kernel, nullptr, nullptr, pixel_group}, cell, TIER_PORTABLE, variant};
}

constexpr ucc_kernel_row_t simd_row(const char* name, cell_index_e cell, kernel_tier_e tier, kernel_variant_e variant,
                                    ucc_line_kernel_t aligned, ucc_line_kernel_t unaligned, uint32_t step) {
    return {{name, aligned, aligned, unaligned, step}, cell, tier, variant};
}

// A SIMD kernel with one entry, which takes whole lines at any alignment.
constexpr ucc_kernel_row_t whole_line_row(const char* name, cell_index_e cell, kernel_tier_e tier,
                                          ucc_line_kernel_t kernel) {
    return {{name, kernel, nullptr, nullptr, 1}, cell, tier, VARIANT_DEFAULT};
}

// Too large for the stack. The process's one matrix is ucc_conversion_matrix().
class ucc_kernel_matrix_t {
public:
    static constexpr uint32_t CELL_COUNT = auxiliary_cell(COLUMN_COUNT);

    void add(ucc_kernel_table_t rows);

    const ucc_kernel_cell_t& operator[](cell_index_e index) const { return cells_[index]; }

private:
    std::array<ucc_kernel_cell_t, CELL_COUNT> cells_{};
};

}  // namespace mp2vdec
