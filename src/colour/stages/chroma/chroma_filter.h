// Where chroma samples sit, and the filters of 3 or 4 taps that change their sampling by a whole factor.
#pragma once

#include "colour/stages/resample/filters.h"
#include "colour/stages/resample/polyphase.h"

namespace mp2vdec {

// More samples (interpolation) or fewer (decimation) by a factor of 1, 2, 4 or 8. Factor 1 counts as interpolation.
struct chroma_ratio_t {
    bool interpolate;
    int factor;

    static constexpr chroma_ratio_t between(int in_factor, int out_factor) {
        return in_factor >= out_factor ? chroma_ratio_t{true, in_factor / out_factor}
                                       : chroma_ratio_t{false, out_factor / in_factor};
    }

    constexpr int in_step() const { return interpolate ? 1 : factor; }
    constexpr int out_step() const { return interpolate ? factor : 1; }
    constexpr int taps() const { return factor == 1 ? 3 : 4; }

    // The input under tap 0 of an output, such that the taps lie evenly around it.
    constexpr int first_tap(int output) const {
        if (factor == 1) return output - 1;
        if (interpolate) return (output + factor / 2) / factor - 2;
        return output * factor + factor / 2 - 2;
    }
};

// The phase shifts of the two sample grids, in samples.
struct chroma_phases_t {
    float source, destination;
};

// Centre siting: each coarse sample lies in the middle of the fine samples that it stands for.
chroma_phases_t ucc_chroma_default_phases(chroma_ratio_t ratio);

polyphase_t ucc_chroma_coefficients(const CExtAllocator& allocator, chroma_ratio_t ratio, chroma_phases_t phases,
                                    ucc_filter_fn_t filter, uint32_t depth);

}  // namespace mp2vdec
