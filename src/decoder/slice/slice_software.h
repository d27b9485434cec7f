// What the MPEG-1 and MPEG-2 slice decoders that reconstruct pictures have in common.
#pragma once

#include <array>
#include <cstdint>

#include "decoder/slice/block_decoder.h"
#include "decoder/slice/dsp/idct.h"
#include "decoder/slice/dsp/mocomp.h"
#include "decoder/slice/macroblock_place.h"
#include "decoder/slice/motion_vectors.h"
#include "decoder/slice/predictor.h"
#include "decoder/slice/prefetcher.h"
#include "decoder/slice/slice.h"

namespace mp2vdec {

class c_slice_software : public c_slice {
protected:
    using c_slice::c_slice;

    void begin_reconstruction(const picture_state_t& state, c_macroblock_exporter* exporter);

    void start_slice() {
        place_ = geometry_.locate(row_, column_);
        blocks_.reset_dc_predictors();
        reset_motion_predictors();
    }

    void next_macroblock() {
        prefetcher_.prefetch(row_, column_);
        c_slice::next_macroblock();
        if (column_ != 0) [[likely]]
            geometry_.step_right(place_);
        else
            next_row();
    }

    void reset_motion_predictors() {
        for (motion_record_t& record : motion_) record.reset_predictors();
    }

    // Calls predict(direction, kernels) for each direction of modes_; the second is averaged into the first.
    template <typename Predict>
    [[gnu::always_inline]] bool predict_each_direction(Predict&& predict) {
        bool present = true;
        const mocomp_groups_t* kernels = &mocomp_->put;
        if (modes_.has(MB_FORWARD)) {
            present = predict(FORWARD, *kernels);
            kernels = &mocomp_->avg;
        }
        if (modes_.has(MB_BACKWARD)) present &= predict(BACKWARD, *kernels);
        return present;
    }

    // A macroblock of a P picture that has no vectors, or is skipped (ISO/IEC 13818-2 7.6.3.5).
    bool predict_zero_motion() {
        motion_[FORWARD].reset_predictors();
        return predict_in_own_structure(FORWARD, mocomp_->put, {});
    }

    // From the reference frame, or in a field picture from the field of the same parity.
    bool predict_in_own_structure(direction_e direction, const mocomp_groups_t& kernels, motion_vector_t vector) {
        if (!coding_.field_picture) return predictor_.predict_frame_macroblock(direction, kernels, vector);
        return predictor_.predict_field_block(direction, coding_.bottom_field, kernels, vector, {MACROBLOCK_SIZE});
    }

    // A skipped macroblock of a B picture repeats the prediction before it, which an intra macroblock lacks.
    bool can_repeat_prediction() const { return !modes_.has(MB_INTRA); }

    picture_geometry_t geometry_;
    macroblock_place_t place_;
    std::array<motion_record_t, 2> motion_;  // by direction
    const mocomp_bank_t* mocomp_ = nullptr;
    c_predictor predictor_{geometry_, place_};
    c_block_decoder blocks_{coding_, geometry_, place_};

private:
    void next_row();
    void row_done(int row) const;

    c_prefetcher prefetcher_;
    const idct_family_t* idct_ = nullptr;
    c_picture* signalled_picture_ = nullptr;  // null when no other thread waits for its rows
};

}  // namespace mp2vdec
