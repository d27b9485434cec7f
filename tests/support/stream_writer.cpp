/*
 * Serialises header, slice and macroblock descriptions into one bit stream, with calls that chain.
 * The sequence and picture calls keep a copy of their fields, and later calls read those copies to
 * decide which syntax to write, so the order must be sequence, picture, slice, macroblock. Opening
 * a slice resets the predictors and the count of passed-over macroblocks, which the macroblock and
 * skip calls then carry along. The flat and copied pictures are built from these same calls.
 */
#include "support/stream_writer.h"

#include "decoder/syntax/start_codes.h"
#include "support/macroblock_writer.h"

namespace mp2vdec::test {
namespace {

// ISO/IEC 13818-2 Table 6-2.
constexpr int SEQUENCE_ID = 1;
constexpr int SEQUENCE_DISPLAY_ID = 2;
constexpr int QUANT_MATRIX_ID = 3;
constexpr int PICTURE_DISPLAY_ID = 7;
constexpr int PICTURE_CODING_ID = 8;

constexpr int UNUSED_F_CODE = 15;
// In MPEG-2 this fills the 3-bit field of the picture header; the real codes follow in the picture
// coding extension.
constexpr int MPEG2_HEADER_F_CODE = 7;
// 2800 lines are 175 macroblock rows, as many as there are slice start codes.
constexpr int TALLEST_WITHOUT_ROW_EXTENSION = 2800;

bool predicts(coding_e type, direction_e direction) {
    return type == coding_e::B || (type == coding_e::P && direction == FORWARD);
}

}  // namespace

stream_writer& stream_writer::sequence(const sequence_fields_t& fields) {
    sequence_ = fields;
    out_.start_code(SEQUENCE_HEADER_CODE);
    // Counts on put keeping only the low bits: a width of 4352 leaves 256 here, and the sequence
    // extension adds 4352 >> 12 = 1. Bit rate and buffer size are split likewise. MPEG-1 has no
    // place for the upper parts.
    out_.put(fields.width, 12);
    out_.put(fields.height, 12);
    out_.put(fields.aspect_ratio_information, 4);
    out_.put(fields.frame_rate_code, 4);
    out_.put(fields.bit_rate, 18);
    out_.flag(fields.marker);
    out_.put(fields.vbv_buffer_size, 10);
    out_.flag(fields.constrained_parameters);
    matrix(fields.intra_matrix);
    matrix(fields.non_intra_matrix);
    if (fields.mpeg2) sequence_extension();
    return *this;
}

void stream_writer::sequence_extension() {
    start_extension(SEQUENCE_ID);
    out_.put(sequence_.profile_and_level, 8);
    out_.flag(sequence_.progressive);
    out_.put(static_cast<int>(sequence_.sampling), 2);
    out_.put(sequence_.width >> 12, 2);
    out_.put(sequence_.height >> 12, 2);
    out_.put(sequence_.bit_rate >> 18, 12);
    out_.flag(sequence_.extension_marker);
    out_.put(sequence_.vbv_buffer_size >> 10, 8);
    out_.flag(sequence_.low_delay);
    out_.put(sequence_.frame_rate_extension_n, 2);
    out_.put(sequence_.frame_rate_extension_d, 5);
}

stream_writer& stream_writer::sequence_display_extension(const sequence_display_fields_t& fields) {
    start_extension(SEQUENCE_DISPLAY_ID);
    out_.put(fields.video_format, 3);
    out_.flag(fields.colour.has_value());
    if (fields.colour) {
        out_.put(fields.colour->primaries, 8);
        out_.put(fields.colour->transfer_characteristics, 8);
        out_.put(fields.colour->matrix_coefficients, 8);
    }
    out_.put(fields.width, 14);
    out_.flag(fields.marker);
    out_.put(fields.height, 14);
    return *this;
}

stream_writer& stream_writer::gop(const gop_fields_t& fields) {
    out_.start_code(GROUP_START_CODE);
    out_.flag(fields.drop_frame);
    out_.put(fields.hours, 5);
    out_.put(fields.minutes, 6);
    out_.flag(true);
    out_.put(fields.seconds, 6);
    out_.put(fields.pictures, 6);
    out_.flag(fields.closed);
    out_.flag(fields.broken_link);
    return *this;
}

stream_writer& stream_writer::picture(const picture_fields_t& fields) {
    picture_ = fields;
    out_.start_code(PICTURE_START_CODE);
    out_.put(fields.temporal_reference, 10);
    out_.put(static_cast<int>(fields.type), 3);
    out_.put(fields.vbv_delay, 16);
    for (const direction_e direction : {FORWARD, BACKWARD}) {
        if (!predicts(fields.type, direction)) continue;
        out_.flag(fields.f_codes[direction].full_pel);
        out_.put(sequence_.mpeg2 ? MPEG2_HEADER_F_CODE : fields.f_codes[direction].horizontal, 3);
    }
    extra_information(fields.extra_information);
    if (sequence_.mpeg2) picture_coding_extension();
    return *this;
}

void stream_writer::picture_coding_extension() {
    start_extension(PICTURE_CODING_ID);
    for (const direction_e direction : {FORWARD, BACKWARD}) {
        const bool used =
            predicts(picture_.type, direction) || (direction == FORWARD && picture_.concealment_motion_vectors);
        out_.put(used ? picture_.f_codes[direction].horizontal : UNUSED_F_CODE, 4);
        out_.put(used ? picture_.f_codes[direction].vertical : UNUSED_F_CODE, 4);
    }
    const bool progressive_frame = picture_.progressive_frame && !picture_.is_field();
    out_.put(picture_.intra_dc_precision, 2);
    out_.put(static_cast<int>(picture_.structure), 2);
    out_.flag(picture_.top_field_first);
    // This is frame_pred_frame_dct: has_motion_type() is true for any field picture, so the bit is
    // 0 there whatever the field says.
    out_.flag(!picture_.has_motion_type());
    out_.flag(picture_.concealment_motion_vectors);
    out_.flag(picture_.q_scale_type);
    out_.flag(picture_.intra_vlc_format);
    out_.flag(picture_.alternate_scan);
    out_.flag(picture_.repeat_first_field);
    out_.flag(progressive_frame && sequence_.sampling == sampling_e::YUV420);  // chroma_420_type
    out_.flag(progressive_frame);
    out_.flag(picture_.composite_display.has_value());
    if (picture_.composite_display) out_.put(*picture_.composite_display, 20);
}

stream_writer& stream_writer::quant_matrix_extension(const quant_matrix_fields_t& fields) {
    start_extension(QUANT_MATRIX_ID);
    matrix(fields.intra);
    matrix(fields.non_intra);
    matrix(fields.chroma_intra);
    matrix(fields.chroma_non_intra);
    return *this;
}

// The number of offsets is not written. A decoder derives it from the sequence and picture
// headers, so the caller must pass exactly that many.
stream_writer& stream_writer::picture_display_extension(const std::vector<displacement_t>& frame_centre_offsets) {
    start_extension(PICTURE_DISPLAY_ID);
    for (const displacement_t& offset : frame_centre_offsets) {
        for (const int component : {offset.x, offset.y}) {
            out_.put(component, 16);
            out_.flag(true);
        }
    }
    return *this;
}

stream_writer& stream_writer::user_data(std::string_view text) {
    out_.start_code(USER_DATA_START_CODE);
    for (const char character : text) out_.put(character, 8);
    return *this;
}

stream_writer& stream_writer::sequence_end() { return start_code(SEQUENCE_END_CODE); }

stream_writer& stream_writer::flat_slices(flat_colour_t colour) { return fill_picture(flat_macroblock(colour)); }

stream_writer& stream_writer::copied_slices() {
    macroblock_fields_t copy;
    for (const direction_e direction : {FORWARD, BACKWARD}) {
        if (predicts(picture_.type, direction)) copy.vectors(direction) = {{0, 0, picture_.is_bottom_field()}};
    }
    return fill_picture(copy);
}

stream_writer& stream_writer::flat_picture(const picture_fields_t& fields, flat_colour_t colour) {
    return picture(fields).flat_slices(colour);
}

stream_writer& stream_writer::copied_picture(const picture_fields_t& fields) { return picture(fields).copied_slices(); }

stream_writer& stream_writer::slice(const slice_fields_t& fields) {
    // The height of the sequence decides, not the row, so in a tall picture even row 0 carries the
    // 3 extra bits. Row 180 is sent as start code offset 52 and extension 1, since 128 + 52 = 180.
    const bool extended = sequence_.mpeg2 && sequence_.height > TALLEST_WITHOUT_ROW_EXTENSION;
    out_.start_code(FIRST_SLICE_START_CODE + (extended ? fields.row % 128 : fields.row));
    if (extended) out_.put(fields.row / 128, 3);
    out_.put(fields.quantiser_code, 5);
    extra_information(fields.extra_information);
    predictors_ = slice_predictors(picture_);
    // The first macroblock's address increment also gives its column: column 3 leads to an
    // increment of 4.
    passed_over_ = fields.column;
    return *this;
}

stream_writer& stream_writer::macroblock(const macroblock_fields_t& fields) {
    write_macroblock(out_, sequence_, picture_, predictors_, passed_over_ + 1, fields);
    passed_over_ = 0;
    return *this;
}

stream_writer& stream_writer::skip(int macroblocks) {
    // A skip writes nothing itself and shows only in the next macroblock's increment, so one at
    // the end of a slice leaves no trace. Skipping 0 must not reset the predictors, and one reset
    // serves for any larger number.
    if (macroblocks > 0) predictors_.macroblock_skipped();
    passed_over_ += macroblocks;
    return *this;
}

macroblock_fields_t stream_writer::flat_macroblock(flat_colour_t colour) const {
    const std::array samples{colour.luma, colour.cb, colour.cr};
    macroblock_fields_t flat{.intra = true};
    // With this flag set, each intra macroblock has to carry a vector; the added one is zero.
    if (picture_.concealment_motion_vectors) flat.forward.resize(1);
    for (int block = 0; block < sequence_.blocks_per_macroblock(); ++block) {
        // The DC step halves with each extra bit of precision, so the shift keeps the colour: a
        // sample of 100 at precision 2 becomes 400, and 400 * 2 equals the 100 * 8 of precision 0.
        flat.blocks.push_back({.dc = samples[component_of(block)] << picture_.intra_dc_precision});
    }
    return flat;
}

stream_writer& stream_writer::start_code(int code) {
    out_.start_code(code);
    return *this;
}

stream_writer& stream_writer::bits(int64_t value, int count) {
    out_.put(value, count);
    return *this;
}

stream_writer& stream_writer::append(std::span<const uint8_t> bytes) {
    out_.align();
    for (const uint8_t byte : bytes) out_.put(byte, 8);
    return *this;
}

void stream_writer::start_extension(int identifier) {
    out_.start_code(EXTENSION_START_CODE);
    out_.put(identifier, 4);
}

void stream_writer::matrix(const std::optional<weights_t>& weights) {
    out_.flag(weights.has_value());
    if (!weights) return;
    for (const uint8_t weight : *weights) out_.put(weight, 8);
}

// A 1 bit announces each byte and a 0 bit ends the list, so two bytes take 19 bits and an empty
// list takes one.
void stream_writer::extra_information(std::span<const uint8_t> bytes) {
    for (const uint8_t byte : bytes) {
        out_.flag(true);
        out_.put(byte, 8);
    }
    out_.flag(false);
}

stream_writer& stream_writer::fill_picture(const macroblock_fields_t& fields) {
    for (int row = 0; row < picture_rows(); ++row) {
        // MPEG-1 has no start codes for the lowest rows of a tall picture: the last slice runs on.
        if (sequence_.mpeg2 || is_slice_start_code(FIRST_SLICE_START_CODE + row)) slice({.row = row});
        // If no slice was opened for this row, the passed-over count is still 0 and the predictors
        // carry on, so the row's first macroblock directly follows the last one of the row above.
        for (int column = 0; column < sequence_.mb_width(); ++column) macroblock(fields);
    }
    return *this;
}

}  // namespace mp2vdec::test
