/*
 * Fills in a description from the plan step, the settings and the two frames, and hands it to the
 * set-up function for the step's kind. When that answers UCC_INVALID, the step's colour
 * descriptions are examined once more, to tell the report which of them is at fault and with what
 * values. Another failing status is passed on without a message from here. The caller gets the
 * status unchanged in either case.
 */
#include "colour/core/stage_setup.h"

#include "colour/core/main_stage.h"
#include "colour/core/validate_colour.h"
#include "colour/format/colour_matrices.h"
#include "colour/stages/adjust/brightness.h"
#include "colour/stages/adjust/sharpness.h"
#include "colour/stages/chroma/chroma.h"
#include "colour/stages/copy/copy.h"
#include "colour/stages/hdr/hdr.h"
#include "colour/stages/levels/levels.h"
#include "colour/stages/matrix/matrix.h"
#include "colour/stages/overlay/overlay.h"
#include "colour/stages/scaler/scaler.h"

namespace mp2vdec {
namespace {

ucc_matrix_desc_t describe_matrix(const ucc_plan_step_t& step, const ucc_settings_t& settings) {
    return {.family = step.input.info.family,
            .source = *step.input.colour,
            .destination = *step.output.colour,
            .depth = step.input_plane().depth,
            .clip = step.output.info.levels(),
            .use_float = (settings.flags & UCC_FLAG_FLOAT) != 0};
}

// `axis` is PHASE_VERTICAL or PHASE_HORIZONTAL.
ucc_chroma_desc_t describe_chroma(const ucc_plan_step_t& step, const ucc_conversion_t& conversion, size_t axis) {
    const ucc_plane_info_t& input = step.input_plane();
    // Pointers to members let one function describe both directions. `axis` chooses the sampling
    // factor here and also indexes the phases below, so the two cannot get out of step.
    const auto factor = axis == PHASE_VERTICAL ? &ucc_sampling_t::vertical : &ucc_sampling_t::horizontal;
    const auto phases = input.is_chroma() ? &ucc_frame_t::chroma_phase : &ucc_frame_t::luma_phase;
    // A plane that is already deinterlaced is described as progressive, whatever the source was,
    // so that it is not deinterlaced a second time. Otherwise the settings' mode applies, and
    // `interlaced` follows the source frame. The flag is taken from the step's first input plane
    // and stands for the whole step.
    const bool deinterlaced = step.input.deinterlaced[step.input_planes[0]];
    return {.input_factor = input.sampling.*factor,
            .output_factor = step.output_plane().sampling.*factor,
            .input_width = input.samples(),
            .depth = input.depth,
            .clip = step.output_plane().levels,
            .filter = resample_filter(conversion.settings.filter),
            .use_frame_phases = (conversion.settings.flags & UCC_FLAG_KEEP_PHASES) != 0,
            .source_phase = (conversion.source.*phases)[axis],
            .destination_phase = (conversion.destination.*phases)[axis],
            .deinterlacing = deinterlaced ? DEINTERLACE_NONE : conversion.settings.deinterlacing,
            .interlaced = !deinterlaced && !conversion.source.progressive};
}

ucc_scale_desc_t describe_scaler(const ucc_plan_step_t& step, const ucc_conversion_t& conversion) {
    // Vertical scaling counts lines, and the other kind counts samples in a line. `per_field` is
    // set only for an interlaced source that is not being deinterlaced: its lines still alternate
    // between two moments in time, and a filter across neighbouring lines would mix them.
    const auto size = step.kind == STAGE_SCALE_VERT ? &ucc_plane_info_t::lines : &ucc_plane_info_t::samples;
    return {.in_size = (step.input_plane().*size)(),
            .out_size = (step.output_plane().*size)(),
            .depth = step.input_plane().depth,
            .clip = step.output_plane().levels,
            .per_field = !conversion.source.progressive && conversion.settings.deinterlacing == DEINTERLACE_NONE};
}

// Compares addresses, not contents, since both sides may hold equal values. This works only while
// the plan's steps point at the conversion's own descriptions and not at copies; a pointer to
// anything else is reported as the source.
const char* side_of(const ucc_color_description_t* colour, const ucc_conversion_t& conversion) {
    return colour == &conversion.destination.colour ? "destination" : "source";
}

// Why a stage found no usable coefficients between its colours. Only custom descriptions can be singular.
void report_singular_colours(const ucc_report_t& report, const ucc_plan_step_t& step,
                             const ucc_conversion_t& conversion) {
    const ucc_color_description_t *input = step.input.colour, *output = step.output.colour;
    const auto [fault, of_output] = ucc_find_colour_fault(*input, *output, step.input.info.family == FAMILY_YUV);
    const ucc_color_description_t& colour = of_output ? *output : *input;
    const char* const which = side_of(of_output ? output : input, conversion);
    // Each call returns its array by value. The temporary lives until the end of the full
    // expression, so the pointers from `data()` stay valid for the whole `report.error` call, but
    // must not be kept in variables before it.
    constexpr auto text = ucc_float_to_text;
    const auto& [red, green, blue, white] = colour.chromaticities;
    switch (fault) {
        case COLOUR_FAULT_WEIGHTS:
            report.error(
                "The %s custom matrix coefficients cannot be inverted: Kyr = %s, Kyb = %s. Kyr + Kyb must not "
                "be 1.0.",
                which, text(colour.kyr).data(), text(colour.kyb).data());
            break;
        case COLOUR_FAULT_PRIMARIES:
            report.error(
                "The %s custom color primaries cannot be inverted: red (%s, %s), green (%s, %s) and blue (%s, "
                "%s) must be points that do not lie on one line.",
                which, text(red.x).data(), text(red.y).data(), text(green.x).data(), text(green.y).data(),
                text(blue.x).data(), text(blue.y).data());
            break;
        case COLOUR_FAULT_WHITE_POINT:
            report.error(
                "The %s custom white point (%s, %s) cannot be inverted: it must be a point with y other than 0 "
                "that does not lie on a line through two primaries.",
                which, text(white.x).data(), text(white.y).data());
            break;
        case COLOUR_FAULT_NONE:
            // Nearly singular: the weights are finite but too large for the lanes, or a row of a change of primaries
            // adds up to 0.
            if (input == output) {
                // The stage has the same description on both sides, as when only the colour family
                // changes, so there is one side to name.
                report.error(
                    "The %s color description gives color weights that are not finite, or too large for "
                    "fixed-point arithmetic.",
                    which);
            } else {
                // Neither description could be singled out, so the message names both, input
                // first.
                report.error(
                    "The %s and the %s color descriptions give color weights that are not finite, or too "
                    "large for fixed-point arithmetic.",
                    side_of(input, conversion), side_of(output, conversion));
            }
            break;
    }
    // Follows whichever message was chosen above, so a failed set-up gives the report two errors.
    report.error(INTERRUPTED);
}

ucc_status_e set_up(ucc_stage_t& stage, const ucc_plan_step_t& step, const ucc_conversion_t& conversion,
                    ucc_shared_tables_t& tables) {
    const ucc_settings_t& settings = conversion.settings;
    const ucc_plane_info_t& input = step.input_plane();
    const ucc_plane_info_t& output = step.output_plane();
    // There is no default case. A kind without a case would reach `UCC_OK` with its stage not set
    // up, so a new kind of step needs a line here. Kinds that can fail return their own status;
    // the others break out and count as successful.
    switch (step.kind) {
        // This kind and STAGE_HDR are the ones that are handed shared tables, and each gets its
        // own part of them.
        case STAGE_CONVERT: return ucc_stage_main_setup(stage, step, settings, tables.xyz);
        case STAGE_COLOR_MATRIX: return ucc_stage_matrix_setup(stage, describe_matrix(step, settings));
        case STAGE_HDR: return ucc_stage_hdr_setup(stage, ucc_describe_conversion(step, settings), tables.hdr);
        case STAGE_BRIGHTNESS: ucc_stage_brightness_setup(stage, {settings.brightness, input.depth}); break;
        case STAGE_SHARPNESS: ucc_stage_sharpen_setup(stage, {settings.sharpness, input.depth, input.samples()}); break;
        case STAGE_OVERLAY:
            ucc_stage_overlay_setup(stage, {settings.overlays, input.depth, !input.is_chroma(), input.sampling});
            break;
        case STAGE_CHROMA_UP_VERT:
        case STAGE_CHROMA_DOWN_VERT:
        case STAGE_DEINTERLACE:
            // The kind of step is not passed on. The set-up has to tell enlarging, reducing and
            // deinterlacing apart by the two sampling factors and the deinterlacing mode in the
            // description.
            ucc_stage_chroma_vert_setup(stage, describe_chroma(step, conversion, PHASE_VERTICAL));
            break;
        case STAGE_CHROMA_UP_HORZ:
        case STAGE_CHROMA_DOWN_HORZ:
            ucc_stage_chroma_horz_setup(stage, describe_chroma(step, conversion, PHASE_HORIZONTAL));
            break;
        case STAGE_SCALE_HORZ: ucc_stage_scale_horz_setup(stage, describe_scaler(step, conversion)); break;
        case STAGE_SCALE_VERT: ucc_stage_scale_vert_setup(stage, describe_scaler(step, conversion)); break;
        case STAGE_LEVELS_PRE:
        case STAGE_LEVELS_POST:
            // Both kinds map the input plane's levels and depth to those of the output plane. They
            // differ in their place in the chain, not in their set-up.
            ucc_stage_levels_setup(stage, {input.levels, input.depth, output.levels, output.depth});
            break;
        case STAGE_COPY: ucc_stage_copy_setup(stage); break;
        case STAGE_FIELD_SWAP: ucc_stage_field_swap_setup(stage); break;
    }
    return UCC_OK;
}

}  // namespace

ucc_status_e ucc_stage_setup(ucc_stage_t& stage, const ucc_plan_step_t& step, const ucc_conversion_t& conversion,
                             ucc_shared_tables_t& tables, const ucc_report_t& report) {
    const ucc_status_e status = set_up(stage, step, conversion, tables);
    if (status == UCC_INVALID) report_singular_colours(report, step, conversion);
    return status;
}

}  // namespace mp2vdec
