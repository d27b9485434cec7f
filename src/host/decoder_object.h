// The object behind a stream. It owns the picture decoder and keeps what the host sees of it: the settings, the status
// word and the current output picture.
#pragma once

#include <mp2vdec/mp2vdec.h>

#include <optional>
#include <span>
#include <utility>

#include "decoder/engine/decoder.h"
#include "decoder/engine/notify.h"
#include "decoder/hwaccel/acceleration.h"
#include "host/delivery.h"
#include "host/information.h"
#include "platform/memory.h"
#include "platform/processors.h"

namespace mp2vdec {

// Only the host's thread enters it, and nothing but its constructor throws.
class c_mp2vdec final : private i_notify {
public:
    c_mp2vdec(const ucc_callbacks_t& callbacks, bool single_thread);

    // Returns how many bytes were consumed before there was something to report.
    uint32_t push_bytes(std::span<const uint8_t> bytes);
    // True while there is something to report.
    bool drain();
    uint32_t status() const { return status_; }
    uint32_t take_status() { return std::exchange(status_, 0); }

    // Steering
    void start_decoding(uint32_t skip_mode, const std::optional<mp2vdec_frame_t>& automatic_frame);
    void stop_decoding();
    void discard();
    void reset();

    // Settings; each sends them all to the picture decoder.
    void set_options(uint32_t options);
    void set_thread_count(uint32_t count);
    void set_threading_mode(uint32_t mode);
    void set_affinity_mask(uint32_t mask);
    void set_intra_dc_reset(uint32_t value);
    void set_export_options(const mp2vdec_export_options_t& options);
    uint32_t intra_dc_reset() const { return intra_dc_reset_; }

    // The current output picture, or null, and its delivery. `record` is an mp2vdec_frame_t at any alignment.
    c_picture* picture() const { return picture_.get(); }
    bool has_decoded_picture() const { return picture_ && !picture_->skipped; }
    bool get_frame(void* record, const mp2vdec_subpicture_t* subpicture, uint32_t options);
    c_delivery& delivery() { return delivery_; }

    // Information
    const c_decoder& decoder() const { return decoder_; }
    c_information& information() { return information_; }
    const mp2vdec_gop_info_t* get_gop_info();
    mp2vdec_user_data_t get_user_data() const;

    // The host's bytes for the next picture, and those of the output picture or null.
    void set_picture_data(std::span<const uint8_t> bytes);
    const void* get_picture_data() const;

    // Acceleration. An open needs close_acceleration first; after one that fails, decoding is in software.
    bool open_dxva1(const mp2vdec_hw_open_t& open);
    bool open_dxva2(mp2vdec_hw_open_t& open);
    void close_acceleration();
    bool query_dxva1(mp2vdec_hw_query_dxva1_t& query) { return acceleration_.query_dxva1(query); }
    bool query_dxva2(mp2vdec_hw_query_dxva2_t& query);
    // The output picture's surface with a reference for the host, or null.
    surface_ring_entry_t* present(const mp2vdec_subpicture_t* subpicture, uint32_t flags);

private:
    void output_picture(c_picture& picture) override;
    void picture_started(c_picture& picture) override;
    void release_picture() override { picture_.reset(); }

    surface_ring_entry_t* get_surface() override { return acceleration_.get_surface(); }
    bool begin_frame(const hw_frame_info_t* frame) override { return acceleration_.begin_frame(*frame); }
    bool end_frame(surface_ring_entry_t* surface) override { return acceleration_.end_frame(*surface); }
    void get_buffers(hw_buffers_t* buffers) override { *buffers = acceleration_.get_buffers(); }
    bool execute(const hw_execute_info_t* batch) override { return acceleration_.execute(*batch); }

    bool is_accelerated() const { return acceleration_.mode() != HW_ACCEL_NONE; }
    bool finish_opening(bool opened);
    void restart_stream();
    void reopen_acceleration();
    bool get_frame_dxva2(mp2vdec_frame_t frame, const delivery_options_t& options);

    void apply_options();
    bool update_status();
    uint32_t decoding_status(uint32_t events);
    delivery_options_t delivery_options(uint32_t field_options, const mp2vdec_subpicture_t* subpicture) const;

    const bool single_thread_;
    uint32_t options_ = 0;
    uint32_t thread_count_ = os_processor_count(PROCESSORS_OF_GROUP);
    uint32_t threading_mode_ = MP2VDEC_THREADING_PICTURES;
    uint32_t affinity_mask_ = 0xFFFFFFFF;
    uint32_t intra_dc_reset_ = 128;
    mp2vdec_export_options_t export_options_{};

    uint32_t status_ = 0;
    bool gop_seen_ = false;
    bool reconfigure_pending_ = false;
    bool reopen_pending_ = false;
    host_vector<uint8_t> pending_picture_data_;
    std::optional<mp2vdec_frame_t> automatic_frame_;

    c_delivery delivery_;
    c_acceleration acceleration_;  // outlives decoder_, whose pictures hold its surfaces
    c_decoder decoder_;
    picture_ref picture_;  // one of decoder_'s, so it is let go first
    c_information information_{picture_, decoder_.headers()};
};

}  // namespace mp2vdec
