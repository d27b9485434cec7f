/*
 * Builds the table of motion compensation functions at compile time, the portable bank at index 0
 * and the SSE2 bank at index 1. Each function predicts one block from a reference picture and
 * either stores the result or averages it into the destination. Blocks 16 wide cover one plane and
 * ignore to_cr; blocks 8 wide cover two planes, the second lying to_cr bytes from the first. Both
 * forms have to round alike, since either may stand in for the other.
 */
#include "slice/dsp/mocomp.h"

#include "slice/dsp/sample_pairs.h"

namespace mp2vdec {
namespace {

enum operation_e { PUT, AVG };

template <operation_e Operation, int Width, bool HalfV, bool HalfH>
struct portable_t {
    static void predict_plane(size_t rows, uint8_t* dst, const uint8_t* src, ptrdiff_t stride) {
        // A zero offset lets one formula serve all four cases. With 5 and 8 side by side and no
        // vertical half, (5 + 8 + 5 + 8 + 2) >> 2 is 7, the same as (5 + 8 + 1) >> 1.
        const ptrdiff_t right = HalfH, below = HalfV ? stride : 0;
        for (ptrdiff_t line = 0; rows--; line += stride)
            for (ptrdiff_t at = line; at < line + Width; ++at) {
                // Where there is no half sample, the same sample counts twice.
                const int sample = (src[at] + src[at + right] + src[at + below] + src[at + below + right] + 2) >> 2;
                dst[at] = static_cast<uint8_t>(Operation == AVG ? (sample + dst[at] + 1) >> 1 : sample);
            }
    }

    static void run(size_t rows, uint8_t* dst, const uint8_t* src, ptrdiff_t stride, ptrdiff_t to_cr) {
        predict_plane(rows, dst, src, stride);
        if constexpr (Width == 8) predict_plane(rows, dst + to_cr, src + to_cr, stride);
    }
};

template <operation_e Operation, int Width, bool HalfV, bool HalfH>
struct sse2_t {
    static __m128i load(const uint8_t* samples, ptrdiff_t to_cr) {
        if constexpr (Width == 8) return load8_pair(samples, samples + to_cr);
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples));
    }

    static void store(uint8_t* samples, ptrdiff_t to_cr, __m128i prediction) {
        if constexpr (Operation == AVG) prediction = _mm_avg_epu8(prediction, load(samples, to_cr));
        if constexpr (Width == 8)
            store8_pair(samples, samples + to_cr, prediction);
        else
            _mm_storeu_si128(reinterpret_cast<__m128i*>(samples), prediction);
    }

    // A row after horizontal interpolation.
    struct row_t {
        __m128i samples;
        __m128i rounded_up;  // in the lowest bit
    };

    static row_t load_row(const uint8_t* src, ptrdiff_t to_cr) {
        const __m128i left = load(src, to_cr);
        if constexpr (!HalfH) return {left, _mm_setzero_si128()};
        const __m128i right = load(src + 1, to_cr);
        return {_mm_avg_epu8(left, right), left ^ right};
    }

    // An average of averages is one too high where it rounds up what was rounded up already.
    static __m128i between(row_t above, row_t below) {
        // For 1, 2 above 1, 1 the row averages are 2 (rounded up) and 1, and their average is 2.
        // The exact value is (5 + 2) >> 2 = 1, so the excess bit takes one off.
        const __m128i excess = (above.rounded_up | below.rounded_up) & (above.samples ^ below.samples);
        return _mm_sub_epi8(_mm_avg_epu8(above.samples, below.samples), excess & _mm_set1_epi8(1));
    }

    // The count is tested only after four rows, so rows must be a positive multiple of 4. With
    // HalfV one line below the block is read too.
    static void run(size_t rows, uint8_t* dst, const uint8_t* src, ptrdiff_t stride, ptrdiff_t to_cr) {
        constexpr int STEP = 4;
        row_t above{};
        if constexpr (HalfV) above = load_row(src, to_cr);
        ptrdiff_t line = 0;
        do {
            for (int i = 0; i < STEP; ++i, line += stride) {
                const row_t row = load_row(src + line + (HalfV ? stride : 0), to_cr);
                store(dst + line, to_cr, HalfV ? between(above, row) : row.samples);
                // The lower row becomes the next upper one, so each source row is loaded once.
                above = row;
            }
        } while (rows -= STEP);
    }
};

template <template <operation_e, int, bool, bool> typename Form, operation_e Operation, int Width>
constexpr mocomp_group_t GROUP = {
    Form<Operation, Width, false, false>::run,  // full
    Form<Operation, Width, false, true>::run,   // h
    Form<Operation, Width, true, false>::run,   // v
    Form<Operation, Width, true, true>::run,    // hv
};

template <template <operation_e, int, bool, bool> typename Form>
constexpr mocomp_bank_t BANK = {
    .put = {GROUP<Form, PUT, 16>, GROUP<Form, PUT, 8>},  // mocomp_put16, mocomp_put8
    .avg = {GROUP<Form, AVG, 16>, GROUP<Form, AVG, 8>},  // mocomp_avg16, mocomp_avg8
};

}  // namespace

constinit const std::array<mocomp_bank_t, 2> mocomp_function_table = {BANK<portable_t>, BANK<sse2_t>};

}  // namespace mp2vdec
