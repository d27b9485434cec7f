/*
 * Turns the fields of one macroblock into bits in stream order: address increment, modes, vectors,
 * pattern, blocks. Vectors and DC values are written as differences from the slice's predictors,
 * so macroblocks must come in stream order. write_dc moves the DC predictors as it goes, and
 * write_macroblock reports the whole macroblock once it is written. Values without a code throw
 * std::invalid_argument, possibly after some bits have gone out.
 */
#include "support/macroblock_writer.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

#include "support/code_lists.h"

namespace mp2vdec::test {
namespace {

// Compares the magnitude only, as the sign follows the code as a separate bit. Null means that the
// pair needs an escape.
const run_level_code_t* find_code(const coefficient_codes_t& codes, run_level_t coefficient) {
    for (const auto& list : codes.lists) {
        for (const run_level_code_t& code : list) {
            if (code.run == coefficient.run && code.level == std::abs(coefficient.level)) return &code;
        }
    }
    return nullptr;
}

class macroblock_coder {
public:
    macroblock_coder(bit_writer& out, const sequence_fields_t& sequence, const picture_fields_t& picture,
                     slice_predictors& predictors, const macroblock_fields_t& macroblock)
        : out_(out), sequence_(sequence), picture_(picture), predictors_(predictors), macroblock_(macroblock) {}

    void write(int address_increment) {
        // The pattern is worked out first because macroblock_type tells whether there is one. It
        // is 0 for intra macroblocks, whose blocks are all written without it.
        const int pattern = coded_block_pattern();
        write_address_increment(address_increment);
        write_modes(pattern != 0);
        write_vectors(FORWARD);
        write_vectors(BACKWARD);
        if (macroblock_.intra && !macroblock_.forward.empty()) out_.flag(true);  // marker_bit
        if (pattern != 0) write_pattern(pattern);
        for (int index = 0; index < sequence_.blocks_per_macroblock(); ++index) write_block(index);
        if (picture_.type == coding_e::D) out_.flag(true);  // end_of_macroblock
    }

private:
    const block_fields_t& block(size_t index) const {
        static const block_fields_t left_out;
        return index < macroblock_.blocks.size() ? macroblock_.blocks[index] : left_out;
    }

    int coded_block_pattern() const {
        int pattern = 0;
        for (int index = 0; !macroblock_.intra && index < sequence_.blocks_per_macroblock(); ++index) {
            // The first block ends up in the highest bit: with six blocks, of which the first and
            // last are coded, the pattern is 100001, or 33.
            pattern = pattern << 1 | !block(index).coefficients.empty();
        }
        return pattern;
    }

    void write_address_increment(int increment) {
        for (int count = 0; count < macroblock_.stuffing; ++count) put(STUFFING_CODE);
        // An increment of 70 becomes two escapes and the code for 4. One of exactly 33 has a code
        // and takes no escape.
        for (; increment > ADDRESS_ESCAPE_CODE.value; increment -= ADDRESS_ESCAPE_CODE.value) put(ADDRESS_ESCAPE_CODE);
        put_code_for(increment, ADDRESS_INCREMENT_CODES, "macroblock_address_increment");
    }

    void write_modes(bool has_pattern) {
        // The forward vector of an intra macroblock is for concealment and must not show in the
        // type.
        const bool forward = !macroblock_.intra && !macroblock_.forward.empty();
        const bool backward = !macroblock_.backward.empty();
        const int flags = macroblock_.intra * MB_INTRA | has_pattern * MB_PATTERN | forward * MB_FORWARD |
                          backward * MB_BACKWARD | macroblock_.quantiser_code.has_value() * MB_QUANT;
        put_code_for(flags, macroblock_type_codes(picture_.type), "macroblock_type");
        if (forward || backward) write_motion_type();
        if (picture_.has_dct_type() && (macroblock_.intra || has_pattern)) out_.flag(macroblock_.field_dct);
        if (macroblock_.quantiser_code) out_.put(*macroblock_.quantiser_code, 5);
    }

    void write_motion_type() {
        const bool halves = macroblock_.forward.size() == 2 || macroblock_.backward.size() == 2;
        if (macroblock_.dual_prime || halves) {
            // Without a motion type in the stream a decoder assumes one frame vector, so nothing
            // else can be expressed.
            if (!picture_.has_motion_type()) throw std::invalid_argument("frame_pred_frame_dct allows one vector only");
            out_.put(halves ? two_vector_type(picture_) : MOTION_DUAL_PRIME, 2);
        } else if (picture_.has_motion_type()) {
            out_.put(one_vector_type(picture_), 2);
        }
    }

    void write_vectors(direction_e direction) {
        const auto& vectors = macroblock_.vectors(direction);
        const f_codes_t& codes = picture_.f_codes[direction];
        for (size_t index = 0; index < vectors.size(); ++index) {
            const displacement_t& vector = vectors[index];
            const displacement_t predicted = predictors_.vector(macroblock_, direction, index);
            if (has_field_select(picture_, macroblock_, direction)) out_.flag(vector.from_bottom_field);
            write_component(vector.x, predicted.x, codes.horizontal);
            if (macroblock_.dual_prime) write_dmvector(macroblock_.dual_prime->x);
            // MPEG-1 has a single f_code per direction, held as the horizontal one.
            write_component(vector.y, predicted.y, sequence_.mpeg2 ? codes.vertical : codes.horizontal);
            if (macroblock_.dual_prime) write_dmvector(macroblock_.dual_prime->y);
        }
    }

    // 7.6.3.1, backwards.
    void write_component(int value, int predicted, int f_code) {
        if (wrap_vector(value, f_code) != value) throw std::invalid_argument("a vector is out of its f_code's range");
        // The decoder wraps its sum in the same way, so the shorter way round will do. With f_code
        // 1, whose range is -16 to 15, going from -10 to 15 is written as -7 instead of 25.
        const int delta = wrap_vector(value - predicted, f_code);
        if (delta == 0) return put_code_for(0, MOTION_CODES, "motion_code");
        const int r_size = std::max(f_code - 1, 0);
        // The code carries the magnitude in steps of 2^r_size, and the remainder follows the sign.
        // For f_code 3 and delta -11, r_size is 2, the motion code (10 >> 2) + 1 = 3, the sign 1
        // and the remainder 10 & 3 = 2.
        put_code_for(((std::abs(delta) - 1) >> r_size) + 1, MOTION_CODES, "motion_code");
        out_.flag(delta < 0);
        out_.put(std::abs(delta) - 1, r_size);
    }

    // Table B.11.
    void write_dmvector(int value) {
        out_.flag(value != 0);
        if (value != 0) out_.flag(value < 0);
    }

    void write_pattern(int pattern) {
        // The first six blocks share a variable-length code; the 2 further ones of 4:2:2 or 6 of
        // 4:4:4 take a plain bit each.
        const int extra_bits = sequence_.blocks_per_macroblock() - 6;
        put_code_for(pattern >> extra_bits, CODED_BLOCK_PATTERN_CODES, "coded_block_pattern");
        out_.put(pattern, extra_bits);
    }

    void write_block(int index) {
        const auto& coefficients = block(index).coefficients;
        if (macroblock_.intra) write_dc(index);
        // D pictures carry DC values alone, without an end of block. An intra block without
        // coefficients still needs one, whereas an uncoded non-intra block is already absent from
        // the pattern.
        if (picture_.type == coding_e::D || (!macroblock_.intra && coefficients.empty())) return;

        const coefficient_codes_t codes = coefficient_codes(picture_, macroblock_.intra);
        for (const run_level_t& coefficient : coefficients) {
            // The first coefficient is recognised by its address, so the loop has to go by
            // reference.
            write_coefficient(codes, coefficient, !macroblock_.intra && &coefficient == &coefficients.front());
        }
        put(codes.end_of_block);
    }

    void write_dc(int index) {
        const int difference = block(index).dc - std::exchange(predictors_.dc(index), block(index).dc);
        const int size = std::bit_width(static_cast<unsigned>(std::abs(difference)));
        put_code_for(size, dc_size_codes(index), "dct_dc_size");
        // A negative difference is sent less one, in its low bits: -5 has size 3 and becomes -6,
        // or 010. The leading 0 tells the decoder that it is negative.
        out_.put(difference < 0 ? difference - 1 : difference, size);
    }

    void write_coefficient(const coefficient_codes_t& codes, run_level_t coefficient, bool opens_block) {
        const run_level_code_t* code = macroblock_.escape_all ? nullptr : find_code(codes, coefficient);
        if (!code) return write_escape(coefficient);
        // The short code would read as an end of block further on; a coded non-intra block cannot
        // begin with one, so it is free here.
        if (opens_block && code->run == 0 && code->level == 1) {
            put(FIRST_COEFFICIENT_CODE);
        } else {
            out_.put(code->bits, code->length);
        }
        out_.flag(coefficient.level < 0);
    }

    // Table B.16; for MPEG-1, ISO/IEC 11172-2 Table B.5f.
    void write_escape(run_level_t coefficient) {
        put(COEFFICIENT_ESCAPE);
        out_.put(coefficient.run, 6);
        if (sequence_.mpeg2) return out_.put(coefficient.level, 12);
        // One byte holds levels from -127 to 127 except 0. Others get a prefix byte that gives the
        // sign: 200 is written as 00 C8, -200 as 80 38.
        if (coefficient.level == 0 || std::abs(coefficient.level) > 127) out_.put(coefficient.level < 0 ? 0x80 : 0, 8);
        out_.put(coefficient.level, 8);
    }

    void put(const vlc_code_t& code) { out_.put(code.bits, code.length); }

    void put_code_for(int value, std::span<const vlc_code_t> codes, const char* element) {
        const auto code = std::ranges::find(codes, value, &vlc_code_t::value);
        if (code == codes.end()) throw std::invalid_argument(std::to_string(value) + " is no valid " + element);
        put(*code);
    }

    bit_writer& out_;
    const sequence_fields_t& sequence_;
    const picture_fields_t& picture_;
    slice_predictors& predictors_;
    const macroblock_fields_t& macroblock_;
};

}  // namespace

void write_macroblock(bit_writer& out, const sequence_fields_t& sequence, const picture_fields_t& picture,
                      slice_predictors& predictors, int address_increment, const macroblock_fields_t& macroblock) {
    macroblock_coder(out, sequence, picture, predictors, macroblock).write(address_increment);
    // Comes last, since the writing above predicts from the state that the previous macroblock
    // left.
    predictors.macroblock_coded(macroblock);
}

}  // namespace mp2vdec::test
