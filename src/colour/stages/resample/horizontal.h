// A polyphase filter along a line, which is what the horizontal chroma and scaling stages both are: its blocks and its
// portable kernel.
#pragma once

#include <span>

#include "colour/stages/resample/padded_line.h"
#include "colour/stages/resample/weighted_sum.h"
#include "colour/stages/stage.h"

namespace mp2vdec {

struct ucc_coefs_horizontal_t {
    padded_line_t input;
    uint32_t in_width, out_width;
    std::span<const phase_t> phases;
    int32_t in_step;
    sum_scale_t scale;
};

// How a SIMD kernel brings the inputs of 16 bytes of outputs under their taps. The first that can is the fastest.
enum class gather_e {
    SHARED,     // one load of 16 bytes holds them all
    BY_GROUP,   // one load holds two neighbouring taps' inputs for half of the outputs
    BY_OUTPUT,  // one load for each output
};

// 32 bytes of outputs, laid out for the SIMD kernels. Each half is two groups of 8 bytes. In `picks` and `weights` an
// output has two entries of a sample's size, so that a group fills the 16 bytes of its half.
struct alignas(32) output_run_t {
    static constexpr size_t BYTES = 32;
    static constexpr size_t HALF = 16;

    uint8_t picks[2][BYTES];                  // by group: where in a load the bytes under taps 0 and 1 lie
    uint8_t weights[2][MAX_TAPS / 2][BYTES];  // by group and pair of taps
    int32_t starts[BYTES];                    // by output: the byte under tap 0, from the start of the cycle
};

// The outputs whose loads stay within the source line, which is then read in place, and the inputs of all the others.
struct line_middle_t {
    uint32_t first_output, outputs;
    uint32_t head_inputs, tail_inputs;
};

struct ucc_params_horizontal_t {
    const ucc_coefs_horizontal_t* plain;
    std::span<const output_run_t> cycle;  // whole cycles of the phases, or else the whole line
    ptrdiff_t cycle_advance;              // in bytes of input
    ptrdiff_t half_advance;               // the same for one half, when all halves are alike; else 0
    line_middle_t middle;
    gather_e gather;
    bool short_weights;
};

// Gives the stage its blocks. The kernels take whole lines, whose widths they find there.
void horizontal_filter_setup(ucc_stage_t& stage, const polyphase_t& filter, uint32_t in_width, uint32_t depth,
                             ucc_levels_t clip);

template <class Sample, int Taps>
void filter_horizontally_c(uint8_t* const* destination, const uint8_t* const* source, uint32_t, const void* block) {
    const auto coefs = *static_cast<const ucc_coefs_horizontal_t*>(block);
    const uint8_t* const input = coefs.input.fill(source[0], coefs.in_width);
    uint8_t* const line = destination[0];

    size_t x = 0;
    for (ptrdiff_t cycle_start = 0; x < coefs.out_width; cycle_start += coefs.in_step) {
        for (const phase_t& phase : coefs.phases) {
            const auto under_tap = [&](int tap) { return load_sample<Sample>(input, cycle_start + phase.start + tap); };
            store_sample<Sample>(line, x++, weighted_sum<Sample, Taps>(phase.weights, coefs.scale, under_tap));
        }
    }
}

template <class Sample, int Taps>
constexpr ucc_kernel_row_t horizontal_row_c(const char* name, cell_index_e cell) {
    return portable_row(name, cell, VARIANT_DEFAULT, filter_horizontally_c<Sample, Taps>);
}

}  // namespace mp2vdec
