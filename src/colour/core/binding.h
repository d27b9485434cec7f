// Chooses a stage's two kernels, and splits its lines between them.
#pragma once

#include "colour/core/planner.h"
#include "colour/stages/stage.h"

namespace mp2vdec {

// `flags` are the settings'. `destination_alignment` divides the address of every line that the stage writes, if those
// are all the destination's own; it is 0 for a stage that writes a ring, whose lines must stay in the cache.
void ucc_stage_bind_kernels(ucc_stage_t& stage, const ucc_plan_step_t& step, uint32_t flags,
                            size_t destination_alignment);

}  // namespace mp2vdec
