/*
 * Writes short streams, plays them through a decoder and inspects the table of metadata that goes
 * with each output frame. The table is fetched inside the playing callback and handed on as a
 * span, so handlers look at the decoder's entries in place. It starts with two entries for the
 * frame, followed by a group for each picture in it: one group for a frame picture, two for a pair
 * of fields. Several tests rely on these fixed positions, others search by tag.
 */
#include <gmock/gmock.h>

#include <string>

#include "support/stream_writer.h"
#include "support/test_decoder.h"

namespace mp2vdec::test {
namespace {

using testing::ElementsAre;
using entries_t = std::span<const mp2vdec_metadata_entry_t>;

constexpr sequence_fields_t INTERLACED{.width = 48, .height = 64, .progressive = false};  // 12 macroblocks
constexpr uint32_t EXPORT_ALL = 0x2F;

// Calls the handler once for each status that announces a frame. A failed ASSERT leaves only the
// callback, so playing goes on with the next status and the handler is not given an unfilled
// table.
template <typename Handler>
void for_each_table(test_decoder& decoder, const stream_writer& out, const Handler& handler) {
    decoder.play(out.bytes(), [&](uint32_t status) {
        if (!(status & MP2VDEC_STATUS_FRAME)) return;
        mp2vdec_metadata_t table{};
        ASSERT_EQ(decoder.control(MP2VDEC_CMD_GET_PICTURE_METADATA, 0, table), MP2VDEC_OK);
        handler(entries_t(table.entries, size_t{table.count}));
    });
}

void set_export(test_decoder& decoder, uint32_t flags) {
    mp2vdec_export_options_t options{};
    options.flags = flags;
    decoder.control(MP2VDEC_CMD_SET_EXPORT_OPTIONS, 0, options);
}

// The temporal reference, then t or b for a field, then q for q_scale_type.
std::string name_of(const mp2vdec_picture_descriptor_t& descriptor) {
    std::string name = std::to_string(descriptor.temporal_reference);
    if (descriptor.flags & 0x1) name += descriptor.flags & 0x2 ? 'b' : 't';
    if (descriptor.flags & 0x40) name += 'q';
    return name;
}

// Appends the picture type and then the references, "<" for forward and ">" for backward, so that
// a B picture between 2 and 5 reads ":B <2 >5". The type is a zero-based index into "IPBD".
std::string describe_references(const mp2vdec_reference_record_t& record) {
    std::string text = {':', "IPBD"[record.picture_type]};
    for (uint32_t i = 0; i < record.forward_count; ++i) text.append(" <").append(name_of(record.forward[i]));
    for (uint32_t i = 0; i < record.backward_count; ++i) text.append(" >").append(name_of(record.backward[i]));
    return text;
}

TEST(Metadata, NamesWhatEachFrameAndFieldPredictsFrom) {
    using enum structure_e;
    using enum coding_e;
    stream_writer out;
    out.sequence(INTERLACED)
        .flat_picture({I, 0, BOTTOM_FIELD})
        .flat_picture({.type = P, .structure = TOP_FIELD, .q_scale_type = true});
    out.flat_picture({P, 1, TOP_FIELD}).flat_picture({P, 1, BOTTOM_FIELD}).flat_picture({P, 2}).flat_picture({P, 5});
    out.flat_picture({B, 3}).flat_picture({B, 4, TOP_FIELD}).flat_picture({B, 4, BOTTOM_FIELD});
    out.flat_picture({P, 6, TOP_FIELD}).flat_picture({P, 6, BOTTOM_FIELD});

    std::vector<std::string> structures;
    std::vector<size_t> sizes;
    test_decoder decoder;
    for_each_table(decoder, out, [&](entries_t entries) {
        sizes.push_back(entries.size());
        for (const mp2vdec_metadata_entry_t& entry : entries) {
            if (entry.tag == MP2VDEC_METADATA_PICTURE) {
                const auto& picture = *static_cast<const mp2vdec_picture_descriptor_t*>(entry.data);
                structures.push_back(name_of(picture));
                // Only frame 0 was sent with its bottom field first.
                EXPECT_EQ(picture.bottom_field_first, picture.temporal_reference == 0);
                EXPECT_EQ(picture.top_field_first, (picture.flags & 0x1) && picture.temporal_reference != 0);
                // Flag 0x4 is clear on just the two B pictures, 3 and 4.
                EXPECT_EQ((picture.flags & 0x4) == 0,
                          picture.temporal_reference == 3 || picture.temporal_reference == 4);
            } else if (entry.tag == MP2VDEC_METADATA_REFERENCES) {
                const auto* records = static_cast<const mp2vdec_reference_record_t*>(entry.data);
                // The text goes onto the picture named last, so a picture's own entry must come
                // before its references. The last record is read, which needs an element_count of
                // at least 1.
                structures.back() += describe_references(records[entry.element_count - 1]);
            }
        }
    });
    // The order is that of output, with 3 and 4 ahead of 5 although 5 was sent first, and top
    // comes before bottom even in frame 0, which was sent the other way round. A reference is
    // named as the predicting picture uses it: frame 2 is "2" for the frame picture 3, but "2t"
    // and "2b" for the fields of 4. Field 1b predicts from 1t of its own frame and from 0b.
    EXPECT_THAT(structures,
                ElementsAre("0tq:P <0b", "0b:I", "1t:P <0tq <0b", "1b:P <1t <0b", "2:P <1t <1b", "3:B <2 >5",
                            "4t:B <2t <2b >5t >5b", "4b:B <2t <2b >5t >5b", "5:P <2", "6t:P <5t <5b", "6b:P <5t <5b"));
    EXPECT_THAT(sizes, ElementsAre(21, 24, 13, 13, 24, 13, 24));
}

// A field whose partner never came is still the first field of its frame.
TEST(Metadata, ALoneFieldComesFirst) {
    using enum structure_e;
    using enum coding_e;
    stream_writer out;
    out.sequence(INTERLACED).flat_picture({I, 0, TOP_FIELD}).flat_picture({I, 1});
    out.flat_picture({I, 2, BOTTOM_FIELD}).flat_picture({I, 3}).sequence_end();

    std::vector<std::pair<uint32_t, uint32_t>> orders;  // top field first, bottom field first
    test_decoder decoder;
    for_each_table(decoder, out, [&](entries_t entries) {
        for (const mp2vdec_metadata_entry_t& entry : entries) {
            if (entry.tag != MP2VDEC_METADATA_PICTURE) continue;
            const auto& picture = *static_cast<const mp2vdec_picture_descriptor_t*>(entry.data);
            orders.emplace_back(picture.top_field_first, picture.bottom_field_first);
        }
    });
    // Both halves of a frame are listed even if one field never came, so four frames give six
    // pairs: two for the lone top field, one for a frame picture, two for the lone bottom field
    // and one for the last frame. Frame pictures have neither flag set here.
    EXPECT_THAT(orders, ElementsAre(std::pair(1, 0), std::pair(1, 0), std::pair(0, 0), std::pair(0, 1), std::pair(0, 1),
                                    std::pair(0, 0)));
}

TEST(Metadata, EachFieldGetsItsHalfOfEveryArray) {
    sequence_fields_t sequence = INTERLACED;
    sequence.sampling = sampling_e::YUV422;
    stream_writer out;
    out.sequence(sequence).gop({.minutes = 7, .closed = true});
    out.flat_picture({coding_e::P, 0, structure_e::TOP_FIELD})
        .flat_picture({coding_e::P, 0, structure_e::BOTTOM_FIELD});
    // Tag, size, element count and element size, for 6 macroblocks of 8 blocks in 2 slices.
    const std::array<uint32_t, 4> expected[] = {
        {0x200000, 20, 1, 0},   {0x200001, 2592, 2, 1296}, {0x200003, 168, 6, 28}, {0x400000, 288, 0, 12},
        {0x400001, 576, 0, 12}, {0x430006, 6144, 0, 0},    {0x430007, 6144, 0, 0}, {0x430008, 6144, 0, 0},
        {0x430002, 96, 0, 0},   {0x430003, 96, 0, 0},      {0x430004, 24, 0, 0}};

    test_decoder decoder;
    set_export(decoder, EXPORT_ALL);
    int tables = 0;
    for_each_table(decoder, out, [&](entries_t entries) {
        // Counted because the checks below would pass unnoticed if no table ever arrived.
        ++tables;
        ASSERT_EQ(entries.size(), 24u);
        const auto& info = *static_cast<const mp2vdec_output_info_t*>(entries[0].data);
        // The duration is in units of 100 ns: 400000 is 40 ms, or 25 frames a second.
        EXPECT_EQ(std::tuple(info.width, info.height, info.chroma_format, info.frame_duration),
                  std::tuple(48, 64, 2, 400000));
        const auto& gop = *static_cast<const mp2vdec_gop_metadata_t*>(entries[1].data);
        EXPECT_EQ(std::tuple(gop.minutes, gop.closed_gop, gop.valid), std::tuple(7, 1, 1));
        for (size_t i = 0; i < std::size(expected); ++i) {
            // The top field's eleven entries start at index 2, so the bottom field's start at 2 +
            // 11 = 13.
            const mp2vdec_metadata_entry_t &top = entries[2 + i], &bottom = entries[13 + i];
            // The size is the room set aside, whatever the element count: the arrays of 288 and
            // 576 bytes hold no elements. For the largest, 6 macroblocks of 8 blocks of 64 values
            // of 2 bytes make 6144.
            EXPECT_EQ((std::array{bottom.tag, bottom.size, bottom.element_count, bottom.element_size}), expected[i]);
            // From the third entry on, both fields share one array, and the bottom half begins at
            // the byte where the top half ends.
            if (i >= 2) {
                EXPECT_EQ(bottom.data, static_cast<const uint8_t*>(top.data) + top.size) << i;
            }
        }
    });
    EXPECT_EQ(tables, 1);
}

TEST(Metadata, ReusedBuffersFollowTheExportOptionsAndStartZeroed) {
    stream_writer whole, holed;
    whole.sequence(INTERLACED).flat_picture().flat_picture().flat_picture().flat_picture().sequence_end();
    holed.sequence(INTERLACED).picture().slice().macroblock(holed.flat_macroblock());

    test_decoder decoder;
    // One decoder plays all rounds, so its buffers are reused. Going from 0x5 to 0x1 matters most:
    // entry 8 had data in the round before and must be null again.
    for (const uint32_t flags : {0u, 0x5u, 0x1u}) {
        set_export(decoder, flags);
        for_each_table(decoder, whole, [&](entries_t entries) {
            EXPECT_EQ(entries[4].data != nullptr, flags != 0);
            EXPECT_EQ(entries[7].data, nullptr);
            EXPECT_EQ(entries[8].data != nullptr, flags == 0x5);
        });
    }
    for_each_table(decoder, holed, [&](entries_t entries) {
        const auto* macroblocks = static_cast<const mb_export_info_t*>(entries[4].data);
        EXPECT_EQ(macroblocks[0].block_count, 6);
        // Only the first macroblock is written in this stream, while the earlier ones filled all
        // twelve. Anything but zero in the last would be left over from them.
        EXPECT_EQ(macroblocks[11].block_count + macroblocks[11].address, 0u);
    });
}

// The host finds no table and no entries, whatever its record held.
TEST(Metadata, IsNotHandedOutWithoutAnOutputPicture) {
    test_decoder decoder;
    const auto expect_refused = [&] {
        // The four extra bytes keep their 0x55, which shows that clearing stops at the end of the
        // 12-byte record.
        bytes_t record(sizeof(mp2vdec_metadata_t) + 4, 0x55);
        EXPECT_EQ(decoder.control(MP2VDEC_CMD_GET_PICTURE_METADATA, 0, record.data(), record.size()), MP2VDEC_FAILED);
        EXPECT_EQ(record, bytes_t({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x55, 0x55, 0x55, 0x55}));
    };
    expect_refused();
    decoder.decode(stream_writer().sequence().flat_picture().bytes());
    // Discarding takes the decoded picture away, so the request is refused as it was before any
    // stream.
    decoder.control(MP2VDEC_CMD_DISCARD);
    expect_refused();
}

}  // namespace
}  // namespace mp2vdec::test
