// Lets threads that predict from a picture wait for its macroblock rows while another thread decodes them.
#pragma once

#include <atomic>
#include <cstdint>
#include <limits>

#include "platform/os.h"

namespace mp2vdec {

// One manual-reset event for each row of a frame or field. Rows finish from top to bottom, so the events are a single
// number, and neither setting nor waiting enters the system unless a thread really has to sleep.
class c_row_events {
public:
    static constexpr int32_t EVERY_ROW = std::numeric_limits<int32_t>::max();

    // Only while no other thread uses the picture.
    void reset() { last_set_.store(-1, std::memory_order_relaxed); }

    // Sets the events of this row and of all above it. One thread at a time sets them, in rising order.
    void set(int32_t row);
    void set_all() { set(EVERY_ROW); }

    // Any row may be asked for: one above the picture never waits, one below it waits for set_all.
    [[gnu::always_inline]] void wait(int32_t row) const {
        if (last_set_.load(std::memory_order_acquire) < row) [[unlikely]]
            wait_slowly(row);
    }

private:
    void wait_slowly(int32_t row) const;

    std::atomic<int32_t> last_set_ = -1;
    mutable std::atomic<bool> has_sleepers_ = false;
    mutable std::atomic<int32_t> first_wanted_ = EVERY_ROW;
    mutable c_lock lock_;
    mutable c_condition row_set_;
};

}  // namespace mp2vdec
