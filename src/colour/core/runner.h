// Moves lines through a slice's graph, on demand from the destination end.
#pragma once

#include "colour/core/stage_graph.h"

namespace mp2vdec {

// The first input line and the one past the last that a stage reads for the output line at `cursor`.
line_range_t ucc_stage_input_lines(const ucc_linked_stage_t& stage, const stage_cursor_t& cursor);

// Produces the stage's lines up to and including `line`, and before each whatever it needs of the stages upstream.
void ucc_stage_pull(ucc_linked_stage_t& stage, int32_t line);

// The same steps without touching a pixel, to find how many lines each link must keep.
void ucc_stage_rehearse(ucc_linked_stage_t& stage, int32_t line);

}  // namespace mp2vdec
