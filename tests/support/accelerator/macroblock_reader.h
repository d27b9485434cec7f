// Parses macroblocks bit by bit into the records that the stream writer takes (ISO/IEC 13818-2 6.2.5 and 6.2.6).
#pragma once

#include <span>
#include <vector>

#include "support/code_lists.h"
#include "support/slice_predictors.h"

namespace mp2vdec::test {

// Thrown where the bits are no macroblock.
struct malformed_slice {};

class macroblock_reader {
public:
    macroblock_reader(bool mpeg2, const picture_fields_t& picture, std::span<const uint8_t> slice, size_t first_bit)
        : mpeg2_(mpeg2), picture_(picture), slice_(slice), position_(first_bit) {}

    bool at_end_of_slice() const { return peek(23) == 0; }
    int read_address_increment();
    // Moves the predictors past the macroblock.
    macroblock_fields_t read_macroblock(slice_predictors& predictors);

private:
    int read_modes(macroblock_fields_t& macroblock);
    void read_vectors(macroblock_fields_t& macroblock, direction_e direction, const slice_predictors& predictors);
    int read_component(int predicted, int f_code);
    int read_dmvector();
    int read_dc_difference(int block);
    std::vector<run_level_t> read_coefficients(bool intra);
    run_level_t read_escape();

    uint32_t peek(int count) const;
    int read(int count);
    int read_signed(int count);
    int read_sign() { return read(1) ? -1 : 1; }
    int read_code(std::span<const vlc_code_t> codes);
    template <typename Code>
    const Code* accept(std::span<const Code> codes);
    bool accept(const vlc_code_t& code) { return accept(std::span(&code, 1)); }

    bool mpeg2_;
    const picture_fields_t& picture_;
    std::span<const uint8_t> slice_;
    size_t position_;  // in bits
};

}  // namespace mp2vdec::test
