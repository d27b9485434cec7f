/*
 * Decodes small streams and checks the arrays that are exported along the way: macroblock records,
 * prediction areas with vectors and deltas, block places, levels, coefficients and residuals.
 * Handwritten macroblocks go through a slice_bench, and helpers turn its `exported` arrays into
 * short strings to compare. Random streams check the dequantisation against a formula, and a full
 * decoder shows that exporting leaves the pictures as they were.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "decoder/slice/dsp/idct.h"
#include "slice_bench.h"
#include "support/random_stream.h"
#include "support/test_decoder.h"

namespace mp2vdec::test {
namespace {

using enum coding_e;
using enum structure_e;
using testing::ElementsAre;

constexpr uint32_t EXPORT_ALL = 0x2F;

stream_writer open_picture(picture_fields_t picture, sampling_e sampling = sampling_e::YUV420) {
    stream_writer out;
    // Clearing frame_pred_frame_dct lets frame pictures code field motion and field DCT. A row of
    // the 64 by 128 frame has 4 macroblocks, so row 2, column 1 is address 9.
    picture.frame_pred_frame_dct = false;
    out.sequence({.width = 64, .height = 128, .sampling = sampling, .progressive = false}).picture(picture);
    return out;
}

// For each area its first line and height, and for each of its slots the direction, the vector and the delta.
std::string describe_prediction(const export_arrays_t& arrays, uint32_t address) {
    const mb_export_info_t& macroblock = arrays.macroblocks[address];
    std::ostringstream text;
    if (macroblock.flags & MB_EXPORT_FIELD_MOTION) text << "fields ";
    // Four vector slots belong to each macroblock. They are filled without gaps, forward before
    // backward within an area, so an unused direction takes no slot.
    uint32_t slot = 4 * address;
    for (uint32_t i = 0; i < macroblock.vector_count; ++i) {
        const mb_export_vector_t& area = arrays.vector_records[macroblock.first_vector + i];
        EXPECT_EQ(std::tuple(area.x, area.width, area.first_slot), std::tuple(0, 16, slot));
        text << '[' << +area.y << '+' << +area.height;
        for (const uint32_t direction : {0, 1}) {
            if (!(area.directions & 8 << direction)) continue;
            EXPECT_EQ(arrays.directions[slot], direction);
            const mb_export_motion_t vector = arrays.vectors[slot], delta = arrays.deltas[slot++];
            text << ' ' << "FB"[direction] << vector.x << ',' << vector.y << '/' << delta.x << ',' << delta.y;
        }
        text << ']';
    }
    return text.str();
}

TEST(Export, DescribesThePredictionOfEveryMotionType) {
    // In the frame picture with the top field first, the derived vector of the top field is half
    // of (3, 2) rounded away from zero, (2, 1), plus the delta (1, -1), less 1 line for the field
    // offset: (3, -1). The bottom field takes three halves, (5, 3), plus the delta, plus 1 line:
    // (6, 3). In the bottom field picture it is half, plus the delta, plus 1 line: (3, 1).
    const macroblock_fields_t dual_prime = {.forward = {{3, 2}}, .dual_prime = {{1, -1}}};
    // The macroblock opens its slice, where the predictors are zero, so vector and delta agree
    // unless the vector is derived or limited.
    const struct {
        picture_fields_t picture;
        macroblock_fields_t macroblock;
        const char* expected;
    } cases[] = {
        {{P}, {.intra = true}, ""},
        {{P}, {.blocks = {{.coefficients = {{0, 1}}}}}, "[0+16 F0,0/0,0]"},
        {{B}, {.backward = {{3, -2}}}, "[0+16 B3,-2/3,-2]"},
        {{B},
         {.forward = {{1, 2}, {3, 4}}, .backward = {{5, 6}, {7, 8}}},
         "fields [0+8 F1,2/1,2 B5,6/5,6][1+8 F3,4/3,4 B7,8/7,8]"},
        {{.type = P, .top_field_first = true},
         dual_prime,
         "fields [0+8 F3,2/3,2][0+8 F3,-1/1,-1][1+8 F3,2/3,2][1+8 F6,3/1,-1]"},
        {{.type = P, .f_codes = {{{4, 4}}}},  // beyond the left and the upper edge
         {.forward = {{-40, -50}}, .dual_prime = {{0, 1}}},
         "fields [0+8 F-40,-50/-40,-50][0+8 F-60,-48/0,1][1+8 F-40,-32/-40,-50][1+8 F-20,-14/0,1]"},
        {{P, 0, TOP_FIELD}, {.forward = {{1, 2}}}, "[0+16 F1,2/1,2]"},
        {{P, 0, TOP_FIELD}, {.forward = {{1, 2}, {3, 4}}}, "[0+8 F1,2/1,2][8+8 F3,4/3,4]"},
        {{P, 0, BOTTOM_FIELD}, dual_prime, "[0+16 F3,2/3,2][0+16 F3,1/1,-1]"},
    };
    for (const auto& test : cases) {
        slice_bench bench;
        stream_writer out = open_picture(test.picture);
        out.slice({.row = 2, .column = 1, .quantiser_code = 5}).macroblock(test.macroblock);
        EXPECT_TRUE(bench.begin(out, {EXPORT_ALL}).decode());
        EXPECT_EQ(describe_prediction(bench.exported, 9), test.expected);
        const mb_export_info_t& info = bench.exported.macroblocks[9];
        EXPECT_EQ(std::tuple(info.address, info.x, info.y, info.quantiser_scale, info.first_vector, info.first_block),
                  std::tuple(9u, 16, 32, 10, 36u, 54u));
    }
}

TEST(Export, ASkippedMacroblockShowsThePredictionThatWasMade) {
    const auto skipped_after = [](coding_e type, const macroblock_fields_t& first) {
        stream_writer out = open_picture({.type = type, .f_codes = {{{4, 4}, {4, 4}}}});
        // The skipped macroblock is at row 1, column 1, which is address 5. Another must follow
        // it, because a skip is coded in the address increment of the next macroblock.
        out.slice({.row = 1}).macroblock(first).skip().macroblock({.intra = true});
        slice_bench bench;
        bench.begin(out, {EXPORT_ALL}).decode();
        EXPECT_EQ(bench.exported.macroblocks[5].address, 5u);
        return describe_prediction(bench.exported, 5);
    };
    EXPECT_EQ(skipped_after(P, {.intra = true}), "[0+16 F0,0/0,0]");
    EXPECT_EQ(skipped_after(P, {.forward = {{1, 2}, {3, 4}}}), "[0+16 F0,0/0,0]");
    // A B picture repeats the first vector of each direction as frame prediction. The predictor
    // keeps field vectors in frame lines, so vertical 2 becomes 4 and 6 becomes 12.
    EXPECT_EQ(skipped_after(B, {.forward = {{1, 2}, {3, 4}}, .backward = {{5, 6}, {7, 8}}}),
              "[0+16 F1,4/0,0 B5,12/0,0]");
    // The reference block is held inside the frame. From x = 16 it can move 32 samples to the
    // right in a width of 64, which is 64 half samples, and from y = 16 it can move 16 lines up,
    // which is -32.
    EXPECT_EQ(skipped_after(B, {.backward = {{90, -40}}}), "[0+16 B64,-32/0,0]");
    EXPECT_EQ(skipped_after(B, {.intra = true}), "");
}

TEST(Export, OnlyTheVerticalLimitOfASkippedMacroblockStaysInThePredictor) {
    const macroblock_fields_t outside = {.backward = {{90, -40}}};
    stream_writer out = open_picture({.type = B, .f_codes = {{{4, 4}, {4, 4}}}});
    slice_bench bench;
    EXPECT_TRUE(
        bench.begin(out.slice({.row = 1}).macroblock(outside).skip().macroblock(outside), {EXPORT_ALL}).decode());
    // The third macroblock has a zero delta, so its vector is the predictor that it found.
    // Horizontally that is still 90, although a skipped macroblock in this place is predicted with
    // 64; vertically it is the limited -32 instead of -40.
    EXPECT_EQ(describe_prediction(bench.exported, 6), "[0+16 B90,-32/0,0]");
}

TEST(Export, ListsTheCodedBlocksWithTheirPlaces) {
    const auto blocks_of = [](sampling_e sampling, const macroblock_fields_t& macroblock) {
        slice_bench bench;
        bench.begin(open_picture({P}, sampling).slice({.column = 1}).macroblock(macroblock),
                    {MP2VDEC_EXPORT_MACROBLOCKS});
        EXPECT_TRUE(bench.decode());
        const mb_export_info_t& info = bench.exported.macroblocks[1];
        EXPECT_EQ(info.flags, macroblock.field_dct ? 2u : 0u);
        std::ostringstream text;
        // Blocks without coefficients take no place in the list, so in the first case below the
        // last block of the macroblock directly follows the first.
        for (uint32_t index = info.first_block; index < info.first_block + info.block_count; ++index) {
            const mb_export_block_t& block = bench.exported.blocks[index];
            EXPECT_EQ(std::tuple(block.width, block.height, block.first_coefficient), std::tuple(8, 8, 64 * index));
            text << "YUV"[block.plane] << +block.x << +block.y << ' ';
        }
        return text.str();
    };
    const block_fields_t coded = {.coefficients = {{0, 1}}};
    EXPECT_EQ(blocks_of(sampling_e::YUV420, {.blocks = {coded, {}, {}, {}, {}, coded}}), "Y00 V00 ");
    EXPECT_EQ(blocks_of(sampling_e::YUV422, {.intra = true, .field_dct = true}), "Y00 Y80 Y01 Y81 U00 V00 U01 V01 ");
    EXPECT_EQ(blocks_of(sampling_e::YUV444, {.intra = true}), "Y00 Y80 Y08 Y88 U00 V00 U08 V08 U80 V80 U88 V88 ");
}

TEST(Export, ABrokenMacroblockKeepsWhatWasExportedButCountsNoBlocks) {
    stream_writer out = open_picture({});
    out.slice().bits(0b1'1'1, 3).bits(0b100'10, 5);  // an intra macroblock with field DCT, and its first block at 128
    out.bits(0b100, 3).bits(1, 13);                  // twelve zeros in the second
    slice_bench bench;
    EXPECT_FALSE(bench.begin(out, {EXPORT_ALL}).decode());
    const export_arrays_t& arrays = bench.exported;
    EXPECT_EQ(std::tuple(arrays.macroblocks[0].flags, arrays.macroblocks[0].block_count), std::tuple(2u, 0));
    // The intact first block is exported in full: level 128 times 8 is the coefficient 1024, and a
    // DC of 1024 gives a residual of 1024 / 8 = 128.
    EXPECT_EQ(std::tuple(arrays.levels[0], arrays.coefficients[0], arrays.residuals[0]), std::tuple(128, 1024, 128));
    // The place of the failed block is listed, but its levels stay zero although its DC code was
    // sound.
    EXPECT_EQ(std::tuple(arrays.blocks[1].x, arrays.levels[64]), std::tuple(8, 0));
}

TEST(Export, GivesLevelsCoefficientsAndResidualsAlsoWhenSwitchedOnLater) {
    stream_writer out = open_picture({.type = P, .intra_dc_precision = 1});
    out.slice({.quantiser_code = 2}).macroblock({.intra = true, .blocks = {{.dc = 200, .coefficients = {{0, 25}}}}});
    out.macroblock({.blocks = {{.coefficients = {{0, -2}, {0, 0}, {0, 2047}}}}});
    slice_bench bench;
    EXPECT_TRUE(bench.begin(out).decode());
    const std::vector<uint8_t> without_export = bench.all_samples();
    // The second begin() refills the pictures with the same noise and keeps the slice decoder, so
    // the two runs differ just in the export flags.
    EXPECT_TRUE(bench.begin(out, {EXPORT_ALL}).decode());
    EXPECT_EQ(bench.all_samples(), without_export);

    const auto values = [](const int16_t* block) { return std::array{block[0], block[1], block[8], block[63]}; };
    // The even sum of the intra block sets the last coefficient; the escaped level 0 stays 0.
    EXPECT_THAT(values(bench.exported.levels), ElementsAre(200, 25, 0, 0));
    // Precision 1 multiplies the DC by 4, which gives 800. Quantiser code 2 is scale 4, so level
    // 25 becomes 2 * 25 * 16 * 4 / 32 = 100.
    EXPECT_THAT(values(bench.exported.coefficients), ElementsAre(800, 100, 0, 1));
    EXPECT_THAT(std::span(bench.exported.residuals, 8), ElementsAre(117, 115, 110, 103, 97, 90, 85, 83));
    EXPECT_THAT(values(bench.exported.levels + 6 * 64), ElementsAre(-2, 0, 2047, 0));
    // Non-intra levels are moved away from zero first: (2 * -2 - 1) * 16 * 4 / 32 is -10. Level
    // 2047 gives 8190 and saturates at 2047. The sum 2037 is odd, so the last coefficient stays 0.
    EXPECT_THAT(values(bench.exported.coefficients + 6 * 64), ElementsAre(-10, 0, 2047, 0));
}

// ISO/IEC 13818-2 7.4, for the coefficients of one block.
block_t dequantised(const int16_t* levels, const quantiser_matrix_t& matrix, int scale, bool intra, int dc_precision) {
    block_t block;
    int sum = 0;
    for (int i = 0; i < 64; ++i) {
        const int k = intra ? 0 : (levels[i] > 0) - (levels[i] < 0);
        const int value =
            intra && i == 0 ? levels[0] * (8 >> dc_precision) : (2 * levels[i] + k) * matrix[i] * scale / 32;
        sum += block[i] = static_cast<int16_t>(std::clamp(value, -2048, 2047));
    }
    // Mismatch control makes the sum of the saturated values odd by moving the last one by 1. That
    // can't leave the range: 2047 is odd and drops to 2046, while -2048 is even and rises to
    // -2047.
    if (sum % 2 == 0) block[63] += block[63] % 2 ? -1 : 1;
    return block;
}

TEST(Export, LevelsDequantiseToTheCoefficientsInEveryChromaFormat) {
    size_t blocks = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        const sequence_fields_t sequence = {.width = 64, .height = 64, .sampling = sampling_e(1 + seed % 3)};
        stream_writer out;
        slice_bench bench;
        EXPECT_TRUE(
            bench.begin(out.append(random_stream({seed, sequence, seed % 2 ? "IP" : "IPB"})), {EXPORT_ALL}).decode());
        const quantiser_matrices_t& matrices = bench.headers().matrices;
        for (const mb_export_info_t& info : std::span(bench.exported.macroblocks, 16))
            for (const mb_export_block_t& block :
                 std::span(bench.exported.blocks + info.first_block, info.block_count)) {
                // Intra macroblocks have no prediction area, which tells them apart without a
                // flag.
                const bool intra = info.vector_count == 0;
                const quantiser_matrix_t& matrix = block.plane
                                                       ? intra ? matrices.chroma_intra : matrices.chroma_non_intra
                                                   : intra ? matrices.intra
                                                           : matrices.non_intra;
                EXPECT_THAT(std::span(bench.exported.coefficients + block.first_coefficient, 64),
                            testing::ElementsAreArray(dequantised(bench.exported.levels + block.first_coefficient,
                                                                  matrix, info.quantiser_scale, intra,
                                                                  bench.headers().picture.coding.intra_dc_precision)));
                ++blocks;
            }
    }
    // Without this count the test would also pass if no block were exported.
    EXPECT_GT(blocks, 300u);
}

TEST(Export, ChangesNoPicture) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        // Seed 1 is the one MPEG-1 stream, so it is progressive and gets the first chroma format;
        // the later seeds go through all three.
        const sequence_fields_t sequence = {.mpeg2 = seed > 1,
                                            .width = 64,
                                            .height = 64,
                                            .sampling = sampling_e(1 + (seed - 1) % 3),
                                            .progressive = seed == 1};
        const bytes_t stream = random_stream({seed, sequence, seed > 1 ? "iPBbpP" : "IPB"});
        test_decoder decoder({.threads = 3, .threading_mode = seed % 3});
        mp2vdec_export_options_t options = {.flags = EXPORT_ALL};
        decoder.control(MP2VDEC_CMD_SET_EXPORT_OPTIONS, 0, options);
        decoder.control(MP2VDEC_CMD_SET_OPTIONS, MP2VDEC_OPT_DISPLAY_ORDER);
        EXPECT_TRUE(decoder.decode(stream) == decode(stream)) << "seed " << seed;
    }
}

}  // namespace
}  // namespace mp2vdec::test
