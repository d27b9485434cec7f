// Writes MPEG-1 and MPEG-2 video streams (ISO/IEC 11172-2, ISO/IEC 13818-2) for the tests, by whole pictures:
//
//     stream_writer out;
//     out.sequence({.width = 64, .height = 48}).gop().flat_picture({}, {.luma = 50});
//     out.copied_picture({.type = coding_e::P, .temporal_reference = 1}).sequence_end();
//
// or macroblock by macroblock:
//
//     out.picture({.type = coding_e::P}).slice({.row = 0});
//     out.macroblock({.forward = {{3, 0}}}).skip(2).macroblock({.blocks = {{.coefficients = {{0, -4}}}}});
//
// It writes what it is told, sound or not, and throws std::invalid_argument only for what the syntax cannot express.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "support/bit_writer.h"
#include "support/slice_predictors.h"
#include "support/stream_fields.h"

namespace mp2vdec::test {

struct flat_colour_t {
    int luma = 128;
    int cb = 128;
    int cr = 128;
};

class stream_writer {
public:
    // Headers. In MPEG-2, sequence() and picture() include the extension that must follow them.
    stream_writer& sequence(const sequence_fields_t& fields = {});
    stream_writer& sequence_display_extension(const sequence_display_fields_t& fields = {});
    stream_writer& gop(const gop_fields_t& fields = {});
    stream_writer& picture(const picture_fields_t& fields = {});
    stream_writer& quant_matrix_extension(const quant_matrix_fields_t& fields);
    stream_writer& picture_display_extension(const std::vector<displacement_t>& frame_centre_offsets);
    stream_writer& user_data(std::string_view text);
    stream_writer& sequence_end();

    // All slices of the open picture, one for each row. Flat slices hold intra macroblocks, whatever the picture's
    // type. Copied slices repeat the forward reference in a P picture and average both references in a B picture.
    stream_writer& flat_slices(flat_colour_t colour = {});
    stream_writer& copied_slices();
    stream_writer& flat_picture(const picture_fields_t& fields = {}, flat_colour_t colour = {});
    stream_writer& copied_picture(const picture_fields_t& fields);

    stream_writer& slice(const slice_fields_t& fields = {});
    stream_writer& macroblock(const macroblock_fields_t& fields);
    stream_writer& skip(int macroblocks = 1);
    macroblock_fields_t flat_macroblock(flat_colour_t colour = {}) const;

    // Raw material, for damage and for what the calls above do not cover.
    stream_writer& start_code(int code);
    stream_writer& bits(int64_t value, int count);
    stream_writer& append(std::span<const uint8_t> bytes);

    const bytes_t& bytes() const { return out_.bytes(); }
    const slice_predictors& predictors() const { return predictors_; }
    int picture_rows() const { return sequence_.mb_height() / (picture_.is_field() ? 2 : 1); }

private:
    void start_extension(int identifier);
    void sequence_extension();
    void picture_coding_extension();
    void matrix(const std::optional<weights_t>& weights);
    void extra_information(std::span<const uint8_t> bytes);
    stream_writer& fill_picture(const macroblock_fields_t& fields);

    bit_writer out_;
    sequence_fields_t sequence_;
    picture_fields_t picture_;
    slice_predictors predictors_;
    int passed_over_ = 0;  // macroblocks between the last one written, or the start of the row, and the next
};

}  // namespace mp2vdec::test
