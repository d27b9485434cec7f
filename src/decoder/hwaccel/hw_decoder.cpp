/*
 * Carries one picture through the calls that the subclasses supply. begin_frame takes a reference
 * to the surface, opens the frame and sends the opening records; get_buffers and execute then
 * alternate, batch by batch, with lent_ holding the pair in between; end_frame drops the reference
 * and closes. Once the accelerator proves busy, stalled_ makes later loans fail at once, until the
 * next begin_frame.
 */
#include "decoder/hwaccel/hw_decoder.h"

#include <algorithm>
#include <utility>

#include "decoder/hwaccel/com_support.h"
#include "decoder/hwaccel/picture_records.h"

namespace mp2vdec {

// Empty, with nothing on loan, when the accelerator has no such buffer.
std::span<uint8_t> c_hw_decoder::borrow_at_least(buffer_kind_e kind, size_t size) {
    if (stalled_) return {};
    const loan_t loan = borrow_buffer(kind);
    stalled_ = is_busy(loan.result);
    if (failed(loan.result)) return {};
    if (loan.bytes.data() && loan.bytes.size() >= size) return loan.bytes;
    // The loan itself succeeded, so a null or short buffer must go back: callers take an empty
    // span to mean that nothing is on loan.
    return_buffer(kind);
    return {};
}

template <typename Record, typename Fill>
bool c_hw_decoder::send_record(buffer_kind_e kind, Fill fill) {
    const std::span<uint8_t> buffer = borrow_at_least(kind, sizeof(Record));
    if (buffer.empty()) return false;
    fill(reinterpret_cast<Record*>(buffer.data()));
    const filled_buffer_t filled[] = {{kind, sizeof(Record)}};
    return succeeded(submit(filled));
}

bool c_hw_decoder::begin_frame(const hw_frame_info_t& info) {
    stalled_ = false;
    surface_ring_entry_acquire(info.surface);
    if (failed(open_frame(info))) {
        surface_ring_entry_release(info.surface);
        return false;
    }

    const auto parameters = [&](auto* record) { fill_picture_parameters(record, info, accel_config_); };
    const auto matrices = [&](auto* record) { fill_quantiser_matrices(record, info); };
    const bool sent =
        send_record<DXVA_PictureParameters>(PICTURE_PARAMETERS, parameters) &&
        (!accel_config_.ConfigBitstreamRaw || send_record<DXVA_QmatrixData>(QUANTISER_MATRICES, matrices));
    // The frame is open by now, so end_frame has to close it; that also drops the reference taken
    // above.
    if (!sent) end_frame(*info.surface);
    return sent;
}

hw_buffers_t c_hw_decoder::get_buffers() {
    const std::span<uint8_t> data = borrow_at_least(DATA, 1);
    if (data.empty()) return {};
    const std::span<uint8_t> control = borrow_at_least(CONTROL, 1);
    if (control.empty()) {
        return_buffer(DATA);
        return {};
    }
    lent_ = {control.data(), data.data(), static_cast<uint32_t>(control.size()), static_cast<uint32_t>(data.size())};
    return lent_;
}

bool c_hw_decoder::execute(const hw_execute_info_t& batch) {
    // Emptying lent_ first means that a second execute without a get_buffers between them returns
    // false, and does not submit the same loan twice.
    const hw_buffers_t lent = std::exchange(lent_, {});
    if (!lent.control) return false;
    if (batch.mb_count == 0) {
        return_buffer(CONTROL);
        return_buffer(DATA);
        return true;
    }
    // Sizes are capped at what was lent: a batch that claims 5000 bytes of a 4096-byte buffer
    // submits 4096.
    const filled_buffer_t filled[] = {
        {CONTROL, std::min(batch.control_used, lent.control_size), batch.first_mb_address, batch.mb_count},
        {DATA, std::min(batch.data_used, lent.data_size), batch.first_mb_address, batch.mb_count},
    };
    return succeeded(submit(filled));
}

// An accelerator that is busy has not ended the frame, and would refuse to begin the next.
bool c_hw_decoder::end_frame(surface_ring_entry_t& surface) {
    surface_ring_entry_release(&surface);  // The picture has a reference of its own.
    return succeeded(retry_while_busy([&] { return close_frame(surface); }));
}

}  // namespace mp2vdec
