#include "decoder/picture/row_events.h"

#include <algorithm>
#include <mutex>

namespace mp2vdec {

// The setter stores the row and then looks for sleepers; a waiter announces itself and then looks at the row. Both
// are sequentially consistent, so at least one of them sees the other.
void c_row_events::set(int32_t row) {
    last_set_.store(row);
    if (!has_sleepers_.load() || row < first_wanted_.load()) return;
    {
        const std::lock_guard guard(lock_);
        has_sleepers_.store(false);
        first_wanted_.store(EVERY_ROW);
    }
    row_set_.wake_all();
}

void c_row_events::wait_slowly(int32_t row) const {
    const std::lock_guard guard(lock_);
    for (;;) {
        first_wanted_.store(std::min(first_wanted_.load(), row));
        has_sleepers_.store(true);
        if (last_set_.load() >= row) return;
        row_set_.wait(lock_);
    }
}

}  // namespace mp2vdec
