// The MPEG-1 and MPEG-2 picture decoder: stream bytes go in; events and pictures come out.
#pragma once

#include <mp2vdec/metadata.h>

#include <cstdint>
#include <span>

#include "decoder/engine/decode_engine.h"
#include "decoder/engine/notify.h"
#include "decoder/engine/settings.h"
#include "decoder/engine/unit_assembler.h"

namespace mp2vdec {

// One thread at a time may call it. Nothing throws, and construction allocates nothing. The owner lets go of its
// pictures before the decoder is destroyed, and is not called from the constructor or the destructor.
class c_decoder {
public:
    c_decoder(const CExtAllocator& allocator, i_notify& owner);

    // Takes bytes up to the end of the next unit. After UNIT_COMPLETE, decode_pending is due before any more are fed.
    assembly_result_t assemble_unit(std::span<const uint8_t> bytes);
    void decode_pending();
    // The stream is at its end: decodes the open unit and makes every picture ready. The references stay.
    void drain();

    // The DECODER_EVENT_* bits raised since the last call.
    uint32_t take_events() { return engine_.take_events(); }
    // DECODER_GET_OUTPUT_PICTURE: the next picture if it is ready, after it has gone through i_notify::output_picture.
    picture_ref take_output_picture() { return engine_.take_output_picture(); }

    // For a seek: forgets the bytes, the pictures and the time code, and keeps the sequence.
    void reset();
    // Forgets the bytes and finishes the pictures; on request, drops the references and those that wait for output.
    void reset_stream(bool drop_references);

    // DECODER_SET_DECODE_PICTURES, DECODER_SET_DISPLAY_ORDER, DECODER_SET_SKIP_MODE
    void set_decode_pictures(bool decode) { settings_.decode_pictures = decode; }
    void set_display_order(bool display_order) { settings_.display_order = display_order; }
    void set_skip_mode(decoder_skip_e mode) { settings_.skip_mode = mode; }
    // DECODER_SET_IDCT_MODE, DECODER_SET_INTRA_DC_RESET, DECODER_SET_EXPORT
    void set_reference_idct(bool reference) { settings_.reference_idct = reference; }
    void set_intra_dc_reset(uint32_t value) { settings_.intra_dc_reset = value; }
    void set_export(const mp2vdec_export_options_t& options) { settings_.export_flags = options.flags; }
    // DECODER_SET_THREADS, DECODER_SET_THREADING_MODE, DECODER_SET_AFFINITY_MASK: from the next frame on. The threads
    // are shared out between workers and conversion slices; a single worker switches threading off.
    void set_threads(int32_t count);
    void set_threading_mode(decoder_threading_e mode) { settings_.threading.mode = mode; }
    void set_affinity_mask(uint32_t mask) { settings_.threading.affinity_mask = mask; }
    // DECODER_SET_HWACC. Unless software decoding simply goes on, every picture is dropped, the owner's through
    // i_notify::release_picture, so that none holds a surface. The bytes taken so far and the sequence stay.
    void set_acceleration(const hw_accel_params_t& params) { engine_.set_acceleration(params); }

    // DECODER_GET_SETTINGS
    const decoder_settings_t& settings() const { return settings_; }
    // The headers parsed last: DECODER_GET_SEQUENCE_HEADER, DECODER_GET_SEQUENCE_EXTENSION,
    // DECODER_GET_DISPLAY_EXTENSION, DECODER_GET_FULL_SIZES, DECODER_GET_GOP_HEADER, DECODER_GET_PICTURE_HEADER,
    // DECODER_GET_PICTURE_CODING_EXTENSION and DECODER_GET_PICTURE_DISPLAY_EXTENSION.
    const stream_headers_t& headers() const { return engine_.parser().headers(); }
    // DECODER_GET_USER_DATA: what followed the header parsed last.
    const c_user_data_list& user_data() const { return engine_.parser().user_data(); }
    // Whether the latest user data in the stream followed a picture header.
    bool picture_user_data_pending() const { return engine_.parser().picture_user_data_pending(); }
    // DECODER_GET_GOP_TIME_MS, DECODER_GET_OUTPUT_TIME_MS
    uint32_t gop_time_ms() const { return engine_.clock().gop_time_ms(); }
    uint32_t output_time_ms() const { return engine_.clock().output_time_ms(); }

private:
    decoder_settings_t settings_;
    c_unit_assembler assembler_;
    c_decode_engine engine_;
};

}  // namespace mp2vdec
