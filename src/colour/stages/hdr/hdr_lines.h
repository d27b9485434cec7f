// The portable conversions of R, G and B codes from one transfer characteristic to another.
#pragma once

#include "colour/stages/hdr/hdr_context.h"

namespace mp2vdec {

// Converts three lines in place.
using ucc_hdr_line_fn_t = void (*)(const ucc_hdr_context_t& context, uint16_t* const rgb[3], uint32_t count);

// Null for a mode that converts nothing. Between PQ and HLG every pixel is computed exactly, without the tables.
ucc_hdr_line_fn_t portable_hdr_line(ucc_hdr_mode_e mode);

}  // namespace mp2vdec
