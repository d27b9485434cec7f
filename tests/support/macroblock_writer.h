// The macroblock and block layers of the stream writer (ISO/IEC 13818-2 6.2.5 and 6.2.6).
#pragma once

#include "support/bit_writer.h"
#include "support/slice_predictors.h"
#include "support/stream_fields.h"

namespace mp2vdec::test {

// Writes one macroblock from its address increment on, and moves the predictors past it.
void write_macroblock(bit_writer& out, const sequence_fields_t& sequence, const picture_fields_t& picture,
                      slice_predictors& predictors, int address_increment, const macroblock_fields_t& macroblock);

}  // namespace mp2vdec::test
