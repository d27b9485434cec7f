#include "decoder/picture/row_events.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace mp2vdec {
namespace {

// Each of the two threads sleeps on nearly every row, so one lost wake-up hangs the test.
TEST(RowEvents, WakeEveryWaiterAndPublishWhatWasWritten) {
    constexpr int32_t ROWS = 2000;
    c_row_events written, read;
    std::vector<int32_t> rows(ROWS + 1);
    std::thread follower([&] {
        for (int32_t row = 0; row < ROWS; ++row) {
            written.wait(row);
            EXPECT_EQ(rows[row], row + 1);
            read.set(row);
        }
    });
    std::thread latecomer([&] {
        written.wait(ROWS + 100);
        EXPECT_EQ(rows[ROWS], 1);
    });
    for (int32_t row = 0; row < ROWS; ++row) {
        read.wait(row - 1);
        rows[row] = row + 1;
        written.set(row);
    }
    rows[ROWS] = 1;
    written.set_all();
    follower.join();
    latecomer.join();
}

}  // namespace
}  // namespace mp2vdec
