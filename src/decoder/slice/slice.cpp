/*
 * Finds the place of a slice in the picture and checks it before any macroblock is decoded.
 * begin_picture() sets the range of addresses for this decoder, and move_to_slice() then accepts
 * slices in ascending order within it. A slice outside the picture is passed over without an
 * error, while one that goes backwards or into the rows of another thread is invalid.
 */
#include "decoder/slice/slice.h"

#include <algorithm>

#include "decoder/slice/macroblock_syntax.h"
#include "decoder/syntax/start_codes.h"

namespace mp2vdec {

void c_slice::begin_picture(const picture_state_t& state) {
    coding_ = describe_coding(state);
    address_ = 0;
    end_address_ = std::min(static_cast<int>(state.end_row), coding_.mb_height) * coding_.mb_width;
}

slice_header_t c_slice::parse_slice_header(c_bitreader& bits) const {
    constexpr int EXTENSION_BITS = 3, ROWS_PER_EXTENSION = 128;
    slice_header_t header;
    // The start code is read as one number, so the first slice start code gives row 0 and the one
    // after it row 1.
    header.row = static_cast<int>(bits.read(8 * START_CODE_SIZE) - FIRST_SLICE_START_CODE);
    // An extension of 2 with a start code for row 5 gives 2 * 128 + 5 = row 261.
    if (coding_.vertical_position_extension)
        header.row += static_cast<int>(bits.read(EXTENSION_BITS)) * ROWS_PER_EXTENSION;
    header.quantiser_scale_code = bits.read(QUANTISER_SCALE_CODE_BITS);
    // intra_slice_flag with its eight bits has the form of extra_bit_slice with extra_information_slice.
    while (bits.read(1)) bits.skip(8);
    return header;
}

c_slice::slice_start_e c_slice::move_to_slice(c_bitreader& bits) {
    const slice_header_t header = parse_slice_header(bits);
    // An increment of 1 means column 0. The 0 of an unreadable increment becomes -1, which is
    // rejected below.
    const int column = read_address_increment(bits) - 1;
    const int address = header.row * coding_.mb_width + column;
    if (column < 0 || address < address_) return slice_start_e::INVALID;

    // Stored before the checks that follow, so even a slice outside the picture moves the lower
    // limit for the next one.
    address_ = address;
    if (column >= coding_.mb_width || header.row >= coding_.mb_height) return slice_start_e::OUTSIDE;
    if (address >= end_address_) return slice_start_e::INVALID;
    row_ = header.row;
    column_ = column;
    quantiser_scale_ = quantiser_scale_of(header.quantiser_scale_code, coding_);
    return slice_start_e::INSIDE;
}

}  // namespace mp2vdec
