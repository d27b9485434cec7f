/*
 * Parses the macroblocks of an MPEG-1 or MPEG-2 slice into fields, without reconstructing samples.
 * Modes, vectors and blocks are read in bitstream order, since each read moves the shared
 * position_ on and the modes decide which parts follow. Vectors and DC values are coded relative
 * to earlier ones, so the same slice_predictors must accompany the macroblocks of a slice. An
 * unknown code or a read past the end throws malformed_slice.
 */
#include "support/accelerator/macroblock_reader.h"

#include "support/accelerator/reconstruction.h"

namespace mp2vdec::test {

// Consumes the code of the list that comes next, if one does.
template <typename Code>
const Code* macroblock_reader::accept(std::span<const Code> codes) {
    // Codes may have at most 16 bits. The top bits of the window are compared, so a 3-bit code is
    // matched against window >> 13.
    const uint32_t window = peek(16);
    for (const Code& code : codes) {
        if (window >> (16 - code.length) != code.bits) continue;
        read(code.length);
        return &code;
    }
    return nullptr;
}

int macroblock_reader::read_address_increment() {
    int escaped = 0;
    while (accept(STUFFING_CODE)) continue;
    while (accept(ADDRESS_ESCAPE_CODE)) escaped += ADDRESS_ESCAPE_CODE.value;
    // Escapes add up: with the standard's escape of 33, two of them and a final code of 5 give 71.
    return escaped + read_code(ADDRESS_INCREMENT_CODES);
}

macroblock_fields_t macroblock_reader::read_macroblock(slice_predictors& predictors) {
    macroblock_fields_t macroblock;
    const int flags = read_modes(macroblock);
    read_vectors(macroblock, FORWARD, predictors);
    read_vectors(macroblock, BACKWARD, predictors);
    if (macroblock.intra && picture_.concealment_motion_vectors) read(1);  // marker_bit

    const int pattern = flags & MB_PATTERN ? read_code(CODED_BLOCK_PATTERN_CODES) : 0;
    for (int index = 0; index < BLOCKS_PER_MACROBLOCK; ++index) {
        block_fields_t& block = macroblock.blocks.emplace_back();
        // The predictor itself is updated, so the next block that shares it builds on this value:
        // 128 and a difference of -5 leave 123 in both.
        if (macroblock.intra) block.dc = predictors.dc(index) += read_dc_difference(index);
        // Bit 5 stands for block 0, so a pattern of 32 codes the first block only. Intra blocks
        // are all coded.
        if (macroblock.intra || (pattern >> (5 - index) & 1)) block.coefficients = read_coefficients(macroblock.intra);
    }
    // Must come last, because the vectors above are predicted from the macroblocks before this
    // one.
    predictors.macroblock_coded(macroblock);
    return macroblock;
}

// Makes room for the vectors that follow, and gives the flags of macroblock_type.
int macroblock_reader::read_modes(macroblock_fields_t& macroblock) {
    const int flags = read_code(macroblock_type_codes(picture_.type));
    macroblock.intra = flags & MB_INTRA;

    const bool has_motion_type = (flags & (MB_FORWARD | MB_BACKWARD)) && picture_.has_motion_type();
    const int motion_type = has_motion_type ? read(2) : one_vector_type(picture_);
    if (motion_type == MOTION_NONE || (motion_type == MOTION_DUAL_PRIME && picture_.type != coding_e::P))
        throw malformed_slice{};
    // Setting the optional is what makes read_vectors read a dmvector after each component.
    if (motion_type == MOTION_DUAL_PRIME) macroblock.dual_prime = displacement_t{};
    const size_t vectors = motion_type == two_vector_type(picture_) ? 2 : 1;
    // Concealment vectors of an intra macroblock are kept as forward vectors, so read_vectors
    // consumes them like any other.
    if ((flags & MB_FORWARD) || (macroblock.intra && picture_.concealment_motion_vectors)) {
        macroblock.forward.resize(vectors);
    }
    if (flags & MB_BACKWARD) macroblock.backward.resize(vectors);

    if (picture_.has_dct_type() && (flags & (MB_INTRA | MB_PATTERN))) macroblock.field_dct = read(1);
    if (flags & MB_QUANT) macroblock.quantiser_code = read(5);
    return flags;
}

void macroblock_reader::read_vectors(macroblock_fields_t& macroblock, direction_e direction,
                                     const slice_predictors& predictors) {
    auto& vectors = macroblock.vectors(direction);
    const f_codes_t& codes = picture_.f_codes[direction];
    // A direction without vectors has an empty list and takes no bits.
    for (size_t index = 0; index < vectors.size(); ++index) {
        const displacement_t predicted = predictors.vector(macroblock, direction, index);
        if (has_field_select(picture_, macroblock, direction)) vectors[index].from_bottom_field = read(1);
        vectors[index].x = read_component(predicted.x, codes.horizontal);
        if (macroblock.dual_prime) macroblock.dual_prime->x = read_dmvector();
        vectors[index].y = read_component(predicted.y, codes.vertical);
        if (macroblock.dual_prime) macroblock.dual_prime->y = read_dmvector();
    }
}

// 7.6.3.1.
int macroblock_reader::read_component(int predicted, int f_code) {
    // Keeps the shift and the residual's length below within 0 to 8.
    if (f_code < 1 || f_code > 9) throw malformed_slice{};
    const int code = read_code(MOTION_CODES);
    if (code == 0) return wrap_vector(predicted, f_code);
    const int sign = read_sign();
    // With f_code 3, code 4 and a residual of 2, the magnitude is (3 << 2) + 2 + 1 = 15. With
    // f_code 1 there is no residual and the magnitude is the code itself. The sign is read in its
    // own statement because it precedes the residual.
    return wrap_vector(predicted + sign * (((code - 1) << (f_code - 1)) + read(f_code - 1) + 1), f_code);
}

int macroblock_reader::read_dmvector() { return read(1) ? read_sign() : 0; }

int macroblock_reader::read_dc_difference(int block) {
    const int size = read_code(dc_size_codes(block));
    const int bits = read(size);
    // A leading 1 means a positive difference. For size 3, bits 101 give 5, and 010 give 2 + 1 - 8
    // = -5.
    return size == 0 || bits >> (size - 1) ? bits : bits + 1 - (1 << size);
}

std::vector<run_level_t> macroblock_reader::read_coefficients(bool intra) {
    const coefficient_codes_t codes = coefficient_codes(picture_, intra);
    std::vector<run_level_t> coefficients;
    // Must be tried before the end of block: the short code for a first coefficient is also the
    // start of that code, and a non-intra block that is coded cannot begin with its end.
    if (!intra && accept(FIRST_COEFFICIENT_CODE)) coefficients.push_back({0, read_sign()});
    while (!accept(codes.end_of_block)) {
        if (accept(COEFFICIENT_ESCAPE)) {
            coefficients.push_back(read_escape());
            continue;
        }
        const run_level_code_t* code = accept(codes.lists[0]);
        if (!code) code = accept(codes.lists[1]);
        if (!code) throw malformed_slice{};
        coefficients.push_back({code->run, code->level * read_sign()});
    }
    return coefficients;
}

// Table B.16; for MPEG-1, ISO/IEC 11172-2 Table B.5f.
run_level_t macroblock_reader::read_escape() {
    const int run = read(6);
    const int level = read_signed(mpeg2_ ? 12 : 8);
    if (mpeg2_ || (level != 0 && level != -128)) return {run, level};
    // In MPEG-1, 0 and -128 announce a second byte for larger levels: 0 then 200 gives 200, and
    // -128 then 56 gives 56 - 256 = -200.
    return {run, read(8) + 2 * level};
}

// Zeros follow the slice.
uint32_t macroblock_reader::peek(int count) const {
    uint64_t window = 0;
    // Four bytes cover any start within a byte plus up to 25 bits, more than the 16 that accept()
    // needs.
    for (size_t byte = position_ / 8; byte < position_ / 8 + 4; ++byte) {
        window = window << 8 | (byte < slice_.size() ? slice_[byte] : 0);
    }
    return static_cast<uint32_t>(window >> (32 - position_ % 8 - count)) & ((1u << count) - 1);
}

int macroblock_reader::read(int count) {
    const int value = static_cast<int>(peek(count));
    position_ += count;
    // Peeking beyond the slice is allowed, but consuming bits there is not.
    if (position_ > 8 * slice_.size()) throw malformed_slice{};
    return value;
}

int macroblock_reader::read_signed(int count) {
    const int bits = read(count);
    // Two's complement: of 8 bits, 255 becomes -1 and 127 stays 127.
    return bits >> (count - 1) ? bits - (1 << count) : bits;
}

int macroblock_reader::read_code(std::span<const vlc_code_t> codes) {
    const vlc_code_t* code = accept(codes);
    if (!code) throw malformed_slice{};
    return code->value;
}

}  // namespace mp2vdec::test
