// The bit syntax of each header and extension (ISO/IEC 13818-2, 6.2.2 and 6.2.3).
#pragma once

#include "decoder/syntax/bitreader.h"
#include "decoder/syntax/headers.h"

namespace mp2vdec {

// The reader stands behind the start code. A matrix that is cut off is not loaded.
sequence_header_t read_sequence_header(c_bitreader reader);
gop_header_t read_gop_header(c_bitreader reader);
// The vector fields that a picture of this type lacks keep their values.
void read_picture_header(c_bitreader reader, picture_header_t& header);

// The reader stands behind the extension's identifier. An extension that is cut off leaves its record invalid.
void parse_sequence_extension(c_bitreader reader, sequence_extension_t& record);
void parse_sequence_display_extension(c_bitreader reader, sequence_display_extension_t& record);
void parse_picture_coding_extension(c_bitreader reader, picture_coding_extension_t& record);
void parse_picture_display_extension(c_bitreader reader, const sequence_extension_t& sequence,
                                     const picture_coding_extension_t& coding, picture_display_extension_t& record);
void parse_quant_matrix_extension(c_bitreader reader, quant_matrix_extension_t& record, quantiser_matrices_t& matrices);

}  // namespace mp2vdec
