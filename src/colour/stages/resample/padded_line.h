// A copy of one line with its first and last samples repeated outwards, so that a horizontal filter needs no special
// case at the ends and its vector loads stay clear of the host's memory.
#pragma once

#include "colour/stages/stage.h"

namespace mp2vdec {

class padded_line_t {
public:
    padded_line_t() = default;

    // A whole vector may be read from any of the samples up to number `reach`, which is at least the line's width.
    padded_line_t(ucc_stage_t& stage, size_t reach, uint32_t depth);

    // The address of the copy's sample 0, which is good until the next call. Each end is repeated at least 8 times.
    const uint8_t* fill(const uint8_t* line, size_t width) const { return fill_ends(line, width, width, 0); }

    // The same with only so many of the first and the last samples copied.
    const uint8_t* fill_ends(const uint8_t* line, size_t width, size_t head, size_t tail) const;

private:
    uint8_t* samples_ = nullptr;
    bool deep_ = false;
};

}  // namespace mp2vdec
