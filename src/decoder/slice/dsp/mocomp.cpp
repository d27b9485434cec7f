/*
 * Builds the prediction kernels from two templates, one scalar and one SSE2, each instantiated for
 * both operations, both widths and the four half-sample positions. The resulting function pointers
 * fill a constant table, whose first bank is portable and whose second is SSE2. The kernels hold
 * no state between calls. The scalar code computes each sample with a single four-sample formula,
 * while the SSE2 code averages in stages and corrects the rounding to arrive at the same bytes, so
 * a change to the rounding of one must be matched in the other.
 */
#include "decoder/slice/dsp/mocomp.h"

#include "decoder/slice/dsp/sample_pairs.h"

namespace mp2vdec {
namespace {

enum operation_e { PUT, AVG };
// The values serve as bits, H = 1 and V = 2 with HV = 3 as both, and their order is that of the
// entries in each group of the table.
enum half_sample_e { FULL, H, V, HV };

template <operation_e Operation, int Width, half_sample_e Half>
struct portable_t {
    static void predict_plane(size_t rows, uint8_t* dst, const uint8_t* src, ptrdiff_t stride) {
        // H is 1, so the masked value is itself the distance to the right-hand neighbour. With H
        // alone, samples 10 and 11 give (10 + 11 + 10 + 11 + 2) >> 2 = 11, the same as a
        // two-sample average rounded up.
        const ptrdiff_t right = Half & H, below = Half & V ? stride : 0;
        for (ptrdiff_t line = 0; rows--; line += stride)
            for (ptrdiff_t at = line; at < line + Width; ++at) {
                // Where there is no half sample, the same sample counts twice.
                const int sample = (src[at] + src[at + right] + src[at + below] + src[at + below + right] + 2) >> 2;
                // AVG also rounds up: a prediction of 11 over a stored 10 gives 11.
                dst[at] = static_cast<uint8_t>(Operation == AVG ? (sample + dst[at] + 1) >> 1 : sample);
            }
    }

    static void run(size_t rows, uint8_t* dst, const uint8_t* src, ptrdiff_t stride, ptrdiff_t to_cr) {
        predict_plane(rows, dst, src, stride);
        // Cr is predicted in a second pass at the same distance in source and destination. The
        // 16-wide kernels ignore to_cr.
        if constexpr (Width == 8) predict_plane(rows, dst + to_cr, src + to_cr, stride);
    }
};

template <operation_e Operation, int Width, half_sample_e Half>
struct sse2_t {
    static constexpr bool HALF_H = Half & H, HALF_V = Half & V;

    // For width 8 the low half holds the samples at `samples` and the high half those at `to_cr`,
    // so one vector carries a row of both chroma planes through the same arithmetic.
    static __m128i load(const uint8_t* samples, ptrdiff_t to_cr) {
        if constexpr (Width == 8) return load8_pair(samples, samples + to_cr);
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples));
    }

    static void store(uint8_t* samples, ptrdiff_t to_cr, __m128i prediction) {
        // The destination has to be read before it is overwritten. The byte average rounds up, as
        // the scalar (sample + dst + 1) >> 1 does.
        if constexpr (Operation == AVG) prediction = _mm_avg_epu8(prediction, load(samples, to_cr));
        if constexpr (Width == 8)
            store8_pair(samples, samples + to_cr, prediction);
        else
            _mm_storeu_si128(reinterpret_cast<__m128i*>(samples), prediction);
    }

    // A row after horizontal interpolation.
    struct row_t {
        __m128i samples;
        // The other bits are leftovers of the exclusive or and mean nothing; between() masks them
        // off.
        __m128i rounded_up;  // in the lowest bit
    };

    static row_t load_row(const uint8_t* src, ptrdiff_t to_cr) {
        const __m128i left = load(src, to_cr);
        // Nothing has been rounded yet, so between() makes no correction and is a plain average of
        // two rows.
        if constexpr (!HALF_H) return {left, _mm_setzero_si128()};
        const __m128i right = load(src + 1, to_cr);
        // The lowest bit of left ^ right is 1 where the sum is odd, which is just where the
        // average was rounded up.
        return {_mm_avg_epu8(left, right), left ^ right};
    }

    // An average of averages is one too high where it rounds up what was rounded up already.
    static __m128i between(row_t above, row_t below) {
        // The second average rounds up where the lowest bits of the two rows differ. Take 10, 11
        // above and 10, 10 below: the rows average to 11 and 10, and those to 11, but (10 + 11 +
        // 10 + 10 + 2) >> 2 is 10. Here the excess bit is 1 and brings 11 down to 10.
        const __m128i excess = (above.rounded_up | below.rounded_up) & (above.samples ^ below.samples);
        return _mm_sub_epi8(_mm_avg_epu8(above.samples, below.samples), excess & _mm_set1_epi8(1));
    }

    // The row count is tested only after a group of four, and must reach exactly zero: 0 or 6
    // would wrap the unsigned counter and run on past the area.
    static void run(size_t rows, uint8_t* dst, const uint8_t* src, ptrdiff_t stride, ptrdiff_t to_cr) {
        constexpr int STEP = 4;
        row_t above{};
        // Loading the first row ahead of the loop lets each later row be loaded and interpolated
        // once, then reused as the upper neighbour of the next.
        if constexpr (HALF_V) above = load_row(src, to_cr);
        ptrdiff_t line = 0;
        do {
            for (int i = 0; i < STEP; ++i, line += stride) {
                // With a vertical half sample this is the row below the one being written, so the
                // last pass reads one row beyond the area.
                const row_t row = load_row(src + line + (HALF_V ? stride : 0), to_cr);
                store(dst + line, to_cr, HALF_V ? between(above, row) : row.samples);
                above = row;
            }
        } while (rows -= STEP);
    }
};

}  // namespace

// clang-format off
constinit const std::array<mocomp_bank_t, 2> mocomp_function_table = {{
    {
        .put = {
            .wide = {
                portable_t<PUT, 16, FULL>::run,    // mocomp_put16_full_c
                portable_t<PUT, 16, H>::run,       // mocomp_put16_h_c
                portable_t<PUT, 16, V>::run,       // mocomp_put16_v_c
                portable_t<PUT, 16, HV>::run,      // mocomp_put16_hv_c
            },
            .narrow = {
                portable_t<PUT, 8, FULL>::run,     // mocomp_put8_full_c
                portable_t<PUT, 8, H>::run,        // mocomp_put8_h_c
                portable_t<PUT, 8, V>::run,        // mocomp_put8_v_c
                portable_t<PUT, 8, HV>::run,       // mocomp_put8_hv_c
            },
        },
        .avg = {
            .wide = {
                portable_t<AVG, 16, FULL>::run,    // mocomp_avg16_full_c
                portable_t<AVG, 16, H>::run,       // mocomp_avg16_h_c
                portable_t<AVG, 16, V>::run,       // mocomp_avg16_v_c
                portable_t<AVG, 16, HV>::run,      // mocomp_avg16_hv_c
            },
            .narrow = {
                portable_t<AVG, 8, FULL>::run,     // mocomp_avg8_full_c
                portable_t<AVG, 8, H>::run,        // mocomp_avg8_h_c
                portable_t<AVG, 8, V>::run,        // mocomp_avg8_v_c
                portable_t<AVG, 8, HV>::run,       // mocomp_avg8_hv_c
            },
        },
    },
    {
        .put = {
            .wide = {
                sse2_t<PUT, 16, FULL>::run,        // mocomp_put16_full_sse2
                sse2_t<PUT, 16, H>::run,           // mocomp_put16_h_sse2
                sse2_t<PUT, 16, V>::run,           // mocomp_put16_v_sse2
                sse2_t<PUT, 16, HV>::run,          // mocomp_put16_hv_sse2
            },
            .narrow = {
                sse2_t<PUT, 8, FULL>::run,         // mocomp_put8_full_sse2
                sse2_t<PUT, 8, H>::run,            // mocomp_put8_h_sse2
                sse2_t<PUT, 8, V>::run,            // mocomp_put8_v_sse2
                sse2_t<PUT, 8, HV>::run,           // mocomp_put8_hv_sse2
            },
        },
        .avg = {
            .wide = {
                sse2_t<AVG, 16, FULL>::run,        // mocomp_avg16_full_sse2
                sse2_t<AVG, 16, H>::run,           // mocomp_avg16_h_sse2
                sse2_t<AVG, 16, V>::run,           // mocomp_avg16_v_sse2
                sse2_t<AVG, 16, HV>::run,          // mocomp_avg16_hv_sse2
            },
            .narrow = {
                sse2_t<AVG, 8, FULL>::run,         // mocomp_avg8_full_sse2
                sse2_t<AVG, 8, H>::run,            // mocomp_avg8_h_sse2
                sse2_t<AVG, 8, V>::run,            // mocomp_avg8_v_sse2
                sse2_t<AVG, 8, HV>::run,           // mocomp_avg8_hv_sse2
            },
        },
    },
}};
// clang-format on

}  // namespace mp2vdec
