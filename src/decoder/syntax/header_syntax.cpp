/*
 * Reads the fields of each header and extension in stream order into plain records. The functions
 * take the reader by value, so the caller's position does not move. Bits past the end read as
 * zeros, which lets most extensions be read in full first and checked for overrun once at the end.
 * Fixed headers are marked valid without such a check, as the caller has measured them. Matrices
 * are checked before they are read, because they are written in place.
 */
#include "decoder/syntax/header_syntax.h"

namespace mp2vdec {
namespace {

// Headers are too rare to be worth a copy of the refill for each field.
[[gnu::noinline]] uint32_t field(c_bitreader& reader, int bits) { return reader.read(bits); }

// The stream holds the size plus one, so 1 gives 0 and the value 0 gives -1.
int32_t r_size(c_bitreader& reader, int bits) { return static_cast<int32_t>(field(reader, bits)) - 1; }

// Matrices come in zigzag order whatever scan the pictures use. False, and nothing read, when it is cut off.
bool read_matrix(c_bitreader& reader, quantiser_matrix_t& matrix) {
    // Checking all 512 bits first keeps a cut-off matrix from overwriting part of the one in
    // force.
    if (reader.bits_left() < 64 * 8) return false;
    for (const uint8_t position : zigzag_scan) matrix[position] = static_cast<uint8_t>(field(reader, 8));
    return true;
}

template <typename Record>
void keep_if_whole(const c_bitreader& reader, const Record& parsed, Record& record) {
    // After an overrun the record keeps its former values and only loses its valid flag.
    if (!reader.overrun()) record = parsed;
    record.valid = !reader.overrun();
}

// Clause 6.3.12.
uint32_t number_of_frame_centre_offsets(const sequence_extension_t& sequence,
                                        const picture_coding_extension_t& coding) {
    // At most 3, which bounds the offset arrays. A progressive sequence with both flags set gives
    // 2 + 1 = 3; an interlaced frame picture without repeat_first_field gives 2, and a field
    // picture 1.
    if (sequence.progressive_sequence) return coding.repeat_first_field ? 2 + coding.top_field_first : 1;
    return coding.picture_structure == FRAME_PICTURE ? 2 + coding.repeat_first_field : 1;
}

}  // namespace

sequence_header_t read_sequence_header(c_bitreader reader) {
    // Braced initialisers are evaluated from left to right, so the order of the members is the
    // order of the reads. The same holds for the other records here.
    sequence_header_t header{
        .horizontal_size_value = field(reader, 12),
        .vertical_size_value = field(reader, 12),
        .aspect_ratio_information = field(reader, 4),
        .frame_rate_code = field(reader, 4),
        .bit_rate_value = field(reader, 18),
        .marker_bit = field(reader, 1),
        .vbv_buffer_size_value = field(reader, 10),
        .constrained_parameters_flag = field(reader, 1),
        .valid = true,
    };
    // The fields above take 62 bits, and the two load flags complete the 8 bytes if no matrix is
    // sent. A sent intra matrix lies between the flags, so the second flag can only be read after
    // it. Without a matrix the record keeps its initial one.
    if (field(reader, 1)) read_matrix(reader, header.intra_quantiser_matrix);
    if (field(reader, 1)) read_matrix(reader, header.non_intra_quantiser_matrix);
    return header;
}

gop_header_t read_gop_header(c_bitreader reader) {
    // These fields take 27 bits and so fit in the 4 bytes that the caller requires.
    return {
        .drop_frame_flag = field(reader, 1),
        .time_code_hours = field(reader, 5),
        .time_code_minutes = field(reader, 6),
        .marker_bit = field(reader, 1),
        .time_code_seconds = field(reader, 6),
        .time_code_pictures = field(reader, 6),
        .closed_gop = field(reader, 1),
        .broken_link = field(reader, 1),
        .valid = true,
    };
}

// Only extra_information_picture follows these fields, and it has no meaning.
void read_picture_header(c_bitreader reader, picture_header_t& header) {
    header.temporal_reference = field(reader, 10);
    header.picture_coding_type = field(reader, 3);
    header.vbv_delay = field(reader, 16);
    if (header.picture_coding_type == P_PICTURE || header.picture_coding_type == B_PICTURE) {
        header.full_pel_forward_vector = field(reader, 1);
        header.forward_r_size = r_size(reader, 3);
    }
    if (header.picture_coding_type == B_PICTURE) {
        header.full_pel_backward_vector = field(reader, 1);
        header.backward_r_size = r_size(reader, 3);
    }
    header.valid = true;
}

void parse_sequence_extension(c_bitreader reader, sequence_extension_t& record) {
    // With the 4-bit identifier already taken, these 44 bits make 6 bytes; anything shorter
    // overruns.
    const sequence_extension_t parsed{
        .profile_and_level_indication = field(reader, 8),
        .progressive_sequence = field(reader, 1),
        .chroma_format = field(reader, 2),
        .horizontal_size_extension = field(reader, 2),
        .vertical_size_extension = field(reader, 2),
        .bit_rate_extension = field(reader, 12),
        .marker_bit = field(reader, 1),
        .vbv_buffer_size_extension = field(reader, 8),
        .low_delay = field(reader, 1),
        .frame_rate_extension_n = field(reader, 2),
        .frame_rate_extension_d = field(reader, 5),
    };
    // An MPEG-1 sequence must be left with the values that MPEG-1 implies.
    record = {};
    keep_if_whole(reader, parsed, record);
}

void parse_sequence_display_extension(c_bitreader reader, sequence_display_extension_t& record) {
    sequence_display_extension_t parsed{.video_format = field(reader, 3), .colour_description = field(reader, 1)};
    // The three colour fields are in the stream only when the flag is set, making 57 bits instead
    // of 33. Otherwise they keep their defaults.
    if (parsed.colour_description) {
        parsed.colour_primaries = field(reader, 8);
        parsed.transfer_characteristics = field(reader, 8);
        parsed.matrix_coefficients = field(reader, 8);
    }
    parsed.display_horizontal_size = field(reader, 14);
    parsed.marker_bit = field(reader, 1);
    parsed.display_vertical_size = field(reader, 14);
    // The record was not cleared first, so a cut-off extension leaves the earlier values in it.
    keep_if_whole(reader, parsed, record);
}

void parse_picture_coding_extension(c_bitreader reader, picture_coding_extension_t& record) {
    // r_size is filled as forward horizontal, forward vertical, backward horizontal, backward
    // vertical.
    picture_coding_extension_t parsed{
        .r_size = {{r_size(reader, 4), r_size(reader, 4)}, {r_size(reader, 4), r_size(reader, 4)}},
        .intra_dc_precision = field(reader, 2),
        .picture_structure = field(reader, 2),
        .top_field_first = field(reader, 1),
        .frame_pred_frame_dct = field(reader, 1),
        .concealment_motion_vectors = field(reader, 1),
        .q_scale_type = field(reader, 1),
        .intra_vlc_format = field(reader, 1),
        .alternate_scan = field(reader, 1),
        .repeat_first_field = field(reader, 1),
        .chroma_420_type = field(reader, 1),
        .progressive_frame = field(reader, 1),
        .composite_display_flag = field(reader, 1),
    };
    if (parsed.composite_display_flag) {
        parsed.v_axis = field(reader, 1);
        parsed.field_sequence = field(reader, 3);
        parsed.sub_carrier = field(reader, 1);
        parsed.burst_amplitude = field(reader, 7);
        parsed.sub_carrier_phase = field(reader, 8);
    }
    // When this fails, the record still holds the defaults that the picture header set, or an
    // earlier coding extension.
    keep_if_whole(reader, parsed, record);
}

// One that is cut off lacks its last marker bit.
void parse_picture_display_extension(c_bitreader reader, const sequence_extension_t& sequence,
                                     const picture_coding_extension_t& coding, picture_display_extension_t& record) {
    record.number_of_frame_centre_offsets = number_of_frame_centre_offsets(sequence, coding);
    // A single zero marker clears this for good. Offsets are stored as they are read, so they may
    // have changed even if the record ends up invalid.
    uint32_t markers = 1;
    for (uint32_t i = 0; i < record.number_of_frame_centre_offsets; ++i) {
        record.frame_centre_horizontal_offset[i] = field(reader, 16);
        markers &= field(reader, 1);
        record.frame_centre_vertical_offset[i] = field(reader, 16);
        markers &= field(reader, 1);
    }
    record.valid = markers != 0;
}

void parse_quant_matrix_extension(c_bitreader reader, quant_matrix_extension_t& record,
                                  quantiser_matrices_t& matrices) {
    // load() can only lower this flag. Matrices loaded before a failure stay in force although the
    // record becomes invalid.
    record.valid = true;
    const auto load = [&](uint32_t& flag, quantiser_matrix_t& matrix) {
        flag = field(reader, 1);
        // False both when no matrix is sent and when it is cut off; the old matrix then stays, and
        // only the second case counts as an error.
        const bool loaded = flag && read_matrix(reader, matrix);
        if (reader.overrun() || (flag && !loaded)) record.valid = false;
        return loaded;
    };
    // A new luma matrix also replaces the chroma one, so this must come before the chroma loads
    // below, which may override it again.
    if (load(record.load_intra_quantiser_matrix, matrices.intra)) {
        matrices.chroma_intra = matrices.intra;
        matrices.own_chroma_intra = true;
    }
    if (load(record.load_non_intra_quantiser_matrix, matrices.non_intra)) {
        matrices.chroma_non_intra = matrices.non_intra;
        matrices.own_chroma_non_intra = true;
    }
    // The |= keeps a flag that is already set and, unlike ||, still calls load(), which must
    // consume its bit from the stream.
    matrices.own_chroma_intra |= load(record.load_chroma_intra_quantiser_matrix, matrices.chroma_intra);
    matrices.own_chroma_non_intra |= load(record.load_chroma_non_intra_quantiser_matrix, matrices.chroma_non_intra);
}

}  // namespace mp2vdec
