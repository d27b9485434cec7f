// Software decoding: gives the slices of each frame or field to the host's thread, to one worker, or to all of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "decoder/engine/settings.h"
#include "decoder/engine/slice_worker.h"

namespace mp2vdec {

class c_slice_scheduler {
public:
    explicit c_slice_scheduler(const CExtAllocator& allocator) : allocator_(allocator), own_slices_(allocator) {}

    // Between frames. A change waits for the workers and starts new ones, as many as can be had.
    void configure(const threading_t& threading);
    // The pictures that must exist for the workers to be kept busy.
    size_t pictures_needed() const;

    // At the start of each frame or field: waits for the workers that will get its slices.
    void prepare_slice_decoders();
    // Whether the slices of such a stream are decoded by the time decode_slices returns.
    bool decodes_inline(bool mpeg2) const;
    // The chunk may come back with other content. Throws std::bad_alloc.
    void decode_slices(picture_state_t& state, slice_chunk_t& chunk);

    void wait_all_workers();

private:
    void decode_picture_inline(const picture_state_t& state, const slice_chunk_t& chunk);
    void decode_picture(const picture_state_t& state, slice_chunk_t& chunk);
    void decode_slice_groups(picture_state_t& state, slice_chunk_t& chunk);

    CExtAllocator allocator_;
    threading_t requested_{DECODER_THREADING_NONE};
    decoder_threading_e mode_ = DECODER_THREADING_NONE;  // also when no thread could be had
    c_software_slice_holder own_slices_;
    std::array<host_ptr<c_slice_worker>, MAX_WORKERS> workers_;
    size_t worker_count_ = 0;
    size_t turn_ = 0;  // DECODER_THREADING_PICTURES: the worker of the latest frame or field
};

}  // namespace mp2vdec
