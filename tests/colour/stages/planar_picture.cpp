#include "colour/stages/planar_picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "colour/core/master.h"
#include "support/dice.h"

namespace mp2vdec::test {
namespace {

// The memory of one plane of a frame.
class plane_buffer_t {
public:
    plane_buffer_t(ucc_frame_t& frame, int index, bool aligned) : info_(info_of(frame).planes[index]) {
        constexpr size_t ALIGNMENT = 64;
        const size_t line_bytes = info_.samples() * info_.sample_size.bytes;
        stride_ = aligned ? (line_bytes + ALIGNMENT - 1) / ALIGNMENT * ALIGNMENT : line_bytes;
        memory_.resize(stride_ * info_.lines() + (aligned ? ALIGNMENT : 1), 0xA5);
        first_ = memory_.data() + (aligned ? -reinterpret_cast<uintptr_t>(memory_.data()) % ALIGNMENT : 1);
        frame.plane[index] = first_;
        frame.stride[index] = static_cast<int32_t>(stride_);
    }

    void write(const sample_plane_t& plane) {
        for (int y = 0; y < plane.height; ++y)
            for (int x = 0; x < plane.width; ++x)
                std::memcpy(address(x, y), &plane.samples[y * plane.width + x], info_.sample_size.bytes);
    }

    sample_plane_t read() const {
        return sample_plane_t(info_.samples(), info_.lines(), [&](int x, int y) {
            return address(x, y)[0] + (info_.sample_size.bytes == 2 ? address(x, y)[1] << 8 : 0);
        });
    }

private:
    uint8_t* address(int x, int y) const { return first_ + y * stride_ + x * info_.sample_size.bytes; }

    ucc_plane_info_t info_;
    std::vector<uint8_t> memory_;
    uint8_t* first_;
    size_t stride_;
};

}  // namespace

sample_plane_t::sample_plane_t(int columns, int lines, const pattern_t& pattern)
    : width(columns), height(lines), samples(columns * lines) {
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
    dice random(frame.width * frame.height);
    return painted(frame, [&](int, int) { return random.toss() ? random.toss() * white : random.between(0, white); });
}

planes_t convert_once(const planes_t& planes, ucc_frame_t from, ucc_frame_t to, const ucc_settings_t& settings,
                      bool aligned) {
    static const std::unique_ptr<ucc_master_t, decltype(&ucc_master_destroy)> master(ucc_master_create_default(nullptr),
                                                                                     ucc_master_destroy);
    plane_buffer_t source[] = {{from, 0, aligned}, {from, 1, aligned}, {from, 2, aligned}};
    const plane_buffer_t destination[] = {{to, 0, aligned}, {to, 1, aligned}, {to, 2, aligned}};
    for (int p = 0; p < 3; ++p) source[p].write(planes[p]);
    EXPECT_EQ(ucc_master_convert(master.get(), &to, &from, &settings), UCC_OK);
    return {destination[0].read(), destination[1].read(), destination[2].read()};
}

planes_t converted(const planes_t& planes, const ucc_frame_t& from, const ucc_frame_t& to, ucc_settings_t settings) {
    const auto convert = [&, flags = settings.flags](uint32_t tier, uint32_t slices, bool aligned) {
        settings.flags = flags | tier;
        settings.slice_count = slices;
        return convert_once(planes, from, to, settings, aligned);
    };
    const planes_t portable = convert(PORTABLE_TIER, 1, false);
    for (const uint32_t tier : SIMD_TIERS) {
        EXPECT_EQ(convert(tier, 1, true), portable) << "aligned, flags " << tier;
        EXPECT_EQ(convert(tier, 3, false), portable) << "unaligned, in slices, flags " << tier;
    }
    return portable;
}

}  // namespace mp2vdec::test
