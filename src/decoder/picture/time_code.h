// Frame rates, and the time code that runs from one output picture to the next.
#pragma once

#include <cstdint>

#include "decoder/syntax/headers.h"

namespace mp2vdec {

struct time_code_t {
    uint32_t hours = 0, minutes = 0, seconds = 0, pictures = 0;
    uint32_t drop_frame_flag = 0;
    uint32_t marker_bit = 0;
};

// What a frame_rate_code stands for, without the frame rate extension.
struct frame_rate_t {
    uint32_t numerator, denominator;
    int32_t whole_frames;  // that a time code counts in a second; 0 when the code names no rate
    uint64_t duration;     // in units of 100 ns
};

const frame_rate_t& frame_rate(const sequence_headers_t& sequence);
// With the extension, in units of 100 ns; 0 for a reserved frame_rate_code.
uint64_t frame_duration(const sequence_headers_t& sequence);

class c_time_code_clock {
public:
    void set_frame_rate(const sequence_headers_t& sequence);
    // Starts again from zero, at the same rate.
    void restart();

    void gop_header_done(const gop_header_t& gop) { gop_time_ms_ = milliseconds(gop); }
    // The time code at which an output picture starts; the clock moves on by the time it is shown.
    time_code_t stamp_time_code(const sequence_headers_t& sequence, const gop_header_t& gop,
                                const picture_headers_t& picture);

    // The time of the GOP header parsed last, and of the one before the picture stamped last.
    uint32_t gop_time_ms() const { return gop_time_ms_; }
    uint32_t output_time_ms() const { return output_time_ms_; }

private:
    uint32_t milliseconds(const gop_header_t& gop) const;
    void advance(int32_t fields);

    int32_t unscaled_rate_ = 0, rate_ = 0;  // whole frames a second, without and with the frame rate extension
    double frame_period_ = 0;               // in seconds
    time_code_t running_;
    int32_t fields_ = 0;  // half frames into the current second
    uint32_t gop_time_ms_ = 0, output_time_ms_ = 0;
};

}  // namespace mp2vdec
