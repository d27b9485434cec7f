/*
 * Resamples one plane vertically or horizontally by a whole factor, and can reduce interlaced
 * lines to one field or blend them. Each setup derives a ratio from the two sampling factors,
 * builds polyphase weights for it, passes them to the shared vertical or horizontal filter setup
 * and chooses the kernel's cell from direction, ratio and depth. The registered rows must cover
 * the cells that the setups can choose.
 */
#include "colour/stages/chroma/chroma.h"

#include "colour/format/fixed_point.h"
#include "colour/stages/chroma/chroma_cells.h"
#include "colour/stages/resample/horizontal.h"
#include "colour/stages/resample/vertical.h"

namespace mp2vdec {
namespace {

// The four vertical 4-tap ratios share one kernel per sample size. Factor 1 has no horizontal row,
// and factor 8 has none in either direction.
constexpr ucc_kernel_row_t PORTABLE_ROWS[] = {
    vertical_row_c<uint8_t, 3>("ucc_stage_chroma_vert3_8_c", vert_8(SAME_RATE)),
    vertical_row_c<uint8_t, 4>("ucc_stage_chroma_vert4_8_c", vert_8(DOWN_2)),
    vertical_row_c<uint8_t, 4>("ucc_stage_chroma_vert4_8_c", vert_8(DOWN_4)),
    vertical_row_c<uint8_t, 4>("ucc_stage_chroma_vert4_8_c", vert_8(UP_2)),
    vertical_row_c<uint8_t, 4>("ucc_stage_chroma_vert4_8_c", vert_8(UP_4)),
    horizontal_row_c<uint8_t, 4>("ucc_stage_chroma_horz_down2_8_c", horz_8(DOWN_2)),
    horizontal_row_c<uint8_t, 4>("ucc_stage_chroma_horz_down4_8_c", horz_8(DOWN_4)),
    horizontal_row_c<uint8_t, 4>("ucc_stage_chroma_horz_up2_8_c", horz_8(UP_2)),
    horizontal_row_c<uint8_t, 4>("ucc_stage_chroma_horz_up4_8_c", horz_8(UP_4)),
    vertical_row_c<uint16_t, 3>("ucc_stage_chroma_vert3_16_c", vert_16(SAME_RATE)),
    vertical_row_c<uint16_t, 4>("ucc_stage_chroma_vert4_16_c", vert_16(DOWN_2)),
    vertical_row_c<uint16_t, 4>("ucc_stage_chroma_vert4_16_c", vert_16(DOWN_4)),
    vertical_row_c<uint16_t, 4>("ucc_stage_chroma_vert4_16_c", vert_16(UP_2)),
    vertical_row_c<uint16_t, 4>("ucc_stage_chroma_vert4_16_c", vert_16(UP_4)),
    horizontal_row_c<uint16_t, 4>("ucc_stage_chroma_horz_down2_16_c", horz_16(DOWN_2)),
    horizontal_row_c<uint16_t, 4>("ucc_stage_chroma_horz_down4_16_c", horz_16(DOWN_4)),
    horizontal_row_c<uint16_t, 4>("ucc_stage_chroma_horz_up2_16_c", horz_16(UP_2)),
    horizontal_row_c<uint16_t, 4>("ucc_stage_chroma_horz_up4_16_c", horz_16(UP_4)),
};

chroma_phases_t phases_of(const ucc_chroma_desc_t& desc, chroma_ratio_t ratio) {
    if (desc.use_frame_phases) return {desc.source_phase, desc.destination_phase};
    return ucc_chroma_default_phases(ratio);
}

// A single field has half the lines, so it is resampled at twice the ratio.
void one_field_setup(ucc_stage_t& stage, const ucc_chroma_desc_t& desc) {
    const bool top = desc.deinterlacing == DEINTERLACE_TOP_FIELD;
    // Doubling turns input factor 1 and output factor 2 into equal rates, which need only three
    // taps.
    const auto ratio = chroma_ratio_t::between(2 * desc.input_factor, desc.output_factor);
    chroma_phases_t phases = phases_of(desc, ratio);
    // The bottom field's lines lie one frame line, or half a field line, below the top field's,
    // hence the extra 0.5.
    phases.source += top ? 0.5f : 1.0f;
    polyphase_t filter = ucc_chroma_coefficients(stage.allocator(), ratio, phases, desc.filter, desc.depth);

    // The window follows the phase: at every ratio it starts one line of the field above the first.
    const int32_t displacement = -1 - filter.first_tap(0);
    // When interpolating by 2 the starts are -2 and -1, so the displacement is 1 and they become
    // -1 and 0. Moving all phases equally keeps their spacing.
    for (phase_t& phase : filter.phases) phase.start += displacement;

    vertical_filter_setup(stage, filter, top ? input_lines_e::TOP_FIELD : input_lines_e::BOTTOM_FIELD, desc.clip);
    // Factors 4 and 8 use the cell of factor 2, which holds the same 4-tap kernel. Factor 8 arises
    // from input factor 4 and output factor 1.
    stage.cell = chroma_cell(COLUMN_CHROMA_VERT, {ratio.interpolate, std::min(ratio.factor, 2)}, is_deep(desc.depth));
}

void both_fields_setup(ucc_stage_t& stage, const ucc_chroma_desc_t& desc) {
    const bool blend = desc.deinterlacing == DEINTERLACE_BLEND;
    const auto ratio = chroma_ratio_t::between(desc.input_factor, desc.output_factor);
    const polyphase_t filter = ucc_chroma_coefficients(stage.allocator(), ratio, phases_of(desc, ratio),
                                                       blend ? ucc_filter_gauss_0_5625 : desc.filter, desc.depth);
    // Blending must filter adjacent frame lines together, since these come from opposite fields.
    // Without it, interlaced fields stay apart so that their lines do not mix.
    const bool apart = desc.interlaced && !blend;
    vertical_filter_setup(stage, filter, apart ? input_lines_e::EACH_FIELD : input_lines_e::FRAME, desc.clip);
    stage.cell = chroma_cell(COLUMN_CHROMA_VERT, ratio, is_deep(desc.depth));
}

}  // namespace

void ucc_stage_chroma_vert_setup(ucc_stage_t& stage, const ucc_chroma_desc_t& desc) {
    if (desc.deinterlacing == DEINTERLACE_TOP_FIELD || desc.deinterlacing == DEINTERLACE_BOTTOM_FIELD)
        one_field_setup(stage, desc);
    else
        both_fields_setup(stage, desc);
}

void ucc_stage_chroma_horz_setup(ucc_stage_t& stage, const ucc_chroma_desc_t& desc) {
    // Equal factors would give ratio 1, whose horizontal cell has no row.
    const auto ratio = chroma_ratio_t::between(desc.input_factor, desc.output_factor);
    const polyphase_t filter =
        ucc_chroma_coefficients(stage.allocator(), ratio, phases_of(desc, ratio), desc.filter, desc.depth);
    horizontal_filter_setup(stage, filter, desc.input_width, desc.depth, desc.clip);
    stage.cell = chroma_cell(COLUMN_CHROMA_HORZ, ratio, is_deep(desc.depth));
}

void register_chroma_kernels(ucc_kernel_matrix_t& matrix) {
    matrix.add(PORTABLE_ROWS);
    matrix.add(CHROMA_SSE41_KERNELS);
    matrix.add(CHROMA_AVX2_KERNELS);
}

}  // namespace mp2vdec
