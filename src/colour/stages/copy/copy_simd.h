// The byte copy with streaming stores, in the tier being compiled.
#pragma once

#include <cstring>

#include "colour/stages/copy/copy_cells.h"
#include "colour/stages/sample_vectors.h"

namespace mp2vdec::inline MP2VDEC_TIER {

inline void ucc_copy_bytes(uint8_t* const* destination, const uint8_t* const* source, uint32_t count, const void*) {
    uint8_t* const to = destination[0];
    const uint8_t* const from = source[0];
    // Whole vectors are streamed and the tail goes through memmove: with 16-byte vectors, 100
    // bytes split into 96 and 4. Below one vector, streamed is 0 and the loop does not run.
    const size_t streamed = count - count % VECTOR_BYTES;
#pragma GCC unroll 2
    for (size_t x = 0; x < streamed; x += VECTOR_BYTES) {
        store_lanes<store_e::STREAMED>(to + x, load_lanes<uint8_t>(from + x));
    }
    if (streamed < count) std::memmove(to + streamed, from + streamed, count - streamed);
}

// The streaming kernel goes first and the one with ordinary stores second, as in the other
// simd_row calls.
inline constexpr auto COPY_ROWS = copy_rows([](cell_index_e cell) {
    return simd_row("ucc_copy_bytes" STAGE_KERNEL_SUFFIX, cell, THIS_TIER, VARIANT_DEFAULT, ucc_copy_bytes,
                    ucc_copy_bytes_c, 1);
});

}  // namespace mp2vdec::inline MP2VDEC_TIER
