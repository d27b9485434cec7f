/*
 * Feeds the pushed bytes through the start code scanner and collects them in header_ or chunk_,
 * depending on the code of the open unit. A start code is stored at the tail of what it ends, so
 * the sizes leave it out again. The code that ends a unit waits in ending_code_ and opens the next
 * unit on the following call, which keeps the finished unit readable in between. Out of memory,
 * the scan goes on without storing.
 */
#include "decoder/engine/unit_assembler.h"

#include <algorithm>
#include <utility>

namespace mp2vdec {
namespace {

constexpr size_t FIRST_HEADER_CAPACITY = 4 << 10;
constexpr size_t MAX_HEADER_SIZE = 4 << 20;  // twice the largest VBV buffer that a sequence header alone can name
constexpr size_t FIRST_CHUNK_CAPACITY = 128 << 10;
constexpr size_t FIRST_SLICE_CAPACITY = 128;

bool belongs_to_header(uint32_t code) { return code == EXTENSION_START_CODE || code == USER_DATA_START_CODE; }

}  // namespace

assembly_result_t c_unit_assembler::assemble_unit(std::span<const uint8_t> bytes) {
    // Fails before ending_code_ is taken, so the same bytes can be fed again later with nothing
    // lost.
    if (!header_.reserve(FIRST_HEADER_CAPACITY)) return {UNIT_NO_BUFFER, 0, true};
    // A sequence end code is dispatched with the unit that it ends.
    if (const uint32_t code = std::exchange(ending_code_, NO_START_CODE))
        open_unit(code == SEQUENCE_END_CODE ? NO_START_CODE : code);

    size_t consumed = 0;
    while (consumed < bytes.size() && !ending_code_) {
        const auto [size, code] = scanner_.find_start_code(bytes.subspan(consumed));
        store(bytes.subspan(consumed, size));
        consumed += size;
        if (code == NO_START_CODE) break;

        if (is_slice_start_code(unit_code_)) {
            end_slice();
            if (is_slice_start_code(code))
                start_slice(code);
            else
                ending_code_ = code;
        } else if (!belongs_to_header(code)) {
            // With no unit open, bytes are dropped until a code opens one. A sequence end code
            // then completes an empty unit instead.
            if (unit_code_ == NO_START_CODE && code != SEQUENCE_END_CODE)
                open_unit(code);
            else
                ending_code_ = code;
        }
    }
    return {ending_code_ ? UNIT_COMPLETE : UNIT_INCOMPLETE, consumed, std::exchange(lacked_memory_, false)};
}

void c_unit_assembler::reset() {
    scanner_ = {};
    ending_code_ = NO_START_CODE;
    open_unit(NO_START_CODE);
}

std::span<const uint8_t> c_unit_assembler::header_bytes() const {
    // With 100 bytes in the stream, all stored, the content is 96. If only 1000 of 5000 were
    // stored, all 1000 are content, since the start code at the end was never stored.
    const size_t content = header_size_ - std::min(header_size_, START_CODE_SIZE);
    return header_.bytes().first(std::min(content, header_.size()));
}

void c_unit_assembler::open_unit(uint32_t code) {
    unit_code_ = code;
    losing_bytes_ = false;
    header_.reset();
    header_size_ = 0;
    if (!is_slice_start_code(code)) return;

    chunk_.buffer.reset();
    chunk_.slices.clear();
    if (!chunk_.buffer.reserve(std::max(chunk_capacity_, FIRST_CHUNK_CAPACITY))) lose_unit();
    // The scanner has already passed this start code, so it is written again here, which puts the
    // first slice at offset 0.
    const uint8_t start_code[START_CODE_SIZE] = {0, 0, 1, static_cast<uint8_t>(code)};
    store(start_code);
    start_slice(code);
}

void c_unit_assembler::store(std::span<const uint8_t> bytes) {
    if (unit_code_ == NO_START_CODE) return;
    if (is_slice_start_code(unit_code_)) {
        if (!losing_bytes_ && !chunk_.buffer.append(bytes)) lose_unit();
        return;
    }
    header_size_ += bytes.size();
    if (!losing_bytes_ && !header_.append(bytes.first(std::min(bytes.size(), MAX_HEADER_SIZE - header_.size()))))
        lose_unit();
}

// Both of these are called with a start code as the chunk's last bytes.
void c_unit_assembler::start_slice(uint32_t code) {
    if (losing_bytes_) return;
    try {
        chunk_.slices.reserve(std::max(slice_capacity_, FIRST_SLICE_CAPACITY));
        chunk_.slices.push_back({chunk_.buffer.size() - START_CODE_SIZE, 0, code});
    } catch (const std::bad_alloc&) {
        lose_unit();
    }
}

void c_unit_assembler::end_slice() {
    if (losing_bytes_) return;
    slice_place_t& slice = chunk_.slices.back();
    // With the slice at offset 0 and 1000 bytes in the buffer, the size is 996, and the next slice
    // starts at offset 996.
    slice.size = chunk_.buffer.size() - START_CODE_SIZE - slice.offset;
    chunk_capacity_ = chunk_.buffer.capacity();
    slice_capacity_ = chunk_.slices.capacity();
}

void c_unit_assembler::lose_unit() {
    losing_bytes_ = lacked_memory_ = true;
    chunk_.slices.clear();
    // The next picture then asks only for the first capacities rather than for the largest so far.
    chunk_capacity_ = slice_capacity_ = 0;
}

}  // namespace mp2vdec
