/*
 * Turns a batch of macroblock control records and their residuals into macroblock jobs and has
 * each one reconstructed into the target picture, telling the ledger of rules that the records
 * break. One decoder serves the whole batch. For each record it takes the predictions from the
 * type word and the vectors, then reads the coded blocks from the residual data. A record names
 * where its residuals start, and from there the blocks share one running offset, so they must be
 * read in order. No weighting is applied here: only the scan and the DC offset are undone.
 */
#include "support/accelerator/macroblock_records.h"

#include "decoder/syntax/scans.h"
#include "support/code_lists.h"

namespace mp2vdec::test {
namespace {

using control_record_t = DXVA_MBctrl_P_OffHostIDCT_1;

// Intra residuals are sent relative to mid grey, which is this much of the DC coefficient.
constexpr int MID_GREY_DC = 8 * 128;

// Holds for both sources of the method, the picture parameters and wMBtype. Any value but 1 and 3
// ends up with the zigzag scan in read_block.
enum scan_method_e { ZIGZAG_METHOD = 0, ALTERNATE_VERTICAL_METHOD = 1, ARBITRARY_METHOD = 3 };

// wMBtype, taken apart by the published bit positions.
struct macroblock_type_t {
    uint16_t word;

    bool intra() const { return word & 1; }
    // The enumerator itself picks the bit, so the numbering of direction_e is tied to the layout
    // of the record. The shift binds before the mask.
    bool predicts(direction_e direction) const { return word >> (1 + direction) & 1; }
    bool field_residual() const { return word >> 5 & 1; }
    int scan_method() const { return word >> 6 & 3; }
    int motion_type() const { return word >> 8 & 3; }
    // The mask covers bits 3, 4, 10 and 11, which lie between the fields read above and the select
    // bits from 12 on.
    bool has_foreign_bits() const { return word & 0b1100'0001'1000; }  // those of H.261, H.263 and host residuals
    bool selects_bottom_field(int vector) const { return word >> (12 + vector) & 1; }
};

// What index means depends on the scan method: a run of zeros before the value, or the raster
// position itself. read_block decides.
struct coefficient_entry_t {
    int index;
    int16_t value;
};

// Keeps references to all but the transport, so the ledger, parameters, picture and residuals must
// outlive it. Nothing carries over from record to record, as decode sets offset_ afresh.
class record_decoder {
public:
    record_decoder(call_ledger& ledger, transport_e transport, const DXVA_PictureParameters& parameters,
                   const picture_job_t& picture, const bytes_t& residuals)
        : ledger_(ledger), transport_(transport), parameters_(parameters), picture_(picture), residuals_(residuals) {}

    void decode(const control_record_t& record) {
        const macroblock_type_t type{record.wMBtype};
        // An address outside the picture ends the record at once, since reconstruction derives its
        // write positions from it. The results of the checks that follow are not acted on, so
        // decoding goes on after them.
        if (!ledger_.require(record.wMBaddress < picture_.macroblock_count(), "macroblock outside the picture")) return;
        ledger_.require(!type.has_foreign_bits(), "wMBtype has bits that MPEG does not use");
        ledger_.require(type.intra() || !parameters_.bPicIntra, "predicted macroblock in an intra picture");
        ledger_.require(record.dwMB_SNL >> 24 == 0, "a run of skipped macroblocks is not supported");

        macroblock_job_t job{.address = record.wMBaddress, .field_dct = type.field_residual()};
        // Intra macroblocks keep an empty list, which is how reconstruct knows to store the
        // transformed blocks instead of adding them.
        if (!type.intra()) job.predictions = predictions(record);
        // With the top byte zero, the whole word is the start of the residuals in units of four
        // bytes: 6 means byte 24.
        offset_ = 4 * size_t{record.dwMB_SNL};
        for (int block = 0; block < BLOCKS_PER_MACROBLOCK; ++block) {
            // Block 0 has bit 11, block 1 bit 10, and so on down. This bit decides whether a block
            // is read; bNumCoef only has to agree.
            const bool coded = record.wPatternCode >> (11 - block) & 1;
            ledger_.require(coded == (record.bNumCoef[block] != 0), "wPatternCode and bNumCoef disagree");
            if (coded) job.blocks[block] = read_block(type, record.bNumCoef[block]);
        }
        reconstruct(picture_, job);
    }

private:
    std::vector<prediction_t> predictions(const control_record_t& record) {
        const macroblock_type_t type{record.wMBtype};
        const bool field_picture = picture_.fields.is_field();
        // The same two bits mean different things in frame and field pictures, so the value for
        // two vectors depends on the picture structure.
        const bool halves = type.motion_type() == two_vector_type(picture_.fields);
        ledger_.require(type.motion_type() != MOTION_NONE, "reserved motion type");
        ledger_.require(!type.predicts(BACKWARD) || parameters_.bPicBackwardPrediction,
                        "backward vector not announced");

        // A field vector of a frame picture is sent like its predictor, in frame lines.
        const int lines = !field_picture && (halves || type.motion_type() == MOTION_DUAL_PRIME) ? 2 : 1;
        // Only the vertical part is scaled: a vert of 6 sent in frame lines becomes 3 for a field
        // of a frame picture, and stays 6 where lines is 1.
        const auto vector = [&](int index) {
            return displacement_t{record.MVector[index].horz, record.MVector[index].vert / lines,
                                  type.selects_bottom_field(index)};
        };

        if (type.motion_type() == MOTION_DUAL_PRIME && field_picture) {
            // The second vector is for the opposite parity by definition, whatever its select bit says.
            displacement_t opposite = vector(1);
            opposite.from_bottom_field = !picture_.fields.is_bottom_field();
            return {{FORWARD, part_e::WHOLE, vector(0)}, {FORWARD, part_e::WHOLE, opposite}};
        }
        // In a frame picture each field has a pair of its own: slots 0 and 1 for the first half, 2
        // and 3 for the second. The two of a pair name the same part, which makes reconstruct
        // average them.
        if (type.motion_type() == MOTION_DUAL_PRIME) {
            return {{FORWARD, part_e::FIRST_HALF, vector(0)},
                    {FORWARD, part_e::FIRST_HALF, vector(1)},
                    {FORWARD, part_e::SECOND_HALF, vector(2)},
                    {FORWARD, part_e::SECOND_HALF, vector(3)}};
        }

        std::vector<prediction_t> all;
        for (const direction_e direction : {FORWARD, BACKWARD}) {
            if (!type.predicts(direction)) continue;
            // The direction is also the slot of its first or only vector, and the vector of the
            // second half lies two slots further on.
            all.push_back({direction, halves ? part_e::FIRST_HALF : part_e::WHOLE, vector(direction)});
            if (halves) all.push_back({direction, part_e::SECOND_HALF, vector(2 + direction)});
        }
        // An empty list would pass for intra, so a macroblock without a direction bit is still
        // predicted forward, with the vector and select bit of slot 0.
        if (all.empty()) all.push_back({FORWARD, part_e::WHOLE, vector(0)});
        return all;
    }

    coefficient_block_t read_block(macroblock_type_t type, int count) {
        const int method = parameters_.bPicScanFixed ? parameters_.bPicScanMethod : type.scan_method();
        // Coefficients in raster order need the arbitrary method, and the other transports must
        // not use it.
        ledger_.require((method == ARBITRARY_METHOD) == (transport_ == transport_e::SINGLE_COEFFICIENTS_IN_RASTER),
                        "the scan method does not suit the configuration");
        const auto& scan = method == ALTERNATE_VERTICAL_METHOD ? alternate_scan : zigzag_scan;

        const bool grouped = transport_ == transport_e::GROUPS_OF_FOUR;
        const std::vector<coefficient_entry_t> entries = grouped ? read_groups(count) : read_singles(count);
        coefficient_block_t block{};
        // Starts before the block, so that a run of 0 lands on position 0. Runs of 0 and 2 give
        // scan positions 0 and 3.
        int position = -1;
        for (int number = 0; number < std::ssize(entries); ++number) {
            const auto [index, value] = entries[number];
            // With a count of 5, two groups bring 8 entries and the last 3 are fillers. They must
            // point at index 63 and repeat what the block holds there, or hold 0 in MPEG-1, so
            // skipping them loses nothing.
            if (number >= count) {
                ledger_.require(index == 63 && value == (picture_.mpeg2 ? block[63] : 0), "stale entry in a group");
                continue;
            }
            position = method == ARBITRARY_METHOD ? index : position + index + 1;
            // All entries of the block were read before this loop, so leaving it early still has
            // offset_ at the next block.
            if (!ledger_.require(position < 64, "coefficient outside its block")) break;
            block[method == ARBITRARY_METHOD ? position : scan[position]] = value;
        }
        // A DC sent as -24 becomes 1000. Index 0 is the DC under each scan, and a coded block that
        // sends no DC gets the full 1024.
        if (type.intra()) block[0] = static_cast<int16_t>(block[0] + MID_GREY_DC);
        return block;
    }

    std::vector<coefficient_entry_t> read_singles(int count) {
        std::vector<coefficient_entry_t> entries;
        for (int number = 1; number <= count; ++number) {
            const auto single = next<DXVA_TCoefSingle>();
            // The low bit marks the end and the rest is the index: 7 is index 3 and the last of
            // its block. The count governs the loop, the mark is only checked.
            ledger_.require((single.wIndexWithEOB & 1) == (number == count), "misplaced end of block");
            entries.push_back({single.wIndexWithEOB >> 1, single.TCoefValue});
        }
        return entries;
    }

    // A group is filled from its last entry to its first. The fillers of the last group are included.
    std::vector<coefficient_entry_t> read_groups(int count) {
        std::vector<coefficient_entry_t> entries;
        while (std::ssize(entries) < count) {
            const auto group = next<DXVA_TCoef4Group>();
            for (const int entry : {3, 2, 1, 0}) entries.push_back({group.TCoefIDX[entry], group.TCoefValue[entry]});
        }
        return entries;
    }

    // Moves on even when the data has run out, and then yields a zeroed record, so the callers'
    // loops end as usual.
    template <typename Record>
    Record next() {
        const auto record = record_at<Record>(residuals_, offset_);
        offset_ += sizeof(Record);
        ledger_.require(record.has_value(), "residual beyond the data submitted");
        return record.value_or(Record{});
    }

    call_ledger& ledger_;
    transport_e transport_;
    const DXVA_PictureParameters& parameters_;
    const picture_job_t& picture_;
    const bytes_t& residuals_;
    // In bytes from the start of the residuals.
    size_t offset_ = 0;
};

}  // namespace

void decode_macroblock_records(call_ledger& ledger, transport_e transport, const DXVA_PictureParameters& parameters,
                               const picture_job_t& picture, const received_batch_t& batch) {
    // The record of an intra picture is the other one without its vectors.
    const size_t size = parameters.bPicIntra ? sizeof(DXVA_MBctrl_I_OffHostIDCT_1) : sizeof(control_record_t);
    // The exact match lets the loop copy a full record at each offset without another bounds
    // check.
    if (!ledger.require(batch.control.size() == size * batch.macroblock_count, "wrong count of macroblocks")) return;

    record_decoder decoder(ledger, transport, parameters, picture, batch.data);
    for (size_t offset = 0; offset < batch.control.size(); offset += size) {
        // Zeroed first, because the shorter intra record fills only the front and leaves the
        // vectors at zero.
        control_record_t record{};
        std::memcpy(&record, &batch.control[offset], size);
        decoder.decode(record);
    }
}

}  // namespace mp2vdec::test
