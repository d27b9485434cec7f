// Draws the rows that come next into the cache while the current row is decoded.
#pragma once

#include <array>
#include <cstdint>

#include "decoder/picture/picture_state.h"
#include "decoder/slice/macroblock_place.h"

namespace mp2vdec {

// A row of macroblocks walks along 32 lines in each of up to three pictures, which is more than a processor can follow
// by itself. But it is one stretch of memory in each plane, so every macroblock asks for its own size of such a
// stretch, in the order in which memory delivers best.
class c_prefetcher {
public:
    void begin_picture(const picture_state_t& state, const picture_geometry_t& geometry) {
        count_ = 0;
        if (state.layout.luma.size() < SMALLEST_PLANE) return;
        share_ = plane_offsets_t{LUMA_SHARE, LUMA_SHARE >> (geometry.chroma_shift_x + geometry.chroma_shift_y)};
        to_cr_ = geometry.to_cr;
        row_size_ = geometry.lines(MACROBLOCK_SIZE);
        // One row ahead; in the references two, since vectors reach into the next row already.
        add(&state.current, 1);
        add(state.forward, 2);
        add(state.backward, 2);
    }

    [[gnu::always_inline]] void prefetch(int row, int column) const {
        const plane_offsets_t offsets = row_size_ * row + share_ * column;
        for (size_t i = 0; i < count_; ++i) {
            for (ptrdiff_t at = 0; at < LUMA_SHARE; at += CACHE_LINE) fetch(starts_[i].luma + offsets.luma + at);
            ptrdiff_t at = 0;
            do {
                fetch(starts_[i].cb + offsets.chroma + at);
                fetch(starts_[i].cb + offsets.chroma + at + to_cr_);
            } while ((at += CACHE_LINE) < share_.chroma);
        }
    }

private:
    static constexpr int INTO_SECOND_LEVEL = 2;
    static constexpr ptrdiff_t CACHE_LINE = 64;
    static constexpr ptrdiff_t LUMA_SHARE = MACROBLOCK_SIZE * MACROBLOCK_SIZE;
    static constexpr size_t SMALLEST_PLANE = 256 << 10;  // smaller pictures stay in the cache

    struct addresses_t {
        uintptr_t luma, cb;  // not pointers, since the last rows' lie beyond the picture
    };

    void add(const c_picture* picture, int rows_ahead) {
        if (!picture) return;
        const planes_t planes = planes_of(*picture);
        const plane_offsets_t lead = row_size_ * rows_ahead;
        starts_[count_++] = {reinterpret_cast<uintptr_t>(planes.luma) + lead.luma,
                             reinterpret_cast<uintptr_t>(planes.cb) + lead.chroma};
    }

    [[gnu::always_inline]] static void fetch(uintptr_t address) {
        __builtin_prefetch(reinterpret_cast<const void*>(address), 0, INTO_SECOND_LEVEL);
    }

    std::array<addresses_t, 3> starts_{};
    size_t count_ = 0;
    plane_offsets_t row_size_, share_;
    ptrdiff_t to_cr_ = 0;
};

}  // namespace mp2vdec
