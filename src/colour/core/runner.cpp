/*
 * Makes the lines of a chain on demand, from the last stage backwards. To produce a line, a stage
 * works out the window of input rows it needs, has its producers run until those rows exist, then
 * runs its kernel and advances its cursor. The same walk serves a rehearsal that calls no kernel
 * and only records how many lines each link has to hold.
 */
#include "colour/core/runner.h"

#include <algorithm>

namespace mp2vdec {
namespace {

// The rows of a stage's window for one output line.
class window_rows_t {
public:
    window_rows_t(const ucc_linked_stage_t& stage, const stage_cursor_t& cursor)
        : window_(stage.window),
          base_(cursor.anchor + stage.schedule[cursor.position].shift),
          bottom_(stage.inputs[0].plane_lines - 1) {
        // A plane of one line has no second field.
        if (window_.keeps_field && bottom_ > 0) {
            top_ = (base_ + window_.offsets[0]) & 1;
            // Field windows are clamped to rows of one parity: with 480 lines and an even first
            // row the limits are 0 and 478, with an odd one 1 and 479.
            bottom_ -= (bottom_ ^ top_) & 1;
        }
    }

    int32_t operator[](uint32_t row) const { return std::min(std::max(base_ + window_.offsets[row], top_), bottom_); }
    int32_t first() const { return (*this)[0]; }
    int32_t last() const { return (*this)[window_.lines - 1]; }

private:
    const ucc_window_t& window_;
    int32_t base_;
    int32_t top_ = 0;
    int32_t bottom_;
};

void execute(ucc_linked_stage_t& stage, const window_rows_t& rows, int32_t last_row) {
    const int32_t line = stage.cursor.line;
    ucc_stage_lines_t& lines = stage.lines;
    if (stage.window.lines == 1) {
        // A one-line window may have several input planes; a larger window reads several rows of
        // one plane.
        for (uint32_t i = 0; i < stage.inputs.size(); ++i) lines.source[i] = stage.inputs[i].buffer.line(last_row);
    } else {
        const ucc_line_buffer_t& input = stage.inputs[0].buffer;
        for (uint32_t i = 0; i < stage.window.lines; ++i) lines.source[i] = input.line(rows[i]);
    }
    for (uint32_t i = 0; i < stage.outputs.size(); ++i) {
        const ucc_stage_link_t& output = stage.outputs[i];
        lines.destination[i] =
            output.scratch && !output.needed.contains(line) ? output.scratch : output.buffer.line(line);
    }
    stage.executor(stage, lines, line, stage.schedule[stage.cursor.position].block);
}

void note_lines_kept(const ucc_linked_stage_t& stage, const window_rows_t& rows, int32_t) {
    for (ucc_stage_link_t* input : stage.inputs) {
        if (!input->producer) continue;
        input->lines_kept = std::max(input->lines_kept, input->producer->cursor.line - rows.first());
    }
}

template <auto Step>
void pull(ucc_linked_stage_t& stage, int32_t line) {
    while (stage.cursor.line <= line) {
        const window_rows_t rows(stage, stage.cursor);
        const int32_t last_row = rows.last();
        for (const ucc_stage_link_t* input : stage.inputs) {
            if (input->producer && input->producer->cursor.line <= last_row) pull<Step>(*input->producer, last_row);
        }
        Step(stage, rows, last_row);
        stage.cursor.advance(stage.schedule);
    }
}

}  // namespace

line_range_t ucc_stage_input_lines(const ucc_linked_stage_t& stage, const stage_cursor_t& cursor) {
    const window_rows_t rows(stage, cursor);
    return {rows.first(), rows.last() + 1};
}

void ucc_stage_pull(ucc_linked_stage_t& stage, int32_t line) { pull<execute>(stage, line); }

void ucc_stage_rehearse(ucc_linked_stage_t& stage, int32_t line) { pull<note_lines_kept>(stage, line); }

}  // namespace mp2vdec
