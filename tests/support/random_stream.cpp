/*
 * Turns a seed and a string of frame letters into a complete video stream, and also builds streams
 * of densely filled blocks. The random generator settles the sequence-wide choices once, then for
 * each letter works out a display position, draws the coding choices, writes the header and fills
 * the slices. One dice object feeds all these steps, so adding, removing or reordering a draw
 * changes what a seed yields from there on.
 */
#include "support/random_stream.h"

#include <algorithm>
#include <cctype>

#include "support/random_slices.h"

namespace mp2vdec::test {
namespace {

// Relies on the order of coding_e: P is found at 1 and gives 2. An unknown letter gives npos,
// which wraps to 0 when 1 is added, FORBIDDEN.
coding_e type_of(char letter) { return static_cast<coding_e>(std::string_view("IPBD").find(std::toupper(letter)) + 1); }

// A reference frame is shown after the B frames that follow it in the stream.
int display_position(std::string_view frames, size_t index) {
    if (type_of(frames[index]) == coding_e::B) return static_cast<int>(index) - 1;
    // Takes the place just before the next non-B letter, or the last place if there is none. In
    // IPBBPP the P at index 1 finds the next at 4 and is shown at 3, while the B frames at 2 and 3
    // move to 1 and 2.
    return static_cast<int>(std::min(frames.find_first_not_of("Bb", index + 1), frames.size())) - 1;
}

class stream_generator {
public:
    explicit stream_generator(const stream_recipe_t& recipe)
        : chance_(recipe.seed), sequence_(recipe.sequence), full_pel_(recipe.full_pel) {
        if (!sequence_.intra_matrix) sequence_.intra_matrix = maybe_weights();
        if (!sequence_.non_intra_matrix) sequence_.non_intra_matrix = maybe_weights();
        top_field_first_ = !sequence_.progressive && chance_.toss();
    }

    bytes_t write(std::string_view frames) {
        out_.sequence(sequence_).gop({.closed = true});
        for (size_t index = 0; index < frames.size(); ++index) {
            const int position = display_position(frames, index);
            const picture_fields_t frame{.type = type_of(frames[index]), .temporal_reference = position};
            // The two are equal only for a reference frame that no B frame follows; a B frame
            // itself moves one place earlier.
            const picture_freedom_t freedom{.dual_prime = position == static_cast<int>(index)};
            if (std::islower(frames[index])) {
                write_field_pair(frame, freedom);
            } else {
                write_picture(frame, freedom);
            }
        }
        return out_.sequence_end().bytes();
    }

private:
    void write_field_pair(picture_fields_t field, picture_freedom_t freedom) {
        field.structure = top_field_first_ ? structure_e::TOP_FIELD : structure_e::BOTTOM_FIELD;
        write_picture(field, freedom);

        field.structure = top_field_first_ ? structure_e::BOTTOM_FIELD : structure_e::TOP_FIELD;
        if (field.type == coding_e::I && chance_.toss()) {
            field.type = coding_e::P;
            freedom = {.dual_prime = false, .same_parity = false};
        }
        write_picture(field, freedom);
    }

    void write_picture(picture_fields_t picture, picture_freedom_t freedom) {
        if (sequence_.mpeg2) {
            choose_mpeg2_coding(picture);
        } else {
            choose_mpeg1_coding(picture);
        }
        out_.picture(picture);
        if (sequence_.mpeg2 && chance_.one_in(3)) write_matrices();
        write_random_slices(out_, chance_, sequence_, picture, freedom);
    }

    void choose_mpeg1_coding(picture_fields_t& picture) {
        for (f_codes_t& codes : picture.f_codes) {
            codes.horizontal = codes.vertical = random_f_code(7);
            // The toss comes first so that it is drawn even when full_pel_ is false; swapping the
            // operands would shift the later draws.
            codes.full_pel = chance_.toss() && full_pel_;
        }
        if (chance_.one_in(4)) picture.extra_information = {0x5A, 0xFF};
    }

    void choose_mpeg2_coding(picture_fields_t& picture) {
        for (f_codes_t& codes : picture.f_codes) codes = {random_f_code(9), random_f_code(5)};
        picture.intra_dc_precision = chance_.between(0, 3);
        picture.concealment_motion_vectors = chance_.toss();
        picture.q_scale_type = chance_.toss();
        picture.intra_vlc_format = chance_.toss();
        picture.alternate_scan = chance_.toss();
        picture.top_field_first = top_field_first_ && !picture.is_field();
        picture.progressive_frame = sequence_.progressive;
        picture.frame_pred_frame_dct = sequence_.progressive || chance_.one_in(6);
    }

    void write_matrices() {
        quant_matrix_fields_t matrices{.intra = maybe_weights(), .non_intra = maybe_weights()};
        if (sequence_.sampling != sampling_e::YUV420) {
            matrices.chroma_intra = maybe_weights();
            matrices.chroma_non_intra = maybe_weights();
        }
        out_.quant_matrix_extension(matrices);
    }

    // Small codes are favoured: only they make vectors wrap round in a small picture.
    int random_f_code(int largest) { return chance_.between(1, chance_.one_in(4) ? largest : 3); }

    std::optional<weights_t> maybe_weights() {
        // Without a matrix the decoder uses the default after a sequence header, and keeps the
        // current one after a matrix extension.
        if (chance_.toss()) return std::nullopt;
        weights_t weights{8};  // as an intra matrix must begin
        std::generate(weights.begin() + 1, weights.end(), [&] { return chance_.between(8, 64); });
        return weights;
    }

    dice chance_;
    sequence_fields_t sequence_;
    bool full_pel_;
    bool top_field_first_ = false;
    stream_writer out_;
};

macroblock_fields_t dense_macroblock(dice& chance, int blocks) {
    macroblock_fields_t macroblock{.intra = true, .escape_all = true};
    for (int index = 0; index < blocks; ++index) {
        block_fields_t& block = macroblock.blocks.emplace_back(block_fields_t{.dc = chance.between(64, 192)});
        // Run 0 at each of the 63 positions leaves no gaps, and magnitudes start at 1 because a
        // level of 0 cannot be coded. A 24-bit MPEG-2 escape gives 63 * 24 = 1512 bits, or 189
        // bytes a block.
        for (int position = 1; position < 64; ++position) {
            const int magnitude = chance.between(1, 6);
            block.coefficients.push_back({0, chance.toss() ? magnitude : -magnitude});
        }
    }
    return macroblock;
}

}  // namespace

bytes_t random_stream(const stream_recipe_t& recipe) { return stream_generator(recipe).write(recipe.frames); }

bytes_t dense_stream(const sequence_fields_t& sequence, int macroblocks_per_slice) {
    dice chance(1);
    stream_writer out;
    out.sequence(sequence).gop({.closed = true}).picture();
    const int width = sequence.mb_width();
    for (int address = 0; address < width * sequence.mb_height(); ++address) {
        // With a width of 4 and 3 macroblocks per slice, address 6 opens at row 1, column 2. The
        // slice from address 3 crosses a row end, which MPEG-2 forbids; a count that divides the
        // width avoids this. The count must not be 0.
        if (address % macroblocks_per_slice == 0) out.slice({.row = address / width, .column = address % width});
        out.macroblock(dense_macroblock(chance, sequence.blocks_per_macroblock()));
    }
    return out.sequence_end().bytes();
}

}  // namespace mp2vdec::test
