/*
 * Decodes the same streams under different thread counts and threading modes and requires
 * identical pictures, also when the threading changes in mid-stream. The reference is a plain
 * decode with the default setup, compared as a whole list of pictures. Where timing matters the
 * bytes are pushed without draining, so that a change meets frames still in the workers' hands,
 * and a drain must come before the comparison. Two further tests cover the border between the rows
 * of neighbouring workers and the absence of allocations in steady running.
 */
#include "flat_frames.h"
#include "support/counting_host.h"
#include "support/random_stream.h"

namespace mp2vdec::test {
namespace {

TEST(Threading, ChangesNoPicture) {
    const stream_recipe_t recipes[] = {
        {.seed = 1, .sequence = {.width = 80, .height = 208, .progressive = false}, .frames = "IpbBPbbpPiBBpp"},
        {.seed = 2, .sequence = {.width = 64, .height = 144, .sampling = sampling_e::YUV422}, .frames = "IPBBPBBBPIBP"},
        {.seed = 3, .sequence = {.mpeg2 = false, .width = 64, .height = 144}, .frames = "IPBBPPPBIB"},
    };
    for (const stream_recipe_t& recipe : recipes) {
        const bytes_t stream = random_stream(recipe);
        const auto expected = decode(stream);
        // Without this check a decoder that puts out nothing would agree with itself in every
        // mode.
        ASSERT_EQ(expected.size(), recipe.frames.size());
        for (const uint32_t mode : {MP2VDEC_THREADING_PICTURES, MP2VDEC_THREADING_SLICES}) {
            for (const uint32_t threads : {1, 3, 8, 200})
                EXPECT_TRUE(decode(stream, {threads, mode}) == expected)
                    << recipe.seed << ": " << name_of({threads, mode});
        }
    }
}

TEST(Threading, MayChangeAtAnyPointOfTheStream) {
    const bytes_t stream = random_stream({.sequence = INTERLACED, .frames = "IpbBPbbpPiBBppPBBPbbIPPP"});
    const auto expected = decode(stream);
    for (const size_t pieces : {4, 9, 50}) {
        watcher_t watcher;
        // The piece size is rounded up, so the stream is covered in at most the given number of
        // turns.
        const size_t size = stream.size() / pieces + 1;
        for (size_t at = 0, turn = pieces; at < stream.size(); at += size, ++turn) {
            watcher.decoder.control(MP2VDEC_CMD_SET_THREAD_COUNT, 3 + 5 * (turn % 2));
            // Remainders 0 to 3 give the modes 0, 1, 2, 1, while the thread count alternates
            // between 3 and 8. As turn starts at the number of pieces, the three runs begin in
            // different modes.
            watcher.decoder.control(MP2VDEC_CMD_SET_THREADING_MODE, turn % 4 == 3 ? 1 : turn % 4);
            watcher.push(std::span(stream).subspan(at, std::min(size, stream.size() - at)));
        }
        watcher.drain();
        EXPECT_TRUE(watcher.pictures == expected) << pieces << " pieces";
    }
}

// All the frames in the workers' hands become ready at once, and the frame that ends their turn still needs a buffer.
TEST(Threading, MayShrinkWhileEveryBufferIsInUse) {
    constexpr std::string_view FRAMES = "I0 P1 P4 B2 B3 P5 P8 B6 B7 P9";
    // Each entry of FRAMES takes three characters, so the cut visits all nine gaps between the ten
    // frames.
    for (size_t cut = 3; cut < FRAMES.size(); cut += 3) {
        stream_writer out;
        const size_t before = add_frames(out.sequence(), FRAMES.substr(0, cut)).bytes().size();
        const std::span<const uint8_t> stream = add_frames(out, FRAMES.substr(cut)).bytes();

        watcher_t watcher({8, MP2VDEC_THREADING_PICTURES});
        watcher.push(stream.first(before));
        watcher.decoder.control(MP2VDEC_CMD_SET_THREADING_MODE, MP2VDEC_THREADING_NONE);
        watcher.push(stream.subspan(before));
        watcher.drain();
        EXPECT_EQ(summary(watcher.pictures), "0 1 2 3 4 5 6 7 8 9") << "after " << FRAMES.substr(0, cut);
    }
}

// The first slice runs on through the whole picture, over the rows of the other workers.
TEST(Threading, ASliceStopsWhereAnotherWorkersRowsBegin) {
    stream_writer out;
    out.sequence({.width = 32, .height = 96}).picture().slice();
    for (int address = 0; address < 12; ++address) out.macroblock(out.flat_macroblock({1}));
    for (int row = 1; row < 6; ++row) out.slice({.row = row}).macroblock(out.flat_macroblock({2}));

    const auto pictures = decode(out.bytes(), {4, MP2VDEC_THREADING_SLICES});  // two slices for each of three workers
    ASSERT_EQ(summary(pictures), "!");
    for (uint32_t y = 32; y < 96; y += 16) {
        EXPECT_EQ(pictures[0].y.at(0, y), 2);
        EXPECT_EQ(pictures[0].y.at(16, y), 0);
    }
}

TEST(Threading, NothingIsAllocatedOnceTheStreamIsUnderWay) {
    stream_writer out;
    out.sequence(INTERLACED).user_data("sequence").gop().picture().user_data("picture").flat_slices();
    add_frames(out, "B0 B0 P0 B0 B0 P0 B0 B0");
    for (decoder_setup_t setup : EVERY_THREADING) {
        counting_host host;
        setup.callbacks = host.callbacks();
        watcher_t watcher(setup);
        for (int gop = 0; gop < 12; ++gop) watcher.push(out.bytes());
        // The first twelve rounds may allocate until buffers have reached their working size; from
        // here on the count must stand still, although each round repeats the sequence header.
        const size_t allocations = host.allocation_count();
        for (int gop = 0; gop < 12; ++gop) watcher.push(out.bytes());
        EXPECT_EQ(host.allocation_count(), allocations) << name_of(setup);
        EXPECT_FALSE(watcher.statuses & MP2VDEC_STATUS_ERROR);
    }
}

}  // namespace
}  // namespace mp2vdec::test
