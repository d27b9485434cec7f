#include "colour/stages/stage.h"

namespace mp2vdec {
namespace {

constexpr size_t CACHE_LINE = 64;

// Slots without a line have no tail, and stay null.
ucc_stage_lines_t lines_of_lane_b(const ucc_stage_t& stage, ucc_stage_lines_t lines) {
    for (size_t i = 0; i < lines.destination.size(); ++i) lines.destination[i] += stage.destination_tails[i];
    for (size_t i = 0; i < lines.source.size(); ++i) lines.source[i] += stage.source_tails[i];
    return lines;
}

void run_lane(const ucc_stage_lane_t& lane, const ucc_stage_lines_t& lines, uint32_t block) {
    lane.kernel(lines.destination.data(), lines.source.data(), lane.width, lane.block(block));
}

}  // namespace

void ucc_stage_exec_planes(const ucc_stage_t& stage, const ucc_stage_lines_t& lines, int32_t, uint32_t block) {
    if (stage.lane_a.width) run_lane(stage.lane_a, lines, block);
    if (stage.lane_b.width) run_lane(stage.lane_b, lines_of_lane_b(stage, lines), block);
}

void* ucc_stage_t::allocate_bytes(size_t size) {
    return memory_.emplace_back(memory_.get_allocator(), size, CACHE_LINE).data();
}

}  // namespace mp2vdec
