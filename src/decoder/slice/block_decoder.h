// From the block layer of a macroblock to samples: coefficients, inverse quantisation and inverse DCT.
#pragma once

#include <array>
#include <cstdint>

#include "decoder/slice/coefficients.h"
#include "decoder/slice/dsp/idct.h"
#include "decoder/slice/macroblock_export.h"
#include "decoder/slice/macroblock_place.h"

namespace mp2vdec {

class c_block_decoder {
public:
    c_block_decoder(const picture_coding_t& coding, const picture_geometry_t& geometry, const macroblock_place_t& place)
        : coding_(coding), geometry_(geometry), place_(place) {}

    // With an exporter, which only MPEG-2 may have, every block is also handed to it.
    void begin_picture(const idct_family_t& idct, c_macroblock_exporter* exporter);

    void reset_dc_predictors() { dc_predictors_ = dc_reset_; }

    // Decodes all blocks of an intra macroblock, or coded_block_pattern and the blocks that it names, into the picture.
    // At an invalid code it returns false, and only the blocks before are written.
    template <standard_e Standard, block_kind_e Kind>
    bool decode_blocks(c_bitreader& bits, uint32_t quantiser_scale, uint32_t dct_type);

private:
    struct block_place_t {
        ptrdiff_t offset;  // from the macroblock's place in the luma or the Cb plane
        ptrdiff_t stride;
        int component;
        int chroma;  // 0 or 1
    };

    void build_block_offsets();

    template <standard_e Standard, block_kind_e Kind, bool Export>
    bool read_and_transform(c_bitreader& stream, uint32_t quantiser_scale, uint32_t dct_type);

    template <standard_e Standard, block_kind_e Kind, bool Export>
    bool read_block(c_bitreader& bits, const block_place_t& place, uint32_t quantiser_scale, block_t& block,
                    block_t& levels);

    const picture_coding_t& coding_;
    const picture_geometry_t& geometry_;
    const macroblock_place_t& place_;
    c_macroblock_exporter* exporter_ = nullptr;
    idct_kernel_t idct_put_ = nullptr;
    idct_kernel_t idct_add_ = nullptr;

    std::array<uint32_t, 3> dc_predictors_{};  // unsigned, since a damaged stream may take them anywhere
    std::array<uint32_t, 3> dc_reset_{};
    std::array<std::array<block_place_t, MAX_BLOCKS>, 2> block_places_{};  // by dct_type
    std::array<block_t, MAX_BLOCKS> blocks_{};                             // zero between macroblocks
};

}  // namespace mp2vdec
