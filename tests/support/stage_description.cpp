/*
 * Builds colour descriptions, and from a pair of formats the description of one conversion stage.
 * Both sides of a stage get the same BT.709 colour and range, so only their formats, families and
 * levels can differ.
 */
#include "support/stage_description.h"

#include "colour/format/colour_description.h"

namespace mp2vdec::test {

ucc_color_description_t colour_of(color_primaries_e primaries, matrix_coefficients_e matrix, signal_range_e range) {
    ucc_color_description_t colour{
        .primaries = primaries, .transfer = UCC_TRANSFER_BT709, .matrix = matrix, .range = range};
    ucc_color_description_defaults(colour);
    return colour;
}

ucc_conversion_desc_t describe_stage(ucc_format_e from, ucc_format_e to, signal_range_e range, bool floating_point) {
    const auto side = [&](const ucc_format_info_t& info, const ucc_format_info_t& levels) {
        return ucc_conversion_side_t{info.format,
                                     info.family,
                                     colour_of(UCC_PRIMARIES_BT709, UCC_MATRIX_BT709, range),
                                     {levels.planes[0].levels, levels.planes[1].levels, levels.planes[2].levels}};
    };
    const ucc_format_info_t input = ucc_format_info_get(from, spans_all_codes(range)).value();
    const ucc_format_info_t output = ucc_format_info_get(to, spans_all_codes(range)).value();
    // A float output borrows its levels and the stage's depth from the input. Otherwise each side
    // keeps its own levels and the depth is the output's.
    const ucc_format_info_t& coded = output.is_float ? input : output;
    return {side(input, input), side(output, coded), coded.planes[0].depth, floating_point};
}

}  // namespace mp2vdec::test
