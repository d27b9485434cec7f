// MP2VDEC_CMD_HW_QUERY.
#include <sstream>

#include "accelerated_host.h"
#include "support/query_answers.h"

namespace mp2vdec::test {
namespace {

using enum transport_e;

// The tests here ask a decoder what hardware it could use and compare the answer with a line of
// text. The ask functions fill the query record with junk, send it, print the lists that come back
// and free them, so a wrong count, a stale field or a missing entry changes the text. The offer of
// the simulated driver decides what there is to list, and injected failures show how much of an
// answer survives. A format is printed as its four characters, or as none when it is zero.
std::string name_of_format(uint32_t format) {
    return format ? std::string(reinterpret_cast<char*>(&format), 4) : "none";
}

// Each gives the answer as text, and frees its lists as a host must.
std::string ask_dxva1(accelerated_host& host) {
    mp2vdec_hw_query_dxva1_t query;
    // Junk in each byte shows which fields the decoder writes. The lists are walked even after a
    // failure, so a failed query must still set their counts to zero.
    std::memset(&query, 0xEE, sizeof query);
    query.accelerator = host.decoder.device(face_e::DXVA1);
    std::ostringstream text;
    if (host.decoder.control(MP2VDEC_CMD_HW_QUERY, HW_ACCEL_DXVA1, query) != MP2VDEC_OK) text << "failed";
    // The decoder must leave this field as the host passed it.
    EXPECT_EQ(query.reserved, 0xEEEEEEEE);

    for (const auto& config : std::span(static_cast<DXVA_ConfigPictureDecode*>(query.configs), query.config_count)) {
        EXPECT_TRUE(config.dwFunction == 0xFFFFF501 && GUID(config.guidConfigResidDiffEncryption) == DXVA_NoEncrypt);
        text << name_of(transport_of(config)) << ' ';
    }
    if (query.alpha_load_count)
        text << "load " << +static_cast<DXVA_ConfigAlphaLoad*>(query.alpha_load)->bConfigDataType;
    if (query.alpha_combine_count)
        text << " combine " << +static_cast<DXVA_ConfigAlphaCombine*>(query.alpha_combine)->bConfigBlendType;
    // Comes after the printing, which reads from these lists.
    free_answer(query);
    return text.str();
}

// Writes the kind, then each surface format with its configurations behind colons, as in "mode 3
// NV12:Raw IMC3:Raw; ".
void print(std::ostream& text, const mp2vdec_hw_decoder_mode_t& mode) {
    text << "mode " << mode.kind;
    for (const auto& target : std::span(mode.targets, mode.target_count)) {
        text << ' ' << name_of_format(target.format);
        for (const auto& config :
             std::span(static_cast<DXVA2_ConfigPictureDecode*>(target.configs), target.config_count))
            text << ':' << name_of(transport_of(config));
    }
    text << "; ";
}

// Writes the operations behind a slash and the substream formats behind colons, as in "processor 1
// NV12/32:AI44:AYUV; ".
void print(std::ostream& text, const mp2vdec_hw_processor_t& processor) {
    text << "processor " << processor.kind;
    for (const auto& target : std::span(processor.targets, processor.target_count)) {
        text << ' ' << name_of_format(target.format) << '/' << target.operations;
        for (const uint32_t format : std::span(target.substream_formats, target.substream_count))
            text << ':' << name_of_format(format);
    }
    text << "; ";
}

std::string ask_dxva2(accelerated_host& host, face_e face = face_e::DXVA2) {
    mp2vdec_hw_query_dxva2_t query;
    std::memset(&query, 0xEE, sizeof query);
    query.device = host.decoder.device(face);
    std::ostringstream text;
    if (host.decoder.control(MP2VDEC_CMD_HW_QUERY, HW_ACCEL_DXVA2, query) != MP2VDEC_OK) text << "failed";
    for (const auto& mode : std::span(query.modes, query.mode_count)) print(text, mode);
    for (const auto& processor : std::span(query.processors, query.processor_count)) print(text, processor);
    free_answer(query);
    return text.str();
}

// An offer with entries that a query has to sort out: a DXVA1 configuration that occurs twice, and
// a decoder and a processor with an unknown GUID in the middle of their lists. One decoder has no
// configuration at all and is still to be listed.
offer_t rich_offer() {
    constexpr GUID OTHER_GUID = make_guid(1, 2, 3, 4, 5);
    offer_t offer;
    offer.dxva1.modes = {{DXVA_ModeMPEG2_B}};
    offer.dxva1.configs = {dxva1_config(GROUPS_OF_FOUR), dxva1_config(RAW_SLICES), dxva1_config(GROUPS_OF_FOUR)};
    offer.dxva1.blend_type = 1;
    offer.dxva2.decoders = {
        {DXVA2_ModeMPEG2_VLD, {dxva2_config(RAW_SLICES)}, {SURFACE_NV12, SURFACE_IMC3}},
        {OTHER_GUID, {dxva2_config(RAW_SLICES)}},
        {DXVA2_ModeMPEG2_IDCT, {dxva2_config(SINGLE_COEFFICIENTS), dxva2_config(GROUPS_OF_FOUR)}},
        {DXVA2_ModeMPEG2_MoComp, {}},
    };
    offer.dxva2.processors = {
        {DXVA2_VideoProcProgressiveDevice, {{.operations = 1}}},
        {OTHER_GUID},
        {DXVA2_VideoProcBobDevice, {{.substream_formats = {SURFACE_AI44, SURFACE_AYUV}}, {.format = SURFACE_YUY2}}},
    };
    return offer;
}

// The kinds keep the order of the offer, 3, 1, 2 for the modes and 2, 1 for the processors, with
// the unknown GUIDs left out.
const std::string MODES = "mode 3 NV12:Raw IMC3:Raw; mode 1 NV12:Single:Groups; mode 2 NV12; ";
const std::string PROCESSORS = "processor 2 NV12/1; processor 1 NV12/32:AI44:AYUV YUY2/32:AYUV; ";

TEST(Dxva1Query, ListsDistinctOffersAndLocksNone) {
    accelerated_host host(rich_offer());
    // The third configuration repeats the first, so Groups appears once.
    EXPECT_EQ(ask_dxva1(host), "Groups Raw load 1 combine 1");
    EXPECT_EQ(host.driver.ledger.count("Execute"), 2 * 9 + 2);
    // A query just explores. A configuration left locked would commit the accelerator to it.
    EXPECT_FALSE(host.driver.dxva1.locked_config());

    // A reference into the live offer, so the assignments below change what the same host is told
    // next.
    auto& modes = host.driver.offer.dxva1.modes;
    modes = {{DXVA_ModeMPEG2_C}};
    // In this mode no alpha configuration is listed, and the text ends with the blank after Raw.
    EXPECT_EQ(ask_dxva1(host), "Groups Raw ");
    modes = {{DXVA2_ModeMPEG2_VLD}};
    EXPECT_EQ(ask_dxva1(host), "Groups Raw ");
    modes = {};
    EXPECT_EQ(ask_dxva1(host), "failed");
}

TEST(Dxva1Query, LeavesOutWhatItHasNoMemoryFor) {
    accelerated_host host(rich_offer());
    int position = 0;
    for (const char* expected : {"load 1 combine 1", "Groups Raw ", "Groups Raw load 1"}) {
        // Breaks one allocation per round: first the list of configurations, then the alpha
        // loading, then the combining. The second round shows that combining is not listed without
        // loading.
        host.driver.ledger.fail("task_alloc", {.after = position++, .times = 1});
        EXPECT_EQ(ask_dxva1(host), expected);
    }
    // Without the decoder's own working memory the whole query fails, whereas a missing list just
    // shortens the answer.
    host.memory.refuse_allocation(0);
    EXPECT_EQ(ask_dxva1(host), "failed");
}

TEST(Dxva2Query, ListsModesAndProcessorsInTheDriversOrder) {
    accelerated_host host(rich_offer());
    EXPECT_EQ(ask_dxva2(host), MODES + PROCESSORS);
    // No sequence has been played yet, so a default height is described to the driver.
    EXPECT_EQ(host.driver.received.video_descriptions.back().SampleHeight, 480u);

    host.play(stream_writer().sequence({.width = 1280, .height = 720, .progressive = false}).gop().bytes());
    EXPECT_EQ(ask_dxva2(host, face_e::OWN_DEVICE), MODES + PROCESSORS);
    // An interlaced sequence needs an even number of macroblock rows: 720 / 32 = 22.5 rounds up to
    // 23, and 23 * 32 = 736.
    EXPECT_EQ(host.driver.received.video_descriptions.back().SampleHeight, 736u);

    host.driver.offer.dxva2.decoders.resize(0);
    // Processors are still on offer, but without a decoder they are not listed either.
    EXPECT_EQ(ask_dxva2(host), "failed");
}

TEST(Dxva2Query, CutsListsShortWhereTheDriverFails) {
    // The number is how many calls succeed before the one that fails. An entry whose details
    // cannot be read keeps its place with blanks: "mode 0" has neither kind nor targets, and "none
    // none" are two targets without a format. A second GetVideoService that fails costs the
    // processors and leaves the modes whole.
    const std::tuple<const char*, int, std::string> cases[] = {
        {"OpenDeviceHandle", 0, "failed"},
        {"GetDecoderRenderTargets", 0, "mode 0; mode 1 NV12:Single:Groups; mode 2 NV12; " + PROCESSORS},
        {"GetDecoderConfigurations", 0, "mode 3 none none; mode 1 NV12:Single:Groups; mode 2 NV12; " + PROCESSORS},
        {"GetVideoService", 1, MODES},
        {"GetVideoProcessorRenderTargets", 1, MODES + "processor 2 NV12/1; processor 1; "},
        {"GetVideoProcessorSubStreamFormats", 0, MODES + "processor 2 NV12/1; processor 1 none/32 none/0; "},
    };
    for (const auto& [call, after, expected] : cases) {
        accelerated_host host(rich_offer());
        // Fails a single time, so the entries after the gap show that the listing goes on.
        host.driver.ledger.fail(call, {.after = after, .times = 1});
        EXPECT_EQ(ask_dxva2(host), expected) << call;
    }
}

TEST(Queries, RefuseRecordsOfAnotherKind) {
    accelerated_host host;
    mp2vdec_hw_query_dxva1_t dxva1{host.decoder.device(face_e::DXVA1)}, without_accelerator{};
    mp2vdec_hw_query_dxva2_t dxva2{host.decoder.device(face_e::DXVA2)};
    EXPECT_EQ(host.decoder.control(MP2VDEC_CMD_HW_QUERY, HW_ACCEL_DXVA2, dxva1), MP2VDEC_FAILED);
    EXPECT_EQ(host.decoder.control(MP2VDEC_CMD_HW_QUERY, HW_ACCEL_DXVA1, dxva2), MP2VDEC_FAILED);
    EXPECT_EQ(host.decoder.control(MP2VDEC_CMD_HW_QUERY, HW_ACCEL_DXVA1, without_accelerator), MP2VDEC_FAILED);
    // The records are refused before the driver is called at all.
    EXPECT_TRUE(host.driver.ledger.calls().empty());
}

}  // namespace
}  // namespace mp2vdec::test
