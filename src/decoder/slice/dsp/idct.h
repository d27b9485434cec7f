// The 8x8 inverse DCTs, each with the step that writes its result into a picture.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace mp2vdec {

inline constexpr int BLOCK_SIZE = 8;

// Coefficients or residuals in raster order.
struct alignas(32) block_t : std::array<int16_t, BLOCK_SIZE * BLOCK_SIZE> {};

struct block_target_t {
    uint8_t* samples;
    ptrdiff_t stride;
};

// Transforms `count` blocks, typically those of one macroblock, each into its own target. It leaves the blocks zero for
// their next use, except that a keep form leaves their residuals.
using idct_kernel_t = void (*)(block_t* blocks, const block_target_t* targets, size_t count);

enum class idct_output_e {
    PUT,  // stores the residual, clipped to 0..255
    ADD,  // adds it to the prediction and clips the sum
};

struct idct_family_t {
    idct_kernel_t put, add, put_keep, add_keep;
};

// The integer transform. Its three forms agree to the bit on every input.
extern const idct_family_t idct_c;
extern const idct_family_t idct_sse2;
extern const idct_family_t idct_avx2;
// IDCT mode 1: single precision where there is SSE2, else double precision.
extern const idct_family_t idct_float_sse;
extern const idct_family_t idct_reference;

const idct_family_t& choose_idct(bool reference_mode, uint32_t cpu_flags);

// The four kernels of a transform, which is a type with a template run<idct_output_e, bool Keep>.
template <typename Transform>
inline constexpr idct_family_t idct_family_of = {
    .put = Transform::template run<idct_output_e::PUT, false>,
    .add = Transform::template run<idct_output_e::ADD, false>,
    .put_keep = Transform::template run<idct_output_e::PUT, true>,
    .add_keep = Transform::template run<idct_output_e::ADD, true>,
};

}  // namespace mp2vdec
