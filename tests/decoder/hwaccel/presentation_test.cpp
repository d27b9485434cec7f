// MP2VDEC_CMD_HW_PRESENT and, in DXVA2 mode, MP2VDEC_CMD_GET_FRAME.
#include "accelerated_host.h"
#include "decoder/hwaccel/surface_ring.h"

namespace mp2vdec::test {
namespace {

using testing::FieldsAre;

// The tests play small streams through a decoder on a simulated driver and ask for the result in
// two ways: as a surface entry, through present, or as planes copied into system memory, through
// fetch. The outcome is mostly compared with the same stream decoded in software. Where a
// subpicture is blended, caption_at gives the input and with_ink paints the expected result, so
// the two must agree on the inked rectangle and share this colour. The offer helpers narrow what
// the driver admits to, and its ledger counts calls or makes them fail.
constexpr mp2vdec_palette_entry_t INK{.y = 200, .cr = 90, .cb = 40};

// 8 x 4 pixels: the left half in ink, the right half transparent.
mp2vdec_subpicture_t caption_at(uint32_t left, uint32_t top) {
    // Static, because the returned subpicture holds just a pointer to these bytes, which have to
    // outlive the call.
    static const bytes_t bitmap = [] {
        bytes_t values;
        for (int i = 0; i < 8 * 4; ++i) values.push_back(i % 8 < 4 ? 1 : 9);
        return values;
    }();
    // Pixel value 1 picks entry 1 of both tables, which is palette colour 6 at contrast 15. The
    // value 9 of the right half lies past the end of both.
    static constexpr uint8_t COLOURS[8] = {0, 6};
    static constexpr uint8_t CONTRASTS[8] = {0, 15};
    // Top comes before left here, the reverse of this function's parameters, and bottom before
    // right.
    mp2vdec_subpicture_t caption{bitmap.data(), {}, COLOURS, CONTRASTS, top, left, top + 4, left + 8};
    caption.palette[6] = INK;
    return caption;
}

decoded_picture_t with_ink(decoded_picture_t picture, uint32_t left, uint32_t top) {
    const auto paint = [&](plane_t& plane, uint32_t scale, uint8_t value) {
        for (uint32_t y = top / scale; y < std::min((top + 4) / scale, plane.height); ++y)
            for (uint32_t x = left / scale; x < std::min((left + 4) / scale, plane.width); ++x)
                plane.samples[y * plane.width + x] = value;
    };
    paint(picture.y, 1, INK.y);
    paint(picture.cb, 2, INK.cb);
    paint(picture.cr, 2, INK.cr);
    return picture;
}

decoded_picture_t in_software(std::span<const uint8_t> stream) {
    decoded_picture_t picture = decode(stream).back();
    // The pictures that fetch builds carry status 0, so the status has to match for a comparison
    // of whole pictures to succeed.
    picture.status = 0;
    return picture;
}

// Returns the entry in an owner that takes over the reference which comes with it. While the
// caller keeps that owner the surface stays in use; a call whose result is dropped gives the
// surface back at once.
entry_ptr present(accelerated_host& host, const mp2vdec_subpicture_t* subpicture = nullptr, uint32_t flags = 0) {
    surface_ring_entry_t* entry = nullptr;
    mp2vdec_hw_present_t record{nullptr, &entry, subpicture};
    EXPECT_EQ(host.decoder.control(MP2VDEC_CMD_HW_PRESENT, flags, record), MP2VDEC_OK);
    return entry_ptr(entry);
}

// Into planes without slack that start out zero; nothing when the command fails.
std::optional<decoded_picture_t> fetch(accelerated_host& host, uint32_t width, uint32_t height,
                                       const mp2vdec_subpicture_t* subpicture = nullptr, uint32_t options = 0) {
    // Both chroma planes start as copies of this one, each with half the width and half the
    // height.
    const plane_t chroma{width / 2, height / 2, bytes_t(width * height / 4)};
    decoded_picture_t picture{0, {width, height, bytes_t(width * height)}, chroma, chroma};
    const auto stride = static_cast<int32_t>(width);
    // The frame points straight into the vectors of the picture, so these must not be resized
    // before the command has run.
    mp2vdec_frame_t frame{.width = width,
                          .height = height,
                          .fourcc = surface_format("I420"),
                          .planes = {picture.y.samples.data(), picture.cb.samples.data(), picture.cr.samples.data()},
                          .strides = {stride, stride / 2, stride / 2}};
    mp2vdec_subpicture_request_t request{.frame = &frame, .subpicture = subpicture};
    if (host.decoder.control(MP2VDEC_CMD_GET_FRAME, options, request) != MP2VDEC_OK) return std::nullopt;
    return picture;
}

// Leaves the driver one alpha format and one way of blending, so the decoder has no other to fall
// back on. Blend type 0 writes to a second surface, while 1 and 2 blend at display time.
offer_t dxva1_blending(uint8_t data_type, uint8_t blend_type) {
    offer_t offer;
    offer.dxva1.alpha_data_type = data_type;
    offer.dxva1.blend_type = blend_type;
    return offer;
}

// Replaces the targets of the first processor with a single one that takes a single substream
// format, which forces the decoder to use exactly this pair.
offer_t dxva2_blending(uint32_t substream_format, uint32_t target_format = SURFACE_NV12) {
    offer_t offer;
    offer.dxva2.processors[0].targets = {{.format = target_format, .substream_formats = {substream_format}}};
    return offer;
}

TEST(Presentation, HandsOutTheDecodedSurfaceWithAReference) {
    accelerated_host host;
    mp2vdec_hw_present_entry_t record{};
    host.play(still_picture());
    EXPECT_EQ(host.decoder.control(MP2VDEC_CMD_HW_PRESENT, 0, record), MP2VDEC_FAILED) << "decoded in software";
    // Opening discards the software picture, so the next command finds nothing to present until
    // the stream is played again.
    ASSERT_EQ(host.decoder.open(face_e::DXVA2), MP2VDEC_OK);
    EXPECT_EQ(host.decoder.control(MP2VDEC_CMD_HW_PRESENT, 0, record), MP2VDEC_FAILED) << "no picture";

    host.play(still_picture());
    // A zeroed record names no place to store the entry, and the call below it gives a size of 16,
    // too small for its record. Both must be refused although a picture is ready.
    mp2vdec_hw_present_t nowhere{};
    EXPECT_EQ(host.decoder.control(MP2VDEC_CMD_HW_PRESENT, 0, nowhere), MP2VDEC_FAILED);
    EXPECT_EQ(host.decoder.control(MP2VDEC_CMD_HW_PRESENT, 0, &record, 16), MP2VDEC_FAILED);
    ASSERT_EQ(host.decoder.control(MP2VDEC_CMD_HW_PRESENT, 0, record), MP2VDEC_OK);
    const entry_ptr entry(record.entry);
    // One reference stays on the decoder's side and the other belongs to the caller.
    EXPECT_EQ(entry->use_count, 2u);
    EXPECT_EQ(present(host), entry);
    EXPECT_TRUE(host.driver.received.blits.empty());
}

// Runs three captions in a row through one host for nine kinds of blending: three alpha formats
// with two blend types for DXVA1, and three substream formats for DXVA2.
TEST(Presentation, BlendsASubpictureAndLeavesNothingOfTheOneBefore) {
    std::vector<std::pair<face_e, offer_t>> cases;
    for (const uint8_t data_type : {DXVA1_ALPHA_IA44, DXVA1_ALPHA_AI44, DXVA1_ALPHA_AYUV})
        for (const uint8_t blend_type : {0, 1})
            cases.emplace_back(face_e::DXVA1, dxva1_blending(data_type, blend_type));
    for (const uint32_t format : {SURFACE_IA44, SURFACE_AI44, SURFACE_AYUV})
        cases.emplace_back(face_e::DXVA2, dxva2_blending(format));

    const decoded_picture_t plain = in_software(still_picture());
    for (size_t i = 0; i < cases.size(); ++i) {
        accelerated_host host(cases[i].second);
        host.open_and_play(cases[i].first, still_picture());
        // The second has its transparent half over the first's ink; the third hangs over two edges.
        for (const auto& [left, top] : {std::pair{20u, 10u}, {16u, 10u}, {62u, 46u}}) {
            // The first caption inks columns 20 to 23. The second inks 16 to 19 and is transparent
            // from 20 to 27, so ink left over from the first would show there. Of the third just a
            // corner of 2 x 2 inked pixels lies inside the picture.
            const mp2vdec_subpicture_t caption = caption_at(left, top);
            EXPECT_TRUE(host.decoder.presented_picture(0, &caption) == with_ink(plain, left, top)) << i << ' ' << left;
        }
    }
}

// What such a surface held would show wherever no subpicture was drawn.
TEST(Presentation, BlendsNothingOverASubstreamSurfaceThatCouldNotBeCleared) {
    accelerated_host host(dxva2_blending(SURFACE_AYUV));
    host.play(still_picture());  // so that the surfaces are made once, for its size
    // The one failing lock hits the clearing of the substream surface. The decoder must then show
    // the plain picture without any blit.
    host.driver.ledger.fail("LockRect", {.times = 1});
    host.open_and_play(face_e::DXVA2, still_picture());
    const mp2vdec_subpicture_t caption = caption_at(8, 8);
    EXPECT_TRUE(host.decoder.presented_picture(0, &caption) == in_software(still_picture()));
    EXPECT_TRUE(host.driver.received.blits.empty());
}

TEST(Presentation, Dxva1BlendsIntoAnotherSurfaceOrAtDisplayTime) {
    const mp2vdec_subpicture_t caption = caption_at(0, 0);
    for (const uint8_t blend_type : {0, 1, 2}) {
        const bool back_end = blend_type != 0;
        accelerated_host host(dxva1_blending(DXVA1_ALPHA_AI44, blend_type));
        // 60 x 40 is not a whole number of macroblocks, so the rectangles below prove that the
        // displayed size is sent and not the coded one.
        host.open_and_play(face_e::DXVA1, still_picture({.width = 60, .height = 40}));
        // The index alone is kept and each entry is released within the statement, so no surface
        // remains held between the two calls.
        const uint32_t decoded = present(host)->index, blended = present(host, &caption)->index;
        EXPECT_EQ(blended == decoded, back_end);

        const DXVA_BlendCombination sent = host.driver.received.blend_combinations.at(0);
        // 0xFFFF stands for no surface, as blending at display time has neither source nor
        // destination. The unary plus makes a temporary, because a reference cannot bind to a
        // packed field.
        EXPECT_EQ(+sent.wPictureSourceIndex, back_end ? 0xFFFF : int(decoded));
        EXPECT_EQ(+sent.wBlendedDestinationIndex, back_end ? 0xFFFF : int(blended));
        EXPECT_EQ(sent.bBlendOn, back_end ? blend_type : 1);
        // The source rectangle counts sixteenths of a pixel: 60 * 16 = 960 and 40 * 16 = 640.
        EXPECT_THAT(RECT(sent.PictureSourceRect16thPel), FieldsAre(0, 0, 960, 640));
        EXPECT_THAT(RECT(sent.GraphicDestinationRect), FieldsAre(0, 0, 60, 40));
    }
}

TEST(Presentation, Dxva1DoesNotWaitForASurfaceToBlendInto) {
    accelerated_host host;
    host.open_and_play(face_e::DXVA1, still_picture());
    const mp2vdec_subpicture_t caption = caption_at(0, 0);
    const entry_ptr decoded = present(host);
    std::vector<entry_ptr> held;
    // Each held entry occupies one surface. With the decoded one they use up the whole
    // surface_count when the loop ends.
    while (held.size() < host.driver.offer.dxva1.surface_count - 1) {
        held.push_back(present(host, &caption));
        ASSERT_NE(held.back(), decoded);
    }
    // With no surface free, the decoded picture comes back without its caption instead of the call
    // blocking.
    EXPECT_EQ(present(host, &caption), decoded);
}

TEST(Presentation, ShowsTheDecodedPictureWhenBlendingFails) {
    const decoded_picture_t plain = in_software(still_picture());
    const mp2vdec_subpicture_t caption = caption_at(8, 8);
    const std::pair<face_e, const char*> cases[] = {
        {face_e::DXVA1, "GetBuffer"}, {face_e::DXVA1, "Execute"},           {face_e::DXVA1, "BeginFrame"},
        {face_e::DXVA1, "EndFrame"},  {face_e::DXVA1, "QueryRenderStatus"}, {face_e::DXVA2, "VideoProcessBlt"}};
    for (const auto& [face, call] : cases) {
        accelerated_host host;
        host.open_and_play(face, still_picture());
        call_ledger& ledger = host.driver.ledger;
        const int before = ledger.count(call);
        // A trial run that counts how often one blended presentation makes this call. The loop
        // then breaks each of those calls in turn, from the last to the first: with three calls,
        // after is 2, 1 and 0.
        present(host, &caption);
        for (int after = ledger.count(call) - before; after-- > 0;) {
            ledger.fail(call, {.after = after});
            EXPECT_TRUE(host.decoder.presented_picture(0, &caption) == plain) << call << " after " << after;
        }
        // Once the driver works again the caption must appear, so a failed blend may not switch
        // blending off for good.
        ledger.stop_failing();
        EXPECT_TRUE(host.decoder.presented_picture(0, &caption) == with_ink(plain, 8, 8)) << call;
    }
}

TEST(Presentation, Dxva1BlendingWaitsForABusyAccelerator) {
    accelerated_host host;
    host.open_and_play(face_e::DXVA1, still_picture());
    // Set after the picture is decoded, so that the delays fall on the blending and not on the
    // decoding.
    for (const char* call : {"QueryRenderStatus", "BeginFrame", "EndFrame"}) host.driver.ledger.delay(call, 2);
    const mp2vdec_subpicture_t caption = caption_at(8, 8);
    EXPECT_TRUE(host.decoder.presented_picture(0, &caption) == with_ink(in_software(still_picture()), 8, 8));
}

TEST(Presentation, TellsTheProcessorTheFieldOrder) {
    const struct {
        bool progressive_frame, top_field_first;
        // The three values differ in the low byte alone: 02 for a progressive frame, 03 for top
        // field first, 04 for bottom field first.
        uint32_t sample_format;
    } cases[] = {{true, true, 0x288C9502}, {false, true, 0x288C9503}, {false, false, 0x288C9504}};
    for (const auto& [progressive_frame, top_field_first, sample_format] : cases) {
        stream_writer out;
        out.sequence({.progressive = false});
        out.flat_picture({.top_field_first = top_field_first, .progressive_frame = progressive_frame}).sequence_end();
        accelerated_host host;
        host.open_and_play(face_e::DXVA2, out.bytes());
        // Asking for fields sends even a picture without subpicture through the processor, so its
        // entry comes from another ring than the decoded surface.
        EXPECT_NE(present(host, nullptr, MP2VDEC_HW_PRESENT_FIELDS)->ring, present(host)->ring);
        const mp2vdec_subpicture_t caption = caption_at(0, 0);
        present(host, &caption);

        const auto& blits = host.driver.received.blits;
        // The first blit comes from the request for fields, the second from the caption. The plain
        // presentation in between needs none.
        ASSERT_EQ(blits.size(), 2u);
        ASSERT_EQ(blits[0].samples.size(), 1u);
        EXPECT_EQ(blits[0].samples[0].SampleFormat, sample_format);
        EXPECT_EQ(blits[1].samples[0].SampleFormat, 0x288C9502u) << "fields were not asked for";
    }
}

TEST(Presentation, BlitsWithTheDriversDefaults) {
    for (const uint32_t filters : {0u, +DXVA2_PROCESS_NOISE_FILTER, +DXVA2_PROCESS_DETAIL_FILTER}) {
        offer_t offer;
        // Adds the filter to the operations already offered, so that the target remains usable for
        // blending.
        offer.dxva2.processors[0].targets[0].operations |= filters;
        accelerated_host host(offer);
        host.open_and_play(face_e::DXVA2, still_picture());
        const mp2vdec_subpicture_t caption = caption_at(20, 10);
        present(host, &caption);

        const auto& [parameters, samples] = host.driver.received.blits.at(0);
        EXPECT_THAT(parameters.TargetRect, FieldsAre(0, 0, 64, 48));
        EXPECT_THAT(parameters.ConstrictionSize, FieldsAre(64, 48));
        // Neutral chroma, zero luma and full alpha: an opaque black.
        EXPECT_THAT(parameters.BackgroundColor, FieldsAre(0x8000, 0x8000, 0, 0xFFFF));
        EXPECT_EQ(parameters.DestFormat, 0x288C9502u);
        // The simulated driver gives each setting a different default, so that two swapped values
        // would show.
        EXPECT_THAT(parameters.ProcAmpValues, FieldsAre(101, 102, 104, 108));
        // Without a filter on offer both groups must be zero. The noise filter brings the noise
        // defaults, and the detail filter brings both groups.
        const int noise = filters != 0, detail = filters == DXVA2_PROCESS_DETAIL_FILTER;
        EXPECT_THAT(parameters.NoiseFilterLuma, FieldsAre(noise * 201, noise * 202, noise * 203));
        EXPECT_THAT(parameters.NoiseFilterChroma, FieldsAre(noise * 204, noise * 205, noise * 206));
        EXPECT_THAT(parameters.DetailFilterLuma, FieldsAre(detail * 207, detail * 208, detail * 209));
        EXPECT_THAT(parameters.DetailFilterChroma, FieldsAre(detail * 210, detail * 211, detail * 212));
        EXPECT_EQ(samples.at(1).SampleFormat, 0x288C9507u);
        // The rectangle covers the transparent half too: 20 + 8 = 28 across and 10 + 4 = 14 down.
        EXPECT_THAT(samples.at(1).DstRect, FieldsAre(20, 10, 28, 14));
    }
}

// An interlaced sequence of 40 lines has surfaces of 64, and IMC3 rounds up the 24 chroma lines of a progressive one.
TEST(Dxva2Output, GivesThePictureFromEitherKindOfSurface) {
    for (const uint32_t format : {SURFACE_NV12, SURFACE_IMC3}) {
        for (const bool progressive : {true, false}) {
            const bytes_t stream = still_picture({.width = 52, .height = 40, .progressive = progressive});
            offer_t offer = dxva2_blending(SURFACE_AYUV, format);
            // YUY2 stands first in the driver's list, so the decoder must choose by format and not
            // by position.
            offer.dxva2.decoders[0].targets = {SURFACE_YUY2, format};
            accelerated_host host(offer);
            host.open_and_play(face_e::DXVA2, stream);

            const mp2vdec_subpicture_t caption = caption_at(4, 2);
            EXPECT_TRUE(fetch(host, 52, 40) == in_software(stream)) << format << ' ' << progressive;
            // Reads the processor's target instead of the decoded surface, and so checks the copy
            // from the second kind of surface.
            EXPECT_TRUE(fetch(host, 52, 40, &caption) == with_ink(in_software(stream), 4, 2));
        }
    }
}

TEST(Dxva2Output, CopiesTheTopLeftWithoutScalingOrCropping) {
    accelerated_host host;
    host.open_and_play(face_e::DXVA2, still_picture());
    // The crop is accepted but must have no effect on the frames fetched below.
    mp2vdec_crop_t crop{2, 2, 20, 20};
    ASSERT_EQ(host.decoder.control(MP2VDEC_CMD_SET_CROP, 0, &crop, 8), MP2VDEC_OK);

    const plane_t whole = in_software(still_picture()).y;
    for (const auto& [width, height] : {std::pair{32u, 16u}, {80u, 64u}}) {
        const plane_t fetched = fetch(host, width, height).value().y;
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                ASSERT_EQ(fetched.at(x, y), x < 64 && y < 48 ? whole.at(x, y) : 0) << x << ", " << y;
    }
}

TEST(Dxva2Output, FillsAnRgbFrameOfOddSize) {
    accelerated_host host;
    host.open_and_play(face_e::DXVA2,
                       stream_writer().sequence({.width = 33, .height = 17}).flat_picture({}, {.luma = 77}).bytes());
    // Rows of 33 * 3 = 99 bytes without padding, so the check of each byte also covers the odd
    // last column and line.
    bytes_t pixels(33 * 17 * 3);
    mp2vdec_frame_t frame{
        .width = 33, .height = 17, .fourcc = surface_format("BGR3"), .planes = {pixels.data()}, .strides = {33 * 3}};
    ASSERT_EQ(host.decoder.control(MP2VDEC_CMD_GET_FRAME, 0, frame), MP2VDEC_OK);
    EXPECT_THAT(pixels, testing::Each(77));
}

TEST(Dxva2Output, DeinterlacesAsSoftwareDeliveryDoes) {
    const bytes_t stream =
        random_stream({.sequence = {.width = 64, .height = 64, .progressive = false}, .frames = "i"});
    std::optional<decoded_picture_t> expected;
    {
        // Never opened on a face, so this host delivers the expected picture from software.
        accelerated_host software;
        software.play(stream);
        expected = fetch(software, 64, 64, nullptr, MP2VDEC_OPT_DEINTERLACE_FIELD);
    }
    accelerated_host host;
    host.open_and_play(face_e::DXVA2, stream);
    EXPECT_TRUE(fetch(host, 64, 64, nullptr, MP2VDEC_OPT_DEINTERLACE_FIELD) == expected.value());
    // Proves that the option changes this picture. Otherwise the comparison above would also pass
    // if it were ignored.
    EXPECT_FALSE(fetch(host, 64, 64) == expected);
}

TEST(Dxva2Output, TakesEvenAProgressivePictureForTwoFields) {
    accelerated_host host;
    host.open_and_play(face_e::DXVA2, still_picture());
    EXPECT_FALSE(fetch(host, 64, 48, nullptr, MP2VDEC_OPT_DEINTERLACE_FIELD).value() == fetch(host, 64, 48).value());
    // 46 lines give 23 to each field. The fetch has to succeed, whatever the content.
    EXPECT_TRUE(fetch(host, 62, 46)) << "an odd number of lines in each field";
}

TEST(Dxva2Output, FailsWhereTheSurfaceCannotBeRead) {
    // Decoding keeps its default surface format; just the blended result lands in YUY2. That is
    // why a fetch fails with a caption and succeeds without one.
    accelerated_host host(dxva2_blending(SURFACE_AYUV, SURFACE_YUY2));
    host.open_and_play(face_e::DXVA1, still_picture());
    EXPECT_FALSE(fetch(host, 64, 48)) << "DXVA1";

    host.open_and_play(face_e::DXVA2, still_picture());
    host.memory.refuse_allocation(0);
    EXPECT_FALSE(fetch(host, 64, 48)) << "no memory for the chroma planes";
    host.driver.ledger.fail("LockRect", {.times = 1});
    EXPECT_FALSE(fetch(host, 64, 48));
    const mp2vdec_subpicture_t caption = caption_at(0, 0);
    EXPECT_FALSE(fetch(host, 64, 48, &caption)) << "blended into YUY2";
    // The refused allocation and the failed lock must leave nothing behind that spoils a later
    // fetch.
    EXPECT_TRUE(fetch(host, 64, 48));
}

}  // namespace
}  // namespace mp2vdec::test
