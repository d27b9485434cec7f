/*
 * Splits a stream into headers and slices, fills a picture and its references with noise, and
 * feeds the slices to a software slice decoder. begin() must come before decode(), since it
 * parses, allocates the pictures, takes `exported` from the current one and gives the decoder its
 * context. The sample helpers read the result afterwards.
 */
#include "slice_bench.h"

#include <algorithm>

#include "decoder/slice/software_slices.h"
#include "decoder/syntax/start_codes.h"
#include "support/dice.h"

namespace mp2vdec::test {
namespace {

std::span<uint8_t> samples_of(const c_picture& picture) {
    // One span covers the three planes, which relies on their lying in one piece of memory with
    // plane 2 at the end.
    return {picture.planes()[0], picture.planes()[2] + picture.layout().chroma.size()};
}

}  // namespace

void slice_bench::parse(std::span<const uint8_t> stream) {
    while (!stream.empty()) {
        const uint32_t code = start_code_at(stream);
        const std::span<const uint8_t> rest = stream.subspan(START_CODE_SIZE);
        const size_t size = START_CODE_SIZE + next_start_code(rest);
        // The header parsers get the whole rest of the stream, so they can read on into the
        // extensions, whose start codes are passed over here.
        if (code == SEQUENCE_HEADER_CODE) parser_.parse_sequence_header(rest);
        // Starting over at a picture header leaves the slices of the last picture.
        if (code == PICTURE_START_CODE) slices.clear(), parser_.parse_picture_header(rest);
        if (is_slice_start_code(code)) slices.emplace_back(stream.begin(), stream.begin() + size);
        stream = stream.subspan(size);
    }
}

slice_bench& slice_bench::begin(const stream_writer& out, const bench_options_t& options) {
    parse(out.bytes());
    const stream_headers_t& headers = this->headers();
    const block_layout_t layout = setup_block_layout(headers.sequence);
    // The fixed seed gives the same noise at each call, so two runs on one stream can be compared
    // sample by sample.
    dice chance(1);
    for (c_picture* picture : {&current, &forward, &backward}) {
        picture->allocate({.layout = layout, .export_flags = options.export_flags});
        picture->clear_new_planes();
        for (uint8_t& value : samples_of(*picture)) value = static_cast<uint8_t>(chance.between(0, 255));
    }
    forward.broken_link = options.broken_link;
    exported = current.export_arrays(headers.picture.coding.picture_structure);
    decoded = 0;

    // Made once, to suit the first stream, so later streams on the same bench must be of the same
    // kind, MPEG-1 or MPEG-2.
    if (!decoder_) decoder_ = (headers.sequence.mpeg2() ? make_slice_mpeg2 : make_slice_mpeg1)(host_.allocator());
    decoder_->begin_picture({.headers = headers,
                             .layout = layout,
                             .current = current,
                             .forward = options.has_forward ? &forward : nullptr,
                             .backward = headers.picture.header.picture_coding_type == B_PICTURE ? &backward : nullptr,
                             .second_field = options.second_field,
                             .use_row_events = options.use_row_events,
                             .end_row = layout.mb_height,
                             .exported = exported,
                             .reference_idct = options.reference_idct,
                             .cpu_flags = options.cpu_flags});
    return *this;
}

bool slice_bench::decode() {
    bool sound = true;
    // The &= doesn't short-circuit, so slices after a broken one are decoded too.
    for (const bytes_t& slice : slices) sound &= decoder_->decode_slice(slice, decoded);
    return sound;
}

uint8_t slice_bench::sample(const c_picture& picture, int plane, int x, int y) {
    return picture.planes()[plane][y * (plane ? picture.layout().chroma : picture.layout().luma).stride + x];
}

bool slice_bench::shows_forward_at(int column, int row, int x, int y) const {
    for (int i = 0; i < 256; ++i)
        if (sample(current, 0, 16 * column + i % 16, 16 * row + i / 16) != sample(forward, 0, x + i % 16, y + i / 16))
            return false;
    return true;
}

std::vector<uint8_t> slice_bench::all_samples() const {
    const std::span<uint8_t> samples = samples_of(current);
    return {samples.begin(), samples.end()};
}

}  // namespace mp2vdec::test
