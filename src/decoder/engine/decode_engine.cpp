#include "decoder/engine/decode_engine.h"

#include "decoder/syntax/start_codes.h"

namespace mp2vdec {
namespace {

bool is_supported(const sequence_headers_t& sequence) {
    return sequence.horizontal_size() != 0 && sequence.vertical_size() != 0 && sequence.extension.chroma_format != 0;
}

bool is_supported(const picture_headers_t& picture, bool mpeg2) {
    const uint32_t type = picture.header.picture_coding_type, structure = picture.coding.picture_structure;
    return type >= I_PICTURE && type <= D_PICTURE && (mpeg2 ? structure != 0 : structure == FRAME_PICTURE);
}

bool skips(decoder_skip_e mode, uint32_t type) {
    return (mode == DECODER_SKIP_B && type == B_PICTURE) || (mode == DECODER_SKIP_ALL_BUT_I && type != I_PICTURE);
}

// In decode order, a frame whose slices end in one of these is output without waiting for the next picture header.
bool allows_early_output(uint32_t ending_code) {
    return ending_code == PICTURE_START_CODE || ending_code == SEQUENCE_HEADER_CODE ||
           ending_code == LAST_SLICE_START_CODE;
}

}  // namespace

c_decode_engine::c_decode_engine(const CExtAllocator& allocator, const decoder_settings_t& settings, i_notify& owner)
    : allocator_(allocator),
      settings_(settings),
      owner_(owner),
      parser_(allocator),
      frames_(allocator),
      scheduler_(allocator) {}

void c_decode_engine::decode_unit(uint32_t code, std::span<const uint8_t> bytes) {
    finish_picture();
    picture_open_ = false;
    switch (code) {
        case PICTURE_START_CODE:
            if (accept(parser_.parse_picture_header(bytes), DECODER_EVENT_PICTURE_USER_DATA)) start_picture();
            break;
        case SEQUENCE_HEADER_CODE:
            sequence_valid_ = accept(parser_.parse_sequence_header(bytes), DECODER_EVENT_USER_DATA) &&
                              is_supported(parser_.headers().sequence);
            if (sequence_valid_) sequence_start();
            break;
        case GROUP_START_CODE:
            if (accept(parser_.parse_gop_header(bytes), DECODER_EVENT_USER_DATA)) gop_header_done();
            break;
        case SEQUENCE_END_CODE: sequence_end(); break;
        default: break;
    }
}

void c_decode_engine::decode_slices(slice_chunk_t& chunk, uint32_t ending_code) {
    if (!settings_.decode_pictures || !picture_open_ || chunk.slices.empty()) return;
    c_picture* picture = frames_.current();
    if (!picture) return note_error();
    if (picture->skipped) return;

    picture->current_structure().slice_count = static_cast<uint32_t>(chunk.slices.size());
    ending_code = select_slices(chunk, layout_.mb_height, ending_code);
    picture_state_t state = picture_state(*picture);
    try {
        if (!accelerated_)
            scheduler_.decode_slices(state, chunk);
        else if (!accelerated_->decode_slices(state, frames_.backward(), chunk))
            return note_error();
    } catch (const std::bad_alloc&) {
        return note_error();
    }
    slices_due_ = false;

    const bool frame_decoded =
        scheduler_.decodes_inline(format_->mpeg2) && (!picture->field_coded() || state.second_field);
    if (frame_decoded && !settings_.display_order && allows_early_output(ending_code)) close_frame();
}

picture_ref c_decode_engine::take_output_picture() {
    picture_ref picture = frames_.store().take_output(settings_.display_order);
    if (picture) {
        picture->time_code =
            clock_.stamp_time_code(picture->sequence(), picture->gop(), picture->current_structure().headers);
        owner_.output_picture(*picture);
    }
    return picture;
}

void c_decode_engine::flush(bool drop_references) {
    finish_picture();
    frames_.close_frame();
    scheduler_.wait_all_workers();
    frames_.complete_frames();
    if (!drop_references) return;
    frames_.drop_references();
    frames_.store().reset();
}

void c_decode_engine::reset() {
    flush(true);
    parser_.reset();
    clock_.restart();
    picture_open_ = false;
    first_sequence_ = true;
    picture_counter_ = 0;
}

void c_decode_engine::set_acceleration(const hw_accel_params_t& params) {
    const bool hardware = params.mode == HW_SLICES_HARDWARE;
    if (!hardware && !accelerated_) return;
    flush(true);
    picture_open_ = false;
    owner_.release_picture();
    frames_.store().destroy();
    scheduler_.configure({DECODER_THREADING_NONE});
    accelerated_.reset();
    if (hardware) accelerated_.emplace(allocator_, owner_, params);
}

bool c_decode_engine::accept(const parse_result_t& result, uint32_t user_data_event) {
    if (result.sequence_extension) events_ |= DECODER_EVENT_SEQUENCE_EXTENSION;
    if (result.user_data) events_ |= user_data_event;
    return result.accepted;
}

void c_decode_engine::sequence_start() {
    const sequence_headers_t& sequence = parser_.headers().sequence;
    const sequence_format_t format{
        .width = sequence.horizontal_size(),
        .height = sequence.vertical_size(),
        .chroma_format = sequence.extension.chroma_format,
        .aspect_ratio = sequence.header.aspect_ratio_information,
        .progressive = sequence.extension.progressive_sequence,
        .mpeg2 = sequence.mpeg2(),
    };
    const block_layout_t layout = setup_block_layout(sequence);
    if (accelerated_) note_surface_changes(format, layout);
    if (format != format_) {
        flush(false);
        frames_.drop_references();
    }
    format_ = format;
    layout_ = layout;
    clock_.set_frame_rate(sequence);
    picture_counter_ = 0;
    first_sequence_ = false;
    events_ |= DECODER_EVENT_SEQUENCE;
}

void c_decode_engine::note_surface_changes(const sequence_format_t& format, const block_layout_t& layout) {
    // Until there is a sequence, the size of the surfaces stands in for its size.
    const bool outgrown = format_ ? accelerated_->surfaces_differ_from(layout.luma.width, layout.luma.height)
                                  : accelerated_->surfaces_differ_from(format.width, format.height);
    if (outgrown ||
        (format_ && (format.width != format_->width || format.height != format_->height || layout != layout_)))
        events_ |= DECODER_EVENT_RECONFIGURE | DECODER_EVENT_SIZE_CHANGED;
    if ((format_ && format.aspect_ratio != format_->aspect_ratio) || (first_sequence_ && settings_.decode_pictures))
        events_ |= DECODER_EVENT_RECONFIGURE;
}

void c_decode_engine::sequence_end() {
    flush(false);
    frames_.drop_references();
    sequence_valid_ = false;
    events_ |= DECODER_EVENT_SEQUENCE_END;
}

void c_decode_engine::gop_header_done() {
    const gop_header_t& gop = parser_.headers().gop;
    if (gop.broken_link && !gop.closed_gop && frames_.backward()) frames_.backward()->broken_link = true;
    frames_.abandon_picture();
    clock_.gop_header_done(gop);
    picture_counter_ = 0;
    events_ |= DECODER_EVENT_GOP;
}

void c_decode_engine::start_picture() {
    const stream_headers_t& headers = parser_.headers();
    if (!is_supported(headers.picture, headers.sequence.mpeg2())) return frames_.abandon_picture();
    const bool second_field = frames_.is_second_field(headers.picture);
    if (!second_field) close_frame();
    if (!sequence_valid_) return;

    if (!second_field && !accelerated_) scheduler_.configure(settings_.threading);
    scheduler_.prepare_slice_decoders();
    frames_.complete_frames();
    if (second_field)
        frames_.start_second_field(headers);
    else if (!start_frame())
        return note_error();

    c_picture& picture = *frames_.current();
    picture.user_data.copy_from(parser_.user_data());
    owner_.picture_started(picture);
    picture_open_ = slices_due_ = true;
    events_ |= DECODER_EVENT_PICTURE;
}

bool c_decode_engine::start_frame() {
    const uint32_t type = parser_.headers().picture.header.picture_coding_type;
    frames_.prepare_frame(type);
    c_picture* picture = take_picture_buffer();
    if (!picture) return false;
    frames_.start_frame(*picture, parser_.headers());
    picture->picture_number = picture_counter_++;
    picture->skipped |= skips(settings_.skip_mode, type) || (accelerated_ && layout_.chroma_format != CHROMA_420);
    return true;
}

c_picture* c_decode_engine::take_picture_buffer() {
    c_picture_store& store = frames_.store();
    c_picture* picture = store.take_free_picture(scheduler_.pictures_needed());
    if (!picture && store.has_output(settings_.display_order)) {
        owner_.release_picture();
        picture = store.take_free_picture(scheduler_.pictures_needed());
    }
    const picture_needs_t needs{layout_, !accelerated_, settings_.export_flags};
    return picture && picture->allocate(needs) ? picture : nullptr;
}

// Nothing is going to set the row events of a frame or field that had no slices, and no more of such a frame can come.
void c_decode_engine::finish_picture() {
    if (!std::exchange(slices_due_, false)) return;
    c_picture& picture = *frames_.current();
    picture.clear_new_planes();
    picture.signal_rows(picture.current_structure().headers.coding.picture_structure);
    if (!picture.field_coded()) close_frame();
}

void c_decode_engine::close_frame() {
    frames_.close_frame();
    frames_.complete_frames();
}

picture_state_t c_decode_engine::picture_state(c_picture& picture) const {
    const picture_structure_t& structure = picture.current_structure();
    return {
        .headers = parser_.headers(),
        .layout = layout_,
        .current = picture,
        .forward = frames_.forward(),
        .backward = structure.type() == B_PICTURE ? frames_.backward() : nullptr,
        .second_field = structure.second_field,
        .end_row = layout_.mb_height / (picture.field_coded() ? 2 : 1),
        .exported = picture.export_arrays(structure.headers.coding.picture_structure),
        .reference_idct = settings_.reference_idct,
        .intra_dc_reset = settings_.intra_dc_reset,
        .cpu_flags = settings_.cpu_flags,
    };
}

}  // namespace mp2vdec
