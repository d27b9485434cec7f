// The portable inverse DCTs, and the choice among all of them.
#include "decoder/slice/dsp/idct.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "decoder/slice/dsp/idct_integer.h"
#include "platform/cpu.h"

namespace mp2vdec {
namespace {

int16_t saturate(int32_t value) { return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX)); }

// One 16-bit SIMD lane in plain C++, for use as the Words of idct_columns(). Operands widen to int
// before the constructor clamps the result, so 30000 + 10000 gives 32767, as a saturating add
// does.
struct word_t {
    explicit word_t(int32_t wide = 0) : value(saturate(wide)) {}

    word_t operator+(word_t other) const { return word_t(value + other.value); }
    word_t operator-(word_t other) const { return word_t(value - other.value); }
    // Keeps the high half, which makes a constant a fraction of 65536: 1000 * 13036 gives 198,
    // about 1000 tan(pi / 16).
    word_t operator*(word_t other) const { return word_t(value * other.value >> 16); }
    word_t operator|(word_t other) const { return word_t(value | other.value); }
    word_t operator>>(int shift) const { return word_t(value >> shift); }

    int16_t value;
};

// The sums wrap around, as they do in SIMD, for coefficients far beyond what inverse quantisation gives.
void idct_rows_c(block_t& block) {
    for (int row = 0; row < BLOCK_SIZE; ++row) {
        int16_t* const out = &block[row * BLOCK_SIZE];
        std::array<int16_t, BLOCK_SIZE> x;
        // The outputs overwrite the row from both ends, so the inputs have to be copied first.
        std::copy_n(out, BLOCK_SIZE, x.begin());
        // Each row has its own weights, because they include the scale factor that the column pass
        // leaves out for that row.
        const idct_row_table_t& table = idct_row_tables[row];
        for (int k = 0; k < BLOCK_SIZE / 2; ++k) {
            const auto weigh = [&](const pair_weights_t& weights, int first) {
                // The two products fit in an int with these weights. Further sums may not, so they
                // continue unsigned, where wrapping is defined.
                return static_cast<uint32_t>(weights[2 * k] * x[first] + weights[2 * k + 1] * x[first + 2]);
            };
            // The rounding term goes into the even half only, since that half enters both a + b
            // and a - b.
            const uint32_t a = weigh(table.x0_x2, 0) + weigh(table.x4_x6, 4) + ROW_ROUNDING;
            const uint32_t b = weigh(table.x1_x3, 1) + weigh(table.x5_x7, 5);
            out[k] = saturate(static_cast<int32_t>(a + b) >> ROW_SHIFT);
            out[BLOCK_SIZE - 1 - k] = saturate(static_cast<int32_t>(a - b) >> ROW_SHIFT);
        }
    }
}

void idct_columns_c(block_t& block) {
    for (int column = 0; column < BLOCK_SIZE; ++column) {
        std::array<word_t, BLOCK_SIZE> x;
        for (int row = 0; row < BLOCK_SIZE; ++row) x[row].value = block[row * BLOCK_SIZE + column];
        idct_columns(x);
        for (int row = 0; row < BLOCK_SIZE; ++row) block[row * BLOCK_SIZE + column] = x[row].value;
    }
}

// The rows must come first, as their weights prepare the column pass. A lone DC coefficient of 64
// becomes 256 all along row 0, (16384 * 64 + 2048) >> 12, and the columns then divide by 32, which
// gives 8 everywhere.
void idct_integer_transform(block_t& block) {
    idct_rows_c(block);
    idct_columns_c(block);
}

using matrix_t = std::array<std::array<double, BLOCK_SIZE>, BLOCK_SIZE>;

// By position, then frequency (ISO/IEC 13818-2 Annex A).
const matrix_t& idct_reference_basis() {
    // Built once, on the first call. The factor 0.5 applies in each of the two passes, and
    // frequency 0 is divided by the root of 2 as well, so a lone DC coefficient is scaled by 1/8
    // in all.
    static const matrix_t basis = [] {
        matrix_t result;
        for (int x = 0; x < BLOCK_SIZE; ++x)
            for (int u = 0; u < BLOCK_SIZE; ++u)
                result[x][u] =
                    std::cos((2 * x + 1) * u * (std::numbers::pi / 16)) / (u ? 1 : std::numbers::sqrt2) * 0.5;
        return result;
    }();
    return basis;
}

// Separable like the integer form, but the row results stay in double precision, so rounding
// happens once, at the end.
void idct_reference_transform(block_t& block) {
    const matrix_t& basis = idct_reference_basis();
    matrix_t rows{};
    for (int v = 0; v < BLOCK_SIZE; ++v)
        for (int x = 0; x < BLOCK_SIZE; ++x)
            for (int u = 0; u < BLOCK_SIZE; ++u) rows[v][x] += block[v * BLOCK_SIZE + u] * basis[x][u];

    for (int y = 0; y < BLOCK_SIZE; ++y)
        for (int x = 0; x < BLOCK_SIZE; ++x) {
            double sum = 0;
            for (int v = 0; v < BLOCK_SIZE; ++v) sum += rows[v][x] * basis[y][v];
            // The cast truncates towards zero, so adding or subtracting 0.5 first rounds to
            // nearest with halves away from zero: -2.5 becomes -3.
            block[y * BLOCK_SIZE + x] = static_cast<int16_t>(static_cast<int32_t>(sum < 0 ? sum - 0.5 : sum + 0.5));
        }
}

// block_put_clip_c, block_add_clip_c
template <idct_output_e Output>
void write_block_c(const block_t& residual, block_target_t target) {
    for (int y = 0; y < BLOCK_SIZE; ++y) {
        uint8_t* const line = target.samples + y * target.stride;
        for (int x = 0; x < BLOCK_SIZE; ++x) {
            const int prediction = Output == idct_output_e::ADD ? line[x] : 0;
            // The sum is formed as an int and cannot wrap before the clamp: 200 + 100 is stored as
            // 255.
            line[x] = static_cast<uint8_t>(std::clamp(prediction + residual[y * BLOCK_SIZE + x], 0, 255));
        }
    }
}

template <void (*Transform)(block_t&)>
struct portable_idct_t {
    template <idct_output_e Output, bool Keep>
    static void run(block_t* blocks, const block_target_t* targets, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            Transform(blocks[i]);
            write_block_c<Output>(blocks[i], targets[i]);
            // c_block_decoder writes only coded coefficients into a block, so any left-over value
            // would leak into the next macroblock.
            if constexpr (!Keep) blocks[i] = {};
        }
    }
};

}  // namespace

// idct_put_c, idct_add_c, idct_put_keep_c, idct_add_keep_c
constinit const idct_family_t idct_c = idct_family_of<portable_idct_t<idct_integer_transform>>;
// idct_put_reference, idct_add_reference and their keep forms
constinit const idct_family_t idct_reference = idct_family_of<portable_idct_t<idct_reference_transform>>;

// Without SSE2 only the portable forms remain. Reference mode takes precedence over AVX2, because
// the AVX2 kernels are integer ones.
const idct_family_t& choose_idct(bool reference_mode, uint32_t cpu_flags) {
    if (!(cpu_flags & CPU_FLAG_SSE2)) return reference_mode ? idct_reference : idct_c;
    if (reference_mode) return idct_float_sse;
    return cpu_flags & CPU_FLAG_AVX2 ? idct_avx2 : idct_sse2;
}

}  // namespace mp2vdec
