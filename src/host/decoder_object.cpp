/*
 * Runs a stream for the host: it feeds bytes to the picture decoder, turns the decoder's events
 * into a status word and keeps the picture that the host may fetch. A push stops at the first
 * thing to report, so the host can deal with that before it goes on. The decoder calls back
 * through i_notify when a picture starts or comes out, which is where host data is attached and
 * the current picture changes. Settings are stored here first and then sent to the decoder
 * together, so a reset can send them again.
 */
#include "host/decoder_object.h"

#include "host/host_record.h"
#include "host/status.h"

namespace mp2vdec {
namespace {

decoder_skip_e skip_mode_of(uint32_t value) {
    switch (value) {
        case MP2VDEC_SKIP_B: return DECODER_SKIP_B;
        case MP2VDEC_SKIP_P_AND_B:
        case MP2VDEC_SKIP_P_AND_B_ALT: return DECODER_SKIP_ALL_BUT_I;
        default: return DECODER_SKIP_NONE;
    }
}

decoder_threading_e threading_mode_of(uint32_t value) {
    switch (value) {
        case MP2VDEC_THREADING_PICTURES: return DECODER_THREADING_PICTURES;
        case MP2VDEC_THREADING_SLICES: return DECODER_THREADING_SLICES;
        default: return DECODER_THREADING_NONE;
    }
}

// Without memory, the host's data is lost and nothing else.
void try_append(host_vector<uint8_t>& target, std::span<const uint8_t> bytes) {
    try {
        target.insert(target.end(), bytes.begin(), bytes.end());
    } catch (const std::bad_alloc&) {
        return;
    }
}

}  // namespace

c_mp2vdec::c_mp2vdec(const ucc_callbacks_t& callbacks, bool single_thread)
    : single_thread_(single_thread),
      pending_picture_data_(CExtAllocator(&callbacks)),
      delivery_(callbacks),
      acceleration_(CExtAllocator(&callbacks)),
      decoder_(CExtAllocator(&callbacks), *this) {}

uint32_t c_mp2vdec::push_bytes(std::span<const uint8_t> bytes) {
    status_ = 0;
    // Something may still be waiting from an earlier push, such as another picture. It is reported
    // before any new byte is taken, so the result is 0 and the host has to push the same bytes
    // again.
    if (update_status()) return 0;
    // The reopening waits until nothing is left to report, and the exchange makes it happen once.
    if (std::exchange(reopen_pending_, false)) reopen_acceleration();

    size_t consumed = 0;
    while (consumed < bytes.size()) {
        const assembly_result_t result = decoder_.assemble_unit(bytes.subspan(consumed));
        consumed += result.consumed;
        if (result.status == UNIT_INCOMPLETE && !result.lacked_memory) continue;
        if (result.status == UNIT_COMPLETE) decoder_.decode_pending();
        // The host pushes the rest again: if the first unit of 1000 bytes ends at 300 and yields a
        // picture, the result is 300. Without a buffer the loop ends even with nothing to report.
        if (update_status() || result.status == UNIT_NO_BUFFER) break;
    }
    return consumed;
}

bool c_mp2vdec::drain() {
    status_ = 0;
    decoder_.drain();
    return update_status();
}

// Replaces the status word, except that an error stays until the push returns. True if the host must be told now.
bool c_mp2vdec::update_status() {
    const uint32_t events = decoder_.take_events();
    // These three flags outlast the call, as their events may come in while something else is
    // reported first.
    reconfigure_pending_ |= (events & DECODER_EVENT_RECONFIGURE) != 0;
    reopen_pending_ |= (events & DECODER_EVENT_SIZE_CHANGED) != 0;
    gop_seen_ |= (events & DECODER_EVENT_GOP) != 0;

    status_ &= MP2VDEC_STATUS_ERROR;
    if (events & DECODER_EVENT_ERROR) status_ |= MP2VDEC_STATUS_ERROR;
    if (decoder_.settings().decode_pictures) {
        status_ |= decoding_status(events);
    } else {
        status_ |= status_of_headers(events);
        decoder_.take_output_picture();
    }
    if (status_ & REPORTABLE_STATUS) status_ |= MP2VDEC_STATUS_EVENT;
    return status_ & MP2VDEC_STATUS_EVENT;
}

uint32_t c_mp2vdec::decoding_status(uint32_t events) {
    // The next header would replace this user data, whereas a picture can wait.
    if (events & DECODER_EVENT_USER_DATA) return MP2VDEC_STATUS_USER_DATA;
    if (const picture_ref picture = decoder_.take_output_picture()) return status_of_picture(*picture, gop_seen_);
    // The exchange comes first in the test, so in software the flag is cleared as well and nothing
    // is reported.
    if (!std::exchange(reconfigure_pending_, false) || !is_accelerated()) return 0;

    // An accelerated host hears of a new format before its pictures, since it may have to change its surfaces.
    picture_.reset();
    // The sequence event itself may have been taken in an earlier call, so the remembered flag
    // stands in for it.
    return status_of_headers(DECODER_EVENT_SEQUENCE | (events & DECODER_EVENT_SEQUENCE_EXTENSION));
}

void c_mp2vdec::start_decoding(uint32_t skip_mode, const std::optional<mp2vdec_frame_t>& automatic_frame) {
    status_ = 0;
    decoder_.set_decode_pictures(true);
    decoder_.set_skip_mode(skip_mode_of(skip_mode));
    automatic_frame_.reset();
    if (automatic_frame && automatic_frame->width && automatic_frame->height) automatic_frame_ = automatic_frame;
}

void c_mp2vdec::stop_decoding() {
    status_ = 0;
    decoder_.set_skip_mode(DECODER_SKIP_NONE);
    decoder_.set_decode_pictures(false);
}

void c_mp2vdec::discard() {
    // The current picture belongs to the decoder, so it is let go before the decoder is reset.
    picture_.reset();
    decoder_.reset();
    status_ = 0;
    gop_seen_ = false;
}

void c_mp2vdec::reset() {
    discard();
    reconfigure_pending_ = false;
    reopen_pending_ = false;  // the next sequence header tells again whether the surfaces fit
    pending_picture_data_.clear();
    apply_options();
}

void c_mp2vdec::set_options(uint32_t options) {
    options_ = options;
    apply_options();
}

void c_mp2vdec::set_thread_count(uint32_t count) {
    if (single_thread_) count = 1;
    // Zero keeps the count as it was, but on a single-thread object the line above has already
    // made it 1.
    if (count != 0) thread_count_ = count;
    apply_options();
}

void c_mp2vdec::set_threading_mode(uint32_t mode) {
    threading_mode_ = single_thread_ ? uint32_t{MP2VDEC_THREADING_NONE} : mode;
    apply_options();
}

void c_mp2vdec::set_affinity_mask(uint32_t mask) {
    affinity_mask_ = mask;
    apply_options();
}

void c_mp2vdec::set_intra_dc_reset(uint32_t value) {
    intra_dc_reset_ = value;
    apply_options();
}

void c_mp2vdec::set_export_options(const mp2vdec_export_options_t& options) {
    export_options_ = options;
    apply_options();
}

void c_mp2vdec::apply_options() {
    decoder_.set_display_order(options_ & MP2VDEC_OPT_DISPLAY_ORDER);
    decoder_.set_reference_idct(options_ & MP2VDEC_OPT_REFERENCE_IDCT);
    // In this order the host's mode holds even where the thread count alone would switch threading off.
    decoder_.set_threads(static_cast<int32_t>(thread_count_));
    decoder_.set_threading_mode(threading_mode_of(threading_mode_));
    decoder_.set_export(export_options_);
    decoder_.set_intra_dc_reset(intra_dc_reset_);
    decoder_.set_affinity_mask(affinity_mask_);
}

void c_mp2vdec::output_picture(c_picture& picture) {
    picture_ = picture_ref(&picture);
    // A skipped picture has nothing to convert, and accelerated ones are fetched through
    // get_frame_dxva2().
    if (!automatic_frame_ || picture.skipped || is_accelerated()) return;
    mp2vdec_frame_t frame = *automatic_frame_;  // FOURCC 0 would rewrite the stored record
    delivery_.get_frame(picture, &frame, delivery_options(0, nullptr));
}

bool c_mp2vdec::get_frame(void* record, const mp2vdec_subpicture_t* subpicture, uint32_t options) {
    // The call's field bits replace the stored ones as a group: a single bit given here keeps all
    // stored field bits out.
    if (!(options & MP2VDEC_OPT_FIELD_MASK)) options |= options_ & MP2VDEC_OPT_FIELD_MASK;
    if (!has_decoded_picture()) return false;
    if (is_accelerated())
        return get_frame_dxva2(read_record<mp2vdec_frame_t>(record), delivery_options(options, subpicture));
    return delivery_.get_frame(*picture_, record, delivery_options(options, subpicture));
}

delivery_options_t c_mp2vdec::delivery_options(uint32_t field_options, const mp2vdec_subpicture_t* subpicture) const {
    return {.option_word = options_,
            .field_options = field_options,
            .slice_count = decoder_.settings().conversion_slices,
            .subpicture = subpicture};
}

const mp2vdec_gop_info_t* c_mp2vdec::get_gop_info() {
    // While decoding, the answer is null until a GOP event has come in since the last discard. In
    // header mode the request itself sets the flag.
    if (decoder_.settings().decode_pictures)
        return picture_ && gop_seen_ ? information_.get_gop_info(picture_->gop()) : nullptr;
    gop_seen_ = true;
    return information_.get_gop_info(decoder_.headers().gop);
}

mp2vdec_user_data_t c_mp2vdec::get_user_data() const {
    // The picture's own data counts only while the decoder has it pending; otherwise the decoder's
    // current data is given.
    const bool of_picture = decoder_.settings().decode_pictures && picture_ && decoder_.picture_user_data_pending() &&
                            picture_->user_data.not_empty();
    return (of_picture ? picture_->user_data : decoder_.user_data()).get();
}

void c_mp2vdec::set_picture_data(std::span<const uint8_t> bytes) {
    pending_picture_data_.clear();
    try_append(pending_picture_data_, bytes);
}

void c_mp2vdec::picture_started(c_picture& picture) {
    try_append(picture.host_data, pending_picture_data_);
    // Cleared even if the append failed, so the bytes do not reach a later picture.
    pending_picture_data_.clear();
}

const void* c_mp2vdec::get_picture_data() const {
    return picture_ && !picture_->host_data.empty() ? picture_->host_data.data() : nullptr;
}

}  // namespace mp2vdec
