/*
 * Converts 16-bit YUV lines chunk by chunk: in fixed point to RGB, through the line function of
 * the transfer mode, and back to YUV. ucc_stage_hdr_setup works out the mode and both sets of
 * coefficients, configures the shared context and gives the stage a block that points to it. The
 * kernels read the mode from that context when they run, so set-up has to come first.
 */
#include "colour/stages/hdr/hdr.h"

#include <algorithm>
#include <cmath>

#include "colour/kernels/yuvrgb/planar_words.h"
#include "colour/stages/hdr/hdr_kernels.h"
#include "colour/stages/hdr/hdr_lines.h"

namespace mp2vdec {
namespace {

void ucc_stage_hdr_16_c(uint8_t* const* destination, const uint8_t* const* source, uint32_t width, const void* block) {
    convert_hdr_pixels(destination, source, 0, width, *static_cast<const ucc_params_hdr_t*>(block));
}

constexpr ucc_kernel_row_t PORTABLE_ROWS[] = {
    portable_row("ucc_stage_hdr_16_c", auxiliary_cell(COLUMN_HDR), VARIANT_DEFAULT, ucc_stage_hdr_16_c),
};

}  // namespace

void convert_hdr_pixels(uint8_t* const* destination, const uint8_t* const* source, uint32_t first, uint32_t end,
                        const ucc_params_hdr_t& params) {
    // Not checked for null, since set-up refuses a mode that has no line function.
    const ucc_hdr_line_fn_t convert_rgb = portable_hdr_line(params.context->conversion.mode);
    uint16_t chunk[3][HDR_CHUNK];
    uint16_t* const rgb[] = {chunk[0], chunk[1], chunk[2]};
    const auto bytes_of = [](uint16_t* codes) { return reinterpret_cast<uint8_t*>(codes); };
    uint8_t* const rgb_lines[] = {bytes_of(rgb[0]), bytes_of(rgb[1]), bytes_of(rgb[2])};

    for (uint32_t x = first; x < end; x += HDR_CHUNK) {
        const uint32_t count = std::min(end - x, HDR_CHUNK);
        // The plane pointers count bytes, so pixel 1024 starts at offset 2048.
        const size_t offset = x * sizeof(uint16_t);
        const uint8_t* const from[] = {source[0] + offset, source[1] + offset, source[2] + offset};
        uint8_t* const to[] = {destination[0] + offset, destination[1] + offset, destination[2] + offset};
        ucc_w4xx_to_rxxp_fixed_c(rgb_lines, from, count, &params.yuv_to_rgb);
        convert_rgb(*params.context, rgb, count);
        ucc_rxxp_to_w4xx_fixed_c(to, rgb_lines, count, &params.rgb_to_yuv);
    }
}

ucc_hdr_display_t source_display_of(const ucc_color_description_t& colour) {
    constexpr double UNIT = 0.0001;  // cd/m²
    const ucc_mastering_display_t& mastering = colour.mastering_display;
    if (colour.has_light_levels) {
        const auto peak = static_cast<int32_t>(colour.max_content_light_level);
        if (peak > 0) return {UNIT, std::trunc(peak / UNIT) * UNIT};
    } else if (colour.has_mastering_display && mastering.min_luminance < mastering.max_luminance) {
        // Both values count units of 0.0001 cd/m², so 10000000 becomes a peak of 1000. The
        // condition above keeps out an empty or reversed range.
        return {static_cast<double>(mastering.min_luminance) * UNIT,
                static_cast<double>(mastering.max_luminance) * UNIT};
    }
    return {UNIT, PQ_PEAK};
}

ucc_status_e ucc_stage_hdr_setup(ucc_stage_t& stage, const ucc_conversion_desc_t& desc, ucc_hdr_context_t& context) {
    const ucc_hdr_mode_e mode = ucc_hdr_mode(desc.source.colour.transfer, desc.destination.colour.transfer);
    const auto yuv_to_rgb = ucc_coefs_yuv_to_rgb(desc);
    const auto rgb_to_yuv = ucc_coefs_rgb_to_yuv(desc);
    // Two equal transfers end here too, as their mode has no line function. Returning before
    // configure leaves the stage and the shared tables as they were.
    if (!portable_hdr_line(mode) || !yuv_to_rgb || !rgb_to_yuv) return UCC_INVALID;

    // Taking green as the remainder makes the weights add up to 1, so that a grey pixel's
    // luminance equals its components.
    const float kr = rgb_to_yuv->coef_r_y, kb = rgb_to_yuv->coef_b_y;
    context.configure(
        {.mode = mode, .source_display = source_display_of(desc.source.colour), .kr = kr, .kg = 1 - kr - kb, .kb = kb});
    stage.set_block(ucc_params_hdr_t{*yuv_to_rgb, *rgb_to_yuv, &context});
    stage.cell = auxiliary_cell(COLUMN_HDR);
    return UCC_OK;
}

void register_hdr_kernels(ucc_kernel_matrix_t& matrix) {
    matrix.add(PORTABLE_ROWS);
    matrix.add(HDR_SSE41_KERNELS);
    matrix.add(HDR_FMA_KERNELS);
}

}  // namespace mp2vdec
