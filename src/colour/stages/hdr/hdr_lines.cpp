/*
 * Converts R, G and B codes in place, in one of two ways. Between PQ and HLG each pixel goes
 * through the curves in double precision and needs only the context's conversion. The SDR modes
 * replace each component through a table, which configure must have built for that mode
 * beforehand. portable_hdr_line chooses the function.
 */
#include "colour/stages/hdr/hdr_lines.h"

#include <algorithm>
#include <array>
#include <span>

namespace mp2vdec {
namespace {

using pixel_t = std::array<uint16_t, 3>;

// Decodes the signal to scene light, then scales all three components by one gain taken from their
// weighted sum, which keeps their proportions until the limit at the peak sets in.
pixel_t ucc_hdr_hlg_to_pq_pixel(const hdr_conversion_t& conversion, pixel_t pixel) {
    const ucc_hdr_display_t& display = conversion.source_display;
    std::array<double, 3> light;
    for (int c = 0; c < 3; ++c) light[c] = hlg_inverse_oetf(pixel[c] / HDR_MAX_CODE);
    const double luminance = light[1] * conversion.kg + light[0] * conversion.kr + light[2] * conversion.kb;
    const double gain = hlg_ootf_gain(display, luminance);
    for (int c = 0; c < 3; ++c) {
        // A system gamma below 1 gives dark pixels a gain above 1, so a strong component can pass
        // full light: 1.0 at a gain of 1.1 is held at 1.0, the display's peak.
        const double shown = display.luminance_range * std::min(light[c] * gain, 1.0) + display.min_luminance;
        pixel[c] = rounded_code(pq_inverse_eotf(shown - display.min_luminance));
    }
    return pixel;
}

pixel_t ucc_hdr_pq_to_hlg_pixel(const hdr_conversion_t& conversion, pixel_t pixel) {
    const ucc_hdr_display_t& display = conversion.source_display;
    std::array<double, 3> shown;
    for (int c = 0; c < 3; ++c) shown[c] = ucc_pq_eotf(display, pixel[c] / HDR_MAX_CODE);
    // The luminance has to be known before the first component is encoded, because the inverse
    // OOTF of each one depends on it.
    const double luminance = shown[0] * conversion.kr + shown[1] * conversion.kg + shown[2] * conversion.kb;
    for (int c = 0; c < 3; ++c)
        pixel[c] = rounded_code(ucc_hlg_oetf(ucc_hdr_inverse_ootf(display, shown[c], luminance)));
    return pixel;
}

template <auto ConvertPixel>
void convert_pixels(const hdr_conversion_t& conversion, uint16_t* const rgb[3], uint32_t count) {
    for (uint32_t x = 0; x < count; ++x) {
        // All three codes are read before any is written, since the result replaces them in the
        // same lines.
        const pixel_t pixel = ConvertPixel(conversion, {rgb[0][x], rgb[1][x], rgb[2][x]});
        for (int c = 0; c < 3; ++c) rgb[c][x] = pixel[c];
    }
}

void look_up_codes(const aligned_array<uint16_t>& table, uint16_t* const rgb[3], uint32_t count) {
    // The table has an entry for each of the 65536 codes, so a 16-bit code needs no range check.
    for (int c = 0; c < 3; ++c)
        for (uint16_t& code : std::span(rgb[c], count)) code = table[code];
}

void ucc_hdr_pq_to_hlg_line(const ucc_hdr_context_t& context, uint16_t* const rgb[3], uint32_t count) {
    convert_pixels<ucc_hdr_pq_to_hlg_pixel>(context.conversion, rgb, count);
}

void ucc_hdr_hlg_to_pq_line(const ucc_hdr_context_t& context, uint16_t* const rgb[3], uint32_t count) {
    convert_pixels<ucc_hdr_hlg_to_pq_pixel>(context.conversion, rgb, count);
}

void ucc_hdr_pq_to_sdr_line(const ucc_hdr_context_t& context, uint16_t* const rgb[3], uint32_t count) {
    look_up_codes(context.pq_to_sdr_table, rgb, count);
}

void ucc_hdr_sdr_to_pq_line(const ucc_hdr_context_t& context, uint16_t* const rgb[3], uint32_t count) {
    look_up_codes(context.sdr_to_pq_table, rgb, count);
}

}  // namespace

ucc_hdr_line_fn_t portable_hdr_line(ucc_hdr_mode_e mode) {
    switch (mode) {
        case HDR_MODE_PQ_TO_HLG: return ucc_hdr_pq_to_hlg_line;
        case HDR_MODE_HLG_TO_PQ: return ucc_hdr_hlg_to_pq_line;
        case HDR_MODE_PQ_TO_SDR: return ucc_hdr_pq_to_sdr_line;
        case HDR_MODE_SDR_TO_PQ: return ucc_hdr_sdr_to_pq_line;
        // Set-up takes null as the sign to refuse a mode, so a new mode stays refused until it
        // gets a case here.
        default: return nullptr;
    }
}

}  // namespace mp2vdec
