/*
 * Rescales the samples of one plane with an integer multiplication and a shift. ucc_coefs_levels
 * turns the two ranges into a ratio, a shift and a rounding term, and set-up stores these in the
 * stage's block and picks the kernel cell by the two depths. The kernel then reads nothing but
 * that block and the samples.
 */
#include "colour/stages/levels/levels.h"

#include <algorithm>

#include "colour/format/fixed_point.h"
#include "colour/stages/levels/levels_cells.h"
#include "colour/stages/samples.h"

namespace mp2vdec {
namespace {

struct tuned_rounding_t {
    uint16_t ratio, shift, round;
};

// For the usual pairs of ranges, rounding terms that make up for the error of the ratio.
constexpr tuned_rounding_t ucc_levels_round_table[] = {
    {220, 8, 108},      {225, 8, 62},       {149, 7, 60},       {131, 7, 63},       {146, 7, 58},
    {250, 8, 126},      {220, 7, 0},        {225, 7, 62},       {149, 6, 31},       {255, 7, 63},
    {131, 6, 29},       {146, 6, 30},       {250, 7, 60},       {128, 5, 0},        {146, 5, 26},
    {149, 5, 0},        {128, 4, 0},        {219, 5, 15},       {224, 5, 0},        {149, 4, 7},
    {255, 5, 15},       {130, 4, 6},        {146, 4, 0},        {249, 5, 15},       {128, 3, 0},
    {219, 4, 7},        {224, 4, 0},        {149, 3, 3},        {255, 4, 7},        {130, 3, 2},
    {146, 3, 0},        {249, 4, 7},        {32768, 16, 0},     {28160, 16, 22528}, {28800, 16, 14720},
    {38217, 16, 31931}, {32843, 16, 23243}, {33589, 16, 15527}, {37366, 16, 13852}, {32111, 16, 11826},
    {32841, 16, 23497}, {56192, 16, 28032}, {57472, 16, 28544}, {38217, 15, 16300}, {33514, 15, 16300},
    {37366, 15, 16354}, {64076, 16, 32136}, {224, 11, 992},     {232, 11, 1016},    {149, 10, 501},
    {130, 10, 510},     {135, 10, 454},     {146, 10, 470},     {255, 11, 837},     {132, 10, 488},
    {14400, 16, 8000},  {14080, 16, 23296}, {16384, 16, 16384}, {224, 8, 192},      {219, 8, 183},
};

// Both ratio and shift must match, as one ratio can occur with several shifts: 220 takes 108 at
// shift 8 but 0 at shift 7. A change to how either is derived would make rows miss and fall back
// to the general term without any error.
uint16_t rounding_for(uint16_t ratio, uint16_t shift) {
    for (const tuned_rounding_t& row : ucc_levels_round_table)
        if (row.ratio == ratio && row.shift == shift) return row.round;
    return static_cast<uint16_t>(rounding_term(shift));
}

// Bytes keep their products within 16 bits, unless they have all of those to fill.
int32_t largest_ratio(const ucc_levels_desc_t& desc) {
    // From byte to byte the largest product is 255 * 255 = 65025.
    if (is_deep(desc.in_depth)) return UINT16_MAX;
    return desc.out_depth == 16 ? INT16_MAX : UINT8_MAX;
}

// Both ends count, so 16 to 235 makes 220 codes.
float code_count(ucc_levels_t levels) { return static_cast<float>(levels.high - levels.low + 1); }

template <class In, class Out>
void rescale_c(uint8_t* const* destination, const uint8_t* const* source, uint32_t width, const void* block) {
    const auto coefs = *static_cast<const ucc_coefs_levels_t*>(block);
    const uint8_t* const in = source[0];
    uint8_t* const out = destination[0];
    for (size_t x = 0; x < width; ++x) {
        // Codes below the input range count as its lowest. Without the limit the negative
        // difference would wrap to a huge unsigned number and come out as the maximum.
        const uint32_t above_min = std::max(load_sample<In>(in, x) - coefs.in_min, 0);
        // The sum is at most 65535 * 65535 + 65535 = 4294901760, which still fits in 32 bits. For
        // 16 to 235 stretched to 0 to 255 with ratio 149, shift 7 and round 60, code 235 gives
        // (219 * 149 + 60) >> 7 = 255.
        const uint32_t scaled = (above_min * coefs.ratio + coefs.round) >> coefs.shift;
        // Only the upper end needs a limit, as the scaled value is never negative.
        store_sample<Out>(out, x, std::min<uint32_t>(scaled + coefs.out_min, coefs.out_max));
    }
}

template <class In, class Out>
constexpr ucc_kernel_row_t levels_row_c(const char* name) {
    return portable_row(name, levels_cell(IS_DEEP<In>, IS_DEEP<Out>), VARIANT_DEFAULT, rescale_c<In, Out>);
}

constexpr ucc_kernel_row_t PORTABLE_ROWS[] = {
    levels_row_c<uint8_t, uint8_t>("ucc_stage_levels_8_8_c"),
    levels_row_c<uint8_t, uint16_t>("ucc_stage_levels_8_16_c"),
    levels_row_c<uint16_t, uint8_t>("ucc_stage_levels_16_8_c"),
    levels_row_c<uint16_t, uint16_t>("ucc_stage_levels_16_16_c"),
};

}  // namespace

ucc_coefs_levels_t ucc_coefs_levels(const ucc_levels_desc_t& desc) {
    constexpr int MAX_SHIFT = 16;
    // The input range must hold at least one code, because its count is the divisor.
    const float factor = code_count(desc.out) / code_count(desc.in);
    const auto shift = static_cast<uint16_t>(std::clamp(ucc_fixed_shift(factor, largest_ratio(desc), 0), 0, MAX_SHIFT));
    // Adding 0.5 before the cast rounds to nearest: 256 / 220 at shift 7 is 148.95 and becomes
    // 149. The limit is there because rounding can reach 65536, which the 16-bit field cannot
    // hold.
    const auto ratio =
        static_cast<uint16_t>(std::min(static_cast<float>(1 << shift) * factor + 0.5, double{UINT16_MAX}));
    return {.in_min = static_cast<uint16_t>(desc.in.low),
            .out_min = static_cast<uint16_t>(desc.out.low),
            .out_max = static_cast<uint16_t>(desc.out.high),
            .ratio = ratio,
            .round = rounding_for(ratio, shift),
            .shift = shift};
}

void ucc_stage_levels_setup(ucc_stage_t& stage, const ucc_levels_desc_t& desc) {
    stage.set_block(ucc_coefs_levels(desc));
    // The portable rows are registered under the same pair of depth flags, so the cell leads to a
    // kernel whose sample types fit the planes.
    stage.cell = levels_cell(is_deep(desc.in_depth), is_deep(desc.out_depth));
}

void register_levels_kernels(ucc_kernel_matrix_t& matrix) {
    matrix.add(PORTABLE_ROWS);
    matrix.add(LEVELS_SSE41_KERNELS);
    matrix.add(LEVELS_AVX2_KERNELS);
}

}  // namespace mp2vdec
