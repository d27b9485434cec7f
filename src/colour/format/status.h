// What the colour engine's operations answer.
#pragma once

#include <cstdint>

namespace mp2vdec {

enum ucc_status_e : int32_t {
    UCC_OK = 0,
    UCC_OUT_OF_MEMORY = 1,
    UCC_INVALID = 2,
    UCC_NO_PATH = 3,      // no chain of stages reaches the destination, or the master is of the other mode
    UCC_ADJUSTED = 4,     // valid after the validator's corrections
    UCC_UNCONVERTED = 5,  // an asynchronous task that only keeps its place in the order
};

}  // namespace mp2vdec
