// One pass over the line for each output plane, so that its row of the matrix stays in registers.
#include "colour/stages/matrix/matrix.h"
#include "colour/stages/sample_vectors.h"

namespace mp2vdec {
namespace {

// One row of the matrix with its constants spread over vectors, for one output plane. fixed_row_t
// has the same interface, so that multiply() can take either.
template <class Sample>
class float_row_t {
public:
    static constexpr kernel_variant_e VARIANT = VARIANT_FLOAT;

    float_row_t(const ucc_coefs_matrix_t& coefs, uint32_t plane)
        : offset_(to_floats(splat(coefs.offset[plane]))),
          low_(splat(static_cast<float>(coefs.clip[plane].low))),
          high_(splat(static_cast<float>(coefs.clip[plane].high))) {
        // The offsets are those of the inputs, while offset_ above belongs to the output plane.
        for (uint32_t input = 0; input < MAX_PLANES; ++input)
            terms_[input] = {splat(coefs.offset[input]), splat(coefs.coef[plane][input])};
    }

    lanes<Sample> samples(const uint8_t* const* lines, size_t first) const {
        return narrow_results<Sample>(first, [&](size_t x) {
            const auto term = [&](uint32_t input) {
                return to_floats(load_ints<Sample>(lines[input], x) - terms_[input].offset) * terms_[input].weight;
            };
            // Limited before the conversion, so that only values within the clip range are turned
            // into integers. As the limits are whole numbers, truncating afterwards cannot leave
            // the range.
            return truncate(limit(term(0) + term(1) + term(2) + splat(0.5f) + offset_, low_, high_));
        });
    }

private:
    struct term_t {
        ints_t offset;
        floats_t weight;
    };

    term_t terms_[MAX_PLANES];
    floats_t offset_, low_, high_;
};

// The fixed-point row, which works in lanes of sum_t, twice as wide as a sample.
template <class Sample>
class fixed_row_t {
public:
    static constexpr kernel_variant_e VARIANT = VARIANT_FIXED;

    fixed_row_t(const ucc_coefs_matrix_t& coefs, uint32_t plane)
        : offset_(sums_of(coefs.offset[plane])),
          low_(splat(static_cast<Sample>(coefs.clip[plane].low))),
          high_(splat(static_cast<Sample>(coefs.clip[plane].high))) {
        const ucc_fixed_matrix_t& fixed = coefs.fixed;
        // The fixed tables are flat, row after row, so `i` starts at the row's first entry: plane
        // 1 of three uses entries 3, 4 and 5.
        for (uint32_t input = 0, i = MAX_PLANES * plane; input < MAX_PLANES; ++input, ++i) {
            terms_[input] = {sums_of(coefs.offset[input]), sums_of(fixed.fixed_coef[i]), sums_of(fixed.bias[i]),
                             shift_count(fixed.pre_shift[i]), shift_count(fixed.post_shift[i])};
        }
    }

    lanes<Sample> samples(const uint8_t* const* lines, size_t first) const {
        const auto sums = [&](size_t x) {
            return terms_[0].of(lines[0], x) + terms_[1].of(lines[1], x) + terms_[2].of(lines[2], x) + offset_;
        };
        // The limits are held as samples, so the sums are narrowed first, unlike in float_row_t.
        // Two vectors of sums make one vector of samples.
        return limit(as<Sample>(narrow_in_order(sums(first), sums(first + LANE_COUNT<sum_t>))), low_, high_);
    }

private:
    using sum_t = sum_of<Sample>;

    struct term_t {
        lanes<sum_t> offset, weight, bias;
        __m128i pre_shift, post_shift;

        lanes<sum_t> of(const uint8_t* line, size_t x) const {
            // Bytes widen to 16-bit lanes and 16-bit samples to 32-bit ones, which leaves room for
            // the sign of the difference.
            const auto inputs =
                lanes<sum_t>(IS_DEEP<Sample> ? load_ints<Sample>(line, x).bits : load_words<Sample>(line, x).bits);
            // The same steps as fixed_row() in the portable kernel: shift up, keep the upper half
            // of the product, add the bias, shift down. Each term is rounded before the sum, so
            // merging the three roundings would change results.
            return (multiply_high((inputs - offset) << pre_shift, weight) + bias) >> post_shift;
        }
    };

    static lanes<sum_t> sums_of(int32_t value) { return splat(static_cast<sum_t>(value)); }

    term_t terms_[MAX_PLANES];
    lanes<sum_t> offset_;
    lanes<Sample> low_, high_;
};

template <class Sample, template <class> class Row, store_e Store>
[[gnu::flatten]] void multiply(uint8_t* const* destination, const uint8_t* const* source, uint32_t width,
                               const void* block) {
    const uint8_t* const lines[] = {source[0], source[1], source[2]};
    // Every pass reads all three source lines again, after earlier passes have written their
    // planes. The destination lines must therefore not share memory with the sources.
    for (uint32_t plane = 0; plane < MAX_PLANES; ++plane) {
        const Row<Sample> row(*static_cast<const ucc_coefs_matrix_t*>(block), plane);
        write_vectors<Sample, Store>(destination[plane], width, [&](size_t x) { return row.samples(lines, x); });
    }
}

// The cell and variant follow from the template arguments and must agree with the portable rows
// for the same depth and arithmetic.
template <class Sample, template <class> class Row>
constexpr ucc_kernel_row_t matrix_row(const char* name) {
    return simd_row(name, auxiliary_cell(COLUMN_MATRIX + IS_DEEP<Sample>), TIER_SIMD16, Row<Sample>::VARIANT,
                    multiply<Sample, Row, store_e::STREAMED>, multiply<Sample, Row, store_e::CACHED>,
                    LANE_COUNT<Sample>);
}

constexpr ucc_kernel_row_t ROWS[] = {
    matrix_row<uint8_t, fixed_row_t>("ucc_stage_matrix_8_fixed"),
    matrix_row<uint8_t, float_row_t>("ucc_stage_matrix_8_float"),
    matrix_row<uint16_t, fixed_row_t>("ucc_stage_matrix_16_fixed"),
    matrix_row<uint16_t, float_row_t>("ucc_stage_matrix_16_float"),
};

}  // namespace

constinit const ucc_kernel_table_t MATRIX_SSE41_KERNELS = ROWS;

}  // namespace mp2vdec
