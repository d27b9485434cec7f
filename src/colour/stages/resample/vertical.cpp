/*
 * Translates a polyphase filter into what a stage runs on: the window of input lines under the
 * taps, one block of weights per phase, and a schedule that moves the window from one output line
 * to the next.
 */
#include "colour/stages/resample/vertical.h"

namespace mp2vdec {

void vertical_filter_setup(ucc_stage_t& stage, const polyphase_t& filter, input_lines_e input, ucc_levels_t clip) {
    const int32_t line_step = input == input_lines_e::FRAME ? 1 : 2;
    const int32_t first_line = input == input_lines_e::BOTTOM_FIELD ? 1 : 0;
    stage.window.lines = filter.taps;
    stage.window.keeps_field = input != input_lines_e::FRAME;
    // For the bottom field and a first tap of -3, the offsets are -5, -3, -1 and so on.
    for (int tap = 0; tap < filter.taps; ++tap)
        stage.window.offsets[tap] = first_line + (filter.first_tap(0) + tap) * line_step;

    const uint32_t phases = filter.out_step();
    const uint32_t fields = input == input_lines_e::EACH_FIELD ? 2 : 1;
    const auto blocks = stage.allocate<ucc_coefs_vertical_t>(phases);
    const auto schedule = stage.allocate<ucc_schedule_entry_t>(phases * fields);
    for (uint32_t phase = 0; phase < phases; ++phase) {
        blocks[phase] = {filter.phases[phase].weights, {filter.shift, clip}};
        // After the last phase, first_tap wraps to phase 0 plus in_step, so a cycle advances by
        // in_step lines of the frame or field.
        const uint32_t advance = (filter.first_tap(phase + 1) - filter.first_tap(phase)) * line_step;
        if (fields == 1) {
            schedule[phase] = {.lines = advance, .block = phase};
        } else {
            // Both fields use the same phase, so the window stays put until the bottom field's
            // line is done.
            schedule[2 * phase] = {.lines = 0, .block = phase};
            schedule[2 * phase + 1] = {.lines = advance, .block = phase, .shift = 1};
        }
    }
    stage.set_blocks(blocks, blocks);
    stage.schedule = schedule;
}

}  // namespace mp2vdec
