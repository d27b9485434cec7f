// The single-precision inverse DCT with SSE2.
#include "decoder/slice/dsp/idct_rows128.h"

namespace mp2vdec {
namespace {

// Ck = cos(k pi / 16) / 2.
constexpr float C1 = 0.490392640201615225f, C2 = 0.461939766255643378f, C3 = 0.415734806151272619f;
// Also the weight of x0: cos(0) / 2 divided by the root of 2 is the same number.
constexpr float C4 = 0.353553390593273762f;
constexpr float C5 = 0.277785116509801112f, C6 = 0.191341716182544886f, C7 = 0.097545161008064134f;

// Four neighbouring columns of a block.
struct half_block_t {
    __m128 row[BLOCK_SIZE];
};

// A one-dimensional transform down the rows, for four columns at once. The even inputs give a
// symmetric part and the odd ones an antisymmetric part, so outputs k and 7 - k share their sums.
void transform_columns(half_block_t& half) {
    // The binding copies the array, so the stores into half.row below cannot disturb the inputs.
    const auto [x0, x1, x2, x3, x4, x5, x6, x7] = half.row;
    const __m128 even[] = {
        C4 * x0 + C2 * x2 + C4 * x4 + C6 * x6,
        C4 * x0 + C6 * x2 - C4 * x4 - C2 * x6,
        C4 * x0 - C6 * x2 - C4 * x4 + C2 * x6,
        C4 * x0 - C2 * x2 + C4 * x4 - C6 * x6,
    };
    const __m128 odd[] = {
        C1 * x1 + C3 * x3 + C5 * x5 + C7 * x7,
        C3 * x1 - C7 * x3 - C1 * x5 - C5 * x7,
        C5 * x1 - C1 * x3 + C7 * x5 + C3 * x7,
        C7 * x1 - C5 * x3 + C3 * x5 - C1 * x7,
    };
    for (int k = 0; k < BLOCK_SIZE / 2; ++k) {
        half.row[k] = even[k] + odd[k];
        half.row[BLOCK_SIZE - 1 - k] = even[k] - odd[k];
    }
}

// Transposes each 4x4 quarter in place, then exchanges the upper right quarter with the lower left
// one.
void transpose(half_block_t& left, half_block_t& right) {
    for (__m128* quarter : {left.row, left.row + 4, right.row, right.row + 4})
        _MM_TRANSPOSE4_PS(quarter[0], quarter[1], quarter[2], quarter[3]);
    for (int k = 0; k < BLOCK_SIZE / 2; ++k) std::swap(left.row[4 + k], right.row[k]);
}

rows128_t transform(block_t& block) {
    half_block_t left, right;
    for (int y = 0; y < BLOCK_SIZE; ++y) {
        // Interleaving each value with its sign word extends it to 32 bits, which the conversion
        // to float needs.
        const __m128i row = *row_of(block, y), sign = _mm_srai_epi16(row, 15);
        left.row[y] = _mm_cvtepi32_ps(_mm_unpacklo_epi16(row, sign));
        right.row[y] = _mm_cvtepi32_ps(_mm_unpackhi_epi16(row, sign));
    }
    // The rows first, then the columns.
    for (int pass = 0; pass < 2; ++pass) {
        // transform_columns() works only downwards, so the first transposition makes it act on the
        // rows. The second restores raster order for the columns.
        transpose(left, right);
        transform_columns(left);
        transform_columns(right);
    }
    // Under the default rounding mode the conversion rounds to nearest, with ties to even, and the
    // pack then saturates to 16 bits.
    rows128_t residual;
    for (int y = 0; y < BLOCK_SIZE; ++y)
        residual[y] = _mm_packs_epi32(_mm_cvtps_epi32(left.row[y]), _mm_cvtps_epi32(right.row[y]));
    return residual;
}

struct float_idct_t {
    template <idct_output_e Output, bool Keep>
    static void run(block_t* blocks, const block_target_t* targets, size_t count) {
        // transform() returns the residual by value, so write_block() is free to clear or refill
        // the same block.
        for (size_t i = 0; i < count; ++i) write_block<Output, Keep>(transform(blocks[i]), blocks[i], targets[i]);
    }
};

}  // namespace

// idct_put_float_sse, idct_add_float_sse, idct_put_keep_float_sse, idct_add_keep_float_sse
constinit const idct_family_t idct_float_sse = idct_family_of<float_idct_t>;

}  // namespace mp2vdec
