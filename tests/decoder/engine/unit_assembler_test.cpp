/*
 * Checks how a byte stream is cut into units, first on the assembler alone and then through a
 * whole decoder. A header and the extension and user data behind it form one unit, and so do all
 * the slices of a picture. A unit is complete only when the start code that ends it is seen, so
 * the helper below notes both codes, and the cuts must not depend on how the bytes were divided
 * into pushes. The later tests look at stray units, abandoned halves, very large slices and
 * failing allocations by the pictures that survive them.
 */
#include "decoder/engine/unit_assembler.h"

#include <gmock/gmock.h>

#include <sstream>

#include "flat_frames.h"
#include "support/counting_host.h"
#include "support/random_stream.h"

namespace mp2vdec::test {
namespace {

using testing::ElementsAre;

// Each unit as its code, the size of its content or of each slice, and the code that ends it.
std::vector<std::string> assemble(c_unit_assembler& assembler, std::span<const uint8_t> bytes, size_t piece) {
    std::vector<std::string> units;
    while (!bytes.empty()) {
        const assembly_result_t result = assembler.assemble_unit(bytes.first(std::min(piece, bytes.size())));
        // The assembler may stop at the end of a unit before it has used the whole piece; the rest
        // is offered again on the next turn.
        bytes = bytes.subspan(result.consumed);
        // Noted before the status is looked at, because memory can run out while the unit is still
        // incomplete.
        if (result.lacked_memory) units.emplace_back("no memory");
        if (result.status != UNIT_COMPLETE) continue;
        std::ostringstream text;
        text << std::hex << assembler.unit_code() << std::dec;
        if (is_slice_start_code(assembler.unit_code())) {
            for (const slice_place_t& slice : assembler.chunk().slices) text << ' ' << slice.size;
        } else {
            text << ' ' << assembler.header_bytes().size();
        }
        text << " to " << std::hex << assembler.ending_code();
        units.push_back(text.str());
    }
    return units;
}

stream_writer& unit(stream_writer& out, int code, size_t size) {
    return out.start_code(code).append(bytes_t(size, 0xAA));
}

TEST(UnitAssembler, CutsTheSameUnitsFromPushesOfAnySize) {
    stream_writer out;
    out.bits(0xABCD, 16).user_data("before any unit");
    // The three parts make one unit of 25 bytes: 8 for the header's content, then 4 + 6 and 4 + 3,
    // as the later start codes count as content.
    unit(unit(unit(out, 0xB3, 8), 0xB5, 6), 0xB2, 3);
    // Slice sizes include the four bytes of their start code, so 100, 7 and 0 become 104, 11 and
    // 4.
    unit(unit(unit(unit(out, 0x00, 4), 0x01, 100), 0x02, 7), 0x03, 0);  // the last slice is empty
    // User data behind slices has no header to join and becomes a unit of its own. The 9 bytes
    // behind the sequence end belong to no unit, and the next sequence end is then reported with
    // code 0 and no content.
    unit(unit(unit(out, 0xB2, 5), 0xB8, 4), 0xB7, 9);
    unit(unit(unit(out, 0xB7, 0), 0x05, 1), 0xB7, 0);
    // Pieces of one byte split every start code, and 1000 bytes hold the whole stream.
    for (const size_t piece : {1, 2, 3, 5, 64, 1000}) {
        counting_host host;
        c_unit_assembler assembler(host.allocator());
        EXPECT_THAT(assemble(assembler, out.bytes(), piece),
                    ElementsAre("1b3 25 to 100", "100 4 to 101", "101 104 11 4 to 1b2", "1b2 5 to 1b8", "1b8 4 to 1b7",
                                "0 0 to 1b7", "105 5 to 1b7"))
            << "pieces of " << piece;
    }
}

TEST(UnitAssembler, WithoutMemoryLosesThePicturesSlicesButNotTheNextUnit) {
    stream_writer out;
    unit(unit(unit(unit(out, 0x01, 10), 0x02, 300'000), 0x03, 10), 0x00, 4);
    unit(unit(out, 0x01, 10), 0xB7, 0);
    counting_host host;
    host.limit_block_size(200'000);
    c_unit_assembler assembler(host.allocator());
    // Only the second slice is too large, but the picture's other slices go with it, so its unit
    // arrives with an empty list. The shortage is reported once, and the next picture has its
    // slice of 10 + 4 bytes.
    EXPECT_THAT(assemble(assembler, out.bytes(), 4096),
                ElementsAre("no memory", "101 to 100", "100 4 to 101", "101 14 to 1b7"));
}

TEST(UnitAssembler, CutsOffAnEndlessHeader) {
    stream_writer out;
    unit(out, 0xB3, 0);
    bytes_t bytes = out.bytes();
    bytes.resize(9 << 20, 0xAA);
    bytes.insert(bytes.end(), {0, 0, 1, 0xB8});
    counting_host host;
    c_unit_assembler assembler(host.allocator());
    // Of the 9 MiB only 4 MiB are kept, 4 << 20 = 4194304, yet the scan goes on to the start code
    // that ends the header.
    EXPECT_THAT(assemble(assembler, bytes, 1 << 20), ElementsAre("1b3 4194304 to 1b8"));
}

TEST(UnitAssembly, StrayUnitsAndEmptySlicesLoseNoPicture) {
    stream_writer out;
    add_frames(out.sequence(INTERLACED), "I0").user_data("stray");
    add_frames(out, "P1").start_code(0xB5).bits(0x90, 8).start_code(0xB0);
    add_frames(out, "P2").start_code(0xAE);
    add_frames(out, "P3").gop().sequence_end();
    add_frames(out, "P4");  // outside any sequence
    expect_in_every_threading(out, "0 1 2 3");
}

TEST(UnitAssembly, ASequenceEndNeedsNothingBehindIt) {
    for (const bool header_between : {false, true}) {
        stream_writer out;
        add_frames(out.sequence(), "I7");
        // The sequence end then closes the GOP header instead of the slices, and the picture must
        // still leave without a drain.
        if (header_between) out.gop();
        watcher_t watcher;
        watcher.push(out.sequence_end().bytes());
        EXPECT_EQ(summary(watcher.pictures), "7");
    }
}

TEST(UnitAssembly, AResetOrADrainForgetsHalfAPicture) {
    stream_writer out;
    add_frames(out.sequence(INTERLACED), "I1");
    // The missing 40 bytes leave the only picture unfinished. A drain puts it out as damaged, a
    // discard drops it, and in both cases nothing of it may mix with the full stream pushed next.
    const auto half = std::span(out.bytes()).first(out.bytes().size() - 40);
    for (const bool drain : {false, true}) {
        watcher_t watcher;
        watcher.push(half);
        if (drain)
            watcher.drain();
        else
            watcher.decoder.control(MP2VDEC_CMD_DISCARD);
        watcher.push(out.bytes());
        watcher.drain();
        EXPECT_EQ(summary(watcher.pictures), drain ? "! 1" : "1");
    }
}

TEST(UnitAssembly, KeepsEveryByteOfASliceLargerThanAnyBuffer) {
    const sequence_fields_t sequence{.mpeg2 = false, .width = 416, .height = 416, .vbv_buffer_size = 1};
    // 416 / 16 = 26, so the picture has 26 x 26 macroblocks, here all in one slice. The reference
    // holds the same picture with one slice per row, and the tiny declared buffer size gives no
    // hint of what is coming.
    const bytes_t one_slice = dense_stream(sequence, 26 * 26);
    ASSERT_GT(one_slice.size(), 600'000u);
    const auto expected = decode(dense_stream(sequence, 26));
    ASSERT_TRUE(expected.size() == 1 && !expected[0].damaged());
    for (const uint32_t push_size : {188, 1 << 30})
        EXPECT_TRUE(decode(one_slice, {.push_size = push_size}) == expected);
}

TEST(UnitAssembly, APushWithoutAnyBufferEndsWithAnErrorAndCanBeRepeated) {
    stream_writer out;
    add_frames(out.sequence(), "I5");
    counting_host host;
    test_decoder decoder({.callbacks = host.callbacks()});
    host.refuse_allocation(0);
    // A return of 0 says that none of the ten bytes was taken, so the caller can offer the stream
    // again from its first byte.
    EXPECT_EQ(decoder.stream()->push_bytes(decoder.stream(), out.bytes().data(), 10), 0u);
    EXPECT_EQ(decoder.control(MP2VDEC_CMD_TAKE_STATUS), MP2VDEC_STATUS_ERROR);
    EXPECT_EQ(summary(decoder.decode(out.bytes())), "5");
}

}  // namespace
}  // namespace mp2vdec::test
