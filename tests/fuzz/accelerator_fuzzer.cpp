// Stream bytes mixed with commands, decoded on a stand-in accelerator that may be short of room, busy or failing.
// Whatever the stream holds, the stand-in must have no complaint about what it is sent.
#include "decoder/hwaccel/api/direct3d9.h"
#include "fuzz/scripted_host.h"
#include "support/accelerated_decoder.h"

namespace mp2vdec::test {
namespace {

constexpr uint32_t MAX_PIXELS = 128 * 128;              // keeps a run short
constexpr uint32_t DEFAULT_SURFACE_PIXELS = 720 * 480;  // of DXVA2, when opened before any sequence header

offer_t choose_offer(choices& choose) {
    offer_t offer(choose.among({transport_e::SINGLE_COEFFICIENTS, transport_e::GROUPS_OF_FOUR,
                                transport_e::SINGLE_COEFFICIENTS_IN_RASTER, transport_e::RAW_SLICES}));
    offer.mpeg2 = !choose.toss();
    offer.data_buffer_size = 8192;
    if (choose.toss()) {
        offer.control_buffer_size = choose.below(256);
        offer.data_buffer_size = choose.below(8192);
    }
    offer.dxva1.surface_count = 4 + choose.below(4);
    offer.dxva1.buffers_per_type = 1 + choose.below(3);
    offer.dxva1.alpha_data_type = choose.below(4);
    offer.dxva1.blend_type = choose.below(2);
    offer.dxva2.decoders[0].targets = {choose.among({SURFACE_NV12, SURFACE_IMC3, SURFACE_YUY2})};
    offer.dxva2.processors[0].targets[0].substream_formats = {choose.among({SURFACE_AYUV, SURFACE_AI44, SURFACE_IA44})};
    return offer;
}

class accelerated_scripted_host : public scripted_host {
public:
    accelerated_scripted_host(scripted_input_t& input, accelerated_decoder& decoder, stand_in& driver)
        : scripted_host(input, decoder), decoder_(decoder), driver_(driver) {
        open_any_face();
    }

    // The accelerator gets well, and is opened anew if it was ever unwell.
    void heal() {
        const offer_t sound;
        const bool was_sound = driver_.offer.control_buffer_size == sound.control_buffer_size && !has_failed_;
        driver_.ledger.stop_failing();
        input_.memory.refuse_allocation(0, 0);
        driver_.offer.mpeg2 = true;
        if (!was_sound) {
            decoder_.close();
            driver_.offer.control_buffer_size = sound.control_buffer_size;
            driver_.offer.data_buffer_size = sound.data_buffer_size;
            open();
        }
        // The decoder may not yet have reopened for a sequence larger than the run let the accelerator take.
        driver_.offer.max_pixels = sound.max_pixels;
    }

private:
    void step() override {
        switch (choose_.below(16)) {
            case 11: return open_any_face();
            case 12: decoder_.query(face_); return;
            case 13: return make_a_call_fail();
            case 14:
            case 15: {
                const chosen_subpicture_t subpicture(choose_);
                const uint32_t flags = choose_.toss() ? MP2VDEC_HW_PRESENT_FIELDS : 0;
                seen_.note("a presented picture", decoder_.presented_picture(0, &subpicture.record, flags).y.samples);
                return;
            }
            default: return scripted_host::step();
        }
    }

    // Without the graphic that DXVA1 may blend in at display time: that stays up, after a reset too, until the host
    // draws another.
    decoded_picture_t output_picture(uint32_t status) override { return decoder_.decoded_picture(status); }

    void open_any_face() {
        face_ = choose_.among({face_e::DXVA1, face_e::DXVA2, face_e::OWN_DEVICE});
        if (choose_.rarely()) make_a_call_fail();
        open();
    }

    void open() {
        driver_.offer.max_pixels = DEFAULT_SURFACE_PIXELS;
        seen_.note("the result of opening", decoder_.open(face_));
        driver_.offer.max_pixels = MAX_PIXELS;
    }

    void make_a_call_fail() {
        has_failed_ = true;
        if (choose_.rarely())
            driver_.ledger.delay(choose_.among({"BeginFrame", "EndFrame", "GetBuffer", "QueryRenderStatus"}), 1);
        else
            driver_.ledger.fail_call_at(driver_.ledger.calls().size() + choose_.byte());
    }

    accelerated_decoder& decoder_;
    stand_in& driver_;
    face_e face_{};
    bool has_failed_ = false;
};

void note_received(transcript& seen, const received_t& received) {
    for (const received_picture_t& picture : received.pictures) {
        seen.note_record("picture parameters", &picture.parameters);
        for (const received_batch_t& batch : picture.batches) {
            seen.note("a control buffer", batch.control);
            seen.note("a data buffer", batch.data);
        }
    }
}

void run(scripted_input_t& input) {
    stand_in driver(choose_offer(input.choose));
    {
        accelerated_decoder decoder(driver, {.callbacks = input.memory.callbacks()});
        accelerated_scripted_host host(input, decoder, driver);
        host.run();
        note_received(input.seen, driver.received);
        if (input.run == run_e::FIRST) {
            input.seen.stop_comparing();
            host.heal();
            host.require_recovery();
        }
    }
    // What the spare entries of a group must hold depends on the standard, and the stand-in may be told the wrong one.
    for (const std::string& complaint : driver.ledger.complaints())
        require(complaint.starts_with("stale entry in a group"), complaint.c_str());
}

}  // namespace
}  // namespace mp2vdec::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mp2vdec::test::run_twice({data, size}, mp2vdec::test::run);
    return 0;
}
