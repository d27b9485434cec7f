/*
 * Turns the block layer of one macroblock into samples. begin_picture() prepares the kernels, DC
 * reset values and block places for a picture; decode_blocks() then picks a template instance that
 * reads each coded block into blocks_ and hands them all to one inverse DCT call. Only coded
 * coefficients are stored, so blocks_ has to be zero when a macroblock starts, and each path
 * through the decoder restores that. The DC predictors live on from macroblock to macroblock until
 * reset_dc_predictors().
 */
#include "decoder/slice/block_decoder.h"

#include <bit>

#include "decoder/slice/macroblock_syntax.h"

namespace mp2vdec {

using enum standard_e;
using enum block_kind_e;

// coding_ and geometry_ must already describe the new picture, since the tables here are derived
// from them. The predictors stay untouched: the new dc_reset_ takes effect at the next
// reset_dc_predictors().
void c_block_decoder::begin_picture(const idct_family_t& idct, c_macroblock_exporter* exporter) {
    exporter_ = exporter;
    // The keep kernels leave the residuals in blocks_ for export_residuals(), so the export path
    // has to clear the blocks itself.
    idct_put_ = exporter ? idct.put_keep : idct.put;
    idct_add_ = exporter ? idct.add_keep : idct.add;

    // Predictors count in steps of the DC precision. At precision 2 chroma restarts from 512,
    // which read_block() shifts by 1 to 1024, the same coefficient as 128 shifted by 3 at
    // precision 0.
    const uint32_t chroma_reset = 128u << coding_.intra_dc_precision;
    dc_reset_ = {coding_.intra_dc_reset << coding_.intra_dc_precision, chroma_reset, chroma_reset};
    build_block_offsets();
}

void c_block_decoder::build_block_offsets() {
    const plane_offsets_t strides = geometry_.frame_stride * geometry_.line_step;
    for (const uint32_t dct_type : {0, 1})
        for (int number = 0; number < MAX_BLOCKS; ++number) {
            const int component = component_of(number);
            const ptrdiff_t stride = component ? strides.chroma : strides.luma;
            const block_origin_t origin = origin_of(number, dct_type);
            // The single chroma block of 4:2:0 holds both fields whatever dct_type says.
            const bool one_field = dct_type && !(component && geometry_.chroma_shift_y);
            // Both chroma planes are addressed from the Cb pointer, so Cr adds its distance here.
            // A block of one field steps over the other field's lines, hence the doubled stride.
            block_places_[dct_type][number] = {origin.x + origin.y * stride + (component == 2 ? geometry_.to_cr : 0),
                                               one_field ? 2 * stride : stride, component, component != 0};
        }
}

// Expects `block` to be zero. On false the block may be partly filled, and the caller must discard
// it.
template <standard_e Standard, block_kind_e Kind, bool Export>
[[gnu::always_inline]] inline bool c_block_decoder::read_block(c_bitreader& bits, const block_place_t& place,
                                                               uint32_t quantiser_scale, block_t& block,
                                                               block_t& levels) {
    int parity = 0;
    if constexpr (Kind == INTRA) {
        const uint32_t shift = 3 - coding_.intra_dc_precision;
        uint32_t& predictor = dc_predictors_[place.component];
        // A negative differential wraps in unsigned arithmetic and so subtracts: 128 and -3 give
        // 125, which at precision 0 becomes the coefficient 1000.
        predictor += static_cast<uint32_t>(read_dc_differential(bits, place.component));
        parity = block[0] = static_cast<int16_t>(predictor << shift);
        if constexpr (Export) levels[0] = static_cast<int16_t>(block[0] >> shift);
        // Nothing follows the DC value in a D picture's block, so reading on would consume the
        // bits of the next one.
        if (Standard == MPEG1 && coding_.picture_coding_type == D_PICTURE) return true;
    }

    const quantiser_matrix_t& matrix = (Kind == INTRA ? coding_.intra_matrix : coding_.non_intra_matrix)[place.chroma];
    const bool complete = read_coefficients<Standard, Kind>(bits, coding_, [&](size_t position, level_t level) {
        const size_t index = coding_.scan[position];
        const int coefficient = dequantise<Standard, Kind>(level, matrix[index] * quantiser_scale);
        block[index] = static_cast<int16_t>(coefficient);
        // Bit 0 of the XOR equals bit 0 of the sum. Coefficients 5 and 3 leave 6, which is even,
        // so MPEG-2 then flips the low bit of the last coefficient.
        parity ^= coefficient;
        if constexpr (Export) levels[index] = static_cast<int16_t>(level.value());
    });
    // Mismatch control (ISO/IEC 13818-2 7.4.4) makes the sum of the coefficients odd.
    if constexpr (Standard == MPEG2) block.back() = static_cast<int16_t>(block.back() ^ (~parity & 1));
    return complete;
}

template <standard_e Standard, block_kind_e Kind, bool Export>
bool c_block_decoder::read_and_transform(c_bitreader& stream, uint32_t quantiser_scale, uint32_t dct_type) {
    c_bitreader bits = stream;  // a local copy stays in registers
    const int all_blocks = (1 << coding_.blocks_per_macroblock) - 1;
    const int pattern = Kind == INTRA ? all_blocks : read_coded_block_pattern(bits, coding_);
    // `stream` has not moved yet at this point, whereas a failure inside a block does advance it.
    if (pattern < 0) return false;

    const planes_t planes = geometry_.planes + place_.offsets;
    uint8_t* const macroblock[] = {planes.luma, planes.cb};
    std::array<block_target_t, MAX_BLOCKS> targets;
    size_t count = 0;
    // Block 0 moves to the top bit, so that counting leading zeros gives the next block number.
    // With 6 blocks, pattern 33 is shifted by 26 and yields blocks 0 and 5.
    uint32_t pending = static_cast<uint32_t>(pattern) << (32 - coding_.blocks_per_macroblock);
    for (; pending; ++count) {
        const int number = std::countl_zero(pending);
        const block_place_t& place = block_places_[dct_type][number];
        // Indexed by `count`, not by block number: the kernel needs its blocks and targets without
        // gaps.
        targets[count] = {macroblock[place.chroma] + place.offset, place.stride};

        block_t levels;
        if constexpr (Export) {
            levels = {};
            exporter_->record_block(count, number, dct_type);
        }
        if (!read_block<Standard, Kind, Export>(bits, place, quantiser_scale, blocks_[count], levels)) [[unlikely]] {
            // Drops the partial coefficients to keep blocks_ zero. As `count` is not raised, the
            // kernel skips this block, and the bit left in `pending` reports the failure.
            blocks_[count] = {};
            break;
        }
        if constexpr (Export) exporter_->export_coefficients(count, levels, blocks_[count]);
        pending ^= 0x8000'0000u >> number;
    }
    stream = bits;

    // All together, so that a kernel can pair them.
    (Kind == INTRA ? idct_put_ : idct_add_)(blocks_.data(), targets.data(), count);
    if constexpr (Export) {
        exporter_->export_residuals(std::span(blocks_).first(count), pending == 0);
        blocks_ = {};
    }
    return pending == 0;
}

template <standard_e Standard, block_kind_e Kind>
bool c_block_decoder::decode_blocks(c_bitreader& bits, uint32_t quantiser_scale, uint32_t dct_type) {
    // Only this branch clears blocks_ after a keep kernel, which is why an MPEG-1 picture must not
    // have an exporter.
    if constexpr (Standard == MPEG2)
        if (exporter_) [[unlikely]]
            return read_and_transform<Standard, Kind, true>(bits, quantiser_scale, dct_type);
    return read_and_transform<Standard, Kind, false>(bits, quantiser_scale, dct_type);
}

// The template is defined only here, so callers in other sources link against these instances.
template bool c_block_decoder::decode_blocks<MPEG1, INTRA>(c_bitreader&, uint32_t, uint32_t);
template bool c_block_decoder::decode_blocks<MPEG1, NON_INTRA>(c_bitreader&, uint32_t, uint32_t);
template bool c_block_decoder::decode_blocks<MPEG2, INTRA>(c_bitreader&, uint32_t, uint32_t);
template bool c_block_decoder::decode_blocks<MPEG2, NON_INTRA>(c_bitreader&, uint32_t, uint32_t);

}  // namespace mp2vdec
