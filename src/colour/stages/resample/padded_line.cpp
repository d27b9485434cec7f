/*
 * Copies a line into a buffer taken from the stage and repeats its end samples outwards, as bytes
 * or words by the depth given at construction. Each fill overwrites the last, and whatever lies
 * between head and tail keeps its old contents.
 */
#include "colour/stages/resample/padded_line.h"

#include "colour/format/fixed_point.h"
#include "colour/stages/samples.h"

namespace mp2vdec {
namespace {

constexpr size_t EDGE_SAMPLES = 8;

// Room on either side for the repeated samples and a vector. It keeps the copy on a cache line.
constexpr size_t MARGIN_BYTES = 64;

template <class Sample>
void copy_and_pad(uint8_t* copy, const uint8_t* line, size_t width, size_t head, size_t tail) {
    const int32_t first = load_sample<Sample>(line, 0), last = load_sample<Sample>(line, width - 1);
    // The index is unsigned, so the base moves back 8 samples instead of the index going below 0.
    for (size_t i = 0; i < EDGE_SAMPLES; ++i) store_sample<Sample>(copy - EDGE_SAMPLES * sizeof(Sample), i, first);
    for (size_t i = 0; i < EDGE_SAMPLES; ++i) store_sample<Sample>(copy, width + i, last);
    const size_t tail_start = (width - tail) * sizeof(Sample);
    std::memcpy(copy, line, head * sizeof(Sample));
    std::memcpy(copy + tail_start, line + tail_start, tail * sizeof(Sample));
}

}  // namespace

padded_line_t::padded_line_t(ucc_stage_t& stage, size_t reach, uint32_t depth) : deep_(is_deep(depth)) {
    // At two bytes a sample the repeats take 16 of the 64 bytes on each side.
    samples_ = stage.allocate<uint8_t>(reach * (deep_ ? 2 : 1) + 2 * MARGIN_BYTES).data() + MARGIN_BYTES;
}

const uint8_t* padded_line_t::fill_ends(const uint8_t* line, size_t width, size_t head, size_t tail) const {
    if (deep_)
        copy_and_pad<uint16_t>(samples_, line, width, head, tail);
    else
        copy_and_pad<uint8_t>(samples_, line, width, head, tail);
    return samples_;
}

}  // namespace mp2vdec
