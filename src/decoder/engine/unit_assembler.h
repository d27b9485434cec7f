// Cuts the host's pushes, which may be of any size, into units: a header with its extensions and user data, or all
// the slices of a picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "decoder/engine/slice_chunk.h"
#include "decoder/engine/stream_buffer.h"
#include "decoder/syntax/start_codes.h"

namespace mp2vdec {

enum assembly_status_e {
    UNIT_INCOMPLETE,  // every byte was taken
    UNIT_COMPLETE,
    UNIT_NO_BUFFER,  // no byte can be taken for lack of memory: the push must end
};

struct assembly_result_t {
    assembly_status_e status = UNIT_INCOMPLETE;
    size_t consumed = 0;
    bool lacked_memory = false;
};

// Each byte is searched once and copied once. Short of memory, a header is cut off and a picture loses its slices,
// but the units still end where they should.
class c_unit_assembler {
public:
    explicit c_unit_assembler(const CExtAllocator& allocator) : header_(allocator), chunk_(allocator) {}

    assembly_result_t assemble_unit(std::span<const uint8_t> bytes);
    // Forgets the open unit, and any part of a start code.
    void reset();

    // The unit just completed, until more bytes are fed: its own start code and the one behind it, and its content.
    // A sequence end code is never a unit of its own; where it ends nothing, the unit's code is NO_START_CODE.
    uint32_t unit_code() const { return unit_code_; }
    uint32_t ending_code() const { return ending_code_; }
    std::span<const uint8_t> header_bytes() const;  // from behind the start code
    slice_chunk_t& chunk() { return chunk_; }

private:
    void open_unit(uint32_t code);
    void store(std::span<const uint8_t> bytes);
    void start_slice(uint32_t code);
    void end_slice();
    void lose_unit();

    c_start_code_scanner scanner_;
    uint32_t unit_code_ = NO_START_CODE;
    uint32_t ending_code_ = NO_START_CODE;  // set while the unit is complete
    bool losing_bytes_ = false;             // the rest of this unit is not stored
    bool lacked_memory_ = false;

    c_stream_buffer header_;
    size_t header_size_ = 0;  // in the stream, which may be more than was stored
    slice_chunk_t chunk_;
    // Chunks take turns, so each is made as large as the largest: none has to grow when it first meets an I picture.
    size_t chunk_capacity_ = 0, slice_capacity_ = 0;
};

}  // namespace mp2vdec
