/*
 * Copies lines byte for byte, either with memcpy or with non-temporal stores that bypass the
 * caches. The same kernels serve the plain copy stage, the field swap, which differs only in its
 * line schedule, and the format pairs whose bytes need no change.
 */
#include "colour/stages/copy.h"

#include <emmintrin.h>

#include <cstring>

namespace mp2vdec {
namespace {

void copy_bytes(uint8_t* const* destination, const uint8_t* const* source, uint32_t count, const void*) {
    std::memcpy(destination[0], source[0], count);
}

void stream_bytes(uint8_t* const* destination, const uint8_t* const* source, uint32_t count, const void*) {
    auto* const to = reinterpret_cast<__m128i*>(destination[0]);
    const auto* const from = reinterpret_cast<const __m128i*>(source[0]);
    // The streaming store needs a destination aligned to 16 bytes, while the source may lie
    // anywhere. Of 100 bytes, six vectors cover 96 and memcpy takes the last 4.
    const size_t vectors = count / sizeof(__m128i);
#pragma GCC unroll 4
    for (size_t i = 0; i < vectors; ++i) _mm_stream_si128(to + i, _mm_loadu_si128(from + i));
    if (const size_t rest = count % sizeof(__m128i)) std::memcpy(to + vectors, from + vectors, rest);
}

}  // namespace

void ucc_stage_copy_setup(ucc_stage_t& stage) { stage.cell = auxiliary_cell(COLUMN_COPY); }

void ucc_stage_field_swap_setup(ucc_stage_t& stage) {
    // The anchor rests on the first line of a pair.
    static constexpr ucc_schedule_entry_t SECOND_THEN_FIRST[] = {{.lines = 0, .shift = 1}, {.lines = 2}};
    ucc_stage_copy_setup(stage);
    stage.schedule = SECOND_THEN_FIRST;
}

void register_copy_kernels(ucc_kernel_matrix_t& matrix) {
    // P010, P210 and Y210 keep ten bits at the top of 16-bit words, in the layouts of P016, P216
    // and Y216.
    for (const cell_index_e cell : {auxiliary_cell(COLUMN_COPY), format_cell(FORMAT_P016, FORMAT_P010),
                                    format_cell(FORMAT_P216, FORMAT_P210), format_cell(FORMAT_Y216, FORMAT_Y210)}) {
        ucc_kernel_row_t rows[] = {
            portable_row("ucc_copy_bytes_c", cell, VARIANT_DEFAULT, copy_bytes),
            simd_row("ucc_copy_bytes", cell, TIER_SIMD16, VARIANT_DEFAULT, stream_bytes, copy_bytes, 1),
        };
        rows[0].plain_copy = true;
        matrix.add(rows);
    }
}

}  // namespace mp2vdec
