/*
 * Decides whether one frame record can be worked on, from its size and strides to its colour
 * codes. ucc_validate_frame looks up the format's traits, hands them to the buffer checks, then
 * weighs the colour codes against the format's bit depth. The buffer checks run in a fixed order
 * and stop at the first failure, so the later ones may count on a non-zero size. The frame itself
 * is not changed; the outcome is the returned bool and the messages sent to the report.
 */
#include "colour/core/validate_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "colour/format/fourcc.h"

namespace mp2vdec {
namespace {

constexpr float MAX_PHASE_SHIFT = 0.5f;

// A stride may be negative, so its magnitude is what gets compared: -5120 gives 5120. Widening to
// 64 bits comes first because the lowest 32-bit value has no positive counterpart in 32 bits.
int64_t pitch_of(const ucc_frame_t& frame, uint32_t plane) { return std::abs(int64_t{frame.stride[plane]}); }

bool check_size(const ucc_report_t& report, const ucc_frame_t& frame) {
    if (frame.width == 0) return report.fail("Width of frame must be greater than 0.");
    if (frame.height == 0) return report.fail("Height of frame must be greater than 0.");
    if (frame.format != FORMAT_V210) return true;
    if (frame.width % 2 != 0) {
        return report.fail("Width of frame with V210 pixel format must be multiple of 2, but width is equal to %d.",
                           frame.width);
    }
    return frame.stride[0] % V210_UNIT_BYTES == 0 ||
           report.fail(
               "Buffer stride for V210 pixel format must be multiple of 128(bytes), "
               "but a stride of %d(bytes) was given.",
               frame.stride[0]);
}

bool check_planes(const ucc_report_t& report, const ucc_format_info_t& info, const ucc_frame_t& frame,
                  bool planes_required) {
    // A null plane is refused only when `planes_required` is set, so a frame can be checked
    // without its buffers. A zero stride is refused either way.
    for (uint32_t p = 0; p < info.plane_count; ++p) {
        if (frame.stride[p] == 0) return report.fail("Zero plane[%d] stride was given.", p);
        if (planes_required && !frame.plane[p]) return report.fail("Null plane[%d] pointer was given.", p);
    }
    const auto layout = ucc_frame_layout(frame.width, frame.height, ucc_format_to_fourcc(frame.format));
    if (!layout) return report.fail("Either resolution or FOURCC of passed frame buffer is invalid.");
    for (uint32_t p = 0; p < info.plane_count; ++p) {
        if (pitch_of(frame, p) < layout->planes[p].stride) return report.fail("Stride size is not enough.");
    }
    return true;
}

bool check_phases(const ucc_report_t& report, const ucc_frame_t& frame) {
    // Both ends are allowed, so 0.5 and -0.5 pass. A NaN fails the comparison and is refused.
    const auto in_range = [](float shift) { return std::fabs(shift) <= MAX_PHASE_SHIFT; };
    for (size_t i = 0; i < frame.luma_phase.size(); ++i) {
        if (!in_range(frame.luma_phase[i])) return report.fail("Phase shift for luma is out of range [-0.5, 0.5].");
        if (!in_range(frame.chroma_phase[i])) return report.fail("Phase shift for chroma is out of range [-0.5, 0.5].");
    }
    return true;
}

// The stages go by the format's traits, so the frame must suit those as well as its FOURCC.
bool check_traits(const ucc_report_t& report, const ucc_format_info_t& info, const ucc_frame_t& frame) {
    if (info.pixel_group > 0) {
        // The width is rounded up to whole pixel groups before it is turned into bytes. With a
        // width of 1919, a group of 2 and a depth of 16, the first plane needs 1920 * 16 / 8 =
        // 3840 bytes.
        const int64_t pixels = round_up(frame.width, info.pixel_group);
        if (pitch_of(frame, 0) < pixels * info.planes[0].depth / 8) {
            return report.fail("Stride is too short for specified bit depth.");
        }
    }
    // The sampling factors are divisors, so none in the array may be 0. With a horizontal factor
    // of 2, a width of 1921 leaves 1 and is refused.
    for (const ucc_plane_info_t& plane : info.planes) {
        if (frame.width % plane.sampling.horizontal != 0) {
            return report.fail("Frame width (%u) is not multiple of horizontal sample's frequency.", frame.width);
        }
        if (frame.height % plane.sampling.vertical != 0) {
            return report.fail("Frame height (%u) is not multiple of vertical sample's frequency.", frame.height);
        }
    }
    return true;
}

bool ucc_validate_frame_buffer(const ucc_report_t& report, const ucc_format_info_t& info, const ucc_frame_t& frame,
                               bool planes_required) {
    return check_size(report, frame) && check_planes(report, info, frame, planes_required) &&
           check_phases(report, frame) && check_traits(report, info, frame);
}

// The fewest bits for which the standards behind the codes are defined.
uint32_t least_depth(const ucc_color_description_t& colour) {
    const auto among = [](int32_t code, std::initializer_list<int32_t> codes) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    };
    // The 12-bit codes are tested first because a description can match both tests: BT2020
    // primaries with the BT2020_12 transfer need 12, not 10. A result of 0 sets no demand.
    if (colour.primaries == UCC_PRIMARIES_SMPTE_431 || colour.transfer == UCC_TRANSFER_BT2020_12) return 12;
    if (among(colour.primaries, {UCC_PRIMARIES_BT2020, UCC_PRIMARIES_SMPTE_432}) ||
        among(colour.matrix, {UCC_MATRIX_BT2020_NCL, UCC_MATRIX_BT2020_CL, UCC_MATRIX_SMPTE_2085, UCC_MATRIX_ICTCP}) ||
        among(colour.transfer, {UCC_TRANSFER_BT2020_10, UCC_TRANSFER_PQ, UCC_TRANSFER_HLG})) {
        return 10;
    }
    return 0;
}

bool check_depth(const ucc_report_t& report, const ucc_frame_t& frame, bool strict) {
    constexpr const char* TEXT =
        "Color primaries (%d), transfer characteristics (%d) and matrix coefficients (%d) are not compatible with bit "
        "depth (%d).";
    const ucc_color_description_t& colour = frame.colour;
    const uint32_t depth = ucc_find_format(frame.format)->depth;
    // With a PQ transfer, an 8-bit format falls short of 10: strict mode fails the frame,
    // otherwise a warning goes out and validation goes on.
    if (depth >= least_depth(colour)) return true;
    if (strict) return report.fail(TEXT, colour.primaries, colour.transfer, colour.matrix, depth);
    report.warn(TEXT, colour.primaries, colour.transfer, colour.matrix, depth);
    return true;
}

}  // namespace

bool ucc_validate_frame(const ucc_report_t& report, const ucc_frame_t& frame, bool strict, bool planes_required) {
    const auto info = ucc_format_info_get(frame.format, true);
    if (!info) return report.fail("Frame pixel format is not valid.");
    if (!ucc_validate_frame_buffer(report, *info, frame, planes_required)) {
        // The failed check has already reported its own reason; this adds a general message after
        // it.
        return report.fail("Passed frame is not valid.");
    }
    return check_depth(report, frame, strict) &&
           (frame.progressive <= 1 || report.fail("Invalid progressive flag value: %d", frame.progressive));
}

}  // namespace mp2vdec
