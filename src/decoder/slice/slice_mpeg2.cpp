// The software decoder for the slices of ISO/IEC 13818-2.
#include "decoder/slice/macroblock_export.h"
#include "decoder/slice/slice_layer.h"
#include "decoder/slice/slice_software.h"
#include "decoder/slice/software_slices.h"

namespace mp2vdec {
namespace {

constexpr int HALF_MACROBLOCK = MACROBLOCK_SIZE / 2;

// The macroblock operations of MPEG-2. motion_compensate() picks a prediction by motion type and
// picture structure. Each of those reads its vectors into motion_, limits them to the bounds of
// the macroblock's place and hands them to the predictor. The records in motion_ outlive the
// macroblock: later vectors, skipped macroblocks and the exporter build on them.
class c_slice_mpeg2 final : public c_slice_software {
public:
    c_slice_mpeg2() : c_slice_software(SLICE_KIND_MPEG2) {}

    void begin_picture(const picture_state_t& state) override {
        // The exporter has to start first, since the next line asks whether it is enabled for this
        // picture.
        exporter_.begin_picture(state.exported);
        begin_reconstruction(state, exporter_.enabled() ? &exporter_ : nullptr);
    }

    bool decode_slice(std::span<const uint8_t> slice, uint32_t& decoded) override {
        return decode_slice_with(*this, slice, decoded);
    }

private:
    friend class c_slice;

    void macroblock_modes_done() {
        // The walk calls this once the quantiser scale of the macroblock is known, but before its
        // vectors are read.
        if (exporter_.enabled()) exporter_.record_macroblock_info(row_, column_, quantiser_scale_);
    }

    void export_macroblock() {
        // Runs after the prediction, which is what fills the vectors in motion_, and before the
        // place moves on.
        if (exporter_.enabled()) exporter_.export_vectors(modes_, motion_);
    }

    bool decode_intra_macroblock(c_bitreader& bits) {
        // Concealment vectors are read into the forward record, which must then survive for the
        // vectors that follow. Without them an intra macroblock resets the prediction of vectors.
        if (coding_.concealment_motion_vectors)
            read_concealment_vectors(bits, coding_, motion_[FORWARD]);
        else
            reset_motion_predictors();
        return blocks_.decode_blocks<standard_e::MPEG2, block_kind_e::INTRA>(bits, quantiser_scale_, modes_.dct_type);
    }

    bool decode_coded_blocks(c_bitreader& bits) {
        return blocks_.decode_blocks<standard_e::MPEG2, block_kind_e::NON_INTRA>(bits, quantiser_scale_,
                                                                                 modes_.dct_type);
    }

    bool motion_compensate(c_bitreader& bits);
    bool predict_frame_motion(c_bitreader& bits, direction_e direction, const mocomp_groups_t& kernels);
    bool predict_fields_of_frame(c_bitreader& bits, direction_e direction, const mocomp_groups_t& kernels);
    bool predict_field_motion(c_bitreader& bits, direction_e direction, const mocomp_groups_t& kernels);
    bool predict_16x8(c_bitreader& bits, direction_e direction, const mocomp_groups_t& kernels);
    bool predict_dual_prime(c_bitreader& bits);
    bool predict_from_both_fields(uint32_t parity, const field_area_t& area, motion_vector_t same,
                                  motion_vector_t opposite);

    bool skip_macroblocks(int count);
    bool predict_skipped(direction_e direction, const mocomp_groups_t& kernels);

    // The lines of one field in a macroblock of a frame picture.
    field_area_t field_lines(uint32_t parity) const { return {HALF_MACROBLOCK, {}, geometry_.frame_stride * parity}; }

    c_macroblock_exporter exporter_{coding_};
};

bool c_slice_mpeg2::motion_compensate(c_bitreader& bits) {
    blocks_.reset_dc_predictors();
    if (modes_.motion_type == MOTION_NONE) return predict_zero_motion();
    // Dual prime stays out of the loop over directions, as it refers to forward fields alone and
    // does its own averaging.
    if (modes_.motion_type == MOTION_DUAL_PRIME) return predict_dual_prime(bits);
    return predict_each_direction([&](direction_e direction, const mocomp_groups_t& kernels) {
        // In a field picture a type other than MOTION_FIELD means 16x8 here, and in a frame
        // picture one other than MOTION_FRAME means field prediction, since the two special types
        // are dealt with above.
        if (coding_.field_picture)
            return modes_.motion_type == MOTION_FIELD ? predict_field_motion(bits, direction, kernels)
                                                      : predict_16x8(bits, direction, kernels);
        return modes_.motion_type == MOTION_FRAME ? predict_frame_motion(bits, direction, kernels)
                                                  : predict_fields_of_frame(bits, direction, kernels);
    });
}

bool c_slice_mpeg2::predict_frame_motion(c_bitreader& bits, direction_e direction, const mocomp_groups_t& kernels) {
    motion_record_t& record = motion_[direction];
    read_frame_vector(bits, coding_, direction, record);
    return predictor_.predict_frame_macroblock(direction, kernels, place_.bounds.limit(record.vector[0]));
}

bool c_slice_mpeg2::predict_fields_of_frame(c_bitreader& bits, direction_e direction, const mocomp_groups_t& kernels) {
    motion_record_t& record = motion_[direction];
    read_field_vectors(bits, coding_, direction, 2, record);
    // These vectors count lines of a field, which are twice as far apart as those of the frame, so
    // the bounds are converted too.
    const vector_bounds_t bounds = place_.bounds.in_field_lines();
    bool present = true;
    // The parity names the lines that are written, and field_select the field that is read: with
    // field_select[0] at 1, the top lines come from the bottom field. Using &= instead of && makes
    // sure that the second field is predicted even if the first fails.
    for (uint32_t parity = 0; parity < 2; ++parity)
        present &= predictor_.predict_field_block(direction, record.field_select[parity], kernels,
                                                  bounds.limit(record.vector[parity]), field_lines(parity));
    return present;
}

bool c_slice_mpeg2::predict_field_motion(c_bitreader& bits, direction_e direction, const mocomp_groups_t& kernels) {
    motion_record_t& record = motion_[direction];
    // One vector covers all 16 lines of the macroblock, so just the first entry of the record is
    // used.
    read_field_vectors(bits, coding_, direction, 1, record);
    return predictor_.predict_field_block(direction, record.field_select[0], kernels,
                                          place_.bounds.in_field_lines().limit(record.vector[0]), {MACROBLOCK_SIZE});
}

bool c_slice_mpeg2::predict_16x8(c_bitreader& bits, direction_e direction, const mocomp_groups_t& kernels) {
    motion_record_t& record = motion_[direction];
    read_field_vectors(bits, coding_, direction, 2, record);
    bool present = true;
    for (int lower = 0; lower < 2; ++lower) {
        // Each half can move as far as the macroblock, and then over the lines of the other half.
        vector_bounds_t bounds = place_.bounds.in_field_lines();
        // Vectors are in half samples, so 2 * 8 = 16 stands for eight lines. Vertical bounds of
        // -32 to 64 would become -32 to 80 for the upper half and -48 to 64 for the lower.
        if (lower)
            bounds.min.y -= 2 * HALF_MACROBLOCK;
        else
            bounds.max.y += 2 * HALF_MACROBLOCK;
        // The same offset applies to source and destination, so a zero vector predicts the lower
        // half from the lines at its own position.
        const plane_offsets_t offsets = geometry_.lines(HALF_MACROBLOCK * lower);
        present &=
            predictor_.predict_field_block(direction, record.field_select[lower], kernels,
                                           bounds.limit(record.vector[lower]), {HALF_MACROBLOCK, offsets, offsets});
    }
    return present;
}

bool c_slice_mpeg2::predict_dual_prime(c_bitreader& bits) {
    motion_record_t& record = motion_[FORWARD];
    // A single vector and a small delta are read; the vectors to the fields of opposite parity are
    // computed from them.
    read_dual_prime_vector(bits, coding_, record);
    // The others derive from the vector as it is limited vertically, but not yet horizontally.
    const motion_vector_t same = {record.vector[0].x, place_.bounds.in_field_lines().limit(record.vector[0]).y};
    const auto predict_lines = [&](uint32_t parity, const field_area_t& area, motion_vector_t& opposite) {
        // The derived vector goes into the record for the exporter. It is limited only when it is
        // used, in predict_from_both_fields().
        opposite = opposite_parity_vector(same, record.delta[1], coding_, parity);
        return predict_from_both_fields(parity, area, same, opposite);
    };
    // A field picture has lines of one parity only, and bottom_field is that parity as 0 or 1.
    if (coding_.field_picture) return predict_lines(coding_.bottom_field, {MACROBLOCK_SIZE}, record.vector[1]);

    // A frame picture uses four entries: 0 and 2 for the same parity, 1 for the top lines from the
    // bottom field and 3 for the bottom lines from the top field.
    record.vector[2] = same;
    const bool top_present = predict_lines(0, field_lines(0), record.vector[1]);
    // The call stands before the && so that the bottom lines are predicted even if the top ones
    // had no reference.
    return predict_lines(1, field_lines(1), record.vector[3]) && top_present;
}

// Averages the predictions of the lines of field `parity` from the field of the same and of the opposite parity.
bool c_slice_mpeg2::predict_from_both_fields(uint32_t parity, const field_area_t& area, motion_vector_t same,
                                             motion_vector_t opposite) {
    const vector_bounds_t bounds = place_.bounds.in_field_lines();
    // The order matters: put writes the first prediction, and avg below blends the second into it.
    // For parity 0 the top field is put and the bottom field averaged in.
    const bool present = predictor_.predict_field_block(FORWARD, parity, mocomp_->put, bounds.limit(same), area);
    return predictor_.predict_field_block(FORWARD, !parity, mocomp_->avg, bounds.limit(opposite), area) && present;
}

bool c_slice_mpeg2::skip_macroblocks(int count) {
    blocks_.reset_dc_predictors();
    const bool repeats = coding_.picture_coding_type == B_PICTURE;
    // A skipped macroblock of a B picture is predicted in the picture's own structure, even if the
    // last coded one used 16x8 or field vectors. The rest of modes_ stays as that macroblock left
    // it.
    if (repeats)
        modes_.motion_type = coding_.field_picture ? MOTION_FIELD : MOTION_FRAME;
    else
        modes_ = {};

    // Unlike in MPEG-1, a prediction that cannot be repeated only marks the slice as unsound; the
    // loop still predicts.
    bool sound = !repeats || can_repeat_prediction();
    for (; count > 0; --count, next_macroblock()) {
        // The walk calls the two exporter hooks for coded macroblocks only, so a run has to call
        // them itself, both before next_macroblock() changes row_ and column_.
        macroblock_modes_done();
        if (repeats)
            sound &= predict_each_direction([&](direction_e direction, const mocomp_groups_t& kernels) {
                return predict_skipped(direction, kernels);
            });
        else
            sound &= predict_zero_motion();
        export_macroblock();
    }
    return sound;
}

bool c_slice_mpeg2::predict_skipped(direction_e direction, const mocomp_groups_t& kernels) {
    motion_record_t& record = motion_[direction];
    const vector_bounds_t bounds = coding_.field_picture ? place_.bounds.in_field_lines() : place_.bounds;
    // Starts from the vector predictor and not from the vector used last. If pmv[0].y is 40 and
    // the bound is 30, this macroblock uses 30 and the next one in the run starts from 30, while x
    // is limited afresh each time.
    const motion_vector_t vector = bounds.limit(record.pmv[0]);
    record.pmv[0].y = vector.y;  // later vectors are predicted from the limited value, but only vertically
    record.vector[0] = vector;
    // A skipped macroblock carries no vector difference, so the delta of the last coded one must
    // not remain in the record.
    record.delta[0] = {};
    return predict_in_own_structure(direction, kernels, vector);
}

}  // namespace

host_ptr<c_slice> make_slice_mpeg2(const CExtAllocator& allocator) { return make_host<c_slice_mpeg2>(allocator); }

}  // namespace mp2vdec
