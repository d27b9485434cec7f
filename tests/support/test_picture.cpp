/*
 * Builds pictures in memory with a chosen pitch, skew and line direction, fills them with samples
 * and reads them back. The constructor describes each plane by its top line and a signed stride,
 * and the other methods reach samples through line(), so they need not care how the plane is
 * stored. Only the padding check follows memory order.
 */
#include "support/test_picture.h"

#include <algorithm>
#include <cstring>
#include <random>

#include "colour/format/fourcc.h"

namespace mp2vdec::test {
namespace {

constexpr std::align_val_t BLOCK_ALIGNMENT{64};

template <class Sample, class Generator>
void generate_samples(std::span<uint8_t> line, Generator generate) {
    // The line must hold a whole number of samples. The copy goes through memcpy because a skewed
    // line need not be aligned for Sample.
    for (size_t i = 0; i < line.size(); i += sizeof(Sample)) {
        const auto sample = static_cast<Sample>(generate());
        std::memcpy(&line[i], &sample, sizeof sample);
    }
}

}  // namespace

// Memory from the aligned operator new must be released with the same alignment.
void test_picture::block_deleter_t::operator()(uint8_t* block) const { ::operator delete(block, BLOCK_ALIGNMENT); }

test_picture::test_picture(ucc_format_e format, uint32_t width, uint32_t height, const picture_storage_t& storage)
    : info(ucc_format_info_get(format, true).value()), storage_(storage) {
    info.set_size(width, height);
    ucc_frame_desc_t desc{width, height, ucc_format_to_fourcc(format)};
    for (uint32_t p = 0; p < info.plane_count; ++p) {
        const size_t pitch = round_up(round_up(info.planes[p].line_bytes() + storage.padding, storage.pitch_unit),
                                      info.planes[p].sample_size.line_unit);
        // With 3 lines of 100 bytes, a pitch of 112 and no skew, the last line starts at 224 and
        // the block has 324 bytes. Stored bottom up, the top line is at 224 and the stride is
        // -112.
        const size_t last_line = storage.skew + pitch * (info.planes[p].lines() - 1);
        const size_t size = last_line + info.planes[p].line_bytes();
        uint8_t* const block = blocks_.emplace_back(static_cast<uint8_t*>(::operator new(size, BLOCK_ALIGNMENT))).get();
        std::memset(block, storage.fill, size);
        desc.plane[p] = block + (storage.bottom_up ? last_line : storage.skew);
        desc.stride[p] = static_cast<int32_t>(pitch) * (storage.bottom_up ? -1 : 1);
    }
    ucc_frame_from_fourcc(frame, desc);
}

std::span<uint8_t> test_picture::line(uint32_t plane, uint32_t y) const {
    // The cast keeps the product signed, as a negative stride times an unsigned y would wrap.
    return {frame.plane[plane] + ptrdiff_t{frame.stride[plane]} * y, info.planes[plane].line_bytes()};
}

void test_picture::randomise(uint32_t seed) {
    std::mt19937 random(seed);
    for (uint32_t p = 0; p < info.plane_count; ++p) {
        const ucc_plane_info_t& plane = info.planes[p];
        for (uint32_t y = 0; y < plane.lines(); ++y) {
            if (info.is_float) {
                generate_samples<float>(line(p, y), [&] { return random() % 1024 / 1024.0; });
            } else if (plane.depth > 8 && plane.code != PLANE_PACKED) {
                generate_samples<uint16_t>(line(p, y), [&] { return random() & plane.levels.high; });
            } else {
                // Passed by reference, since a copied generator would repeat the same bytes on
                // every line.
                generate_samples<uint8_t>(line(p, y), std::ref(random));
            }
        }
    }
}

std::vector<uint8_t> test_picture::samples() const {
    std::vector<uint8_t> all;
    for (uint32_t p = 0; p < info.plane_count; ++p) {
        for (uint32_t y = 0; y < info.planes[p].lines(); ++y) {
            const std::span<const uint8_t> bytes = line(p, y);
            all.insert(all.end(), bytes.begin(), bytes.end());
        }
    }
    return all;
}

bool test_picture::padding_is_untouched() const {
    for (uint32_t p = 0; p < info.plane_count; ++p) {
        const uint32_t lines = info.planes[p].lines();
        const uint8_t* gap = blocks_[p].get();
        for (uint32_t i = 0; i < lines; ++i) {
            // Lines are visited by rising address, so each gap runs from the end of one line to
            // the start of the next, and the first gap is the skew.
            const std::span<const uint8_t> next = line(p, storage_.bottom_up ? lines - 1 - i : i);
            if (std::count(gap, next.data(), storage_.fill) != next.data() - gap) return false;
            gap = next.data() + next.size();
        }
    }
    return true;
}

}  // namespace mp2vdec::test
