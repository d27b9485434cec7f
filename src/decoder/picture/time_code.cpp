/*
 * Derives frame durations from the sequence headers and runs the clock that stamps pictures with
 * time codes. The clock counts fields rather than frames, because a repeated field shows a picture
 * for one and a half frames. Each stamp also moves the clock on, so pictures must be stamped once
 * each, in the order they are shown, after the frame rate is set.
 */
#include "decoder/picture/time_code.h"

namespace mp2vdec {
namespace {

// By frame_rate_code (ISO/IEC 13818-2, Table 6-4); the reserved codes are all zero.
constexpr frame_rate_t FRAME_RATES[16] = {
    {1, 1, 0, 0},               // forbidden
    {24000, 1001, 24, 417083},  //
    {24, 1, 24, 416666},        //
    {25, 1, 25, 400000},        //
    {30000, 1001, 30, 333667},  //
    {30, 1, 30, 333333},        //
    {50, 1, 50, 200000},        //
    {60000, 1001, 60, 166833},  //
    {60, 1, 60, 166666},
};

constexpr uint32_t DROPPED_FRAMES = 2;

// Clause 6.3.10, repeat_first_field.
int32_t fields_shown(const sequence_extension_t& sequence, const picture_coding_extension_t& coding) {
    if (!coding.repeat_first_field) return 2;
    // An interlaced sequence repeats one field; a progressive one repeats the whole frame, once or
    // twice.
    if (!sequence.progressive_sequence) return 3;
    return coding.top_field_first ? 6 : 4;
}

void add_second(time_code_t& time) {
    if (++time.seconds < 60) return;
    time.seconds = 0;
    if (++time.minutes < 60) return;
    time.minutes = 0;
    if (++time.hours >= 24) time.hours = 0;
}

}  // namespace

const frame_rate_t& frame_rate(const sequence_headers_t& sequence) {
    return FRAME_RATES[sequence.header.frame_rate_code];
}

uint64_t frame_duration(const sequence_headers_t& sequence) {
    // The extension multiplies the rate by (n + 1) / (d + 1), so the duration is scaled by the
    // inverse: 200000 with n = 1 and d = 0 gives 100000.
    return frame_rate(sequence).duration * (sequence.extension.frame_rate_extension_d + 1) /
           (sequence.extension.frame_rate_extension_n + 1);
}

void c_time_code_clock::set_frame_rate(const sequence_headers_t& sequence) {
    const frame_rate_t& rate = frame_rate(sequence);
    const auto n = static_cast<int32_t>(sequence.extension.frame_rate_extension_n + 1);
    const auto d = static_cast<int32_t>(sequence.extension.frame_rate_extension_d + 1);
    // A reserved code keeps the last known rate for counting, but its frame period becomes 0.
    if (rate.whole_frames != 0) unscaled_rate_ = rate.whole_frames;
    // Rounds to the nearest whole rate, halves upwards: 25 * 3 / 2 gives (150 + 2) / 4 = 38.
    rate_ = (2 * unscaled_rate_ * n + d) / (2 * d);
    frame_period_ = rate.whole_frames != 0 ? static_cast<double>(rate.denominator) / rate.numerator * d / n : 0;
}

void c_time_code_clock::restart() {
    running_ = {};
    fields_ = 0;
    gop_time_ms_ = 0;
}

time_code_t c_time_code_clock::stamp_time_code(const sequence_headers_t& sequence, const gop_header_t& gop,
                                               const picture_headers_t& picture) {
    // Besides having nothing to count by, a zero rate would keep the loop in advance from ending.
    if (rate_ == 0) return {};
    if (picture.header.temporal_reference == 0) {
        running_ = {gop.time_code_hours,    gop.time_code_minutes, gop.time_code_seconds,
                    gop.time_code_pictures, gop.drop_frame_flag,   gop.marker_bit};
        // A GOP that goes on where the count stands keeps the odd field that 3:2 pull-down may have left.
        const auto pictures = static_cast<int32_t>(gop.time_code_pictures);
        // With 5 fields counted, a GOP at picture 2 leaves them at 5, while one at picture 3 sets
        // 6.
        if (fields_ / 2 != pictures) fields_ = 2 * pictures;
    }
    // Copied before the clock moves on, since the stamp is the time at which the picture starts.
    const time_code_t stamp = running_;
    advance(fields_shown(sequence.extension, picture.coding));
    output_time_ms_ = milliseconds(gop);
    return stamp;
}

uint32_t c_time_code_clock::milliseconds(const gop_header_t& gop) const {
    const uint32_t seconds = (gop.time_code_hours * 60 + gop.time_code_minutes) * 60 + gop.time_code_seconds;
    return static_cast<uint32_t>((seconds + gop.time_code_pictures * frame_period_) * 1000);
}

void c_time_code_clock::advance(int32_t fields) {
    fields_ += fields;
    const auto frames = [&] { return (fields_ + 1) / 2; };  // an odd field counts as a frame
    // The count may drop to -1: at rate 30, 59 fields already make 30 frames, and the field
    // borrowed from the next second still reads as picture 0.
    for (; frames() >= rate_; fields_ -= 2 * rate_) add_second(running_);
    running_.pictures = static_cast<uint32_t>(frames());

    // Drop-frame counting leaves out the first two numbers of every minute but each tenth.
    if (running_.drop_frame_flag && running_.seconds == 0 && running_.minutes % 10 != 0 && running_.pictures == 0) {
        running_.pictures = DROPPED_FRAMES;
        // The field count must follow, or the next advance would compute the picture number from
        // the old count and undo the skip.
        fields_ = 2 * DROPPED_FRAMES;
    }
}

}  // namespace mp2vdec
