// What MP2VDEC_CMD_HW_SET_MODE chooses among the things that an accelerator offers.
#include "accelerated_host.h"

#include <algorithm>
#include <array>

namespace mp2vdec::test {
namespace {

using enum transport_e;
using testing::FieldsAre;

constexpr GUID OTHER_GUID = make_guid(1, 2, 3, 4, 5);

// Nothing when the open fails.
std::optional<transport_e> dxva1_choice(const dxva1_offer_t& dxva1) {
    offer_t offer;
    offer.dxva1 = dxva1;
    accelerated_host host(offer);
    if (host.decoder.open(face_e::DXVA1) != MP2VDEC_OK) return std::nullopt;
    EXPECT_FALSE(host.decoder.present_all(still_picture()).at(0).damaged());
    return transport_of(host.driver.dxva1.locked_config().value());
}

// By default the failure is armed for zero times, so creation succeeds. A test passes its own to
// see where the search goes on after a refusal.
std::optional<transport_e> dxva2_choice(const std::vector<decoder_offer_t>& decoders,
                                        failure_t creation = {.times = 0}) {
    offer_t offer;
    offer.dxva2.decoders = decoders;
    accelerated_host host(offer);
    host.driver.ledger.fail("CreateVideoDecoder", creation);
    if (host.decoder.open(face_e::DXVA2) != MP2VDEC_OK) return std::nullopt;
    // The last creation is the one that succeeded after any failed attempts. It is read before
    // playing, since a sequence of another size may create a further decoder.
    const transport_e chosen = transport_of(host.driver.received.decoders.back().config);
    // A failure that has not been used up must not hit a creation that the still picture leads to.
    host.driver.ledger.stop_failing();
    EXPECT_FALSE(host.decoder.present_all(still_picture()).at(0).damaged());
    return chosen;
}

TEST(Dxva1Opening, PrefersBitstreamsAndNeedsTheInverseDct) {
    const auto raw = dxva1_config(RAW_SLICES), groups = dxva1_config(GROUPS_OF_FOUR);
    const auto single = dxva1_config(SINGLE_COEFFICIENTS), motion = dxva1_config(MOTION_COMPENSATION_ONLY);
    auto raw_of_another_kind = raw;
    raw_of_another_kind.bConfigBitstreamRaw = 2;

    // The preferred configuration stands last in the list, so the choice cannot come from the
    // order of the offer.
    EXPECT_EQ(dxva1_choice({.configs = {motion, groups, raw}}), RAW_SLICES);
    EXPECT_EQ(dxva1_choice({.configs = {raw_of_another_kind}}), RAW_SLICES);
    EXPECT_EQ(dxva1_choice({.configs = {motion, groups, single}}), GROUPS_OF_FOUR);
    // The driver may answer a proposal with a configuration of its own. It is taken if it still
    // includes the inverse DCT, as here, and otherwise the opening fails, as in the next line.
    EXPECT_EQ(dxva1_choice({.configs = {raw}, .counter_proposal = single}), SINGLE_COEFFICIENTS);
    EXPECT_EQ(dxva1_choice({.configs = {raw}, .counter_proposal = motion}), std::nullopt);
    EXPECT_EQ(dxva1_choice({.configs = {motion}}), std::nullopt);
    EXPECT_EQ(dxva1_choice({.configs = {}}), std::nullopt);
    EXPECT_EQ(dxva1_choice({.modes = {{DXVA_ModeMPEG2_D, 0}, {OTHER_GUID}}, .configs = {raw}}), std::nullopt);
    EXPECT_EQ(dxva1_choice({.configs = {raw}, .surface_count = 3}), std::nullopt);
}

TEST(Dxva1Opening, NegotiatesBlendingInTheModesThatHaveIt) {
    const struct {
        std::vector<dxva1_mode_offer_t> modes;
        uint8_t data_type;
        int locked_blend_type;  // -1: none
    } cases[] = {
        {{{DXVA_ModeMPEG2_A}, {DXVA_ModeMPEG2_B}, {DXVA_ModeMPEG2_D}}, DXVA1_ALPHA_AI44, 1},
        {{{DXVA_ModeMPEG2_C}, {DXVA_ModeMPEG2_B}, {DXVA_ModeMPEG2_D, 0}}, DXVA1_ALPHA_AI44, 0},
        {{{DXVA_ModeMPEG2_C}}, DXVA1_ALPHA_AI44, -1},
        {{{DXVA_ModeMPEG1_A}}, DXVA1_ALPHA_AI44, -1},
        {{{DXVA_ModeMPEG2_D}}, DXVA1_ALPHA_DPXD, -1},
    };
    for (const auto& [modes, data_type, locked_blend_type] : cases) {
        offer_t offer;
        offer.dxva1.modes = modes;
        offer.dxva1.alpha_data_type = data_type;
        // The same blend type is offered in all cases, so differences in what is locked come from
        // the modes and the data type.
        offer.dxva1.blend_type = 1;
        accelerated_host host(offer);
        ASSERT_EQ(host.decoder.open(face_e::DXVA1), MP2VDEC_OK);
        EXPECT_EQ(host.driver.ledger.calls().back(), "QueryInterface");
        const auto& locked = host.driver.dxva1.locked_combination();
        // The blend type is an unsigned byte, so -1 cannot be mistaken for a locked one and a
        // single comparison covers both outcomes.
        EXPECT_EQ(locked ? locked->bConfigBlendType : -1, locked_blend_type) << modes.size() << " modes";
    }
}

TEST(Dxva2Opening, SearchesModesAndConfigurationsInOrder) {
    const auto raw = dxva2_config(RAW_SLICES), groups = dxva2_config(GROUPS_OF_FOUR);
    const auto single = dxva2_config(SINGLE_COEFFICIENTS), motion = dxva2_config(MOTION_COMPENSATION_ONLY);
    auto encrypted = raw, raw_of_another_kind = raw;
    encrypted.guidConfigBitstreamEncryption = OTHER_GUID;
    raw_of_another_kind.ConfigBitstreamRaw = 2;
    const GUID vld = DXVA2_ModeMPEG2_VLD, idct = DXVA2_ModeMPEG2_IDCT, mocomp = DXVA2_ModeMPEG2_MoComp;

    // Raw slices win although another mode is listed first and their own mode lists them second.
    EXPECT_EQ(dxva2_choice({{idct, {single}}, {vld, {groups, raw}}}), RAW_SLICES);
    EXPECT_EQ(dxva2_choice({{vld, {raw_of_another_kind}}}), RAW_SLICES);
    // The encrypted configuration is passed over. The search then takes the IDCT mode before
    // motion compensation, even though the latter offers groups of four, so the mode weighs more
    // than the transport.
    EXPECT_EQ(dxva2_choice({{mocomp, {groups}}, {idct, {motion, single}}, {vld, {encrypted}}}), SINGLE_COEFFICIENTS);
    // The first mode has the best configuration but no NV12 surfaces, so it drops out as a whole.
    EXPECT_EQ(dxva2_choice({{vld, {raw}, {SURFACE_YUY2}}, {mocomp, {groups}}}), GROUPS_OF_FOUR);
    EXPECT_EQ(dxva2_choice({{mocomp, {motion}}, {OTHER_GUID, {raw}}}), std::nullopt);
    // A failed attempt leads to the next, except that lack of memory ends each pass at the configuration at hand.
    EXPECT_EQ(dxva2_choice({{vld, {raw, raw, single}}}, {.times = 1}), RAW_SLICES);
    EXPECT_EQ(dxva2_choice({{vld, {raw}}, {vld, {raw}}}, {.times = 1}), RAW_SLICES);
    constexpr failure_t NO_MEMORY{.result = HR_OUT_OF_MEMORY, .times = 1};
    // The first raw configuration, at index 1, runs out of memory. The second is not tried, but a
    // later pass still reaches index 0 and finds single coefficients there.
    EXPECT_EQ(dxva2_choice({{vld, {single, raw, raw}}}, NO_MEMORY), SINGLE_COEFFICIENTS);
    // Now the failure is at index 0, so later passes end there and never see the single
    // coefficients at index 2. The search moves on to the next mode.
    EXPECT_EQ(dxva2_choice({{vld, {raw, raw, single}}, {idct, {groups}}}, NO_MEMORY), GROUPS_OF_FOUR);
}

TEST(Dxva2Opening, MakesSixteenToThirtyTwoSurfaces) {
    // The larger of wanted and needed counts, kept within 16 and 32: 8 and 0 are raised to 16, 8
    // and 20 give 20, 24 and 20 give 24, and 40 is cut to 32.
    const uint16_t cases[][3] = {{8, 0, 16}, {8, 20, 20}, {24, 20, 24}, {40, 0, 32}};  // wanted, needed, made
    for (const auto& [wanted, needed, made] : cases) {
        offer_t offer;
        offer.dxva2.decoders[0].configs[0].ConfigMinRenderTargetBuffCount = needed;
        accelerated_host host(offer);
        mp2vdec_hw_open_t record{host.decoder.device(face_e::DXVA2), wanted};
        ASSERT_EQ(host.decoder.control(MP2VDEC_CMD_HW_SET_MODE, HW_ACCEL_DXVA2, record), MP2VDEC_OK);
        // The number made is written back into the host's own record.
        EXPECT_EQ(record.surface_count, made);
        EXPECT_THAT(host.driver.received.surfaces.at(0),
                    FieldsAre(720, 480, made, SURFACE_NV12, DXVA2_DECODER_RENDER_TARGET));
    }
}

// Closes first, so that the new sequence is met in software and the open alone decides the result.
// The group header behind the sequence header completes it, and as no picture follows, only the
// size and format of the sequence are known when the accelerator opens.
uint32_t open_for(accelerated_host& host, face_e face, const sequence_fields_t& sequence) {
    host.decoder.close();
    host.play(stream_writer().sequence(sequence).gop().bytes());
    return host.decoder.open(face);
}

TEST(Dxva2Opening, DescribesTheStreamInWholeMacroblocks) {
    const struct {
        sequence_fields_t sequence;
        uint32_t width, height;
    } cases[] = {
        {{.width = 1280, .height = 720}, 1280, 720},
        {{.width = 1280, .height = 720, .progressive = false}, 1280, 736},
        {{.width = 1910, .height = 1080}, 1920, 1088},
        {{.mpeg2 = false, .width = 352, .height = 240}, 352, 240},
    };
    accelerated_host host;
    for (const auto& [sequence, width, height] : cases) {
        ASSERT_EQ(open_for(host, face_e::DXVA2, sequence), MP2VDEC_OK);
        EXPECT_THAT(
            host.driver.received.video_descriptions.back(),
            FieldsAre(width, height, 0x288C9503, SURFACE_NV12, FieldsAre(30000, 1001), FieldsAre(30000, 1001), 0, 0));
    }
    // The surfaces are 4:2:0, so a 4:2:2 sequence must be refused at opening.
    EXPECT_EQ(open_for(host, face_e::DXVA2, {.sampling = sampling_e::YUV422}), MP2VDEC_DXVA2_FAILED);
}

// The output picture may still be the last of the sequence before.
TEST(Dxva2Opening, MakesSurfacesForTheSequenceThatTheDecoderIsIn) {
    const bytes_t first = random_stream({1, {.width = 48, .height = 32}, "IP"});
    const bytes_t second = random_stream({2, {.width = 32, .height = 80}, "IPB"});
    accelerated_host host;
    host.play(first);
    constexpr std::array<uint8_t, 4> GOP_START_CODE{0, 0, 1, 0xB8};
    const auto gop = std::search(second.begin(), second.end(), GOP_START_CODE.begin(), GOP_START_CODE.end());
    const auto header_size = static_cast<size_t>(gop - second.begin());
    // The four bytes of the group's start code are included, because the decoder knows that the
    // header is complete only once it sees them. No picture of the second sequence has been pushed
    // yet.
    host.decoder.push(std::span(second).first(header_size + 4), [](uint32_t) {});

    ASSERT_EQ(host.decoder.open(face_e::DXVA2), MP2VDEC_OK);
    EXPECT_THAT(host.driver.received.surfaces.front(),
                FieldsAre(32, 80, 16, SURFACE_NV12, DXVA2_DECODER_RENDER_TARGET));
    EXPECT_THAT(host.decoder.present_all(second), testing::ElementsAreArray(decode(second)));
    // The surfaces fitted from the start, so the sequence must not lead to a second creation.
    EXPECT_EQ(host.driver.ledger.count("CreateVideoDecoder"), 1);
}

TEST(Dxva2Opening, IsRepeatedForAFirstSequenceOfAnotherSize) {
    // Without a sequence, the opening assumes 720x480. A width of 718 fills the same 45
    // macroblocks, yet it still counts as another size and leads to a second creation.
    for (const auto& [width, openings] : {std::pair{720, 1}, {718, 2}}) {
        accelerated_host host;
        host.open_and_play(face_e::DXVA2,
                           stream_writer().sequence({.width = width, .height = 480}).gop().gop().bytes());
        EXPECT_EQ(host.driver.ledger.count("CreateVideoDecoder"), openings);
    }
}

TEST(Dxva2Opening, KeepsLargePicturesFromOneVendorsAdapters) {
    for (const uint32_t vendor : {0x1002, 0x1234}) {
        offer_t offer;
        offer.dxva2.vendor_id = vendor;
        // Without processors, the results depend on the decoder alone.
        offer.dxva2.processors.clear();
        accelerated_host host(offer);
        // 4095x2160 is accepted from both vendors. The two sizes below exceed it in one direction
        // each and have few pixels, so it is the single dimension that is refused and not the
        // area.
        EXPECT_EQ(open_for(host, face_e::OWN_DEVICE, {.width = 4095, .height = 2160}), MP2VDEC_OK);
        const uint32_t expected = vendor == 0x1002 ? MP2VDEC_DXVA2_FAILED : MP2VDEC_OK;
        EXPECT_EQ(open_for(host, face_e::OWN_DEVICE, {.width = 4100, .height = 64}), expected);
        EXPECT_EQ(open_for(host, face_e::OWN_DEVICE, {.width = 64, .height = 2170}), expected);
    }
}

// Once they have served a device, the host may hold surfaces whose code is in them.
TEST(Dxva2Opening, UnloadsTheLibrariesOnFailureOnlyIfNoDeviceWasMadeWithThem) {
    for (const bool made_before : {false, true}) {
        accelerated_host host;
        if (made_before) {
            ASSERT_EQ(host.decoder.open(face_e::OWN_DEVICE), MP2VDEC_OK);
            host.decoder.close();
        }
        // The libraries are loaded by the time this call fails, so the failure has to decide
        // whether to keep them.
        host.driver.ledger.fail("CreateDevice");
        EXPECT_EQ(host.decoder.open(face_e::OWN_DEVICE), MP2VDEC_DXVA2_FAILED);
        // The flag serves as the expected count: 0 if no device was ever made, and exactly 1
        // otherwise, so the second opening may not leave an extra hold on the library.
        EXPECT_EQ(host.driver.ledger.held("d3d9.dll"), made_before);
        EXPECT_EQ(host.driver.ledger.held("dxva2.dll"), made_before);
    }
}

TEST(Dxva2Opening, ChoosesTheMostCapableProcessor) {
    const GUID bob = DXVA2_VideoProcBobDevice, progressive = DXVA2_VideoProcProgressiveDevice;
    const processor_target_offer_t plain{.deinterlace_technology = 0, .forward_references = 2};
    const processor_target_offer_t deinterlacing{
        .format = SURFACE_IMC3, .operations = 0, .forward_references = 2, .backward_references = 1};
    const processor_target_offer_t indexed{.operations = DXVA2_PROCESS_SUBSTREAMS_EXTENDED,
                                           .substream_formats = {SURFACE_YUY2, SURFACE_IA44, SURFACE_AI44}};
    const processor_target_offer_t ayuv{.format = SURFACE_YUY2, .substream_formats = {SURFACE_AI44, SURFACE_AYUV}};
    const processor_target_offer_t rgb{.format = SURFACE_X8R8G8B8};
    // Blending substreams weighs most, with AYUV before the indexed formats, and then
    // deinterlacing. Between equals the first device wins, which is bob in the third case. The
    // progressive device without substreams and a target in RGB alone yield no processor. The
    // deinterlacing target, with two references forward and one backward, gets 6 surfaces. The
    // others get 3, even the plain one with its two forward references.
    const struct {
        std::vector<processor_offer_t> offered;
        GUID device;
        uint32_t format, surfaces, substream_format;  // format 0: no processor
    } cases[] = {
        {{{bob, {rgb, indexed}}, {OTHER_GUID, {ayuv}}}, OTHER_GUID, SURFACE_YUY2, 3, SURFACE_AYUV},
        {{{bob, {deinterlacing}}, {progressive, {indexed}}}, progressive, SURFACE_NV12, 3, SURFACE_IA44},
        {{{bob, {plain, deinterlacing}}, {OTHER_GUID, {deinterlacing}}}, bob, SURFACE_IMC3, 6, 0},
        {{{bob, {plain}}}, bob, SURFACE_NV12, 3, 0},
        {{{progressive, {plain}}}, {}, 0, 0, 0},
        {{{bob, {rgb}}}, {}, 0, 0, 0},
    };
    for (const auto& [offered, device, format, surfaces, substream_format] : cases) {
        offer_t offer;
        offer.dxva2.processors = offered;
        accelerated_host host(offer);
        ASSERT_EQ(host.decoder.open(face_e::DXVA2), MP2VDEC_OK);
        const received_t& received = host.driver.received;
        // The decoder's surfaces come first, then those of the processor, then those of the
        // substream, so there are one to three entries depending on the case.
        ASSERT_EQ(received.surfaces.size(), 1u + (format != 0) + (substream_format != 0));
        ASSERT_EQ(received.processors.empty(), format == 0);
        // The opening itself succeeds without a processor, but there is no second entry to look
        // at.
        if (format == 0) continue;
        EXPECT_THAT(received.processors[0], FieldsAre(device, format, substream_format != 0));
        EXPECT_THAT(received.surfaces[1], FieldsAre(720, 480, surfaces, format, DXVA2_PROCESSOR_RENDER_TARGET));
        // If there is no substream, the last entry is the processor's own.
        EXPECT_EQ(received.surfaces.back().format, substream_format ? substream_format : format);
    }
}

}  // namespace
}  // namespace mp2vdec::test
