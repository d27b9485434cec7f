// The side of c_mp2vdec that keeps picture decoder, accelerator and delivery in step.
#include <algorithm>

#include "host/decoder_object.h"

namespace mp2vdec {
namespace {

hw_stream_t stream_of(const sequence_headers_t& sequence) {
    if (!sequence.header.valid || !sequence.horizontal_size() || !sequence.vertical_size()) return {};
    return {sequence.horizontal_size(), sequence.vertical_size(), sequence.extension.progressive_sequence != 0,
            sequence.extension.chroma_format == CHROMA_420};
}

// The picture has a surface.
hw_picture_t accelerated_view(const c_picture& picture) {
    const picture_coding_extension_t& coding = picture.current_structure().headers.coding;
    return {.surface = *picture.surface,
            .width = picture.layout().luma.width,
            .height = picture.layout().luma.height,
            .coded_width = picture.sequence().horizontal_size(),
            .coded_height = picture.sequence().vertical_size(),
            .progressive_frame = coding.progressive_frame != 0,
            .top_field_first = coding.top_field_first != 0};
}

}  // namespace

bool c_mp2vdec::open_dxva1(const mp2vdec_hw_open_t& open) { return finish_opening(acceleration_.open_dxva1(open)); }

// The surfaces are for the pictures to come, whatever the size of the output picture.
bool c_mp2vdec::open_dxva2(mp2vdec_hw_open_t& open) {
    return finish_opening(acceleration_.open_dxva2(open, stream_of(decoder_.headers().sequence)));
}

// An open that fails from software decoding leaves the stream as it was: the pictures, the references, the status
// and the host's data. One that replaced an open accelerator has restarted the stream already, as a close does.
bool c_mp2vdec::finish_opening(bool opened) {
    if (!opened) return false;
    set_threading_mode(MP2VDEC_THREADING_NONE);
    set_thread_count(1);
    decoder_.set_acceleration(acceleration_.params());
    return true;
}

void c_mp2vdec::close_acceleration() {
    if (!is_accelerated()) return;
    restart_stream();
    decoder_.set_acceleration({HW_SLICES_SOFTWARE});
    acceleration_.close();
    reopen_pending_ = false;
}

void c_mp2vdec::restart_stream() {
    picture_.reset();
    decoder_.reset_stream(true);
    status_ = 0;
    pending_picture_data_.clear();
}

// For a new picture size, right after its sequence header: the stream goes on from there. DXVA1's surfaces are the
// host's to change.
void c_mp2vdec::reopen_acceleration() {
    if (acceleration_.mode() != HW_ACCEL_DXVA2) return;
    decoder_.set_acceleration({HW_SLICES_SOFTWARE});
    if (!acceleration_.reopen_dxva2(stream_of(decoder_.headers().sequence))) status_ |= MP2VDEC_STATUS_ERROR;
    decoder_.set_acceleration(acceleration_.params());
}

bool c_mp2vdec::query_dxva2(mp2vdec_hw_query_dxva2_t& query) {
    return acceleration_.query_dxva2(query, stream_of(picture_ ? picture_->sequence() : decoder_.headers().sequence));
}

surface_ring_entry_t* c_mp2vdec::present(const mp2vdec_subpicture_t* subpicture, uint32_t flags) {
    if (!has_decoded_picture() || !picture_->surface) return nullptr;
    return acceleration_.present(accelerated_view(*picture_), subpicture, flags).release();
}

// The top left of the picture goes into the frame, without crop, burn-in or change of range. A surface always
// counts as interlaced.
bool c_mp2vdec::get_frame_dxva2(mp2vdec_frame_t frame, const delivery_options_t& options) {
    if (acceleration_.mode() != HW_ACCEL_DXVA2 || !picture_->surface) return false;
    const hw_picture_t picture = accelerated_view(*picture_);
    frame.width = std::min(frame.width, picture.width);
    frame.height = std::min(frame.height, picture.height);
    frame.range_mode = 0;

    // The source is whole chroma samples; a frame of odd size has it stretched, as in software delivery.
    const uint32_t width = frame.width & ~1u, height = frame.height & ~1u;
    const auto convert = [&](const hw_planes_t& planes) {
        ucc_frame_desc_t source{.width = width, .height = height, .fourcc = planes.fourcc};
        std::ranges::copy(planes.planes, source.plane.begin());
        std::ranges::copy(planes.strides, source.stride.begin());
        return delivery_.convert_output(*picture_, source, /*source_progressive=*/0, frame, options);
    };
    return acceleration_.get_frame_dxva2(picture, options.subpicture, width, height, convert);
}

}  // namespace mp2vdec
