/*
 * Builds the graph of one band and later runs it on pictures. Building links the stages plane by
 * plane, attaches the pictures, sets up the stages and their kernels, and then goes backwards from
 * the destination to find which lines each link must carry. The rings between stages are sized
 * last, by a rehearsal of the pulls. A run attaches its own pictures and repeats those pulls with
 * pixels; both passes use the same loop, so the sizes found in the rehearsal hold for the run.
 */
#include "colour/core/slice_context.h"

#include <xmmintrin.h>

#include <algorithm>
#include <bit>

#include "colour/core/binding.h"
#include "colour/core/runner.h"

namespace mp2vdec {
namespace {

// Ring lines start on cache lines, with a spare one on either side.
constexpr size_t RING_MARGIN = 64;

constexpr line_range_t NO_LINES{INT32_MAX, 0};

// The smallest range that holds both, gaps included: {0, 4} and {6, 8} give {0, 8}. `NO_LINES`
// leaves the other range as it is.
line_range_t covering(line_range_t a, line_range_t b) { return {std::min(a.first, b.first), std::max(a.end, b.end)}; }

// From the lines that the stage's consumers need, finds where it starts and which lines it needs itself.
void ucc_stage_line_offset(ucc_linked_stage_t& stage) {
    line_range_t produced = NO_LINES;
    for (const ucc_stage_link_t* output : stage.outputs) produced = covering(produced, output->needed);
    // The stage steps through the union of its outputs' ranges. If one consumer needs {0, 8} and
    // another {2, 6}, the second link gets a single scratch line for 0, 1, 6 and 7.
    for (ucc_stage_link_t* output : stage.outputs) {
        if (output->needed != produced) output->scratch = stage.allocate<uint8_t>(output->line_bytes).data();
    }

    while (stage.start.line < produced.first) stage.start.advance(stage.schedule);
    line_range_t read = NO_LINES;
    for (stage_cursor_t cursor = stage.start; cursor.line < produced.end; cursor.advance(stage.schedule)) {
        read = covering(read, ucc_stage_input_lines(stage, cursor));
    }
    // A link has one consumer, so this can simply be assigned. The producer of the link reads it
    // when its own turn comes.
    for (ucc_stage_link_t* input : stage.inputs) input->needed = read;
}

void allocate_ring(ucc_stage_link_t& link) {
    // A power of two makes `lines - 1` a run of set bits: 5 lines kept become 8, with the value 7.
    // Nothing kept still gives one line.
    const uint32_t lines = std::bit_ceil(static_cast<uint32_t>(link.lines_kept));
    const size_t pitch = round_up(link.line_bytes, RING_MARGIN) + RING_MARGIN;
    uint8_t* const memory = link.producer->allocate<uint8_t>(RING_MARGIN + lines * pitch).data();
    link.buffer = {memory + RING_MARGIN, static_cast<ptrdiff_t>(pitch), static_cast<int32_t>(lines - 1)};
}

}  // namespace

ucc_slice_context_t::ucc_slice_context_t(const CExtAllocator& allocator, line_range_t band)
    : band_(band), stages_(allocator), links_(allocator) {}

ucc_status_e ucc_slice_context_t::ucc_build_slice_pipeline(const ucc_plan_t& plan, const ucc_conversion_t& conversion,
                                                           const ucc_pictures_t& pictures, ucc_shared_tables_t& tables,
                                                           const ucc_report_t& report) {
    ucc_build_stage_links(plan, conversion.destination_info);
    // Must come before the kernels are bound, because `destination_alignment` looks at the
    // attached buffers.
    attach(pictures);
    for (size_t i = 0; i < plan.size(); ++i) {
        if (const ucc_status_e status = ucc_stage_setup(stages_[i], plan[i], conversion, tables, report)) {
            return status;
        }
        ucc_stage_bind_kernels(stages_[i], plan[i], conversion.settings.flags, destination_alignment(stages_[i]));
    }
    // Last stage first: a stage can work out its range only when its consumers have stated theirs.
    std::for_each(stages_.rbegin(), stages_.rend(), ucc_stage_line_offset);
    ucc_alloc_link_buffers();
    return UCC_OK;
}

void ucc_slice_context_t::run(const ucc_pictures_t& pictures) {
    attach(pictures);
    pull_line_groups(ucc_stage_pull);
    _mm_sfence();  // streaming stores are ordered by nothing else
}

ucc_stage_link_t& ucc_slice_context_t::add_link(const ucc_plane_info_t& plane) {
    ucc_stage_link_t& link = links_.emplace_back();
    link.plane_lines = plane.lines();
    link.line_bytes = plane.line_bytes();
    return link;
}

void ucc_slice_context_t::ucc_build_stage_links(const ucc_plan_t& plan, const ucc_format_info_t& destination) {
    // Stages and links point at each other, so neither may move.
    stages_.reserve(plan.size());
    // A step adds at most one output link per plane, and a source link is made at most once per
    // plane, hence the extra one: 3 steps reserve 4 * MAX_PLANES.
    links_.reserve((plan.size() + 1) * MAX_PLANES);

    std::array<ucc_stage_link_t*, MAX_PLANES> latest{};
    for (const ucc_plan_step_t& step : plan) {
        ucc_linked_stage_t& stage = stages_.emplace_back(stages_.get_allocator());
        // Inputs are linked before outputs, so a step that reads and writes the same plane takes
        // the old link and then replaces it in `latest`.
        for (const uint32_t p : step.input_planes) {
            if (!latest[p]) latest[p] = sources_[p] = &add_link(step.input.info.planes[p]);
            stage.inputs.add(*latest[p]);
        }
        for (const uint32_t p : step.output_planes) {
            latest[p] = &add_link(step.output.info.planes[p]);
            latest[p]->producer = &stage;
            stage.outputs.add(*latest[p]);
        }
    }
    for (uint32_t p = 0; p < destination.plane_count; ++p) {
        // The vertical factor has to be a power of two. A factor of 2 gives a shift of 1, and the
        // band {16, 32} becomes chroma lines {8, 16}.
        const uint32_t shift = std::countr_zero(destination.planes[p].sampling.vertical);
        sinks_[p] = {latest[p], shift};
        latest[p]->needed = {band_.first >> shift, band_.end >> shift};
    }
}

void ucc_slice_context_t::attach(const ucc_pictures_t& pictures) {
    for (uint32_t p = 0; p < MAX_PLANES; ++p) {
        if (sources_[p]) sources_[p]->buffer = pictures.source[p];
        if (sinks_[p].link) sinks_[p].link->buffer = pictures.destination[p];
    }
}

bool ucc_slice_context_t::is_sink(const ucc_stage_link_t* link) const {
    return std::any_of(sinks_.begin(), sinks_.end(), [&](const sink_t& sink) { return sink.link == link; });
}

// The largest power of two that divides the origin and the pitch of each output, and so the
// address of each line: an origin ending in 0x40 and a pitch of 0x60 give 32. It is 0 as soon as
// one output goes to another stage.
size_t ucc_slice_context_t::destination_alignment(const ucc_linked_stage_t& stage) const {
    uintptr_t bits = 0;
    for (const ucc_stage_link_t* output : stage.outputs) {
        if (!is_sink(output)) return 0;
        bits |= reinterpret_cast<uintptr_t>(output->buffer.origin) | static_cast<uintptr_t>(output->buffer.pitch);
    }
    return size_t{1} << std::countr_zero(bits);
}

// A ring holds its consumer's window, and whatever else its producer makes early for another consumer. How much that
// is depends on the order of all the pulls, so the slice goes through them once.
void ucc_slice_context_t::ucc_alloc_link_buffers() {
    pull_line_groups(ucc_stage_rehearse);
    for (ucc_stage_link_t& link : links_) {
        if (link.producer && !is_sink(&link)) allocate_ring(link);
    }
}

// The planes move down the picture together, which keeps the rings short: for 4:2:0 the groups are {Y, V, U}, {Y}.
void ucc_slice_context_t::pull_line_groups(void (*pull)(ucc_linked_stage_t&, int32_t)) {
    for (ucc_linked_stage_t& stage : stages_) stage.cursor = stage.start;
    for (int32_t y = band_.first; y < band_.end; ++y) {
        for (const sink_t& sink : sinks_) {
            if (!sink.link) break;
            ucc_linked_stage_t& producer = *sink.link->producer;
            const int32_t line = y >> sink.line_shift;
            if (producer.cursor.line <= line) pull(producer, line);
        }
    }
}

}  // namespace mp2vdec
