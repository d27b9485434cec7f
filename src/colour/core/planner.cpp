/*
 * Builds the list of stages for a conversion from its feature bits. The chain starts from the
 * source's picture state, and each added stage takes the current state as input and leaves its
 * output as the next one. The order is fixed: unpack, work at the source's size with chroma raised
 * as needed, change the family, reduce chroma, handle fields, scale, then match levels and pack.
 * Some steps clear or set feature bits for later ones, so they cannot be reordered freely.
 * Planning gives up when a needed conversion is not available, or when the finished chain is too
 * long or has an empty plane.
 */
#include "colour/core/planner.h"

#include <algorithm>
#include <cmath>

#include "colour/core/conversion_matrix.h"
#include "colour/core/intermediate.h"
#include "colour/core/plan_features.h"
#include "colour/format/colour_description.h"

namespace mp2vdec {
namespace {

constexpr uint32_t HDR_DEPTH = 16;
constexpr uint32_t PASS_SIZE_UNIT = 4;  // every sampling factor divides it

// What differs between working down a picture and across it.
struct direction_t {
    uint32_t ucc_sampling_t::*factor;
    uint32_t ucc_plane_info_t::*size;
    ucc_stage_kind_e interpolate;
    ucc_stage_kind_e decimate;
    ucc_stage_kind_e scale;
};

constexpr direction_t VERTICAL{&ucc_sampling_t::vertical, &ucc_plane_info_t::height, STAGE_CHROMA_UP_VERT,
                               STAGE_CHROMA_DOWN_VERT, STAGE_SCALE_VERT};
constexpr direction_t HORIZONTAL{&ucc_sampling_t::horizontal, &ucc_plane_info_t::width, STAGE_CHROMA_UP_HORZ,
                                 STAGE_CHROMA_DOWN_HORZ, STAGE_SCALE_HORZ};

// At speed 0 no pass shrinks by more than half; at the top speed there is one pass.
uint32_t scaler_passes(uint32_t from, uint32_t to, uint32_t speed) {
    // Counts the halvings that bring `from` down to `to` or below it: 1920 to 200 gives 4, since
    // 200 * 8 = 1600 is too small and 200 * 16 = 3200 is enough. The 64-bit shift keeps large
    // sizes from overflowing.
    uint32_t halvings = 1;
    while ((uint64_t{to} << halvings) < from) ++halvings;
    // The speed takes away a rounded share of the extra passes: with 4 halvings, speed 0 leaves 4
    // passes and MAX_SCALING_SPEED leaves 1.
    return halvings - ((halvings - 1) * speed + MAX_SCALING_SPEED / 2) / MAX_SCALING_SPEED;
}

// The size after a pass that is not the last. It may be 0.
uint32_t size_after_pass(uint32_t from, uint32_t to, uint32_t pass, uint32_t passes) {
    // Each pass shrinks by the same ratio. From 1920 to 200 in 4 passes the ratio is about 0.568,
    // so pass 1 gives 1091, cut to 1088, and passes 2 and 3 give 620 and 352.
    const double factor = std::pow(static_cast<double>(to) / from, 1.0 / passes);
    return static_cast<uint32_t>(std::llround(from * std::pow(factor, pass))) / PASS_SIZE_UNIT * PASS_SIZE_UNIT;
}

bool has_samples(const ucc_plan_step_t& step) {
    return step.output_plane().samples() > 0 && step.output_plane().lines() > 0;
}

// Builds the chain stage by stage. `picture_` is always the output of the last stage added.
class planner_t {
public:
    planner_t(const CExtAllocator& allocator, const ucc_conversion_t& conversion)
        : conversion_(conversion),
          target_(conversion.destination_info),
          features_(ucc_plan_features(conversion)),
          picture_{conversion.source_info, &conversion.source.colour},
          full_range_(spans_all_codes(conversion.source.colour.range)),
          plan_(allocator) {}

    std::optional<ucc_plan_t> plan() && {
        // This looks at the source's own family, before unpacking, so HDR is refused for a packed
        // RGB source as well as for a planar one.
        if (wants(PLAN_HDR) && picture_.info.family != FAMILY_YUV) return std::nullopt;
        if (wants(PLAN_UNPACK) && !unpack()) return std::nullopt;
        // Checked after unpack(), which can turn a packed source into YUV; a planar source gets no
        // such conversion.
        if (conversion_.settings.works_on_luma() && picture_.info.family != FAMILY_YUV) return std::nullopt;
        if (wants(PLAN_OVERLAY)) add_to_each_plane(STAGE_OVERLAY);
        raise_levels();
        interpolate_chroma();
        adjust_colours();
        if (!change_family()) return std::nullopt;
        decimate_chroma();
        // Fields are a matter of the source's lines, and vertical scaling would blend them, so
        // this precedes scale().
        process_fields();
        scale();
        if (wants(PLAN_LEVELS)) match_levels();
        if (wants(PLAN_PACK | PLAN_DIRECT) && !convert(target_)) return std::nullopt;
        if (wants(PLAN_COPY)) add_to_each_plane(STAGE_COPY);
        copy_untouched_planes();

        if (plan_.size() > MAX_STAGES || !std::all_of(plan_.begin(), plan_.end(), has_samples)) return std::nullopt;
        return std::move(plan_);
    }

private:
    bool wants(uint32_t features) const { return (features_ & features) != 0; }
    bool target_is_full_range() const { return spans_all_codes(conversion_.destination.colour.range); }

    void add(ucc_stage_kind_e kind, const ucc_picture_state_t& output, std::span<const uint32_t> input_planes,
             std::span<const uint32_t> output_planes) {
        // The input state is stored before `picture_` moves on. Only the spans are kept, so the
        // plane lists they view must outlive the plan.
        plan_.push_back({kind, picture_, output, input_planes, output_planes});
        picture_ = output;
        for (const uint32_t p : output_planes) written_[p] = true;
    }

    void add_to_plane(ucc_stage_kind_e kind, uint32_t p, const ucc_picture_state_t& output) {
        add(kind, output, ucc_plane_range(p, 1), ucc_plane_range(p, 1));
    }

    void add_to_each_plane(ucc_stage_kind_e kind) {
        for (uint32_t p = 0; p < picture_.info.plane_count; ++p) add_to_plane(kind, p, picture_);
    }

    // A stage that changes one plane of a planar picture. Until the other planes follow, no format may fit the whole.
    void change_plane(ucc_stage_kind_e kind, uint32_t p, const ucc_plane_info_t& changed) {
        ucc_picture_state_t output = picture_;
        output.info.planes[p] = changed;
        output.info.format = ucc_planar_intermediate_format(output.info);
        // With deinterlacing wanted, the vertical chroma stages count as having done it for their
        // plane, and process_fields() then leaves that plane out.
        if (kind == STAGE_DEINTERLACE || kind == VERTICAL.interpolate || kind == VERTICAL.decimate) {
            output.deinterlaced[p] |= wants(PLAN_DEINTERLACE);
        }
        add_to_plane(kind, p, output);
    }

    bool convert(const ucc_format_info_t& to) {
        if (!ucc_can_convert(picture_.info.format, to.format)) return false;
        ucc_picture_state_t output = picture_;
        output.info = to;
        // A colour-matrix stage still to come expects the source's colours.
        if (to.family != picture_.info.family && !wants(PLAN_COLOR_MATRIX)) {
            output.colour = &conversion_.destination.colour;
        }
        add(STAGE_CONVERT, output, ucc_wire_planes(picture_.info, to), ucc_wire_planes(to, picture_.info));
        return true;
    }

    bool convert_to_planar(colour_family_e family, uint32_t depth) {
        auto to = ucc_format_info_get(ucc_choose_intermediate_format(picture_.info, family, depth), full_range_);
        if (!to) return false;
        to->set_size(picture_.info.planes[0].width, picture_.info.planes[0].height);
        return convert(*to);
    }

    uint32_t depth_to_raise_to() const { return wants(PLAN_HDR) ? HDR_DEPTH : target_.planes[0].depth; }

    bool unpack() {
        const bool needs_yuv = wants(PLAN_HDR) || conversion_.settings.works_on_luma();
        // A float source has no integer depth to keep, so it goes straight to the depth that
        // raise_levels() aims for.
        const uint32_t depth = picture_.info.is_float ? depth_to_raise_to() : picture_.info.planes[0].depth;
        return convert_to_planar(needs_yuv ? FAMILY_YUV : target_.family, depth);
    }

    void change_levels(ucc_stage_kind_e kind, uint32_t p, uint32_t depth, bool full_range) {
        ucc_plane_info_t plane = picture_.info.planes[p];
        ucc_set_component_levels(plane, depth, full_range);
        change_plane(kind, p, plane);
    }

    // More bits come first, so that the filters work with them. The HDR stage takes only full-range 16-bit planes.
    void raise_levels() {
        const uint32_t depth = depth_to_raise_to();
        const bool shallow = picture_.info.planes[0].depth < depth;
        // Without HDR, only a gain in bits is done this early: 8 to 10 bits converts here, while
        // 10 to 8 waits for match_levels(), after the filters.
        if (wants(PLAN_HDR) ? shallow || !full_range_ : shallow && wants(PLAN_LEVELS)) {
            // convert_to_planar() reads this again when the family changes, so it must follow the
            // picture's new range.
            full_range_ = wants(PLAN_HDR) || target_is_full_range();
            for (uint32_t p = 0; p < MAX_PLANES; ++p) change_levels(STAGE_LEVELS_PRE, p, depth, full_range_);
            // Without HDR the planes now have the destination's depth and range, so match_levels()
            // has nothing left to do; with HDR, adjust_colours() sets the bit again.
            features_ &= ~PLAN_LEVELS;
        }
    }

    void match_levels() {
        for (uint32_t p = 0; p < MAX_PLANES; ++p) {
            // Planes already at the destination's levels get no stage, as after HDR into
            // full-range 16 bits.
            if (picture_.info.planes[p].levels != target_.planes[p].levels) {
                change_levels(STAGE_LEVELS_POST, p, target_.planes[p].depth, target_is_full_range());
            }
        }
    }

    void resample(ucc_stage_kind_e kind, uint32_t p, const direction_t& direction, uint32_t factor) {
        ucc_plane_info_t plane = picture_.info.planes[p];
        plane.sampling.*direction.factor = factor;
        change_plane(kind, p, plane);
    }

    void interpolate_chroma() {
        // Colour stages combine the three planes sample by sample, so each plane must have factor
        // 1 first.
        const bool to_444 = wants(PLAN_COLOR_MATRIX | PLAN_HDR);
        for (const direction_t& direction : {VERTICAL, HORIZONTAL}) {
            for (uint32_t p = 0; p < MAX_PLANES; ++p) {
                const uint32_t factor = to_444 ? 1 : target_.planes[p].sampling.*direction.factor;
                // A smaller factor means denser samples. Chroma with factors 2 and 2 going to
                // vertical 1 and horizontal 2 gets only a vertical stage; when a colour stage
                // forces 1 and 1, decimate_chroma() later brings the horizontal factor back to 2.
                if (factor < picture_.info.planes[p].sampling.*direction.factor) {
                    resample(direction.interpolate, p, direction, factor);
                }
            }
        }
    }

    void decimate_chroma() {
        for (const direction_t& direction : {VERTICAL, HORIZONTAL}) {
            for (uint32_t p = 0; p < MAX_PLANES; ++p) {
                const uint32_t factor = target_.planes[p].sampling.*direction.factor;
                if (factor > picture_.info.planes[p].sampling.*direction.factor) {
                    resample(direction.decimate, p, direction, factor);
                }
            }
        }
    }

    void adjust_colours() {
        if (wants(PLAN_HDR | PLAN_COLOR_MATRIX)) {
            ucc_picture_state_t output = picture_;
            output.colour = &conversion_.destination.colour;
            const auto planes = ucc_plane_range(0, MAX_PLANES);
            add(wants(PLAN_HDR) ? STAGE_HDR : STAGE_COLOR_MATRIX, output, planes, planes);
        }
        if (wants(PLAN_HDR)) features_ |= PLAN_LEVELS;  // back from full-range 16 bits
        if (wants(PLAN_BRIGHTNESS)) add_to_plane(STAGE_BRIGHTNESS, 0, picture_);
        if (wants(PLAN_SHARPNESS)) add_to_plane(STAGE_SHARPNESS, 0, picture_);
    }

    bool change_family() {
        const ucc_format_info_t& info = picture_.info;
        if (info.family == target_.family) return true;
        if (wants(PLAN_PACK | PLAN_DIRECT) && ucc_can_convert(info.format, target_.format)) return true;
        // Luma goes into every plane of the other family, so it must not stay behind chroma that is deinterlaced.
        if (picture_.deinterlaced[1]) process_fields();
        return convert_to_planar(target_.family, info.planes[0].depth);
    }

    // Swaps the fields, then deinterlaces the planes that no chroma stage has. A second call adds nothing.
    void process_fields() {
        if (wants(PLAN_FIELD_SWAP)) add_to_each_plane(STAGE_FIELD_SWAP);
        features_ &= ~PLAN_FIELD_SWAP;
        if (!wants(PLAN_DEINTERLACE)) return;
        for (uint32_t p = 0; p < MAX_PLANES; ++p) {
            if (!picture_.deinterlaced[p]) change_plane(STAGE_DEINTERLACE, p, picture_.info.planes[p]);
        }
    }

    void resize(uint32_t p, const direction_t& direction, uint32_t size) {
        ucc_plane_info_t plane = picture_.info.planes[p];
        plane.*direction.size = size;
        change_plane(direction.scale, p, plane);
    }

    void scale(const direction_t& direction) {
        // Plane 0 gives the sizes for all planes; a plane's own count of samples follows from its
        // sampling factors.
        const uint32_t from = conversion_.source_info.planes[0].*direction.size;
        const uint32_t to = target_.planes[0].*direction.size;
        if (from == to) return;
        const uint32_t passes = scaler_passes(from, to, conversion_.settings.scaling_speed);
        for (uint32_t p = 0; p < MAX_PLANES; ++p) {
            for (uint32_t pass = 1; pass < passes; ++pass) {
                // A size cut to 0 would leave an empty plane and fail has_samples(), so that pass
                // is left out and the next one shrinks further.
                if (const uint32_t size = size_after_pass(from, to, pass, passes)) resize(p, direction, size);
            }
            resize(p, direction, to);
        }
    }

    // The horizontal scaler costs more for each sample, so it gets the fewer lines.
    void scale() {
        // 1920x1080 to 1280x720 scales the height first, so the horizontal passes see 720 lines;
        // 1280x720 to 1920x1080 does the width first for the same reason.
        const bool fewer_lines = target_.planes[0].height < conversion_.source_info.planes[0].height;
        scale(fewer_lines ? VERTICAL : HORIZONTAL);
        scale(fewer_lines ? HORIZONTAL : VERTICAL);
    }

    void copy_untouched_planes() {
        for (uint32_t p = 0; p < target_.plane_count; ++p) {
            // A plane with no stage would not reach the destination: a brightness change alone
            // writes plane 0, and planes 1 and 2 are copied here.
            if (!written_[p]) add_to_plane(STAGE_COPY, p, picture_);
        }
    }

    const ucc_conversion_t& conversion_;
    const ucc_format_info_t& target_;
    uint32_t features_;
    ucc_picture_state_t picture_;
    bool full_range_;
    std::array<bool, MAX_PLANES> written_{};
    ucc_plan_t plan_;
};

}  // namespace

std::optional<ucc_plan_t> ucc_plan_conversion(const CExtAllocator& allocator, const ucc_conversion_t& conversion) {
    return planner_t(allocator, conversion).plan();
}

}  // namespace mp2vdec
