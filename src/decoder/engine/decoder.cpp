#include "decoder/engine/decoder.h"

#include <algorithm>

#include "decoder/syntax/start_codes.h"
#include "platform/cpu.h"

namespace mp2vdec {

c_decoder::c_decoder(const CExtAllocator& allocator, i_notify& owner)
    : assembler_(allocator), engine_(allocator, settings_, owner) {
    settings_.cpu_flags = cpu_detect().flags;
}

assembly_result_t c_decoder::assemble_unit(std::span<const uint8_t> bytes) {
    const assembly_result_t result = assembler_.assemble_unit(bytes);
    if (result.lacked_memory) engine_.note_error();
    return result;
}

void c_decoder::decode_pending() {
    const uint32_t code = assembler_.unit_code();
    if (is_slice_start_code(code))
        engine_.decode_slices(assembler_.chunk(), assembler_.ending_code());
    else if (code != NO_START_CODE)
        engine_.decode_unit(code, assembler_.header_bytes());
    // A sequence end has no content to wait for, and often nothing follows it.
    if (assembler_.ending_code() == SEQUENCE_END_CODE) engine_.decode_unit(SEQUENCE_END_CODE, {});
}

void c_decoder::drain() {
    constexpr uint8_t ending[START_CODE_SIZE] = {0, 0, 1, 0};
    if (assemble_unit(ending).status == UNIT_COMPLETE) decode_pending();
    reset_stream(false);
}

void c_decoder::reset() {
    assembler_.reset();
    engine_.reset();
}

void c_decoder::reset_stream(bool drop_references) {
    assembler_.reset();
    engine_.flush(drop_references);
}

void c_decoder::set_threads(int32_t count) {
    const auto threads = static_cast<uint32_t>(std::max(count, 2));
    settings_.conversion_slices = (threads + 2) / 4;
    settings_.threading.worker_count = std::min(threads - settings_.conversion_slices, MAX_WORKERS);
    if (settings_.threading.worker_count == 1) settings_.threading.mode = DECODER_THREADING_NONE;
}

}  // namespace mp2vdec
