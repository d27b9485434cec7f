#include "decoder/slice/slice_software.h"

#include "platform/cpu.h"

namespace mp2vdec {

void c_slice_software::begin_reconstruction(const picture_state_t& state, c_macroblock_exporter* exporter) {
    // An object stays with the transform of its first picture.
    if (!idct_) {
        idct_ = &choose_idct(state.reference_idct, state.cpu_flags);
        mocomp_ = &mocomp_function_table[state.cpu_flags & CPU_FLAG_SSE2 ? MOCOMP_SSE2 : MOCOMP_PORTABLE];
    }
    c_slice::begin_picture(state);
    geometry_ = picture_geometry_t(state);
    predictor_.begin_picture(state);
    prefetcher_.begin_picture(state, geometry_);
    blocks_.begin_picture(*idct_, exporter);
    signalled_picture_ = state.use_row_events ? &state.current : nullptr;
}

void c_slice_software::next_row() {
    // The events lag one row behind, on which c_predictor relies.
    const int finished = place_.row;
    if (signalled_picture_ && finished > 0) row_done(finished - 1);
    place_ = geometry_.locate(row_, column_);
}

// Also signals all rows above.
void c_slice_software::row_done(int row) const {
    if (coding_.field_picture)
        return signalled_picture_->row_events(coding_.bottom_field ? BOTTOM_FIELD : TOP_FIELD).set(row);

    signalled_picture_->row_events(FRAME_PICTURE).set(row);
    // Two rows of the frame make one of each field.
    if (row > 0)
        for (const uint32_t field : {TOP_FIELD, BOTTOM_FIELD}) signalled_picture_->row_events(field).set((row - 1) / 2);
}

}  // namespace mp2vdec
