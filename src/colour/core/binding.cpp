/*
 * Splits a stage's line between two kernels: lane_a takes the longest run that is a multiple of a
 * vector kernel's step, and lane_b finishes the line with portable code. The stage's cell and
 * variant must already be set, since they select the kernels. The tails are worked out last
 * because they depend on lane_a's final width.
 */
#include "colour/core/binding.h"

#include "colour/core/conversion_matrix.h"

namespace mp2vdec {
namespace {

bool counts_bytes(const ucc_plan_step_t& step) { return step.kind == STAGE_COPY || step.kind == STAGE_FIELD_SWAP; }

uint32_t kernel_width(const ucc_plan_step_t& step) {
    if (counts_bytes(step)) return static_cast<uint32_t>(step.input_plane().line_bytes());
    return (step.kind == STAGE_SCALE_HORZ ? step.output_plane() : step.input_plane()).samples();
}

// The bytes of a plane that the first `width` of the kernel's line cover.
size_t bytes_covered(const ucc_plan_step_t& step, const ucc_plane_info_t& plane, uint32_t width) {
    // A width in samples is scaled by the input plane's horizontal sampling before bytes_of sees
    // it: 16 samples at a sampling of 2 are passed on as 32.
    return counts_bytes(step) ? width : plane.bytes_of(width * step.input_plane().sampling.horizontal);
}

void set_tails(ucc_stage_t& stage, const ucc_plan_step_t& step) {
    const uint32_t width = stage.lane_a.width;
    for (size_t i = 0; i < step.output_planes.size(); ++i) {
        stage.destination_tails[i] = bytes_covered(step, step.output.info.planes[step.output_planes[i]], width);
    }
    for (size_t i = 0; i < step.input_planes.size(); ++i) {
        stage.source_tails[i] = bytes_covered(step, step.input.info.planes[step.input_planes[i]], width);
    }
    // The further lines of a window take the tail of the first.
    for (uint32_t row = 1; row < stage.window.lines; ++row) stage.source_tails[row] = stage.source_tails[0];
}

bool tier_enabled(kernel_tier_e tier, uint32_t flags) {
    return !(flags & (tier == TIER_SIMD32 ? UCC_FLAG_NO_SIMD32 : UCC_FLAG_NO_SIMD16));
}

}  // namespace

void ucc_stage_bind_kernels(ucc_stage_t& stage, const ucc_plan_step_t& step, uint32_t flags,
                            size_t destination_alignment) {
    const ucc_kernel_cell_t& cell = ucc_conversion_matrix()[stage.cell];
    const uint32_t width = kernel_width(step);
    // The wider tier is tried first, and the first group found ends the search. If neither tier
    // has one, lane_a stays as it came in.
    for (const kernel_tier_e tier : {TIER_SIMD32, TIER_SIMD16}) {
        const ucc_kernel_group_t* const group = tier_enabled(tier, flags) ? cell.find(tier, stage.variant) : nullptr;
        if (!group) continue;
        // An alignment of 0, as for a ring, is below any vector size and so picks the unaligned
        // entry.
        const ucc_line_kernel_t entry = destination_alignment >= vector_bytes(tier) ? group->aligned : group->unaligned;
        stage.lane_a.kernel = entry ? entry : group->fallback;
        // With a width of 1927 and a step of 16, lane_a gets 1920 and lane_b the other 7.
        stage.lane_a.width = width - width % group->step;
        break;
    }
    // There is no null check here, so a cell must have a portable group for the stage's variant.
    stage.lane_b.kernel = cell.find(TIER_PORTABLE, stage.variant)->fallback;
    stage.lane_b.width = width - stage.lane_a.width;
    set_tails(stage, step);
}

}  // namespace mp2vdec
