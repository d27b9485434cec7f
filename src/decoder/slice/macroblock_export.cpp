/*
 * Writes each macroblock's record, blocks and vectors to places computed from its address, so that
 * no running counter links one macroblock to another. begin_picture() supplies the arrays, then
 * record_macroblock_info() selects the record that the other methods extend through record_; it
 * must therefore come first for every macroblock. Coded blocks are packed from first_block on and
 * vectors from first_vector on, and what a macroblock does not use of its share is left as it was.
 * Sample values and vectors are skipped where their array is null.
 */
#include "decoder/slice/macroblock_export.h"

#include <algorithm>

namespace mp2vdec {
namespace {

// The areas that a motion type predicts, in the order of motion_record_t::vector.
struct predicted_areas_t {
    uint8_t count;
    uint8_t height;
    // First line of each area within the macroblock. Areas that start on 0 and 1 with height 8 are
    // the two fields, whose lines alternate.
    std::array<uint8_t, 4> y;
};

// By field picture and motion type.
constexpr predicted_areas_t PREDICTED_AREAS[2][4] = {
    {
        {1, 16, {0}},          // no vectors
        {2, 8, {0, 1}},        // field
        {1, 16, {0}},          // frame
        {4, 8, {0, 0, 1, 1}},  // dual prime
    },
    {
        {1, 16, {0}},     // no vectors
        {1, 16, {0}},     // field
        {2, 8, {0, 8}},   // 16x8
        {2, 16, {0, 0}},  // dual prime
    },
};

mb_export_motion_t narrowed(motion_vector_t vector) {
    return {static_cast<int16_t>(vector.x), static_cast<int16_t>(vector.y)};
}

}  // namespace

// Assigning the whole record also resets the flags and counts that later calls fill in. With
// mb_width 45, row 2 and column 3 give address 93, x 48 and y 32.
void c_macroblock_exporter::record_macroblock_info(int row, int column, uint32_t quantiser_scale) {
    const auto address = static_cast<uint32_t>(row * coding_.mb_width + column);
    record_ = &arrays_.macroblocks[address];
    *record_ = {.address = address,
                .x = static_cast<uint16_t>(column * MACROBLOCK_SIZE),
                .y = static_cast<uint16_t>(row * MACROBLOCK_SIZE),
                .quantiser_scale = static_cast<uint16_t>(quantiser_scale),
                .first_vector = address * VECTOR_SLOTS_PER_MACROBLOCK,
                .first_block = address * coding_.blocks_per_macroblock};
}

// Counts in single values, not blocks: with 6 blocks per macroblock, index 1 at address 2 is block
// 13 and starts at 13 * VALUES_PER_BLOCK.
uint32_t c_macroblock_exporter::first_coefficient(size_t index) const {
    return static_cast<uint32_t>((record_->first_block + index) * VALUES_PER_BLOCK);
}

void c_macroblock_exporter::copy_block(int16_t* array, size_t index, const block_t& block) const {
    if (array) std::ranges::copy(block, array + first_coefficient(index));
}

// `index` chooses the slot and `number` the position and plane. If only blocks 0 and 5 are coded,
// block 5 takes the second slot, with plane 2.
void c_macroblock_exporter::record_block(size_t index, int number, uint32_t dct_type) {
    const block_origin_t origin = origin_of(number, dct_type);
    if (dct_type) record_->flags |= MB_EXPORT_FIELD_DCT;
    arrays_.blocks[record_->first_block + index] = {.x = static_cast<uint8_t>(origin.x),
                                                    .y = static_cast<uint8_t>(origin.y),
                                                    .width = BLOCK_SIZE,
                                                    .height = BLOCK_SIZE,
                                                    .plane = static_cast<uint32_t>(component_of(number)),
                                                    .first_coefficient = first_coefficient(index)};
}

void c_macroblock_exporter::export_coefficients(size_t index, const block_t& levels, const block_t& coefficients) {
    copy_block(arrays_.levels, index, levels);
    copy_block(arrays_.coefficients, index, coefficients);
}

void c_macroblock_exporter::export_residuals(std::span<const block_t> residuals, bool complete) {
    for (size_t index = 0; index < residuals.size(); ++index) copy_block(arrays_.residuals, index, residuals[index]);
    // Otherwise block_count keeps the value it got when the record was started.
    if (complete) record_->block_count = static_cast<uint8_t>(residuals.size());
}

void c_macroblock_exporter::fill_slot(uint32_t slot, direction_e direction, motion_vector_t vector,
                                      motion_vector_t delta) const {
    // This one check also decides for deltas and directions, so the three arrays must be supplied
    // together.
    if (!arrays_.vectors) return;
    arrays_.vectors[slot] = narrowed(vector);
    arrays_.deltas[slot] = narrowed(delta);
    arrays_.directions[slot] = direction;
}

void c_macroblock_exporter::export_vectors(const macroblock_modes_t& modes,
                                           const std::array<motion_record_t, 2>& motion) {
    // Concealment vectors predict nothing in the macroblock itself, so they are not exported.
    if (modes.has(MB_INTRA)) return;
    const bool has_vectors = modes.motion_type != MOTION_NONE;
    // The picture kind has to be part of the index, since motion type 2 means frame prediction in
    // a frame picture and 16x8 in a field picture.
    const predicted_areas_t& areas = PREDICTED_AREAS[coding_.field_picture][modes.motion_type];
    if (!coding_.field_picture && areas.count > 1) record_->flags |= MB_EXPORT_FIELD_MOTION;
    record_->vector_count = areas.count;

    // Moves on by one for each direction in use, so vectors lie without gaps: two areas predicted
    // both ways start at slots 0 and 2 of the macroblock, but at 0 and 1 if predicted one way.
    uint32_t slot = record_->first_vector;
    for (uint32_t index = 0; index < areas.count; ++index) {
        mb_export_vector_t& area = arrays_.vector_records[record_->first_vector + index];
        area = {.y = areas.y[index], .width = MACROBLOCK_SIZE, .height = areas.height, .first_slot = slot};
        // Shown as one forward vector of zero. There is a single area in this case, so the slot
        // need not advance.
        if (!has_vectors) {
            area.directions = MB_EXPORT_FORWARD;
            fill_slot(slot, FORWARD, {}, {});
        }
        for (const direction_e direction : {FORWARD, BACKWARD}) {
            if (!modes.has(flag_of(direction))) continue;
            area.directions |= direction == FORWARD ? MB_EXPORT_FORWARD : MB_EXPORT_BACKWARD;
            // A direction holds only two differences, so the four dual-prime vectors of a frame
            // picture take 0, 1, 0, 1, which pairs dmvector with vectors 1 and 3.
            fill_slot(slot++, direction, motion[direction].vector[index], motion[direction].delta[index % 2]);
        }
    }
}

}  // namespace mp2vdec
