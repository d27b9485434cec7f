// The two forms in which an accelerator takes the coefficients of a block. A sink lasts for one block: put() for each
// coefficient in scan order, at least one, then finish(). It never reads the buffer that it writes.
#pragma once

#include <cstddef>

#include "decoder/hwaccel/api/dxva_buffers.h"
#include "decoder/slice/coefficients.h"
#include "decoder/slice/slice.h"
#include "decoder/syntax/scans.h"

namespace mp2vdec {

// A coefficient's index is the run of zeros before it or, with a scan to look it up in, its raster position.
class c_single_sink {
public:
    using entry_t = DXVA_TCoefSingle;
    static constexpr uint32_t KIND = SLICE_KIND_COEF_SINGLE;

    c_single_sink(uint8_t* data, const scan_t* inverse_scan)
        : entries_(reinterpret_cast<entry_t*>(data)), inverse_scan_(inverse_scan) {}

    void put(size_t position, int value) {
        last_index_ =
            static_cast<uint16_t>((inverse_scan_ ? (*inverse_scan_)[position] : position - next_position_) << 1);
        entries_[count_++] = {last_index_, static_cast<int16_t>(value)};
        next_position_ = position + 1;
    }

    // Gives the bytes written.
    size_t finish(standard_e) {
        entries_[count_ - 1].wIndexWithEOB = last_index_ | END_OF_BLOCK;
        return count_ * sizeof(entry_t);
    }

    size_t count() const { return count_; }

private:
    static constexpr uint16_t END_OF_BLOCK = 1;

    entry_t* entries_;
    const scan_t* inverse_scan_;
    size_t count_ = 0;
    size_t next_position_ = 0;
    uint16_t last_index_ = 0;
};

// Groups fill from their last entry to their first. An index is always a run.
class c_group_sink {
public:
    using entry_t = DXVA_TCoef4Group;
    static constexpr uint32_t KIND = SLICE_KIND_COEF_4GROUP;

    c_group_sink(uint8_t* data, const scan_t*) : groups_(reinterpret_cast<entry_t*>(data)) {}

    void put(size_t position, int value) {
        write(count_++, position - next_position_, value);
        next_position_ = position + 1;
        last_value_ = value;
    }

    // An accelerator may act on the spare entries too, so they name the last coefficient; in MPEG-2 with its true
    // value.
    size_t finish(standard_e standard) {
        const int value = standard == standard_e::MPEG2 && next_position_ > LAST_POSITION ? last_value_ : 0;
        size_t entry = count_;
        for (; entry % GROUP_SIZE != 0; ++entry) write(entry, LAST_POSITION, value);
        return entry / GROUP_SIZE * sizeof(entry_t);
    }

    size_t count() const { return count_; }

private:
    static constexpr size_t GROUP_SIZE = 4;
    static constexpr size_t LAST_POSITION = 63;

    void write(size_t entry, size_t index, int value) {
        entry_t& group = groups_[entry / GROUP_SIZE];
        const size_t slot = GROUP_SIZE - 1 - entry % GROUP_SIZE;
        group.TCoefIDX[slot] = static_cast<uint8_t>(index);
        group.TCoefValue[slot] = static_cast<int16_t>(value);
    }

    entry_t* groups_;
    size_t count_ = 0;
    size_t next_position_ = 0;
    int last_value_ = 0;
};

}  // namespace mp2vdec
