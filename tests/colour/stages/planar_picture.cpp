/*
 * Carries planes of plain integers through a real conversion and back. Tests describe a picture
 * with planar_frame, fill planes with painted or harsh_noise, and hand them to convert_once or
 * converted. These write the samples into picture buffers, convert, and read the result back as
 * integers. converted runs the portable tier first and holds the SIMD tiers to its result.
 */
#include "colour/stages/planar_picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "support/dice.h"
#include "support/test_picture.h"

namespace mp2vdec::test {
namespace {

test_picture picture_for(const ucc_frame_t& frame, bool aligned) {
    test_picture picture(frame.format, frame.width, frame.height,
                         {.pitch_unit = aligned ? 64u : 1u, .skew = aligned ? 0u : 1u});
    // The caller's frame brings format and colour but no buffers, so the pointers and strides of
    // the allocated picture are put back into it.
    const ucc_frame_t buffers = std::exchange(picture.frame, frame);
    picture.frame.plane = buffers.plane;
    picture.frame.stride = buffers.stride;
    return picture;
}

void write_plane(const test_picture& picture, int p, const sample_plane_t& plane) {
    const size_t size = picture.info.planes[p].sample_size.bytes;
    for (int y = 0; y < plane.height; ++y)
        for (int x = 0; x < plane.width; ++x)
            std::memcpy(&picture.line(p, y)[x * size], &plane.samples[y * plane.width + x], size);
}

sample_plane_t read_plane(const test_picture& picture, int p) {
    const ucc_plane_info_t& info = picture.info.planes[p];
    return sample_plane_t(info.samples(), info.lines(), [&](int x, int y) {
        // Only one or two bytes may be filled, so the rest must already be zero.
        int sample = 0;
        std::memcpy(&sample, &picture.line(p, y)[x * info.sample_size.bytes], info.sample_size.bytes);
        return sample;
    });
}

}  // namespace

sample_plane_t::sample_plane_t(int columns, int lines, const pattern_t& pattern)
    : width(columns), height(lines), samples(columns * lines) {
    // The pattern is called line by line from the top left, so one that draws random numbers gives
    // the same plane for the same seed.
    for (int i = 0; i < width * height; ++i) samples[i] = pattern(i % width, i / width);
}

std::ostream& operator<<(std::ostream& stream, const sample_plane_t& plane) {
    return stream << plane.width << " x " << plane.height << " " << testing::PrintToString(plane.samples);
}

ucc_frame_t planar_frame(ucc_format_e format, int width, int height, signal_range_e range) {
    return {.format = format,
            .width = static_cast<uint32_t>(width),
            .height = static_cast<uint32_t>(height),
            .colour = {.primaries = UCC_PRIMARIES_BT709,
                       .transfer = UCC_TRANSFER_BT709,
                       .matrix = UCC_MATRIX_BT709,
                       .range = range}};
}

ucc_format_info_t info_of(const ucc_frame_t& frame) {
    // A copy is taken because set_size changes it to this picture's dimensions. The range is
    // passed since the levels of the planes depend on it.
    ucc_format_info_t info = *ucc_format_info_get(frame.format, frame.colour.range == UCC_RANGE_FULL);
    info.set_size(frame.width, frame.height);
    return info;
}

planes_t painted(const ucc_frame_t& frame, const pattern_t& pattern) {
    const ucc_format_info_t info = info_of(frame);
    planes_t planes;
    for (int p = 0; p < 3; ++p) planes[p] = sample_plane_t(info.planes[p].samples(), info.planes[p].lines(), pattern);
    return planes;
}

planes_t harsh_noise(const ucc_frame_t& frame) {
    const int white = (1 << info_of(frame).planes[0].depth) - 1;
    // The seed depends only on the size, so a repeated call gives the same noise. Codes span the
    // whole depth, even in short range, and often sit at 0 or the maximum, where clamping and
    // overflow show.
    dice random(frame.width * frame.height);
    return painted(frame, [&](int, int) { return random.toss() ? random.toss() * white : random.between(0, white); });
}

planes_t convert_once(const planes_t& planes, const ucc_frame_t& from, const ucc_frame_t& to,
                      const ucc_settings_t& settings, bool aligned) {
    // One master serves all calls, so later conversions also run on whatever state earlier ones
    // left in it.
    static const test_master master;
    const test_picture source = picture_for(from, aligned), destination = picture_for(to, aligned);
    for (int p = 0; p < 3; ++p) write_plane(source, p, planes[p]);
    EXPECT_EQ(master.convert(destination, source, settings), UCC_OK);
    // Catches a kernel that writes past the end of a line.
    EXPECT_TRUE(destination.padding_is_untouched());
    return {read_plane(destination, 0), read_plane(destination, 1), read_plane(destination, 2)};
}

planes_t converted(const planes_t& planes, const ucc_frame_t& from, const ucc_frame_t& to, ucc_settings_t settings) {
    // The caller's flags are copied when the lambda is made, so a tier set by one run does not
    // linger in the next.
    const auto convert = [&, flags = settings.flags](uint32_t tier, uint32_t slices, bool aligned) {
        settings.flags = flags | tier;
        settings.slice_count = slices;
        return convert_once(planes, from, to, settings, aligned);
    };
    const planes_t portable = convert(PORTABLE_TIER, 1, false);
    for (const uint32_t tier : SIMD_TIERS) {
        // Each tier runs once aligned in one slice and once unaligned in three, so both kinds of
        // kernel and the seams between slices are compared.
        EXPECT_EQ(convert(tier, 1, true), portable) << "aligned, flags " << tier;
        EXPECT_EQ(convert(tier, 3, false), portable) << "unaligned, in slices, flags " << tier;
    }
    return portable;
}

}  // namespace mp2vdec::test
