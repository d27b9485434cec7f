// The slices of one picture of a random stream.
#pragma once

#include "support/dice.h"
#include "support/stream_writer.h"

namespace mp2vdec::test {

// What the pictures around it allow a picture to do.
struct picture_freedom_t {
    bool dual_prime = false;
    bool same_parity = true;  // false in a P field that completes an I frame (ISO/IEC 13818-2 7.6.3.5)
};

// Fills the picture that `out` has just opened with `picture`.
void write_random_slices(stream_writer& out, dice& chance, const sequence_fields_t& sequence,
                         const picture_fields_t& picture, picture_freedom_t freedom);

}  // namespace mp2vdec::test
