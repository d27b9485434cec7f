// Converts on one master again and again, changing something about the request each time. Every result must equal that
// of a fresh master, which works in one slice and whose new memory holds another pattern.
#include <list>
#include <random>

#include "colour/core/validation.h"
#include "fuzz/chosen_pictures.h"
#include "support/counting_host.h"

namespace mp2vdec::test {
namespace {

constexpr int MAX_CONVERSIONS = 4;
constexpr int MAX_CHANGES = 12;  // before each conversion
constexpr size_t MAX_OVERLAYS = 3;

// The source or the destination.
struct side_t {
    picture_shape_t shape;
    // Where these are empty, make() keeps what the new picture's frame already says.
    std::optional<ucc_color_description_t> colour;
    std::optional<ucc_phase_shifts_t> luma_phase, chroma_phase;
    uint32_t progressive = 1;

    test_picture make() const {
        test_picture picture = shape.make();
        ucc_frame_t& frame = picture.frame;
        frame.colour = colour.value_or(frame.colour);
        frame.luma_phase = luma_phase.value_or(frame.luma_phase);
        frame.chroma_phase = chroma_phase.value_or(frame.chroma_phase);
        frame.progressive = progressive;
        return picture;
    }
};

// Samples beyond their depth, and floats that are no numbers.
void fill_with_any_bits(const test_picture& picture) {
    // Seeded alike each time, so an input that leads to a finding does so again.
    std::minstd_rand random;
    for (uint32_t p = 0; p < picture.info.plane_count; ++p) {
        for (uint32_t y = 0; y < picture.info.planes[p].lines(); ++y)
            for (uint8_t& byte : picture.line(p, y)) byte = random() >> 8;
    }
}

// Sides, settings and overlays carry over from one conversion to the next, so that the master
// meets a chain of related requests and anything it wrongly keeps from an earlier one can show.
// change_something() alters a part of that state; convert_and_check() makes new pictures from it,
// converts, and puts the same request to a fresh master.
class conversion_series {
public:
    // choose_ has to be declared before config_, which draws from it here. An instance count of 0
    // is among the choices.
    explicit conversion_series(choices choose)
        : choose_(choose),
          config_{.instance_count = static_cast<uint16_t>(choose_.below(3)),
                  .queue_depth = 2,
                  .asynchronous = choose_.rarely(),
                  .unordered = choose_.toss()} {}

    void run() {
        // Set before the master exists, so that its creation can fail too, which ends the run
        // without a finding.
        if (choose_.rarely()) memory_.refuse_allocation(choose_.byte());
        const test_master master(memory_.callbacks(), {}, config_);
        if (!master.get()) return;
        source_.shape.choose_format(choose_);
        destination_.shape.choose_format(choose_);
        // The first conversion takes place even without choices left, the others only while there
        // is input.
        for (int i = 0; i < MAX_CONVERSIONS && (i == 0 || !choose_.exhausted()); ++i) {
            for (int changes = choose_.below(MAX_CHANGES); changes > 0; --changes) change_something();
            convert_and_check(master);
        }
    }

private:
    void change_something() {
        // Drawn even for the changes that concern both sides or neither. 11 to 13 all end in the
        // default, so a setting is the likeliest thing to change.
        side_t& side = choose_.toss() ? source_ : destination_;
        switch (choose_.below(14)) {
            case 0: return side.shape.choose_format(choose_);
            case 1: return side.shape.choose_size(choose_);
            case 2:
                // One size for both sides makes a request without scaling, which separate draws
                // would seldom give.
                source_.shape.choose_size(choose_);
                destination_.shape.width = source_.shape.width;
                destination_.shape.height = source_.shape.height;
                return;
            case 3: return side.shape.choose_storage(choose_);
            case 4: side.colour = choose_colour(choose_); return;
            case 5: return choose_dynamic_ranges();
            case 6: side.progressive = choose_.mostly_below(2); return;
            case 7: return choose_phases(choose_.toss() ? side.luma_phase : side.chroma_phase);
            case 8: any_bits_ = !any_bits_; return;
            case 9: return memory_.refuse_allocation(choose_.below(64), choose_.among({1, 2, 50}));
            case 10: return add_overlay();
            default: return change_a_setting();
        }
    }

    void change_a_setting() {
        const auto adjustment = [&] { return choose_.mostly_below(2 * MAX_ADJUSTMENT + 1) - MAX_ADJUSTMENT; };
        const auto stripe = [&] { return choose_.mostly_below(8) * choose_.among({4, 1, 48}); };
        switch (choose_.below(12)) {
            case 0: settings_.flags = choose_.below(2 * UCC_FLAG_NO_SIMD32); return;
            case 1: settings_.filter = ucc_resample_filter_e{choose_.mostly_below(FILTER_GAUSS_0_5625 + 1)}; return;
            case 2: settings_.deinterlacing = ucc_deinterlace_e{choose_.mostly_below(4)}; return;
            case 3: settings_.brightness = adjustment(); return;
            case 4: settings_.sharpness = adjustment(); return;
            case 5: settings_.vertical_flip = !settings_.vertical_flip; return;
            case 6: settings_.slice_count = choose_.mostly_below(5); return;
            case 7: settings_.companding = ucc_companding_e{choose_.mostly_below(2)}; return;
            case 8:
                settings_.has_reference_luminance = true;
                settings_.reference_luminance = choose_float(choose_, 42, 54);
                return;
            case 9: settings_.stripes = {stripe(), stripe(), stripe(), stripe()}; return;
            case 10: settings_.scaling_speed = choose_.mostly_below(MAX_SCALING_SPEED + 1); return;
            default: correct_settings_ = !correct_settings_;
        }
    }

    // Chance alone would seldom find a pair of descriptions that asks for an HDR conversion.
    void choose_dynamic_ranges() {
        for (side_t* side : {&source_, &destination_}) {
            // A description chosen earlier keeps its range and light levels; only the three code
            // points are replaced, and they belong together.
            if (!side->colour) side->colour = {.range = UCC_RANGE_SHORT};
            const int32_t transfer = choose_.among({UCC_TRANSFER_PQ, UCC_TRANSFER_HLG, UCC_TRANSFER_BT709});
            side->colour->transfer = transfer;
            side->colour->primaries = transfer == UCC_TRANSFER_BT709 ? UCC_PRIMARIES_BT709 : UCC_PRIMARIES_BT2020;
            side->colour->matrix = transfer == UCC_TRANSFER_BT709 ? UCC_MATRIX_BT709 : UCC_MATRIX_BT2020_NCL;
        }
    }

    void choose_phases(std::optional<ucc_phase_shifts_t>& phases) {
        // emplace() drops the earlier shifts, and the optional stays filled for the rest of the
        // series.
        for (float& shift : phases.emplace()) shift = choose_float(choose_, -0.5f, 0.5f);
    }

    // The oldest makes room.
    void add_overlay() {
        if (overlays_.size() == MAX_OVERLAYS) overlays_.pop_back();
        overlay_t& overlay = overlays_.emplace_front();
        // Width and height, unlike type and position, are kept small, since the size of the luma
        // buffer follows from them.
        overlay.node = {.type = ucc_overlay_type_e{choose_.mostly_below(2)},
                        .x = choose_.mostly_below(32),
                        .y = choose_.mostly_below(32),
                        .width = choose_.below(40),
                        .height = choose_.below(20)};
        const size_t sample_size = overlay.node.type == OVERLAY_OSD ? 2 : 1;  // enough for a picture of any depth
        overlay.luma.assign(sample_size * overlay.node.width * overlay.node.height, choose_.byte());
        overlay.node.luma = overlay.luma.data();
        // Linked anew as a whole, because the chain may still lead to the overlay just dropped.
        // Each node takes the former head as its next: with C, B, A in the list, newest first, the
        // chain becomes A, B, C, so the oldest leads.
        settings_.overlays = nullptr;
        for (overlay_t& each : overlays_) each.node.next = std::exchange(settings_.overlays, &each.node);
    }

    ucc_status_e convert(const test_master& master, const test_picture& destination, const test_picture& source) {
        if (!config_.asynchronous) return master.convert(destination, source, settings_);
        // The job is a local variable, so it has to be received before the function returns.
        ucc_job_t job{{destination.frame, source.frame, settings_}};
        ucc_master_submit(master.get(), job);
        ucc_master_receive(master.get(), job);
        return job.status;
    }

    void convert_and_check(const test_master& master) {
        test_picture source = source_.make(), result = destination_.make(), expected = destination_.make();
        any_bits_ ? fill_with_any_bits(source) : source.randomise();
        if (correct_settings_) {
            // This corrects settings_ itself, so the corrections last into later conversions. It
            // may correct the colour of the destination too, which the second request must share
            // to be the same request.
            ucc_validate_settings(memory_.callbacks(), &result.frame, &source.frame, &settings_, {.adjust = true});
            expected.frame.colour = result.frame.colour;
        }
        const std::vector<uint8_t> source_samples = source.samples();

        const ucc_status_e status = convert(master, result, source);
        require(source.samples() == source_samples, "the source was written to");
        require(result.padding_is_untouched(), "the padding of the destination was written to");
        require(status == UCC_OK || is_blank(result), "a refused conversion wrote to the destination");
        // The fresh master is refused no memory, so its answer could not be compared with this
        // one.
        if (status == UCC_OUT_OF_MEMORY) return require(memory_.has_refused(), "out of memory without cause");

        // If a conversion read memory it had not written, the two fill patterns would tend to give
        // different samples.
        const counting_host other_memory(0x32);
        ucc_settings_t one_slice = settings_;
        // The status must match as well, so an odd slice count has to be answered just as 1 is.
        one_slice.slice_count = 1;
        require(test_master(other_memory.callbacks()).convert(expected, source, one_slice) == status,
                "a fresh master answers differently");
        require(result.samples() == expected.samples(), "a fresh master converts differently");
    }

    struct overlay_t {
        // Points into the vector below, which must keep its size while the node is linked.
        ucc_overlay_t node;
        std::vector<uint8_t> luma;
    };

    choices choose_;
    const ucc_master_config_t config_;
    counting_host memory_;
    side_t source_, destination_;
    ucc_settings_t settings_{.slice_count = 1};
    // A list, because the nodes and settings_ hold the addresses of its elements, which adding or
    // dropping others must not move.
    std::list<overlay_t> overlays_;
    bool any_bits_ = false;
    bool correct_settings_ = false;
};

}  // namespace
}  // namespace mp2vdec::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace mp2vdec::test;
    conversion_series(choices({data, size})).run();
    return 0;
}
