// The integer inverse DCT with AVX2: two blocks at a time, one in each half of the vectors.
#include <immintrin.h>

#include "decoder/slice/dsp/idct_integer.h"
#include "decoder/slice/dsp/idct_rows128.h"

namespace mp2vdec {
namespace {

// The Words of idct_columns().
struct words256_t {
    words256_t() = default;
    // Implicit, so that the operators below can return the result of an intrinsic directly.
    words256_t(__m256i vector) : v(vector) {}
    explicit words256_t(int16_t value) : v(_mm256_set1_epi16(value)) {}

    // Saturates like word_t in the portable form; a wrapping add would break the agreement between
    // the two.
    words256_t operator+(words256_t other) const { return _mm256_adds_epi16(v, other.v); }
    words256_t operator-(words256_t other) const { return _mm256_subs_epi16(v, other.v); }
    words256_t operator*(words256_t other) const { return _mm256_mulhi_epi16(v, other.v); }
    words256_t operator|(words256_t other) const { return _mm256_or_si256(v, other.v); }
    words256_t operator>>(int shift) const { return _mm256_srai_epi16(v, shift); }

    __m256i v;
};

// The weights for two rows side by side.
struct alignas(32) wide_row_table_t {
    // Each member fills 32 bytes, so the alignment of the struct holds for all four and weigh()
    // can use aligned loads.
    std::array<pair_weights_t, 2> x0_x2, x4_x6, x1_x3, x5_x7;
};

// The lower row goes into the low 128 bits, matching the order in which two neighbouring rows of a
// block are loaded.
consteval wide_row_table_t side_by_side(int low_row, int high_row) {
    const idct_row_table_t &low = idct_row_tables[low_row], &high = idct_row_tables[high_row];
    return {{low.x0_x2, high.x0_x2}, {low.x4_x6, high.x4_x6}, {low.x1_x3, high.x1_x3}, {low.x5_x7, high.x5_x7}};
}

constexpr wide_row_table_t ROW_PAIR_TABLES[] = {side_by_side(0, 1), side_by_side(2, 3), side_by_side(4, 5),
                                                side_by_side(6, 7)};

// Multiplies inputs First and First + 2 of each row with their weights.
template <int First>
__m256i weigh(__m256i rows, const std::array<pair_weights_t, 2>& weights) {
    // Byte indices that copy one pair of inputs into every 32-bit element of a row. First = 0
    // selects bytes 0, 1, 4, 5, which are x0 and x2; First = 5 adds 10 to each and selects x5 and
    // x7.
    const __m256i pair_bytes = _mm256_set1_epi32(0x05'04'01'00 + First * 0x02'02'02'02);
    return _mm256_madd_epi16(_mm256_shuffle_epi8(rows, pair_bytes),
                             _mm256_load_si256(reinterpret_cast<const __m256i*>(&weights)));
}

// Two rows fill one vector, and block_t is aligned to 32 bytes, so the pointer can be dereferenced
// directly.
__m256i* row_pair_of(block_t& block, int pair) { return reinterpret_cast<__m256i*>(&block) + pair; }

// The row pass of rows 2 * pair and 2 * pair + 1.
[[gnu::always_inline]] inline __m256i transform_rows(block_t& block, int pair) {
    const wide_row_table_t& table = ROW_PAIR_TABLES[pair];
    const __m256i rows = *row_pair_of(block, pair);
    const __m256i a = _mm256_add_epi32(_mm256_add_epi32(weigh<0>(rows, table.x0_x2), weigh<4>(rows, table.x4_x6)),
                                       _mm256_set1_epi32(ROW_ROUNDING));
    const __m256i b = _mm256_add_epi32(weigh<1>(rows, table.x1_x3), weigh<5>(rows, table.x5_x7));
    const __m256i left = _mm256_srai_epi32(_mm256_add_epi32(a, b), ROW_SHIFT);
    const __m256i right = _mm256_srai_epi32(_mm256_sub_epi32(a, b), ROW_SHIFT);
    // The pack saturates to 16 bits and works within each half, giving outputs 0, 1, 2, 3, 7, 6,
    // 5, 4 of a row. The shuffle reverses the upper four into raster order.
    return _mm256_shufflehi_epi16(_mm256_packs_epi32(left, right), _MM_SHUFFLE(0, 1, 2, 3));
}

constexpr int ROW_PAIRS = BLOCK_SIZE / 2;
// Selectors for _mm256_permute2x128_si256: the low halves of both operands, or the high halves,
// with the first operand's half placed low.
constexpr int LOW_HALVES = 0x20, HIGH_HALVES = 0x31;

template <idct_output_e Output, bool Keep>
void transform_one(block_t& block, block_target_t target) {
    // A single block would fill only half of each wide vector in the column pass, so the two rows
    // are split into 128-bit vectors.
    rows128_t rows;
    for (int pair = 0; pair < ROW_PAIRS; ++pair) {
        const __m256i both = transform_rows(block, pair);
        rows[2 * pair] = _mm256_castsi256_si128(both);
        rows[2 * pair + 1] = _mm256_extracti128_si256(both, 1);
    }
    idct_columns(rows);
    write_block<Output, Keep>(rows, block, target);
}

template <idct_output_e Output, bool Keep>
void transform_two(block_t* blocks, block_target_t first, block_target_t second) {
    std::array<words256_t, BLOCK_SIZE> rows;
    for (int pair = 0; pair < ROW_PAIRS; ++pair) {
        const __m256i of_first = transform_rows(blocks[0], pair), of_second = transform_rows(blocks[1], pair);
        // Regroups from two rows of one block to the same row of both blocks. The column pass then
        // handles 16 columns at once, the first block in the low half.
        rows[2 * pair] = _mm256_permute2x128_si256(of_first, of_second, LOW_HALVES);
        rows[2 * pair + 1] = _mm256_permute2x128_si256(of_first, of_second, HIGH_HALVES);
    }
    idct_columns(rows);

    const auto line = [](block_target_t target, int y) { return target.samples + y * target.stride; };
    const auto sum = [&](int y) {
        if constexpr (Output == idct_output_e::PUT) return rows[y].v;
        // A plain add is enough: the column pass ends with a shift by 5, so residuals lie in
        // -1024..1023, and a sample adds at most 255. PUT returns earlier and does not read the
        // picture.
        return _mm256_add_epi16(rows[y].v, _mm256_cvtepu8_epi16(load8_pair(line(first, y), line(second, y))));
    };
    for (int pair = 0; pair < ROW_PAIRS; ++pair) {
        const int y = 2 * pair;
        // The keep form undoes the regrouping, so that each block gets its own two rows back in
        // raster order.
        const __m256i zero = _mm256_setzero_si256();
        *row_pair_of(blocks[0], pair) = Keep ? _mm256_permute2x128_si256(rows[y].v, rows[y + 1].v, LOW_HALVES) : zero;
        *row_pair_of(blocks[1], pair) = Keep ? _mm256_permute2x128_si256(rows[y].v, rows[y + 1].v, HIGH_HALVES) : zero;
        // Clips to 0..255 and packs within each half, which leaves lines y and y + 1 of the first
        // block in the low half and those of the second in the high half.
        const __m256i samples = _mm256_packus_epi16(sum(y), sum(y + 1));
        store8_pair(line(first, y), line(first, y + 1), _mm256_castsi256_si128(samples));
        store8_pair(line(second, y), line(second, y + 1), _mm256_extracti128_si256(samples, 1));
    }
}

struct avx2_idct_t {
    template <idct_output_e Output, bool Keep>
    static void run(block_t* blocks, const block_target_t* targets, size_t count) {
        size_t i = 0;
        // Five blocks make two pairs and one single; a count of 0 does nothing. The targets of a
        // pair may have different strides, since each line address comes from its own target.
        for (; i + 2 <= count; i += 2) transform_two<Output, Keep>(blocks + i, targets[i], targets[i + 1]);
        if (i < count) transform_one<Output, Keep>(blocks[i], targets[i]);
    }
};

}  // namespace

// idct_put_avx2, idct_add_avx2, idct_put_keep_avx2, idct_add_keep_avx2
constinit const idct_family_t idct_avx2 = idct_family_of<avx2_idct_t>;

}  // namespace mp2vdec
