// c_decoder as its owner sees it: settings, events, and the calls that bracket accelerated pictures.
#include "decoder/engine/decoder.h"

#include <gmock/gmock.h>

#include "flat_frames.h"
#include "support/counting_host.h"

namespace mp2vdec::test {
namespace {

using testing::ElementsAre;

// Owns a decoder and a ring of four surfaces, and notes what it is asked.
class Decoder : public testing::Test, public i_notify {
protected:
    // Every test starts with picture decoding switched on, because feed() hands each finished unit
    // to decode_pending() and the tests judge the pictures that come out.
    Decoder() { decoder.set_decode_pictures(true); }

    void accelerate(uint32_t width = 0, uint32_t height = 0) {
        hw_accel_params_t params{HW_SLICES_HARDWARE, {}, width, height};
        params.config.ConfigBitstreamRaw = 1;
        decoder.set_acceleration(params);
    }
    // Feeds what was written since the last call, and returns the events.
    uint32_t feed() {
        // fed_ outlives the call, so a later feed() goes on exactly where the last one stopped,
        // even in the middle of a header. The span is built anew on each turn because the writer's
        // buffer may have grown since. Pending output is taken after each call, before more bytes
        // go in.
        while (fed_ < out.bytes().size()) {
            const assembly_result_t result = decoder.assemble_unit(std::span(out.bytes()).subspan(fed_));
            fed_ += result.consumed;
            if (result.status == UNIT_COMPLETE) decoder.decode_pending();
            while (decoder.take_output_picture()) continue;
        }
        return decoder.take_events();
    }
    // Counts entries whose use_count is exactly 1, the value that get_surface() sets and that one
    // release takes back to 0.
    uint32_t surfaces_held() const { return static_cast<uint32_t>(std::ranges::count(surfaces_, 1u, use_count)); }

    counting_host host;
    stream_writer out;
    c_decoder decoder{host.allocator(), *this};
    std::string outputs;              // as in summary(), with the surface's index, or "s" for software, as the luma
    std::vector<std::string> frames;  // the surface, then the forward and the backward one
    std::string_view failing_call;    // fails for the second picture

private:
    static uint32_t use_count(const surface_ring_entry_t& entry) { return entry.use_count; }
    // started_ counts picture_started() calls, so the chosen call fails from the second of them
    // until the third.
    bool fails(std::string_view call) const { return call == failing_call && started_ == 2; }

    void output_picture(c_picture& picture) override {
        // The reference keeps the picture alive until release_picture() or the next output
        // replaces it.
        output_ = picture_ref(&picture);
        // The order of the tests matters: a skipped picture reads "-" whatever else is set, and a
        // damaged one reads "!" even if it has a surface.
        outputs += picture.skipped   ? '-'
                   : picture.damaged ? '!'
                   : picture.surface ? char('0' + picture.surface->index)
                                     : 's';
    }
    void picture_started(c_picture&) override { ++started_; }
    void release_picture() override { output_.reset(); }

    surface_ring_entry_t* get_surface() override {
        // Takes the lowest free entry, so the digits in the expected strings show when a surface
        // came back for reuse. With all four in use the answer is null, as in the simulated
        // failure.
        const auto entry = std::ranges::find(surfaces_, 0u, use_count);
        if (entry == surfaces_.end() || fails("get_surface")) return nullptr;
        entry->index = static_cast<uint32_t>(entry - surfaces_.begin());
        entry->use_count = 1;
        entry->release = [](surface_ring_entry_t* self) -> uint32_t { return --self->use_count; };
        return entry;
    }
    bool begin_frame(const hw_frame_info_t* frame) override {
        const auto digit = [](uint32_t index) { return index == HW_NO_SURFACE ? '-' : char('0' + index); };
        frames.push_back({digit(frame->surface->index), digit(frame->forward_index), digit(frame->backward_index)});
        return !fails("begin_frame");
    }
    void get_buffers(hw_buffers_t* buffers) override { *buffers = {control_, data_, sizeof control_, sizeof data_}; }
    bool execute(const hw_execute_info_t*) override { return !fails("execute"); }
    bool end_frame(surface_ring_entry_t*) override { return !fails("end_frame"); }

    void TearDown() override {
        // surfaces_ is declared after decoder and so is destroyed before it. Both holders must
        // therefore let go of their surfaces here, while the entries still exist; the count then
        // shows that none was leaked.
        output_.reset();
        decoder.reset();
        EXPECT_EQ(surfaces_held(), 0u);
    }

    std::array<surface_ring_entry_t, 4> surfaces_{};
    uint8_t control_[1024], data_[4096];
    picture_ref output_;
    size_t fed_ = 0;
    int started_ = 0;
};

TEST_F(Decoder, SharesThreadsBetweenWorkersAndConversionSlices) {
    // For 3 and 6 threads the workers and slices add up to the threads, 2 + 1 and 4 + 2. Counts
    // below 3, even -1, still leave one of each, and 200 gives 32 and 50.
    const std::array<int, 3> cases[] = {{-1, 1, 1}, {1, 1, 1}, {2, 1, 1}, {3, 2, 1}, {6, 4, 2}, {200, 32, 50}};
    for (const auto& [threads, workers, slices] : cases) {
        decoder.set_threading_mode(DECODER_THREADING_SLICES);
        decoder.set_threads(threads);
        const decoder_settings_t& settings = decoder.settings();
        EXPECT_EQ(std::pair(settings.threading.worker_count, settings.conversion_slices),
                  (std::pair<uint32_t, uint32_t>(workers, slices)));
        // Slice threading is requested on every pass, but with a single worker the settings must
        // report no threading.
        EXPECT_EQ(settings.threading.mode, workers == 1 ? DECODER_THREADING_NONE : DECODER_THREADING_SLICES);
    }
}

TEST_F(Decoder, GivesTheAcceleratorASurfaceForEveryReferenceThatAPictureMayUse) {
    accelerate();
    add_frames(out.sequence(INTERLACED), "I0 B0 P0 B0").flat_picture({coding_e::P, 0, structure_e::TOP_FIELD});
    out.flat_picture({coding_e::P, 0, structure_e::BOTTOM_FIELD}).sequence_end();
    add_frames(out.sequence(INTERLACED), "P0").sequence_end();
    feed();
    EXPECT_THAT(frames, ElementsAre("0-0", "100", "101", "201", "010", "010", "111"));
    EXPECT_EQ(outputs, "!0210!");  // the first B and the last P picture had to make do with a substitute
}

TEST_F(Decoder, AnyChangeOfAccelerationDropsEveryPictureAndKeepsTheStream) {
    // The stream stops right after a GOP start code. The 32 bits that complete this header are
    // written only after accelerate(), so the half-read unit has to survive the change.
    add_frames(out.sequence(), "I0 P0").start_code(0xB8);
    feed();
    accelerate();
    add_frames(out.bits(0x80000, 32), "I0 P0 P0").gop();
    feed();
    EXPECT_GT(surfaces_held(), 0u);
    decoder.set_acceleration({});
    // The surfaces must be back as soon as the call returns, without another feed().
    EXPECT_EQ(surfaces_held(), 0u);

    outputs.clear();
    // No sequence header is written again, so these pictures decode only if the sequence was kept.
    add_frames(out, "I0").copied_picture({coding_e::P}).sequence_end();
    feed();
    EXPECT_EQ(outputs, "ss");
}

TEST_F(Decoder, AsksForNewSurfacesWhenASequenceNeedsThem) {
    const auto events_of = [&](const sequence_fields_t& sequence) {
        // The GOP header is there to end the sequence header, since a unit is complete only when
        // the next start code is seen.
        out.sequence(sequence).gop();
        return feed() & (DECODER_EVENT_RECONFIGURE | DECODER_EVENT_SIZE_CHANGED);
    };
    accelerate(32, 48);
    EXPECT_EQ(events_of({.height = 48}), 0x40u);
    EXPECT_EQ(events_of({.height = 48}), 0u);
    EXPECT_EQ(events_of({.height = 48, .aspect_ratio_information = 2}), 0x40u);
    // 48 lines are three rows of macroblocks, but an interlaced sequence needs an even number of
    // them, so the coded height grows to 64 and no longer fits.
    EXPECT_EQ(events_of({.height = 48, .progressive = false}), 0xC0u);  // a fourth row of macroblocks
    EXPECT_EQ(events_of({.width = 64}), 0xC0u);
    accelerate(32, 32);
    // The sequence is the same as before, but the surfaces are now described as 32 by 32, so the
    // events must come again.
    EXPECT_EQ(events_of({.width = 64}), 0xC0u);
}

TEST_F(Decoder, AcceptsRawMpeg1SlicesOfAnyLengthAndSkipsOtherChromaFormats) {
    accelerate();
    // MPEG-1 lets a slice run on past the end of a row of macroblocks, so one slice carries all
    // four here.
    out.sequence({.mpeg2 = false}).picture().slice();
    for (int address = 0; address < 4; ++address) out.macroblock(out.flat_macroblock());
    add_frames(out.sequence({.sampling = sampling_e::YUV422}), "I0").sequence_end();
    feed();
    EXPECT_EQ(outputs, "0-");
}

class FailingAccelerator : public Decoder, public testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(FailingAccelerator, SkipsAPictureThatIsNotBegunAndDamagesOneThatIsNotFinished) {
    accelerate();
    failing_call = GetParam().first;
    add_frames(out.sequence(), "I0 P0 P0 I0").sequence_end();
    feed();
    EXPECT_THAT(outputs, testing::MatchesRegex(GetParam().second));
    EXPECT_TRUE(std::isdigit(outputs.back()));
}

// The third picture predicts from the second and shares its fate: a skipped reference gives "--",
// a damaged one "!!".
INSTANTIATE_TEST_SUITE_P(Decoder, FailingAccelerator,
                         testing::Values(std::pair("get_surface", "0--."), std::pair("begin_frame", "0--."),
                                         std::pair("execute", "0!!."), std::pair("end_frame", "0!!.")));

}  // namespace
}  // namespace mp2vdec::test
