// For accelerators that do the inverse DCT and the prediction: a control record for every macroblock, skipped ones
// included. This class has the records and their vectors; offhost_coder.h adds the blocks.
#pragma once

#include <array>

#include "decoder/hwaccel/api/dxva_buffers.h"
#include "decoder/hwaccel/slices/hardware_slice.h"
#include "decoder/slice/motion_vectors.h"

namespace mp2vdec {

class c_slice_hardware_offhost_idct : public c_slice_hardware {
protected:
    static constexpr int BLOCKS = 6;

    // `residual_reserve` is the room kept for a macroblock's coefficients.
    c_slice_hardware_offhost_idct(uint32_t kind, size_t residual_reserve, i_batch_target& target)
        : c_slice_hardware(kind | SLICE_KIND_OFFHOST_IDCT, target), residual_reserve_(residual_reserve) {}

    // Macroblock operations of slice_layer.h.
    void start_slice();
    void macroblock_modes_done();
    bool motion_compensate(c_bitreader& bits);
    bool skip_macroblocks(int count);

    void begin_intra_macroblock(c_bitreader& bits);
    // Writes record_ and adds it, with its residual, to the batch.
    void commit_macroblock();

    // The current macroblock, built here since the accelerator's buffer is not for reading. The vectors that a
    // macroblock does not use stay as the one before left them.
    DXVA_MBctrl_P_OffHostIDCT_1 record_{};
    size_t residual_size_ = 0;
    bool has_room_ = false;
    // Less the level of mid-grey, which the accelerator adds. They wrap as the 16 bits of a residual entry do.
    std::array<int16_t, 3> dc_predictors_{};

private:
    void begin_record(size_t residual_reserve);
    void reset_dc_predictors();
    void reset_vector_predictors();

    void read_motion_vectors(c_bitreader& bits, direction_e direction);
    void read_dual_prime(c_bitreader& bits);
    void predict_without_vectors();
    void repeat_prediction();
    uint32_t plain_motion_type() const;
    void set_vector(int slot, motion_vector_t vector, bool from_bottom_field);

    size_t residual_reserve_;
    std::array<motion_record_t, 2> motion_{};  // by direction
};

}  // namespace mp2vdec
