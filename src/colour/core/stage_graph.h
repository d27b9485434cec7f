// The records of a slice's graph: stages, and the links that carry lines from one to the next.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "colour/core/line_buffer.h"
#include "colour/stages/stage.h"

namespace mp2vdec {

struct ucc_linked_stage_t;

// Lines `first` to `end - 1` of a plane.
struct line_range_t {
    int32_t first = 0;
    int32_t end = 0;

    bool contains(int32_t line) const { return line >= first && line < end; }
    bool operator==(const line_range_t&) const = default;
};

// One plane on its way to its one consumer, which is a stage or the destination.
struct ucc_stage_link_t {
    ucc_line_buffer_t buffer;
    ucc_linked_stage_t* producer = nullptr;  // null for a plane of the source frame
    int32_t plane_lines = 0;
    size_t line_bytes = 0;
    line_range_t needed;         // what the consumer reads for this slice
    uint8_t* scratch = nullptr;  // takes the other lines, which a producer makes for its other outputs' sake
    int32_t lines_kept = 0;      // how many of the latest lines the consumer may still read
};

// The links on one side of a stage, in the order of its kernel's lines.
class link_list_t {
public:
    void add(ucc_stage_link_t& link) { links_[size_++] = &link; }

    uint32_t size() const { return size_; }
    ucc_stage_link_t& operator[](uint32_t slot) const { return *links_[slot]; }
    auto begin() const { return links_.begin(); }
    auto end() const { return links_.begin() + size_; }

private:
    std::array<ucc_stage_link_t*, MAX_PLANES> links_{};
    uint32_t size_ = 0;
};

// How far a stage has come.
struct stage_cursor_t {
    int32_t line = 0;  // the next to produce
    int32_t anchor = 0;
    uint32_t position = 0;  // in the schedule

    void advance(std::span<const ucc_schedule_entry_t> schedule) {
        ++line;
        anchor += schedule[position].lines;
        if (++position == schedule.size()) position = 0;
    }
};

// A stage with several inputs has no window: it reads the same line of each.
struct ucc_linked_stage_t : ucc_stage_t {
    using ucc_stage_t::ucc_stage_t;

    link_list_t inputs;
    link_list_t outputs;
    stage_cursor_t start;  // at the slice's first line
    stage_cursor_t cursor;
    ucc_stage_lines_t lines;  // of the current step; kept here so that no step has to clear the unused slots
};

}  // namespace mp2vdec
