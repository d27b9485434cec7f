/*
 * Fills the look-up tables for one conversion at a time. Both directions between PQ and HLG use
 * the same decode, gain and encode tables, so building one direction overwrites the other, while
 * each SDR mode has a single table of its own. The stored conversion tells configure which tables
 * are current.
 */
#include "colour/stages/hdr/hdr_context.h"

#include <algorithm>
#include <cmath>

namespace mp2vdec {
namespace {

constexpr double MAX_INDEX = HDR_MAX_INDEX;

constexpr double SDR_BLACK = 0.5;
constexpr double SDR_WHITE = 100;

// SDR is shown at twice its nominal luminance in PQ, near the reference white of ITU-R BT.2408.
constexpr double SDR_TO_PQ_GAIN = 2;

// The light that index 0 stands for when encoding PQ, whose curve is too steep there to take it as none.
constexpr double DARKEST_INDEX = 0.153;

// A NaN in a table would reach the vector kernel's index limit and come out as the last index, the
// brightest, so it is stored as no light.
float table_value(double value) { return std::isnan(value) ? 0 : static_cast<float>(value); }

template <typename Entry, typename Function>
void tabulate(const CExtAllocator& allocator, aligned_array<Entry>& table, uint32_t count, Function entry_of) {
    // Allocated on first use and then overwritten in place, so a given table must be filled with
    // the same count every time.
    if (table.empty()) table = aligned_array<Entry>(allocator, count + 1);
    for (uint32_t index = 0; index < count; ++index) table[index] = entry_of(static_cast<double>(index));
    table[count] = 0;
}

void ucc_hdr_tables_hlg_to_pq(ucc_hdr_context_t& context, const ucc_hdr_display_t& display) {
    tabulate(context.allocator, context.decode_table, HDR_CODE_COUNT,
             [](double code) { return table_value(hlg_inverse_oetf(code / HDR_MAX_CODE) * MAX_INDEX); });
    tabulate(context.allocator, context.gain_table, HDR_MAX_INDEX + 1,
             [&](double index) { return table_value(hlg_ootf_gain(display, index / MAX_INDEX)); });
    tabulate(context.allocator, context.encode_table, HDR_MAX_INDEX + 1, [&](double index) {
        // With a range of 1000 cd/m², index 0 stands for 0.153 * 1000 / 1048575, about 0.000146
        // cd/m², before the black is taken off.
        const double luminance = std::max(index, DARKEST_INDEX) * display.luminance_range / MAX_INDEX;
        return truncated_code(pq_inverse_eotf(luminance - display.min_luminance));
    });
}

void ucc_hdr_tables_pq_to_hlg(ucc_hdr_context_t& context, const hdr_conversion_t& conversion) {
    const ucc_hdr_display_t& display = conversion.source_display;

    // The darkest primary at full strength is gained the most. Scaling by that keeps every product a valid index.
    const double darkest = std::floor(std::min({conversion.kr, conversion.kg, conversion.kb}) * MAX_INDEX) / MAX_INDEX;
    // The gains are divided by this and the encode table multiplies by it again. If it is 1.6, a
    // product of 500000 is encoded as the light of index 800000. It stays at 1 when the gain there
    // is lower, as no product then needs scaling down.
    const double headroom = std::max(1.0, hlg_inverse_ootf_gain(display, darkest));

    tabulate(context.allocator, context.decode_table, HDR_CODE_COUNT, [&](double code) {
        return table_value(ucc_pq_eotf(display, code / HDR_MAX_CODE) / (display.luminance_range / MAX_INDEX));
    });
    tabulate(context.allocator, context.gain_table, HDR_MAX_INDEX + 1,
             [&](double index) { return table_value(hlg_inverse_ootf_gain(display, index / MAX_INDEX) / headroom); });
    tabulate(context.allocator, context.encode_table, HDR_MAX_INDEX + 1,
             [&](double index) { return truncated_code(ucc_hlg_oetf(index * headroom / MAX_INDEX)); });
}

void ucc_hdr_table_pq_to_sdr(ucc_hdr_context_t& context, const ucc_hdr_display_t& display) {
    const tone_curve_t curve(display, {SDR_BLACK, SDR_WHITE});
    tabulate(context.allocator, context.pq_to_sdr_table, HDR_CODE_COUNT, [&](double code) {
        // The limit comes before the division, so the BT.709 curve gets at most 1.
        return rounded_code(bt709_oetf(std::min(curve.luminance(code / HDR_MAX_CODE), SDR_WHITE) / SDR_WHITE));
    });
}

void ucc_hdr_table_sdr_to_pq(ucc_hdr_context_t& context) {
    tabulate(context.allocator, context.sdr_to_pq_table, HDR_CODE_COUNT, [](double code) {
        // Full SDR signal is 100 cd/m² here and becomes 200 in PQ.
        return rounded_code(pq_inverse_eotf(SDR_TO_PQ_GAIN * bt1886_eotf(code / HDR_MAX_CODE, SDR_WHITE)));
    });
}

}  // namespace

void ucc_hdr_context_t::configure(const hdr_conversion_t& wanted) {
    if (wanted == conversion) return;
    // The tables are about to be overwritten, so they no longer belong to the old conversion. If
    // an allocation throws, a later request for that conversion must not match and use half-built
    // tables.
    conversion.mode = HDR_MODE_NONE;
    switch (wanted.mode) {
        case HDR_MODE_PQ_TO_HLG: ucc_hdr_tables_pq_to_hlg(*this, wanted); break;
        case HDR_MODE_HLG_TO_PQ: ucc_hdr_tables_hlg_to_pq(*this, wanted.source_display); break;
        case HDR_MODE_PQ_TO_SDR: ucc_hdr_table_pq_to_sdr(*this, wanted.source_display); break;
        case HDR_MODE_SDR_TO_PQ: ucc_hdr_table_sdr_to_pq(*this); break;
        default: break;
    }
    conversion = wanted;
}

}  // namespace mp2vdec
