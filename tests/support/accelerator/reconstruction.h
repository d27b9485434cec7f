// The back end of the stand-in accelerator: prediction, mismatch control and inverse DCT of one 4:2:0 macroblock
// (ISO/IEC 13818-2 7.4.4 to 7.6), sample by sample.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "support/accelerator/yuv_picture.h"
#include "support/stream_fields.h"

namespace mp2vdec::test {

inline constexpr int BLOCKS_PER_MACROBLOCK = 6;

// The halves of a macroblock are its two fields in a frame picture, and its upper and lower lines in a field picture.
enum class part_e { WHOLE, FIRST_HALF, SECOND_HALF };

struct prediction_t {
    direction_e direction = FORWARD;
    part_e part = part_e::WHOLE;
    displacement_t vector{};  // in half samples
};

// Inverse-quantised, in raster order.
using coefficient_block_t = std::array<int16_t, 64>;

struct macroblock_job_t {
    int address = 0;
    std::vector<prediction_t> predictions{};  // none for an intra macroblock; two for the same part are averaged
    bool field_dct = false;
    std::array<std::optional<coefficient_block_t>, BLOCKS_PER_MACROBLOCK> blocks{};
};

// One frame picture or field picture being decoded.
struct picture_job_t {
    bool mpeg2 = true;
    picture_fields_t fields{};
    bool second_field = false;
    yuv_picture_t* target = nullptr;
    std::array<const yuv_picture_t*, 2> references{};  // by direction; of the target's size, or null

    int mb_width() const { return target->width / 16; }
    int macroblock_count() const { return mb_width() * (target->height / (fields.is_field() ? 32 : 16)); }
};

void reconstruct(const picture_job_t& picture, const macroblock_job_t& macroblock);

}  // namespace mp2vdec::test
