// A polyphase filter down the columns of a plane, which is what the vertical chroma, deinterlacing and scaling stages
// all are: its window and schedule, and its portable kernel.
#pragma once

#include <array>

#include "colour/stages/resample/weighted_sum.h"
#include "colour/stages/stage.h"

namespace mp2vdec {

// The lines that the filter takes for its input.
enum class input_lines_e {
    FRAME,
    TOP_FIELD,
    BOTTOM_FIELD,
    EACH_FIELD,  // even output lines come from the top field, odd ones from the bottom field
};

// The block of one phase, for every tier.
struct ucc_coefs_vertical_t {
    fixed_weights_t weights;
    sum_scale_t scale;
};

// Gives the stage all but its cell.
void vertical_filter_setup(ucc_stage_t& stage, const polyphase_t& filter, input_lines_e input, ucc_levels_t clip);

template <class Sample, int Taps>
void filter_vertically_c(uint8_t* const* destination, const uint8_t* const* source, uint32_t width, const void* block) {
    // Copies, which no store to the line can change.
    const auto coefs = *static_cast<const ucc_coefs_vertical_t*>(block);
    uint8_t* const line = destination[0];
    std::array<const uint8_t*, Taps> rows;
    std::copy_n(source, Taps, rows.begin());

    for (size_t x = 0; x < width; ++x) {
        const auto under_tap = [&](int tap) { return load_sample<Sample>(rows[tap], x); };
        store_sample<Sample>(line, x, weighted_sum<Sample, Taps>(coefs.weights, coefs.scale, under_tap));
    }
}

template <class Sample, int Taps>
constexpr ucc_kernel_row_t vertical_row_c(const char* name, cell_index_e cell) {
    return portable_row(name, cell, VARIANT_DEFAULT, filter_vertically_c<Sample, Taps>);
}

}  // namespace mp2vdec
