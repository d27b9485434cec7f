// Runs a software slice decoder on its own, on one picture at a time, against references that hold noise.
#pragma once

#include <vector>

#include "decoder/slice/slice.h"
#include "decoder/syntax/header_parser.h"
#include "platform/cpu.h"
#include "support/counting_host.h"
#include "support/stream_writer.h"

namespace mp2vdec::test {

struct bench_options_t {
    uint32_t export_flags = 0;
    bool has_forward = true;
    bool second_field = false;
    bool broken_link = false;  // of the forward reference
    bool use_row_events = false;
    bool reference_idct = false;
    uint32_t cpu_flags = cpu_detect().flags;
};

class slice_bench {
    counting_host host_;

public:
    // Takes the last picture that `out` holds. The slice decoder is that of the call before.
    slice_bench& begin(const stream_writer& out, const bench_options_t& options = {});
    // Whether all slices were sound.
    bool decode();

    const stream_headers_t& headers() const { return parser_.headers(); }
    // Of the frame; `plane` 0 is luma.
    static uint8_t sample(const c_picture& picture, int plane, int x, int y);
    // Whether the luma of the macroblock is that of the forward reference at (x, y).
    bool shows_forward_at(int column, int row, int x, int y) const;
    std::vector<uint8_t> all_samples() const;

    c_picture current{host_.allocator(), 0}, forward{host_.allocator(), 1}, backward{host_.allocator(), 2};
    std::vector<bytes_t> slices;  // each in a block of its own size, so that AddressSanitizer guards its end
    export_arrays_t exported;
    uint32_t decoded = 0;

private:
    void parse(std::span<const uint8_t> stream);

    c_header_parser parser_{host_.allocator()};
    host_ptr<c_slice> decoder_;
};

}  // namespace mp2vdec::test
