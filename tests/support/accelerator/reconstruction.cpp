/*
 * Builds one macroblock in the target picture. The predictions are written first, then each block
 * present is transformed and added to them, or stored outright if there are none. Frame and field
 * pictures share this code by describing the lines to fill with a step and a parity, in which all
 * vertical positions are counted until a sample is accessed.
 */
#include "support/accelerator/reconstruction.h"

#include <algorithm>
#include <numeric>

#include "decoder/slice/dsp/idct.h"

namespace mp2vdec::test {
namespace {

// The lines of a plane that a prediction fills: those of the frame, or those of one field.
struct lines_t {
    int step;    // 1 in a frame, 2 in a field
    int parity;  // 1 in a bottom field
    int first;   // counted in that frame or field
    int count;
};

int macroblock_size(int component) { return component == 0 ? 16 : 8; }

lines_t lines_of(const picture_fields_t& picture, part_e part, int row, int size) {
    const int half = part == part_e::SECOND_HALF;
    const int count = part == part_e::WHOLE ? size : size / 2;
    if (picture.is_field()) return {2, picture.is_bottom_field(), row * size + half * count, count};
    return {part == part_e::WHOLE ? 1 : 2, half, row * count, count};
}

// The second field of a P frame finds the opposite parity in its own frame (7.6.2.1).
const yuv_picture_t* reference_of(const picture_job_t& picture, const prediction_t& prediction) {
    // The first field is already in the target by then, so it is read from there.
    const bool own_frame = picture.second_field && picture.fields.type == coding_e::P &&
                           prediction.vector.from_bottom_field != picture.fields.is_bottom_field();
    return own_frame ? picture.target : picture.references[prediction.direction];
}

// 7.6.4 and 7.6.7. Beyond its edges the reference repeats them.
void predict(const picture_job_t& picture, int address, const prediction_t& prediction, int component, bool average) {
    const yuv_picture_t* reference = reference_of(picture, prediction);
    if (!reference) return;
    const int size = macroblock_size(component);
    const int left = address % picture.mb_width() * size;
    const lines_t lines = lines_of(picture.fields, prediction.part, address / picture.mb_width(), size);
    // Chroma vectors are halved toward zero: -3 becomes -1.
    const int dx = component == 0 ? prediction.vector.x : prediction.vector.x / 2;
    const int dy = component == 0 ? prediction.vector.y : prediction.vector.y / 2;

    // The select bit counts only where lines are taken from one field; a whole frame prediction
    // ignores it.
    const int parity = lines.step == 2 && prediction.vector.from_bottom_field;
    const int last_column = reference->width_of(component) - 1;
    // Counted in lines of the field when the step is 2, so clamping never crosses into the other
    // field.
    const int last_line = reference->height_of(component) / lines.step - 1;
    // The shift rounds down and the low bit adds the half sample: -3 is -2 whole samples plus a
    // half, that is -1.5.
    const auto sample = [&](int x, int y) {
        return reference->at(component, std::clamp(x + (dx >> 1), 0, last_column),
                             std::clamp(y + (dy >> 1), 0, last_line) * lines.step + parity);
    };

    for (int y = lines.first; y < lines.first + lines.count; ++y) {
        for (int x = left; x < left + size; ++x) {
            const int right = x + (dx & 1);
            const int below = y + (dy & 1);
            // One formula serves all cases. Without a half step the four samples are the same and
            // the result is exact; with one it equals (a + b + 1) / 2.
            const int value = (sample(x, y) + sample(right, y) + sample(x, below) + sample(right, below) + 2) / 4;
            uint8_t& result = picture.target->at(component, x, y * lines.step + lines.parity);
            // A second prediction is averaged with the first, rounding up: 10 and 13 give 12.
            result = static_cast<uint8_t>(average ? (result + value + 1) / 2 : value);
        }
    }
}

// 6.1.3.
block_target_t target_of(const picture_job_t& picture, const macroblock_job_t& macroblock, int block) {
    const int component = component_of(block);
    const int size = macroblock_size(component);
    const bool right = component == 0 && block % 2 == 1;
    const bool lower = component == 0 && block / 2 == 1;
    const bool interleaved = component == 0 && macroblock.field_dct;

    const lines_t lines = lines_of(picture.fields, part_e::WHOLE, macroblock.address / picture.mb_width(), size);
    const int x = macroblock.address % picture.mb_width() * size + right * 8;
    // With field DCT the lower luma blocks hold the other field, so they start one line down
    // instead of eight, and the stride below doubles.
    const int y = lines.first + lower * (interleaved ? 1 : 8);
    return {&picture.target->at(component, x, y * lines.step + lines.parity),
            picture.target->width_of(component) * lines.step * (interleaved ? 2 : 1)};
}

// The transform is the library's portable one, as pictures are to equal the library's own to the bit.
void add_block(const picture_job_t& picture, const macroblock_job_t& macroblock, int index) {
    // A copy, because the next step may change the last coefficient of a job that is const.
    block_t block{*macroblock.blocks[index]};
    if (picture.mpeg2 && std::accumulate(block.begin(), block.end(), 0) % 2 == 0) block.back() ^= 1;  // 7.4.4
    const block_target_t target = target_of(picture, macroblock, index);
    (macroblock.predictions.empty() ? idct_c.put : idct_c.add)(&block, &target, 1);
}

}  // namespace

void reconstruct(const picture_job_t& picture, const macroblock_job_t& macroblock) {
    // Tells whether a part has been written, so that the first prediction overwrites and a later
    // one averages. The flag is set only after all three components have used it.
    std::array<bool, 3> predicted{};  // by part
    for (const prediction_t& prediction : macroblock.predictions) {
        bool& average = predicted[static_cast<size_t>(prediction.part)];
        for (int component = 0; component < 3; ++component) {
            predict(picture, macroblock.address, prediction, component, average);
        }
        average = true;
    }
    // Must follow the predictions, since adding a block reads what they wrote.
    for (int index = 0; index < BLOCKS_PER_MACROBLOCK; ++index) {
        if (macroblock.blocks[index]) add_block(picture, macroblock, index);
    }
}

}  // namespace mp2vdec::test
