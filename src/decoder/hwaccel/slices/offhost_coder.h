// The four off-host slice decoders, for each standard and each form of residual. They inverse-quantise a macroblock's
// blocks straight into the accelerator's buffer, and leave MPEG-2's mismatch control to it.
#pragma once

#include <span>

#include "decoder/hwaccel/slices/offhost_slice.h"
#include "decoder/hwaccel/slices/residual_sinks.h"
#include "decoder/slice/slice_layer.h"

namespace mp2vdec {

// Parses the macroblocks of a slice into control records and dequantised coefficients, in the form
// that Sink gives them. The base class starts record_ once the modes are read, and reserves room
// for it and its residual; has_room_ tells whether that worked. Each block is then written behind
// the one before, with residual_size_ counting the bytes not yet committed, and commit_macroblock
// adds record and residual to the batch together.
template <standard_e Standard, typename Sink>
class c_offhost_coder final : public c_slice_hardware_offhost_idct {
public:
    // Grouped coefficients switch the host's inverse scan off, whatever ConfigHostInverseScan
    // says.
    c_offhost_coder(const hw_decode_config_t& config, i_batch_target& target)
        : c_slice_hardware_offhost_idct(STANDARD_KIND | Sink::KIND, RESIDUAL_RESERVE, target),
          host_inverse_scan_(config.ConfigHostInverseScan && !config.Config4GroupedCoefs) {}

    bool decode_slice(std::span<const uint8_t> slice, uint32_t& decoded) override {
        return decode_slice_with(*this, slice, decoded);
    }

private:
    friend class c_slice;

    static constexpr uint32_t STANDARD_KIND = Standard == standard_e::MPEG1 ? SLICE_KIND_MPEG1 : SLICE_KIND_MPEG2;
    // The worst case, every coefficient of every block: six blocks of four-byte entries would need
    // 1536 bytes. It is reserved before the first block, so decode_block writes without checking
    // for space.
    static constexpr size_t RESIDUAL_RESERVE = BLOCKS * 64 * sizeof(typename Sink::entry_t);
    static constexpr int MAX_DC_PRECISION = 3;
    static constexpr uint16_t FIRST_BLOCK_CODED = 0x800;  // in wPatternCode

    // A macroblock that fails gets no record, though the blocks before the error stay in the batch.
    bool decode_intra_macroblock(c_bitreader& bits) {
        if (!has_room_) return false;
        begin_intra_macroblock(bits);
        note_scan();
        for (int block = 0; block < BLOCKS; ++block) {
            if (decode_intra_block(bits, block)) continue;
            // Only the data position moves on, so the next record's residual starts after these
            // orphaned bytes.
            commit(0, residual_size_, 0);
            return false;
        }
        commit_macroblock();
        if (coding_.picture_coding_type == D_PICTURE) bits.skip(1);  // end_of_macroblock
        return true;
    }

    // A macroblock that fails keeps its prediction and the blocks before the error.
    bool decode_coded_blocks(c_bitreader& bits) {
        if (!has_room_) return false;
        const int pattern = read_coded_block_pattern(bits, coding_);
        // If the pattern is invalid, no block is read, but the record is still committed with its
        // prediction.
        bool sound = pattern >= 0;
        if (sound) note_scan();
        // Block 0 has the highest bit of the pattern: with six blocks, 33 codes the first and the
        // last.
        for (int block = 0; sound && block < BLOCKS; ++block)
            if (pattern >> (BLOCKS - 1 - block) & 1) sound = decode_non_intra_block(bits, block);
        // motion_compensate commits only macroblocks without a pattern, so this is the one commit
        // for the others, sound or not.
        commit_macroblock();
        return sound;
    }

    void note_scan() {
        if (host_inverse_scan_) record_.wMBtype |= DXVA_MB_SCAN_RASTER;
        if (coding_.alternate_scan) record_.wMBtype |= DXVA_MB_SCAN_ALTERNATE;
    }

    bool decode_intra_block(c_bitreader& bits, int block) { return decode_block<block_kind_e::INTRA>(bits, block); }
    bool decode_non_intra_block(c_bitreader& bits, int block) {
        return decode_block<block_kind_e::NON_INTRA>(bits, block);
    }

    // residual_size_ grows only after the whole block has parsed. What a failed block wrote is
    // therefore left out of the commit, and later data overwrites it.
    template <block_kind_e Kind>
    bool decode_block(c_bitreader& bits, int block) {
        constexpr bool INTRA = Kind == block_kind_e::INTRA;
        const int component = component_of(block);
        const quantiser_matrix_t& matrix = (INTRA ? coding_.intra_matrix : coding_.non_intra_matrix)[component != 0];
        Sink sink(data_write() + residual_size_, host_inverse_scan_ ? &coding_.scan : nullptr);

        if constexpr (INTRA) {
            int16_t& dc = dc_predictors_[component];
            dc = static_cast<int16_t>(dc + read_dc_differential(bits, component));
            // DC is brought to the scale of the finest precision: at intra_dc_precision 0, a
            // predictor of 45 and a differential of 5 give 50, stored as 400.
            sink.put(0, dc << (MAX_DC_PRECISION - coding_.intra_dc_precision));
        }
        // The position counts in scan order while the matrices are in raster order, hence the
        // lookup through the scan.
        const auto put = [&](size_t position, level_t level) {
            sink.put(position, dequantise<Standard, Kind>(level, matrix[coding_.scan[position]] * quantiser_scale_));
        };
        const bool dc_only = coding_.picture_coding_type == D_PICTURE;
        if (!dc_only && !read_coefficients<Standard, Kind>(bits, coding_, put)) return false;

        residual_size_ += sink.finish(Standard);
        record_.bNumCoef[block] = static_cast<uint8_t>(sink.count());
        // Block 0 sets 0x800 and block 5 sets 0x040.
        record_.wPatternCode |= FIRST_BLOCK_CODED >> block;
        return true;
    }

    bool host_inverse_scan_;
};

using c_slice_hardware_mpeg1_offhost_idct_coefsingle = c_offhost_coder<standard_e::MPEG1, c_single_sink>;
using c_slice_hardware_mpeg1_offhost_idct_coef4group = c_offhost_coder<standard_e::MPEG1, c_group_sink>;
using c_slice_hardware_mpeg2_offhost_idct_coefsingle = c_offhost_coder<standard_e::MPEG2, c_single_sink>;
using c_slice_hardware_mpeg2_offhost_idct_coef4group = c_offhost_coder<standard_e::MPEG2, c_group_sink>;

}  // namespace mp2vdec
