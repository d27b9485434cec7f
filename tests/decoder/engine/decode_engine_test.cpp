/*
 * Runs whole streams through the decoder, both well-formed and broken, and checks which pictures
 * come out and which are marked as damaged. Streams are assembled with stream_writer or
 * random_stream. Expected results are mostly short texts with one entry for each picture, its flat
 * value or an exclamation mark for a damaged one, and many are checked in every threading mode.
 * The later tests refuse allocations or corrupt the bytes, and compare what is left with the
 * pictures of an undisturbed run.
 */
#include <gmock/gmock.h>

#include <random>

#include "flat_frames.h"
#include "support/counting_host.h"
#include "support/random_stream.h"

namespace mp2vdec::test {
namespace {

using testing::ElementsAre;
using enum coding_e;

TEST(DecodeEngine, KeepsTheReferencesOnlyAcrossASequenceHeaderThatChangesNothingOfTheirs) {
    const std::pair<sequence_fields_t, const char*> cases[] = {
        {{}, "7 7"},
        {{.frame_rate_code = 5, .bit_rate = 1}, "7 7"},
        {{.mpeg2 = false}, "7 !"},
        {{.width = 30}, "7 !"},
        {{.height = 64}, "7 !"},
        {{.sampling = sampling_e::YUV422}, "7 !"},
        {{.progressive = false}, "7 !"},
        {{.aspect_ratio_information = 2}, "7 !"},
    };
    // The P picture after the second header only copies its reference. It shows 7 if the reference
    // was kept and comes out damaged if the header made the decoder drop it.
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        stream_writer out;
        add_frames(out.sequence(), "I7").sequence(c.first).copied_picture({P});
        expect_in_every_threading(out, c.second);
    }
}

TEST(DecodeEngine, PassesOverSequencesThatItCannotDecode) {
    const sequence_fields_t refused[] = {
        {.width = 0}, {.height = 0}, {.sampling = sampling_e::RESERVED}, {.marker = false}};
    stream_writer pictures;
    pictures.sequence();
    // The writer needs a valid header of its own before it can add pictures. Its length is noted
    // so that the header can be cut off and the bare pictures placed behind a refused one.
    const size_t header_size = pictures.bytes().size();
    add_frames(pictures, "I2 P3");
    for (const sequence_fields_t& sequence : refused) {
        stream_writer out;
        add_frames(out.sequence(), "I1").sequence(sequence).append(std::span(pictures.bytes()).subspan(header_size));
        // The frames 2 and 3 must not appear, and decoding has to resume at the next valid header.
        expect_in_every_threading(add_frames(out.sequence(), "I4"), "1 4");
    }
}

// With 16 lines to a row these heights make 175, 257 and 514 rows. The copied picture shows that
// the rows also arrived in the reference.
TEST(DecodeEngine, DecodesEveryRowOfTallPictures) {
    // With 256 rows and more, and with the 175 that need no slice_vertical_position_extension.
    for (const int height : {2800, 4096 + 16, 8192 + 32}) {
        stream_writer out;
        add_frames(out.sequence({.width = 16, .height = height}), "I9").copied_picture({P});
        expect_in_every_threading(out, "9 9");
    }
}

TEST(DecodeEngine, PassesOverASliceThatGoesBackAndStopsAtOneBelowThePicture) {
    for (const auto& [stray_row, expected] : {std::pair{0, "9"}, std::pair{4, "!"}}) {
        stream_writer out;
        out.sequence({.width = 16, .height = 64}).picture();
        for (int row = 0; row < 4; ++row) {
            out.slice({.row = row}).macroblock(out.flat_macroblock({9}));
            // The picture has the rows 0 to 3. Going back to row 0 is ignored, and its value 1
            // would show if it overwrote the 9. Row 4 ends the picture, so the rows 2 and 3 stay
            // undecoded and it counts as damaged.
            if (row == 1) out.slice({.row = stray_row}).macroblock(out.flat_macroblock({1}));
        }
        expect_in_every_threading(out, expected);
    }
}

TEST(DecodeEngine, AReusedBufferKeepsNothingOfItsLastFrame) {
    stream_writer first, second;
    first.sequence(INTERLACED).sequence_display_extension({.colour = colour_codes_t{}});
    for (int frame = 0; frame < 5; ++frame) {
        first.picture({I, 7, structure_e::TOP_FIELD}).user_data("old").flat_slices();
        first.flat_picture({I, 7, structure_e::BOTTOM_FIELD});
    }
    // A top field alone, with no user data, colour description or bottom field that could
    // overwrite what an earlier frame left in the buffer.
    second.sequence(INTERLACED).flat_picture({I, 1, structure_e::TOP_FIELD});

    test_decoder decoder;
    decoder.decode(first.bytes());
    // Makes sure that there was a description to forget; otherwise the null pointer expected below
    // would prove nothing.
    EXPECT_NE(decoder.get<ucc_color_description_t>(MP2VDEC_CMD_GET_PICTURE_COLOR), nullptr);
    const auto pictures = decoder.decode(second.bytes());
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_FALSE(pictures[0].status & MP2VDEC_STATUS_USER_DATA);
    EXPECT_EQ(decoder.get<ucc_color_description_t>(MP2VDEC_CMD_GET_PICTURE_COLOR), nullptr);
    EXPECT_EQ(decoder.get<mp2vdec_picture_info_t>(MP2VDEC_CMD_GET_PICTURE_INFO, 1)->temporal_reference, 0u);
}

TEST(DecodeEngine, UserDataOfBothFieldsTravelsWithItsFrame) {
    stream_writer out;
    out.sequence(INTERLACED).flat_picture().picture({P, 0, structure_e::TOP_FIELD}).user_data("top").flat_slices();
    out.picture({P, 0, structure_e::BOTTOM_FIELD}).user_data("bottom").flat_slices();
    out.picture({B}).user_data("b").flat_slices();

    std::vector<std::string> texts;
    test_decoder decoder;
    decoder.play(out.bytes(), [&](uint32_t status) {
        if (!(status & MP2VDEC_STATUS_FRAME)) return;
        mp2vdec_user_data_t list{};
        // Without the status flag the list stays empty, so a frame without user data adds an empty
        // text and the positions still match the frames.
        if (status & MP2VDEC_STATUS_USER_DATA) decoder.control(MP2VDEC_CMD_GET_USER_DATA, 0, list);
        std::string& text = texts.emplace_back();
        for (uint32_t i = 0; i < list.count; ++i)
            text.append(list.blocks[i]->data, list.blocks[i]->data + list.blocks[i]->size);
    });
    // Frames come in display order: the B picture is coded last but shown before the P frame,
    // whose two fields contribute their texts in coding order.
    EXPECT_THAT(texts, ElementsAre("", "b", "topbottom"));
}

TEST(DecodeEngine, WhatPredictsFromAFrameThatGotNoBufferIsDamaged) {
    stream_writer start, rest;
    add_frames(start.sequence(), "I1");
    add_frames(rest.sequence(), "P2").copied_picture({P});
    counting_host host;
    watcher_t watcher({.callbacks = host.callbacks()});
    watcher.push(start.bytes());
    // The first picture has to be finished before the refusal is set, so that the refusal hits the
    // frame for P2. That frame yields no picture, and the damaged one is the copy that refers to
    // it.
    watcher.drain();
    host.refuse_allocation(0);
    watcher.push(rest.bytes());
    watcher.drain();
    EXPECT_EQ(summary(watcher.pictures), "1 !");
    EXPECT_TRUE(watcher.statuses & MP2VDEC_STATUS_ERROR);
}

TEST(DecodeEngine, SurvivesEachAllocationBeingRefusedAndNeverCallsAWrongPictureSound) {
    const bytes_t stream = random_stream({.sequence = INTERLACED, .frames = "IpbP"});
    const auto sound = decode(stream);
    for (decoder_setup_t setup : EVERY_THREADING) {
        // Refuses the first allocation, then the second and so on, each time with a new decoder.
        // The loop ends once a run gets through without reaching the refused one.
        for (size_t refused = 0;; ++refused) {
            SCOPED_TRACE(name_of(setup) + ", allocation " + std::to_string(refused));
            counting_host host;
            setup.callbacks = host.callbacks();
            test_decoder decoder(setup);
            host.refuse_allocation(refused);
            // Pictures may be missing after a refusal, so an undamaged one is looked up among all
            // sound pictures instead of being compared by position.
            for (const decoded_picture_t& picture : decoder.decode(stream))
                EXPECT_TRUE(picture.damaged() || std::ranges::count(sound, picture.y, &decoded_picture_t::y) != 0);
            if (!host.has_refused()) break;
            // The refusal may have no lasting effect: the same decoder must then decode the stream
            // completely.
            EXPECT_TRUE(decoder.decode(stream) == sound);
        }
    }
}

// Flips bits, mostly in headers, cuts pieces out and plants start codes.
bytes_t damage(bytes_t bytes, std::mt19937& random) {
    // Above 400 bytes the position and the up to 299 bytes cut from there stay within the stream.
    for (int edits = 0; edits < 6 && bytes.size() > 400; ++edits) {
        size_t at = random() % (bytes.size() - 300);
        switch (random() % 4) {
            case 0: bytes.erase(bytes.begin() + at, bytes.begin() + at + random() % 300); break;
            case 1:
                // Plants a start code prefix with a code of 0 to 9, a picture or one of the first
                // slices, or of 0xB0 to 0xB8, which include the sequence, extension and group
                // headers.
                bytes.insert(bytes.begin() + at,
                             {0, 0, 1, static_cast<uint8_t>(random() % 2 ? random() % 10 : 0xB0 + random() % 9)});
                break;
            default:
                // Not in the sequence header, whose sizes would only make the test slow.
                while (at > 200 && (bytes[at] != 0 || bytes[at + 1] != 0 || bytes[at + 2] != 1)) --at;
                // Flips one bit in the six bytes after the start code prefix found, or at least
                // 203 bytes into the stream.
                bytes[std::max<size_t>(at, 200) + 3 + random() % 6] ^= static_cast<uint8_t>(1 << random() % 8);
        }
    }
    return bytes;
}

TEST(DecodeEngine, DecodesACleanSequenceExactlyAfterAnyDamage) {
    for (uint32_t seed = 0; seed < 20; ++seed) {
        const bytes_t clean = random_stream({.seed = seed, .sequence = INTERLACED, .frames = "ipBbPbp"});
        const auto sound = decode(clean);
        std::mt19937 random(seed);
        for (const decoder_setup_t& setup : EVERY_THREADING) {
            stream_writer out;
            // The end code separates the two parts, so that the clean sequence starts afresh
            // whatever state the damage left behind.
            out.append(damage(clean, random)).sequence_end().append(clean);
            const auto pictures = decode(out.bytes(), setup);
            // The damaged part may yield any number of pictures, so the comparison runs backwards
            // from the last one. It needs at least as many pictures as the clean sequence has.
            ASSERT_GE(pictures.size(), sound.size());
            EXPECT_TRUE(std::equal(sound.rbegin(), sound.rend(), pictures.rbegin(),
                                   [](const auto& a, const auto& b) {
                                       return !b.damaged() && a.y == b.y && a.cb == b.cb && a.cr == b.cr;
                                   }))
                << "seed " << seed << ", " << name_of(setup);
        }
    }
}

}  // namespace
}  // namespace mp2vdec::test
