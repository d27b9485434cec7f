// Accelerated decoding: brackets the slices of each frame or field with the owner's acceleration calls.
#pragma once

#include <cstdint>

#include "decoder/engine/notify.h"
#include "decoder/engine/slice_chunk.h"
#include "decoder/hwaccel/protocol.h"
#include "decoder/picture/picture_state.h"
#include "decoder/slice/slice.h"

namespace mp2vdec {

class c_accelerated_decoder {
public:
    c_accelerated_decoder(const CExtAllocator& allocator, i_notify& owner, const hw_accel_params_t& params)
        : allocator_(allocator), owner_(owner), params_(params) {}

    // Whether the surfaces were made for another size; true at most once.
    bool surfaces_differ_from(uint32_t width, uint32_t height);

    // `newest_reference` is the current picture itself unless that is a B picture. A picture that gets no surface or
    // cannot be begun is skipped. False when the configuration has no slice decoder; throws std::bad_alloc.
    bool decode_slices(const picture_state_t& state, const c_picture* newest_reference, const slice_chunk_t& chunk);

private:
    CExtAllocator allocator_;
    i_notify& owner_;
    hw_accel_params_t params_;
    host_ptr<c_slice> decoder_;
};

}  // namespace mp2vdec
