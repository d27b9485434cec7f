#include "decoder/engine/accelerated_decoder.h"

#include <utility>

#include "decoder/engine/slice_worker.h"
#include "decoder/hwaccel/picture_records.h"
#include "decoder/hwaccel/slices/factory.h"

namespace mp2vdec {
namespace {

uint32_t surface_index(const c_picture* reference) {
    return reference && reference->surface && !reference->skipped ? reference->surface->index : HW_NO_SURFACE;
}

// An accelerator never tells whether a macroblock used the surface sent in place of a reference, so the headers decide.
bool may_need_missing_reference(const picture_state_t& state) {
    const uint32_t type = state.current.current_structure().headers.header.picture_coding_type;
    if (type == P_PICTURE) return !state.forward && !state.second_field;
    if (type != B_PICTURE) return false;
    const bool has_forward = state.forward && !state.forward->broken_link;
    return !state.backward || !(has_forward || state.headers.gop.closed_gop);
}

hw_frame_info_t describe_frame(const picture_state_t& state, const c_picture* newest_reference) {
    const picture_headers_t& headers = state.current.current_structure().headers;
    const uint32_t type = headers.header.picture_coding_type;
    // A driver needs some surface for each direction that the picture may predict from.
    uint32_t forward = surface_index(state.forward), backward = surface_index(newest_reference);
    if ((type == P_PICTURE || type == B_PICTURE) && forward == HW_NO_SURFACE) forward = backward;
    if (type == B_PICTURE && backward == HW_NO_SURFACE) backward = forward;

    const quantiser_matrices_t& matrices = state.headers.matrices;
    return {
        .surface = state.current.surface,
        .forward_index = forward,
        .backward_index = backward,
        .mb_width = state.layout.mb_width,
        .mb_height = state.layout.mb_height,
        .second_field = state.second_field,
        .mpeg2 = state.headers.sequence.mpeg2(),
        .header = &headers.header,
        .coding = &headers.coding,
        .matrices = {matrices.intra.data(), matrices.non_intra.data(),
                     (matrices.own_chroma_intra ? matrices.chroma_intra : matrices.intra).data(),
                     (matrices.own_chroma_non_intra ? matrices.chroma_non_intra : matrices.non_intra).data()},
    };
}

}  // namespace

bool c_accelerated_decoder::surfaces_differ_from(uint32_t width, uint32_t height) {
    const uint32_t made_width = std::exchange(params_.surface_width, 0);
    const uint32_t made_height = std::exchange(params_.surface_height, 0);
    return made_width != 0 && made_height != 0 && (made_width != width || made_height != height);
}

bool c_accelerated_decoder::decode_slices(const picture_state_t& state, const c_picture* newest_reference,
                                          const slice_chunk_t& chunk) {
    const bool mpeg2 = state.headers.sequence.mpeg2();
    if (!decoder_ || !decodes(*decoder_, mpeg2))
        decoder_ = create_hardware_slice(allocator_, params_.config, mpeg2, owner_);
    if (!decoder_) return false;
    decoder_->begin_picture(state);

    c_picture& picture = state.current;
    if (!picture.surface) picture.surface = owner_.get_surface();
    const hw_frame_info_t frame = describe_frame(state, newest_reference);
    if (!picture.surface || !owner_.begin_frame(&frame)) {
        picture.skipped = true;
        return true;
    }
    slice_run_t run{&picture, &chunk, chunk.slices};
    run.decode(*decoder_);
    run.failed |= !submit_last_batch(*decoder_);
    run.failed |= !owner_.end_frame(picture.surface);
    run.failed |= may_need_missing_reference(state) || !can_describe_picture(frame, params_.config);
    run.merge();
    // Raw slices count as a row each, which says nothing in MPEG-1, where a slice may be any length.
    if (params_.config.ConfigBitstreamRaw && !mpeg2) picture.decoded_macroblocks = state.layout.mb_count();
    return true;
}

}  // namespace mp2vdec
