// Decides what happens with each unit: runs the parsers, starts sequences and pictures, and hands out the slices.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "decoder/engine/accelerated_decoder.h"
#include "decoder/engine/frame_sequencer.h"
#include "decoder/engine/notify.h"
#include "decoder/engine/settings.h"
#include "decoder/engine/slice_scheduler.h"
#include "decoder/picture/time_code.h"
#include "decoder/syntax/header_parser.h"

namespace mp2vdec {

// Bad data never stops it: a unit that cannot be used is passed over.
class c_decode_engine {
public:
    c_decode_engine(const CExtAllocator& allocator, const decoder_settings_t& settings, i_notify& owner);
    ~c_decode_engine() { flush(true); }

    // Any unit but slices, from behind its start code.
    void decode_unit(uint32_t code, std::span<const uint8_t> bytes);
    // The chunk may come back with other content.
    void decode_slices(slice_chunk_t& chunk, uint32_t ending_code);
    picture_ref take_output_picture();

    // Completes every frame; on request, drops the references and the pictures that wait for output.
    void flush(bool drop_references);
    void reset();
    void set_acceleration(const hw_accel_params_t& params);

    void note_error() { events_ |= DECODER_EVENT_ERROR; }
    uint32_t take_events() { return std::exchange(events_, 0); }

    const c_header_parser& parser() const { return parser_; }
    const c_time_code_clock& clock() const { return clock_; }

private:
    // The properties of a sequence that its pictures must share to predict from each other.
    struct sequence_format_t {
        uint32_t width = 0, height = 0, chroma_format = 0, aspect_ratio = 0, progressive = 0;
        bool mpeg2 = false;

        bool operator==(const sequence_format_t&) const = default;
    };

    bool accept(const parse_result_t& result, uint32_t user_data_event);
    void sequence_start();
    void note_surface_changes(const sequence_format_t& format, const block_layout_t& layout);
    void sequence_end();
    void gop_header_done();

    void start_picture();
    bool start_frame();
    c_picture* take_picture_buffer();
    void finish_picture();
    void close_frame();

    picture_state_t picture_state(c_picture& picture) const;

    CExtAllocator allocator_;
    const decoder_settings_t& settings_;
    i_notify& owner_;
    uint32_t events_ = 0;

    c_header_parser parser_;
    c_time_code_clock clock_;
    std::optional<sequence_format_t> format_;  // of the last sequence that was started
    block_layout_t layout_;
    bool sequence_valid_ = false;
    bool first_sequence_ = true;  // since the last reset
    uint32_t picture_counter_ = 0;

    bool picture_open_ = false;  // the last unit started a frame or field, so slices may follow
    bool slices_due_ = false;    // the current frame or field has not had any

    c_frame_sequencer frames_;
    c_slice_scheduler scheduler_;
    std::optional<c_accelerated_decoder> accelerated_;
};

}  // namespace mp2vdec
