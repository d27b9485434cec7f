// The software decoder for the slices of ISO/IEC 11172-2.
#include "decoder/slice/slice_layer.h"
#include "decoder/slice/slice_software.h"
#include "decoder/slice/software_slices.h"

namespace mp2vdec {
namespace {

// The macroblock operations of MPEG-1, which the walk in decode_slice_with() calls. Prediction
// here works on whole frame macroblocks, and the blocks get 0 for the dct_type that MPEG-2 passes.
class c_slice_mpeg1 final : public c_slice_software {
public:
    c_slice_mpeg1() : c_slice_software(SLICE_KIND_MPEG1) {}

    void begin_picture(const picture_state_t& state) override { begin_reconstruction(state, nullptr); }

    bool decode_slice(std::span<const uint8_t> slice, uint32_t& decoded) override {
        return decode_slice_with(*this, slice, decoded);
    }

private:
    friend class c_slice;

    bool decode_intra_macroblock(c_bitreader& bits) {
        // Vectors are coded as differences, and an intra macroblock breaks that chain: the next
        // vector starts from the reset predictors.
        reset_motion_predictors();
        if (!blocks_.decode_blocks<standard_e::MPEG1, block_kind_e::INTRA>(bits, quantiser_scale_, 0)) return false;
        // Left unread, this bit would shift all that follows in the slice.
        if (coding_.picture_coding_type == D_PICTURE) bits.skip(1);  // end_of_macroblock
        return true;
    }

    bool decode_coded_blocks(c_bitreader& bits) {
        return blocks_.decode_blocks<standard_e::MPEG1, block_kind_e::NON_INTRA>(bits, quantiser_scale_, 0);
    }

    bool motion_compensate(c_bitreader& bits) {
        // The DC prediction does not reach across a macroblock that is not intra, so the next
        // intra one starts anew.
        blocks_.reset_dc_predictors();
        if (modes_.motion_type == MOTION_NONE) return predict_zero_motion();
        return predict_each_direction([&](direction_e direction, const mocomp_groups_t& kernels) {
            // The vector must be read even if the reference turns out to be absent, since the
            // following bits and vectors depend on it.
            read_frame_vector(bits, coding_, direction, motion_[direction]);
            return predict_macroblock(direction, kernels);
        });
    }

    bool skip_macroblocks(int count) {
        blocks_.reset_dc_predictors();
        bool sound = true;
        // The place has to advance within the loop, because each prediction is made for the
        // current place. A failure is remembered but does not stop the run. With a count of 0 just
        // the DC predictors are reset.
        for (; count > 0; --count, next_macroblock())
            sound &= coding_.picture_coding_type == P_PICTURE ? predict_zero_motion() : predict_with_previous_motion();
        return sound;
    }

    bool predict_with_previous_motion() {
        // If the last prediction cannot be repeated, the macroblock is left without one and the
        // slice counts as unsound.
        return can_repeat_prediction() &&
               predict_each_direction([&](direction_e direction, const mocomp_groups_t& kernels) {
                   return predict_macroblock(direction, kernels);
               });
    }

    // With the vector read last.
    bool predict_macroblock(direction_e direction, const mocomp_groups_t& kernels) {
        // Only the vector for this prediction is limited. The record keeps the value that was
        // read, from which skipped macroblocks are limited again at their own places.
        return predictor_.predict_frame_macroblock(direction, kernels,
                                                   place_.bounds.limit(motion_[direction].vector[0]));
    }
};

}  // namespace

host_ptr<c_slice> make_slice_mpeg1(const CExtAllocator& allocator) { return make_host<c_slice_mpeg1>(allocator); }

}  // namespace mp2vdec
