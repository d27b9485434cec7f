/*
 * Decodes raw slices into the target picture. Each slice record is checked against the data, then
 * its bytes are parsed, dequantised and reconstructed one macroblock at a time. The address, the
 * quantiser code and the vector predictors run on from macroblock to macroblock, so these must be
 * handled in stream order, skipped ones included. Malformed bits raise an exception that ends only
 * their own slice, and the macroblocks finished before it stay in the picture.
 */
#include "support/accelerator/raw_slices.h"

#include <algorithm>

#include "decoder/syntax/scans.h"
#include "support/accelerator/macroblock_reader.h"

namespace mp2vdec::test {
namespace {

// ISO/IEC 13818-2 Table 7-6: the step doubles after every eight codes.
int non_linear_scale(int code) { return (((code - 1) % 8 + 9) << (code - 1) / 8) - 8; }

class slice_decoder {
public:
    // The address starts at the first macroblock of the slice's row: row 2 of a picture 45
    // macroblocks wide gives 90.
    slice_decoder(const DXVA_QmatrixData& matrices, const picture_job_t& picture, const DXVA_SliceInfo& info,
                  std::span<const uint8_t> bytes)
        : picture_(picture),
          fields_(picture.fields),
          reader_(picture.mpeg2, fields_, bytes, info.wMBbitOffset),
          predictors_(fields_),
          address_(info.wVerticalPosition * picture.mb_width()),
          quantiser_code_(info.wQuantizerScaleCode) {
        // The matrices arrive in zigzag order whatever scan the picture uses. They are stored in
        // raster order, so that dequantise can index them through either scan.
        for (int index = 0; index < 64; ++index) {
            intra_weights_[zigzag_scan[index]] = matrices.Qmatrix[0][index];
            non_intra_weights_[zigzag_scan[index]] = matrices.Qmatrix[1][index];
        }
    }

    void decode() {
        // An increment of 1 means the first macroblock of the row. This one only places the slice:
        // nothing is emitted for the macroblocks it passes over.
        address_ += reader_.read_address_increment() - 1;
        for (;;) {
            const macroblock_fields_t macroblock = reader_.read_macroblock(predictors_);
            // A code stays in force until another is sent.
            quantiser_code_ = macroblock.quantiser_code.value_or(quantiser_code_);
            emit(macroblock);
            if (reader_.at_end_of_slice()) return;
            // An increment of 3 means two skipped macroblocks before the next coded one. The
            // predictors must be told first, as skipped_after reads its vectors from them.
            for (int increment = reader_.read_address_increment(); increment > 1; --increment) {
                predictors_.macroblock_skipped();
                emit(skipped_after(macroblock));
            }
        }
    }

private:
    // 7.6.6.
    macroblock_fields_t skipped_after(const macroblock_fields_t& previous) const {
        // Without vectors, predictions falls back to a forward copy with a zero vector.
        if (fields_.type == coding_e::P) return {};
        // A skipped macroblock of a B picture repeats the directions of the one before it, and an
        // intra one has none to repeat.
        if (previous.intra) throw malformed_slice{};
        macroblock_fields_t skipped;
        for (const direction_e direction : {FORWARD, BACKWARD}) {
            const displacement_t vector = predictors_.skip_vector(direction);
            if (previous.vectors(direction).empty()) continue;
            skipped.vectors(direction) = {{vector.x, vector.y, fields_.is_bottom_field()}};
        }
        return skipped;
    }

    void emit(const macroblock_fields_t& macroblock) {
        // Checked for each macroblock, skipped ones too, because the address grows by increments
        // taken from the stream.
        if (address_ >= picture_.macroblock_count()) throw malformed_slice{};
        macroblock_job_t job{.address = address_++, .field_dct = macroblock.field_dct};
        if (!macroblock.intra)
            job.predictions = macroblock.dual_prime ? dual_prime(macroblock) : predictions(macroblock);
        for (size_t index = 0; index < macroblock.blocks.size(); ++index) {
            const block_fields_t& block = macroblock.blocks[index];
            // An intra block has its DC even with no other coefficient, while an empty predicted
            // block leaves the prediction as it is.
            if (macroblock.intra || !block.coefficients.empty())
                job.blocks[index] = dequantise(block, macroblock.intra);
        }
        reconstruct(picture_, job);
    }

    std::vector<prediction_t> predictions(const macroblock_fields_t& macroblock) const {
        std::vector<prediction_t> all;
        for (const direction_e direction : {FORWARD, BACKWARD}) {
            const auto& vectors = macroblock.vectors(direction);
            if (vectors.size() == 1) all.push_back({direction, part_e::WHOLE, vectors[0]});
            if (vectors.size() != 2) continue;
            all.push_back({direction, part_e::FIRST_HALF, vectors[0]});
            all.push_back({direction, part_e::SECOND_HALF, vectors[1]});
        }
        // The list must not stay empty, as reconstruct would take the macroblock for intra.
        if (all.empty()) all.push_back({FORWARD, part_e::WHOLE, {0, 0, fields_.is_bottom_field()}});
        return all;
    }

    std::vector<prediction_t> dual_prime(const macroblock_fields_t& macroblock) const {
        std::vector<prediction_t> all;
        // Predicts one field twice, from its own parity with the vector sent and from the other
        // with the derived one. Both name the same part, so reconstruct averages them.
        const auto predict_field = [&](part_e part, bool bottom) {
            all.push_back({FORWARD, part, {macroblock.forward[0].x, macroblock.forward[0].y, bottom}});
            all.push_back({FORWARD, part, opposite_parity_vector(fields_, macroblock, bottom)});
        };
        if (fields_.is_field()) {
            predict_field(part_e::WHOLE, fields_.is_bottom_field());
        } else {
            predict_field(part_e::FIRST_HALF, false);
            predict_field(part_e::SECOND_HALF, true);
        }
        return all;
    }

    // 7.4.1 to 7.4.3; ISO/IEC 11172-2 2.4.4.1 and 2.4.4.2.
    coefficient_block_t dequantise(const block_fields_t& block, bool intra) const {
        const auto& scan = fields_.alternate_scan ? alternate_scan : zigzag_scan;
        const auto& weights = intra ? intra_weights_ : non_intra_weights_;
        // Code 10 gives 20 on the linear scale and 12 on the other, from ((1 + 9) << 1) - 8.
        const int scale = fields_.q_scale_type ? non_linear_scale(quantiser_code_) : 2 * quantiser_code_;

        coefficient_block_t coefficients{};
        // The DC bypasses the weights: precision 0 multiplies it by 8, precision 3 by 1.
        if (intra) coefficients[0] = static_cast<int16_t>(block.dc * (8 >> fields_.intra_dc_precision));
        // In an intra block the DC already takes position 0, so a run of 0 leads to position 1.
        int position = intra ? 0 : -1;
        for (const auto [run, level] : block.coefficients) {
            position += run + 1;
            if (position >= 64) throw malformed_slice{};
            const int sign = (level > 0) - (level < 0);
            // Level 1 with weight 16 and scale 4 gives 3 * 16 * 4 / 32 = 6 when predicted and 4
            // when intra. The division truncates toward zero.
            int value = (2 * level + (intra ? 0 : sign)) * weights[scan[position]] * scale / 32;
            // MPEG-1 makes each even value odd by a step toward zero, 6 to 5 and -6 to -5. The
            // MPEG-2 counterpart works on the whole block and is left to reconstruct.
            if (!picture_.mpeg2 && value != 0 && value % 2 == 0) value -= sign;
            coefficients[scan[position]] = static_cast<int16_t>(std::clamp(value, -2048, 2047));
        }
        return coefficients;
    }

    const picture_job_t& picture_;
    // Declared before the reader and the predictors, which are constructed from it.
    const picture_fields_t& fields_;
    macroblock_reader reader_;
    slice_predictors predictors_;
    int address_;
    int quantiser_code_;
    std::array<int, 64> intra_weights_{};
    std::array<int, 64> non_intra_weights_{};
};

bool opens_with_start_code(std::span<const uint8_t> slice) {
    return slice.size() >= 4 && slice[0] == 0 && slice[1] == 0 && slice[2] == 1;
}

}  // namespace

void decode_raw_slices(call_ledger& ledger, const DXVA_QmatrixData& matrices, const picture_job_t& picture,
                       const received_batch_t& batch) {
    ledger.require(batch.control.size() % sizeof(DXVA_SliceInfo) == 0, "part of a slice record");
    // Ends at the first offset without a whole record, so a trailing part is reported above but
    // not read.
    for (size_t offset = 0; const auto info = record_at<DXVA_SliceInfo>(batch.control, offset);
         offset += sizeof *info) {
        const size_t size = info->dwSliceBitsInBuffer / 8;
        // subspan requires the range to lie within the data. A record that fails is passed over
        // and the next one still gets its turn.
        if (!ledger.require(info->dwSliceDataLocation + size <= batch.data.size(), "slice beyond the data")) continue;
        const auto bytes = std::span(batch.data).subspan(info->dwSliceDataLocation, size);
        if (!ledger.require(opens_with_start_code(bytes), "slice without its start code")) continue;
        try {
            // A new decoder for each slice resets the predictors, address and quantiser code. The
            // bit offset counts from the start code, with which bytes begins.
            slice_decoder(matrices, picture, *info, bytes).decode();
        } catch (const malformed_slice&) {
            continue;
        }
    }
}

}  // namespace mp2vdec::test
