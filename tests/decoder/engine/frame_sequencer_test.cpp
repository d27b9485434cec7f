// The order of pictures, the pairing of fields, and how skipping and damage travel along the references.
#include <random>

#include "flat_frames.h"

namespace mp2vdec::test {
namespace {

using enum coding_e;
using enum structure_e;

stream_writer interlaced(std::string_view frames = {}) {
    // add_frames returns a reference to this local writer, and the return by value copies it
    // before it goes away. Without frames only the sequence header is written.
    stream_writer out;
    return add_frames(out.sequence(INTERLACED), frames);
}

// A frame or field that lacks its first two rows.
stream_writer& add_damaged(stream_writer& out, const picture_fields_t& fields) {
    out.picture(fields);
    // Two rows are left out because a single missing row can be excused in an interlaced sequence.
    // The limit is asked for after the header is written, as a field has half the rows of a frame.
    for (int row = 2; row < out.picture_rows(); ++row) {
        out.slice({.row = row});
        for (int column = 0; column < INTERLACED.mb_width(); ++column) out.macroblock(out.flat_macroblock());
    }
    return out;
}

TEST(PictureOrder, IsDisplayOrderForAnyRunOfBPictures) {
    // The digits are display positions and the strings are in decode order. The third stream opens
    // with five B pictures that have no reference at all; they still count as whole because their
    // macroblocks are all intra.
    for (const char* frames :
         {"I0 P3 B1 B2 P6 B4 B5 I9 B7 B8", "I2 B0 B1 P3 P4 P9 B5 B6 B7 B8", "B0 B1 B2 B3 B4 I6 B5 P9 B7 B8"}) {
        SCOPED_TRACE(frames);
        expect_in_every_threading(interlaced(frames), "0 1 2 3 4 5 6 7 8 9");
    }
}

TEST(PictureOrder, BPicturesAfterADrainDoNotDisplaceWhatWasShown) {
    for (const decoder_setup_t& setup : EVERY_THREADING) {
        test_decoder decoder(setup);
        EXPECT_EQ(summary(decoder.decode(interlaced("I0 P1").bytes())), "0 1");
        // B pictures normally leave before the later of their two references. Here that reference,
        // P1, has already been shown, so 2 to 5 simply follow it, while P7 still waits for B6.
        EXPECT_EQ(summary(decoder.decode(interlaced("B2 B3 B4 B5 P7 B6").bytes())), "2 3 4 5 6 7") << name_of(setup);
    }
}

TEST(PictureOrder, InDecodeOrderAFrameLeavesAsSoonAsItsSlicesEnd) {
    stream_writer out = interlaced("I0 P3 B1");
    watcher_t watcher({.options = 0});
    // The bare picture start code ends the slices of B1. That alone must release it, with no drain
    // and no further picture header.
    watcher.push(out.start_code(0).bytes());
    EXPECT_EQ(summary(watcher.pictures), "0 3 1");
}

TEST(PictureOrder, WorkersOnWholePicturesRunAheadOfTheOutputByTheirNumber) {
    watcher_t watcher({.threads = 4, .threading_mode = MP2VDEC_THREADING_PICTURES});  // three workers
    watcher.push(interlaced("I0 P1 P2 P3 P4 P5").bytes());
    // Nothing follows P5 to end its slices, so five pictures are complete, and of these only the
    // first three may be out yet.
    EXPECT_EQ(summary(watcher.pictures), "0 1 2");
}

// A pair comes out as one picture with luma 1, while fields that do not match leave as separate
// damaged frames. The pair of B fields is shown before I0, giving "1 0 2". A whole frame after a
// lone field is intact, "! 1", and a header with the forbidden type adds no picture of its own.
TEST(FieldPairs, FormOnlyFromOppositeFieldsOfMatchingTypes) {
    const struct {
        coding_e first, second;
        structure_e second_structure;
        const char* expected;
    } cases[] = {
        {I, I, BOTTOM_FIELD, "0 1 2"}, {I, P, BOTTOM_FIELD, "0 1 2"},   {P, P, BOTTOM_FIELD, "0 1 2"},
        {B, B, BOTTOM_FIELD, "1 0 2"}, {I, B, BOTTOM_FIELD, "0 ! ! 2"}, {P, I, BOTTOM_FIELD, "0 ! ! 2"},
        {I, I, TOP_FIELD, "0 ! ! 2"},  {I, I, FRAME, "0 ! 1 2"},        {I, FORBIDDEN, BOTTOM_FIELD, "0 ! 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        stream_writer out = interlaced("I0");
        out.flat_picture({c.first, 0, TOP_FIELD}, {1}).picture({c.second, 0, c.second_structure});
        if (c.second != FORBIDDEN) out.flat_slices({1});
        expect_in_every_threading(add_frames(out, "I2"), c.expected);
    }
}

// In each case the next frames predict from the one that lacks something, so a row event left unset hangs them.
TEST(FieldPairs, WhatNeverArrivesBlocksNeitherOutputNorWorkers) {
    // The copied pictures take their content from the frame before, so the damage reaches them:
    // one lost frame, one P frame and one pair of P fields make three marks before I5 ends the
    // chain.
    const auto then_predict = [](stream_writer& out) -> stream_writer& {
        out.copied_picture({P}).copied_picture({P, 0, TOP_FIELD}).copied_picture({P, 0, BOTTOM_FIELD});
        return add_frames(out, "I5");
    };
    // The losses are a frame without slices, a pair without slices, a pair lacking its first or
    // its second field's slices, a field whose partner never comes, and a P pair at the start of a
    // sequence, where nothing exists to predict from.
    const std::function<void(stream_writer&)> losses[] = {
        [](stream_writer& out) { out.picture({I}); },
        [](stream_writer& out) {
            out.picture({I, 0, TOP_FIELD}).picture({I, 0, BOTTOM_FIELD});
        },
        [](stream_writer& out) {
            out.picture({I, 0, TOP_FIELD}).copied_picture({P, 0, BOTTOM_FIELD});
        },
        [](stream_writer& out) {
            out.flat_picture({I, 0, BOTTOM_FIELD}).picture({I, 0, TOP_FIELD});
        },
        [](stream_writer& out) {
            out.flat_picture({I, 0, TOP_FIELD}).gop();
        },
        [](stream_writer& out) {
            out.copied_picture({P, 0, TOP_FIELD}).copied_picture({P, 0, BOTTOM_FIELD});
        },
    };
    for (const auto& lose : losses) {
        SCOPED_TRACE(&lose - losses);
        stream_writer out = interlaced();
        lose(out);
        expect_in_every_threading(then_predict(out), "! ! ! 5");
    }

    // Lone fields must also leave at a sequence end and at the end of the stream, and a pair may
    // begin with its bottom field.
    stream_writer out = interlaced("I0");
    out.flat_picture({P, 0, TOP_FIELD}).sequence_end().sequence(INTERLACED);
    out.flat_picture({I, 0, BOTTOM_FIELD}, {3}).flat_picture({I, 0, TOP_FIELD}, {3}).flat_picture({P, 0, TOP_FIELD});
    expect_in_every_threading(out, "0 ! 3 !");
}

// Frames, pairs and lone fields of any type, some without slices, with other headers between them.
stream_writer jumble(uint32_t seed, int frames) {
    // The standard fixes the output of mt19937, and plain remainders avoid the library's
    // distributions, whose results may differ, so a seed names the same stream everywhere.
    std::mt19937 random(seed);
    stream_writer out = interlaced();
    const auto add = [&](coding_e type, structure_e structure) {
        out.picture({type, 0, structure});
        if (random() % 8 != 0) type == I ? out.flat_slices() : out.copied_slices();
    };
    while (frames-- > 0) {
        const coding_e type = std::array{I, P, P, B, B, B}[random() % 6];
        // Shapes 0 to 2 are a frame, 3 is a lone top field, and 4 and 5 are a pair. A bottom field
        // is only written right behind its own top field, so no lone field finds a partner later
        // and each turn makes exactly one frame.
        const uint32_t shape = random() % 6;
        add(type, shape < 3 ? FRAME : TOP_FIELD);
        if (shape > 3) add(type == I ? P : type, BOTTOM_FIELD);
        if (random() % 10 == 0) out.gop().user_data("gop");
        if (random() % 20 == 0) out.sequence_end().sequence(INTERLACED);
    }
    return out;
}

TEST(PictureOrder, EveryFrameOfAnyStreamGetsABufferAndLeavesOnce) {
    for (uint32_t seed = 0; seed < 12; ++seed) {
        const stream_writer out = jumble(seed, 60);
        for (decoder_setup_t setup : EVERY_THREADING) {
            // Odd seeds use output in decode order, and the seed also selects one of three skip
            // modes below. Skipped frames are still put out, so the count stays at 60 in each
            // case.
            if (seed % 2 != 0) setup.options = 0;
            watcher_t watcher(setup);
            watcher.decoder.control(MP2VDEC_CMD_START_DECODING, seed % 3);
            watcher.push(out.bytes());
            watcher.drain();
            EXPECT_EQ(watcher.pictures.size(), 60u) << "seed " << seed << ", " << name_of(setup);
            EXPECT_FALSE(watcher.statuses & MP2VDEC_STATUS_ERROR);
        }
    }
}

TEST(Damage, PassesToEveryPictureThatDependsOnItUpToTheNextIPicture) {
    stream_writer out = interlaced("I0");
    add_frames(add_damaged(out, {P}), "B1 P4 B3 I6 B5 P8 B7");
    // The five marks are B1, the damaged P, B3, P4 and B5. P4 is marked although it is all intra,
    // and B5 because its earlier reference is P4; B7 lies between I6 and P8 and is whole again.
    expect_in_every_threading(out, "0 ! ! ! ! ! 6 7 8");
}

TEST(Damage, OfEitherFieldMarksTheFrameAndOfABPictureGoesNoFurther) {
    stream_writer out = interlaced("I0 P3");
    add_damaged(out, {B, 0, TOP_FIELD}).flat_picture({B, 0, BOTTOM_FIELD});
    add_damaged(out.flat_picture({B, 0, TOP_FIELD}), {B, 0, BOTTOM_FIELD});
    // Both B frames are marked, whichever of their fields lacks rows, but no picture predicts from
    // them, so 3 and 4 stay whole.
    expect_in_every_threading(add_frames(out, "P4"), "0 ! ! 3 4");
}

TEST(Damage, ExcusesExactlyOneMissingRowOfAnInterlacedSequence) {
    const struct {
        bool progressive;
        int macroblocks;  // of 8
        const char* expected;
    } cases[] = {{false, 6, "9"}, {false, 5, "!"}, {false, 7, "!"}, {true, 6, "!"}};
    for (const auto& c : cases) {
        stream_writer out;
        out.sequence({.width = 32, .height = 64, .progressive = c.progressive}).picture();
        for (int address = 0; address < c.macroblocks; ++address) {
            if (address % 2 == 0) out.slice({.row = address / 2});
            out.macroblock(out.flat_macroblock({9}));
        }
        expect_in_every_threading(out, c.expected);
    }
}

TEST(Damage, FollowsABrokenLinkOnlyIntoAnOpenGop) {
    for (const bool closed : {false, true}) {
        stream_writer out = interlaced("I2");
        add_frames(out.gop({.closed = closed, .broken_link = true}), "I4").copied_picture({B}).copied_picture({P});
        // The copied B picture averages its references, (2 + 4) / 2 = 3. In an open GOP it would
        // reach back across the broken link to I2, so it is marked, while the P picture depends on
        // I4 alone.
        expect_in_every_threading(out, closed ? "2 3 4 4" : "2 ! 4 4");
    }
}

TEST(SkipModes, SkipByTypeAndWhateverNeedsASkippedReference) {
    const stream_writer out = interlaced("I0 P2 B1 I4 B3 P5");
    for (const decoder_setup_t& setup : EVERY_THREADING) {
        SCOPED_TRACE(name_of(setup));
        test_decoder decoder(setup);
        decoder.control(MP2VDEC_CMD_START_DECODING, MP2VDEC_SKIP_B);
        EXPECT_EQ(summary(decoder.decode(out.bytes())), "0 - 2 - 4 5");
        decoder.control(MP2VDEC_CMD_START_DECODING, MP2VDEC_SKIP_P_AND_B);
        EXPECT_EQ(summary(decoder.decode(out.bytes())), "0 - - - 4 -");
        decoder.control(MP2VDEC_CMD_START_DECODING, MP2VDEC_SKIP_NONE);
        // References outlive the call: P6 would need P5, which was skipped, so it is skipped too,
        // and B7 with it. I8 ends the chain.
        EXPECT_EQ(summary(decoder.decode(interlaced("P6 I8 B7 P9").bytes())), "- - 8 9");
    }
}

}  // namespace
}  // namespace mp2vdec::test
