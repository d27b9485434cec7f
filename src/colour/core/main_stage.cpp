/*
 * Prepares the stage that changes the pixel format. It describes both sides of the step, chooses
 * fixed or floating-point arithmetic, and builds the coefficient blocks that the two lanes read.
 * The cell and variant set here are what ucc_stage_bind_kernels later uses to find the kernels.
 */
#include "colour/core/main_stage.h"

#include "colour/core/conversion_matrix.h"
#include "colour/format/main_blocks.h"

namespace mp2vdec {

ucc_conversion_desc_t ucc_describe_conversion(const ucc_plan_step_t& step, const ucc_settings_t& settings) {
    const ucc_format_info_t& input = step.input.info;
    const ucc_format_info_t& output = step.output.info;
    // Floating-point samples have no codes of their own.
    const ucc_format_info_t& coded = output.is_float ? input : output;
    return {
        .source = {input.format, input.family, *step.input.colour, input.levels()},
        .destination = {output.format, output.family, *step.output.colour, coded.levels()},
        .depth = coded.planes[0].depth,
        .companding = settings.companding,
        .reference_luminance =
            settings.has_reference_luminance ? settings.reference_luminance : DEFAULT_REFERENCE_LUMINANCE,
    };
}

ucc_status_e ucc_stage_main_setup(ucc_stage_t& stage, const ucc_plan_step_t& step, const ucc_settings_t& settings,
                                  xyz_table_store_t& tables) {
    stage.cell = format_cell(step.input.info.format, step.output.info.format);
    ucc_conversion_desc_t desc = ucc_describe_conversion(step, settings);
    // Floating point is used if the settings ask for it or if the cell has nothing else, so the
    // cell must be known first.
    desc.floating_point =
        (settings.flags & UCC_FLAG_FLOAT) || ucc_conversion_matrix()[stage.cell].floating_point_only();
    stage.variant = desc.floating_point ? VARIANT_FLOAT : VARIANT_FIXED;

    const std::optional<main_blocks_t> built = build_main_blocks(desc, tables);
    if (!built) return UCC_INVALID;
    // The blocks are copied into memory taken from the stage because the lanes keep pointers to
    // them, while the local result ends with this call.
    const main_blocks_t& blocks = stage.allocate<main_blocks_t>()[0] = *built;
    stage.lane_a.blocks = static_cast<const std::byte*>(blocks.simd());
    stage.lane_b.blocks = static_cast<const std::byte*>(blocks.portable());
    return UCC_OK;
}

}  // namespace mp2vdec
