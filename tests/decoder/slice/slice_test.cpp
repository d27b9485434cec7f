// What the software slice decoders do with slices that break the rules, and between threads.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "slice_bench.h"

namespace mp2vdec::test {
namespace {

using enum coding_e;

const macroblock_fields_t INTRA = {.intra = true};
const macroblock_fields_t STILL = {.forward = {{}}};

// A picture of four by four macroblocks, up to its first slice.
stream_writer open_picture(const picture_fields_t& picture, bool mpeg2 = true) {
    stream_writer out;
    out.sequence({.mpeg2 = mpeg2, .width = 64, .height = 64, .progressive = !mpeg2}).picture(picture);
    return out;
}

// Whether the slices were sound, and how many macroblocks they counted.
using outcome_t = std::pair<bool, uint32_t>;

// Each call sets up a bench of its own, so no picture, kernel choice or count carries over between
// the outcomes compared. The count is read after decode() has returned, because decoding fills it
// in.
outcome_t outcome_of(const stream_writer& out, const bench_options_t& options = {}) {
    slice_bench bench;
    const bool sound = bench.begin(out, options).decode();
    return {sound, bench.decoded};
}

TEST(Slice, MustBeginBehindItsPredecessorAndIsPassedOverOutsideThePicture) {
    const auto after_two_macroblocks = [](const slice_fields_t& second) {
        // The first slice covers columns 0 and 1 of row 1, so the earliest sound start for another
        // slice in that row is column 2.
        return open_picture({}).slice({.row = 1}).macroblock(INTRA).macroblock(INTRA).slice(second).macroblock(INTRA);
    };
    EXPECT_EQ(outcome_of(after_two_macroblocks({.row = 1, .column = 2})), outcome_t(true, 3));
    // Column 1 is already covered, so the second slice is refused and the count stays at 2.
    EXPECT_EQ(outcome_of(after_two_macroblocks({.row = 1, .column = 1})), outcome_t(false, 2));
    // Columns and rows run from 0 to 3. A slice at column 4 or row 4 adds nothing to the count,
    // yet the result stays sound.
    EXPECT_EQ(outcome_of(after_two_macroblocks({.row = 1, .column = 4})), outcome_t(true, 2));
    EXPECT_EQ(outcome_of(after_two_macroblocks({.row = 4})), outcome_t(true, 2));
    // A slice has to hold at least one macroblock, so an empty one is unsound.
    EXPECT_EQ(outcome_of(open_picture({}).slice()), outcome_t(false, 0));
}

TEST(Slice, FailsWhenItsLastMacroblockNeedsBitsFromBeyondItsEnd) {
    // An intra macroblock ends with the zero of '10'. Each stuffing code moves that bit three places on in its byte.
    for (int stuffing = 0; stuffing < 8; ++stuffing) {
        // Stuffing exists only in MPEG-1, hence the false. Its code has 11 bits, and 11 mod 8 is
        // 3. As 3 and 8 share no factor, the eight counts put the final bit at each of the eight
        // places in a byte.
        const stream_writer out = open_picture({}, false).slice().macroblock({.intra = true, .stuffing = stuffing});
        slice_bench bench;
        // The uncut slice must decode first, or the failures below would prove nothing about the
        // cut.
        EXPECT_TRUE(bench.begin(out).decode());
        for (size_t size = 4, whole = bench.slices[0].size(); size < whole; ++size) {
            // The slice was shortened in the previous round, so begin() has to lay out the whole
            // stream again before the next cut.
            bytes_t& slice = bench.begin(out).slices[0];
            slice = bytes_t(slice.begin(), slice.begin() + size);
            EXPECT_FALSE(bench.decode()) << size << " of " << whole << " bytes";
        }
    }
}

TEST(Slice, KeepsTheBlocksBeforeAnInvalidCodeAndLeavesNothingOfTheBrokenOne) {
    stream_writer out = open_picture({});
    // The first 1 is the address increment and the second the intra type. Then 100 is a luma DC
    // size of 0, which leaves the predictor at its reset value of 128, and 10 ends the block.
    out.slice().bits(0b1'1, 2).bits(0b100'10, 5);  // an intra macroblock, and its first block at 128
    // After another DC size of 0, 0100 with sign 0 is a valid coefficient. The error thus comes
    // when the second block is already partly read, and none of it may reach the picture.
    out.bits(0b100'0100'0, 8).bits(1, 13);         // a coefficient in the second, and twelve zeros
    out.slice({.row = 1}).macroblock(INTRA);
    slice_bench bench;
    // Sampled before decoding, at the top left of the second block, to show later that this place
    // was not written.
    const uint8_t untouched = slice_bench::sample(bench.begin(out).current, 0, 8, 0);
    EXPECT_FALSE(bench.decode());
    // The broken macroblock is not counted. The 1 is the intra macroblock of the slice in row 1,
    // which is decoded in spite of the failure before it.
    EXPECT_EQ(bench.decoded, 1u);
    EXPECT_EQ(slice_bench::sample(bench.current, 0, 7, 7), 128);
    EXPECT_EQ(slice_bench::sample(bench.current, 0, 8, 0), untouched);
    EXPECT_EQ(slice_bench::sample(bench.current, 0, 8, 16), 128);
}

TEST(Slice, FailsAtAMacroblockWhoseVectorsHaveNoSyntax) {
    // Writes a sound intra macroblock, then one with address increment 1, the given type and mode
    // bits, and two motion codes of 1, which mean no change. An outcome of (false, 1) therefore
    // blames the second macroblock.
    const auto ending_with = [](const picture_fields_t& picture, bool mpeg2, int64_t type_and_modes, int length) {
        stream_writer out = open_picture(picture, mpeg2);
        return outcome_of(out.slice().macroblock(INTRA).bits(1, 1).bits(type_and_modes, length).bits(0b11, 2));
    };
    for (const bool mpeg2 : {false, true}) {
        EXPECT_EQ(ending_with({.type = P}, mpeg2, 0b001, 3), outcome_t(true, 2));
        // An f_code of 0 gives a vector component no syntax, so a macroblock that carries such a
        // vector cannot be read.
        EXPECT_EQ(ending_with({.type = P, .f_codes = {{{0, 1}}}}, mpeg2, 0b001, 3), outcome_t(false, 1));
        // The backward f_codes are 0 here too, but type 0010 has only a forward vector. They do
        // harm only in the next case, where type 010 asks for a backward one.
        EXPECT_EQ(ending_with({.type = B, .f_codes = {{{1, 1}, {0, 0}}}}, mpeg2, 0b0010, 4), outcome_t(true, 2));
        EXPECT_EQ(ending_with({.type = B, .f_codes = {{{1, 1}, {0, 0}}}}, mpeg2, 0b010, 3), outcome_t(false, 1));
    }
    // Only MPEG-2 has separate f_codes for the horizontal and vertical component, so this case is
    // not run for MPEG-1.
    EXPECT_EQ(ending_with({.type = P, .f_codes = {{{1, 0}}}}, true, 0b001, 3), outcome_t(false, 1));
    // Without frame_pred_frame_dct, two bits of motion type follow the macroblock type, and 00 is
    // reserved.
    EXPECT_EQ(ending_with({.type = P, .frame_pred_frame_dct = false}, true, 0b001'00, 5), outcome_t(false, 1));
    // Motion type 11 is dual prime, which is not allowed in a B picture. The bits behind it would
    // parse as a dual prime vector, so the failure is due to the picture type.
    EXPECT_EQ(ending_with({.type = B, .frame_pred_frame_dct = false}, true, 0b0010'11'10, 8), outcome_t(false, 1));

    // Concealment vectors make even an intra macroblock carry a forward vector, so the zero f_code
    // stops the very first macroblock.
    stream_writer concealing = open_picture({.type = P, .f_codes = {{{0, 1}}}, .concealment_motion_vectors = true});
    EXPECT_EQ(outcome_of(concealing.slice().macroblock({.intra = true, .forward = {{}}})), outcome_t(false, 0));
}

TEST(Slice, FailsWhereMacroblocksAreSkippedWithoutAPredictionToRepeat) {
    for (const bool mpeg2 : {false, true}) {
        const auto skipping_after = [&](coding_e type, const macroblock_fields_t& first) {
            return outcome_of(open_picture({type}, mpeg2).slice().macroblock(first).skip(2).macroblock(INTRA));
        };
        // A skipped macroblock in a P picture copies the forward picture with a zero vector and
        // needs nothing from its predecessor. The count is 1 + 2 + 1 = 4.
        EXPECT_EQ(skipping_after(P, INTRA), outcome_t(true, 4));
        EXPECT_EQ(skipping_after(B, STILL), outcome_t(true, 4));
        // In a B picture a skip repeats the prediction of the macroblock before it, and an intra
        // one has none. The slice is unsound, but the skipped macroblocks still count.
        EXPECT_EQ(skipping_after(B, INTRA), outcome_t(false, 4));
        EXPECT_EQ(skipping_after(I, INTRA), outcome_t(false, 2));
    }
}

TEST(Slice, ASkipInAnIPictureOnlyResetsTheDcPredictors) {
    for (const bool mpeg2 : {false, true}) {
        stream_writer out = open_picture({}, mpeg2);
        out.slice().macroblock(out.flat_macroblock({.luma = 30})).skip(2).macroblock(out.flat_macroblock({.luma = 90}));
        slice_bench bench;
        EXPECT_FALSE(bench.begin(out).decode());
        // The second coded macroblock lands at x = 16, directly behind the first, and not at 48
        // where a skip of two would put it. Its brightness comes out at 90 although the slice is
        // reported as unsound.
        EXPECT_EQ(slice_bench::sample(bench.current, 0, 16, 0), 90);
    }
}

TEST(Slice, ARunOfSkippedMacroblocksStopsAtTheEndOfThePicture) {
    slice_bench bench;
    // The slice starts at the first column of the last row, so only three macroblocks are left for
    // a skip of 100.
    bench.begin(open_picture({P}).slice({.row = 3}).macroblock(STILL).skip(100).macroblock(INTRA)).decode();
    // The last macroblock of the picture is still filled from the forward picture, although none
    // of the slice is counted.
    EXPECT_TRUE(bench.shows_forward_at(3, 3, 48, 48));
    EXPECT_EQ(bench.decoded, 0u);
}

TEST(Prediction, LimitsVectorsToThePictureThatIsBeingDecoded) {
    for (const bool mpeg2 : {false, true}) {
        slice_bench bench;
        // The same bench decodes the larger picture first. Limits kept from 96 would let the
        // vectors of the 64 picture reach beyond its edge.
        for (const int size : {96, 64}) {
            stream_writer out;
            // An f_code of 5 allows components from -256 to 255 in half samples, enough to point
            // far outside the picture.
            out.sequence({.mpeg2 = mpeg2, .width = size, .height = size}).picture({.type = P, .f_codes = {{{5, 5}}}});
            out.slice({.row = 1, .column = 1})
                .macroblock({.forward = {{-81, -33}}})
                .macroblock({.forward = {{201, 255}}});
            EXPECT_TRUE(bench.begin(out).decode());
            // The macroblock at (16, 16) asks for -40.5 and -16.5 samples, both of which end
            // before 0, so it must show the block at (0, 0).
            EXPECT_TRUE(bench.shows_forward_at(1, 1, 0, 0));
            // From (32, 16), shifts of 100.5 and 127.5 samples are held at size - 16, the last
            // place where a whole macroblock fits.
            EXPECT_TRUE(bench.shows_forward_at(2, 1, size - 16, size - 16));
        }
    }
}

TEST(Prediction, LetsEachHalfOfA16x8MacroblockReachBothEndsOfItsField) {
    stream_writer out = open_picture({.type = P, .structure = structure_e::BOTTOM_FIELD, .f_codes = {{{5, 5}}}});
    // Each vector moves a half of 8 lines in a field of 32. The upper half wants to go 100.5 lines
    // down in the bottom field, the lower one as far up in the top field.
    out.slice().macroblock({.forward = {{0, 201, true}, {0, -201, false}}});
    slice_bench bench;
    EXPECT_TRUE(bench.begin(out).decode());
    for (int line = 0; line < 16; line += 2) {
        EXPECT_EQ(slice_bench::sample(bench.current, 0, 0, 1 + line),
                  slice_bench::sample(bench.forward, 0, 0, 49 + line));
        EXPECT_EQ(slice_bench::sample(bench.current, 0, 0, 17 + line), slice_bench::sample(bench.forward, 0, 0, line));
    }
}

TEST(Prediction, LimitsFieldVectorsToTheirField) {
    using enum structure_e;
    const auto samples = [](structure_e structure, const macroblock_fields_t& macroblock) {
        stream_writer out =
            open_picture({.type = P, .structure = structure, .f_codes = {{{5, 5}}}, .frame_pred_frame_dct = false});
        slice_bench bench;
        EXPECT_TRUE(bench.begin(out.slice({.row = 1, .column = 1}).macroblock(macroblock)).decode());
        return bench.all_samples();
    };
    EXPECT_TRUE(samples(FRAME, {.forward = {{-99, 101, true}, {99, -101}}}) ==
                samples(FRAME, {.forward = {{-32, 32, true}, {64, -16}}}));
    // In a field picture row 1 is the last of two, so a macroblock of 16 lines cannot go down at
    // all, and up by 16 lines, or -32 half lines.
    EXPECT_TRUE(samples(TOP_FIELD, {.forward = {{0, 101}}}) == samples(TOP_FIELD, {.forward = {{0, 0}}}));
    EXPECT_TRUE(samples(TOP_FIELD, {.forward = {{0, -101}}}) == samples(TOP_FIELD, {.forward = {{0, -32}}}));
    // From the last row, dmvector 1 would take the derived vector out of the field.
    EXPECT_TRUE(samples(BOTTOM_FIELD, {.forward = {{0, 101}}, .dual_prime = {{0, 1}}}) ==
                samples(BOTTOM_FIELD, {.forward = {{0, 0}}, .dual_prime = {{0, -1}}}));
}

TEST(Prediction, WithoutAForwardReferenceOnlyTheFirstFieldOrTheBackwardOneIsSound) {
    const auto second_field_from = [](structure_e structure, bool from_bottom_field) {
        stream_writer out = open_picture({.type = P, .structure = structure});
        out.slice().macroblock({.forward = {{0, 0, from_bottom_field}}}).macroblock(INTRA);
        return outcome_of(out, {.has_forward = false, .second_field = true});
    };
    // The first field of this picture is the top one, so a bottom field that predicts from the top
    // field needs no forward picture.
    EXPECT_EQ(second_field_from(structure_e::BOTTOM_FIELD, false), outcome_t(true, 2));
    // The same parity would have to come from the missing forward picture. The macroblock is still
    // counted, so the failure shows only in the result.
    EXPECT_EQ(second_field_from(structure_e::BOTTOM_FIELD, true), outcome_t(false, 2));
    EXPECT_EQ(second_field_from(structure_e::TOP_FIELD, true), outcome_t(true, 2));
    EXPECT_EQ(second_field_from(structure_e::TOP_FIELD, false), outcome_t(false, 2));

    slice_bench bench;
    EXPECT_TRUE(bench.begin(open_picture({B}).slice().macroblock({.backward = {{}}}), {.has_forward = false}).decode());
    EXPECT_FALSE(bench.begin(open_picture({B}).slice().macroblock(STILL), {.has_forward = false}).decode());
    // The last picture asked for a forward prediction, yet the sample expected is the one of the
    // backward picture.
    EXPECT_EQ(slice_bench::sample(bench.current, 0, 5, 5), slice_bench::sample(bench.backward, 0, 5, 5));
}

// As at an I field that opens a GOP with a broken link: the P field behind it may trust only the I field.
TEST(Prediction, ASecondFieldPredictsSoundlyOnlyFromItsFirstFieldWhenTheReferenceIsABrokenLink) {
    for (const bool from_bottom_field : {false, true}) {
        stream_writer out = open_picture({.type = P, .structure = structure_e::BOTTOM_FIELD});
        out.slice().macroblock({.forward = {{0, 0, from_bottom_field}}}).macroblock(INTRA);
        // Here a forward picture is present, unlike in the test before, but predicting from it is
        // still reported as unsound.
        EXPECT_EQ(outcome_of(out, {.second_field = true, .broken_link = true}), outcome_t(!from_bottom_field, 2));
    }
}

TEST(Kernels, AreTheSameOnEveryProcessorAndStayThoseOfTheFirstPicture) {
    // A coefficient of 12, of which only the integer transform makes 2 in the first row.
    stream_writer out = open_picture({P});
    // Level 1 with the flat weight of 16 and a scale of 8 gives (2 * 1 + 1) * 16 * 8 / 32 = 12.
    out.slice({.quantiser_code = 4}).macroblock({.forward = {{3, 1}}, .blocks = {{.coefficients = {{0, 1}}}}});
    // The bench is bound by reference, so std::move(first) moves nothing out of it and the same
    // bench can decode again below.
    const auto samples = [&](slice_bench&& bench, const bench_options_t& options) {
        EXPECT_TRUE(bench.begin(out, options).decode());
        return bench.all_samples();
    };
    slice_bench first;
    const std::vector<uint8_t> integer = samples(std::move(first), {});
    EXPECT_EQ(samples({}, {.cpu_flags = 0}), integer);
    EXPECT_EQ(samples({}, {.cpu_flags = CPU_FLAG_SSE2}), integer);
    EXPECT_NE(samples({}, {.reference_idct = true}), integer);
    // This bench chose its kernels at its first picture, so asking for the reference transform now
    // has no effect. The fresh bench in the line above does follow the option.
    EXPECT_EQ(samples(std::move(first), {.reference_idct = true}), integer);
}

// Whether `work` gets stuck until `release` has run.
bool waits_for(const std::function<void()>& work, const std::function<void()>& release) {
    const std::future<void> done = std::async(std::launch::async, work);
    const bool stuck = done.wait_for(std::chrono::milliseconds(30)) == std::future_status::timeout;
    // This must run before the return even if `work` has finished. The future of std::async joins
    // its thread when it is destroyed, so without the release a stuck `work` would hang the test.
    release();
    return stuck;
}

TEST(RowEvents, AreSetOneRowBehindTheDecoding) {
    // The array says how many leading rows must be set for the top field, the bottom field and the
    // frame, in the order of the values 1 to 3 that row_events() takes.
    const auto expect_rows_set = [](structure_e structure, int finished_rows, std::array<int, 3> top_bottom_frame) {
        stream_writer out;
        out.sequence({.width = 16, .height = 256, .progressive = false}).picture({.structure = structure});
        for (int row = 0; row < finished_rows; ++row) out.slice({.row = row}).macroblock(INTRA);
        slice_bench bench;
        EXPECT_TRUE(bench.begin(out, {.use_row_events = true}).decode());
        for (uint32_t which = 1; which <= 3; ++which) {
            c_row_events& events = bench.current.row_events(which);
            const int count = top_bottom_frame[which - 1];
            // The last row that should be set must not block; if it were unset, the test would
            // hang here. With a count of 0 this waits for row -1, which has to return at once.
            events.wait(count - 1);
            EXPECT_TRUE(waits_for([&] { events.wait(count); }, [&] { events.set_all(); }));
        }
    };
    // One field row spans two frame rows. With 4 rows finished, 3 frame rows are set and 3 / 2 = 1
    // row of each field; a fifth makes it 4 and 2.
    expect_rows_set(structure_e::FRAME, 4, {1, 1, 3});
    expect_rows_set(structure_e::FRAME, 5, {2, 2, 4});
    // A field picture sets the events of its own field only, and there its rows count one by one.
    expect_rows_set(structure_e::BOTTOM_FIELD, 4, {0, 3, 0});
}

TEST(RowEvents, AFieldVectorInTheLastOfAnOddNumberOfRowsWaitsForTheWholeReference) {
    stream_writer out;
    out.sequence({.width = 16, .height = 48}).picture({.type = P, .frame_pred_frame_dct = false});
    out.slice({.row = 2}).macroblock({.forward = {{}, {}}});
    slice_bench bench;
    bench.begin(out, {.use_row_events = true}).forward.row_events(TOP_FIELD).set(0);
    EXPECT_TRUE(waits_for([&] { bench.decode(); }, [&] { bench.forward.signal_rows(FRAME_PICTURE); }));
}

}  // namespace
}  // namespace mp2vdec::test
