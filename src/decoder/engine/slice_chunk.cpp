/*
 * Filters a picture's slice list in place before decoding and works out the row of a slice.
 * select_slices looks at start codes alone, while remove_slices_out_of_order compares whole rows,
 * which slice_row derives from the code and the extension bits. The bytes of removed slices stay
 * in the buffer.
 */
#include "decoder/engine/slice_chunk.h"

#include <algorithm>

#include "decoder/syntax/bitreader.h"
#include "decoder/syntax/start_codes.h"

namespace mp2vdec {
namespace {

// With slice_vertical_position_extension, the start codes begin again after this many rows (ISO/IEC 13818-2, 6.3.16).
constexpr uint32_t ROWS_PER_EXTENSION = 128;
constexpr uint32_t WRAPPING_CODE = PICTURE_START_CODE + ROWS_PER_EXTENSION;

}  // namespace

uint32_t select_slices(slice_chunk_t& chunk, uint32_t mb_height, uint32_t ending_code) {
    const uint32_t last_code = std::min(PICTURE_START_CODE + mb_height, LAST_SLICE_START_CODE);
    uint32_t previous = PICTURE_START_CODE;
    auto kept = chunk.slices.begin();
    for (const slice_place_t& slice : chunk.slices) {
        if (slice.code > last_code) {
            ending_code = slice.code;
            break;
        }
        // A lower code right after 0x180 is kept, since the codes wrap there: 0x101 then stands
        // for row 128.
        if (slice.code < previous && previous != WRAPPING_CODE) continue;
        previous = slice.code;
        *kept++ = slice;
    }
    chunk.slices.erase(kept, chunk.slices.end());
    return ending_code;
}

bool remove_slices_out_of_order(slice_chunk_t& chunk, bool extended) {
    // The lowest row reached so far. Of rows 0, 5, 3, 5 only the 3 goes, as an equal row stays.
    uint32_t row = 0;
    const auto out_of_order = [&](const slice_place_t& slice) {
        const uint32_t own_row = slice_row(chunk, slice, extended);
        row = std::max(row, own_row);
        return own_row < row;
    };
    return std::erase_if(chunk.slices, out_of_order) != 0;
}

uint32_t slice_row(const slice_chunk_t& chunk, const slice_place_t& slice, bool extended) {
    const uint32_t extension = extended ? c_bitreader(chunk.bytes_of(slice).subspan(START_CODE_SIZE)).read(3) : 0;
    // With extension 2 and code 0x103 this gives 2 * 128 + 2, row 258.
    return extension * ROWS_PER_EXTENSION + slice.code - FIRST_SLICE_START_CODE;
}

}  // namespace mp2vdec
