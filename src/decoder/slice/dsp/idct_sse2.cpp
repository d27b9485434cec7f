// The integer inverse DCT with SSE2.
#include "decoder/slice/dsp/idct_integer.h"
#include "decoder/slice/dsp/idct_rows128.h"

namespace mp2vdec {
namespace {

// Multiplying by 0b01010101 repeats the pair number in all four selectors, so Pair 2 gives
// 0b10101010 and fills the vector with pair 2. Each 32-bit lane then holds the sum of two
// products. The weights must be 16-byte aligned.
template <int Pair>
__m128i weigh(__m128i pairs, const pair_weights_t& weights) {
    return _mm_madd_epi16(_mm_shuffle_epi32(pairs, Pair * 0b01'01'01'01),
                          _mm_load_si128(reinterpret_cast<const __m128i*>(&weights)));
}

__m128i transform_row(__m128i row, const idct_row_table_t& table) {
    constexpr int SWAP_MIDDLE = _MM_SHUFFLE(3, 1, 2, 0), REVERSE = _MM_SHUFFLE(0, 1, 2, 3);
    // Reorders x0..x7 to x0 x2 x1 x3 x4 x6 x5 x7, so that each 32-bit lane holds a pair that
    // weigh() can select.
    const __m128i pairs = _mm_shufflehi_epi16(_mm_shufflelo_epi16(row, SWAP_MIDDLE), SWAP_MIDDLE);
    // The rounding term goes into a alone, because a enters both the sum and the difference below.
    const __m128i a = _mm_add_epi32(_mm_add_epi32(weigh<0>(pairs, table.x0_x2), weigh<2>(pairs, table.x4_x6)),
                                    _mm_set1_epi32(ROW_ROUNDING));
    const __m128i b = _mm_add_epi32(weigh<1>(pairs, table.x1_x3), weigh<3>(pairs, table.x5_x7));
    const __m128i left = _mm_srai_epi32(_mm_add_epi32(a, b), ROW_SHIFT);
    const __m128i right = _mm_srai_epi32(_mm_sub_epi32(a, b), ROW_SHIFT);
    // The differences come out as outputs 7, 6, 5, 4, so the upper half is reversed after packing
    // with saturation.
    return _mm_shufflehi_epi16(_mm_packs_epi32(left, right), REVERSE);
}

struct sse2_idct_t {
    template <idct_output_e Output, bool Keep>
    static void run(block_t* blocks, const block_target_t* targets, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            rows128_t rows;
            for (int y = 0; y < BLOCK_SIZE; ++y) rows[y] = transform_row(*row_of(blocks[i], y), idct_row_tables[y]);
            idct_columns(rows);
            write_block<Output, Keep>(rows, blocks[i], targets[i]);
        }
    }
};

}  // namespace

// idct_put_sse2, idct_add_sse2, idct_put_keep_sse2, idct_add_keep_sse2
constinit const idct_family_t idct_sse2 = idct_family_of<sse2_idct_t>;

}  // namespace mp2vdec
