// Decodes runs of slices with a slice decoder of its own, on the caller's thread or on a thread of its own.
#pragma once

#include <cstdint>
#include <span>

#include "decoder/engine/slice_chunk.h"
#include "decoder/picture/picture_state.h"
#include "decoder/slice/slice.h"
#include "platform/memory.h"
#include "platform/os.h"

namespace mp2vdec {

// Slices of one frame or field, and what came of decoding them.
struct slice_run_t {
    c_picture* picture = nullptr;
    const slice_chunk_t* chunk = nullptr;
    std::span<const slice_place_t> slices;
    uint32_t decoded_macroblocks = 0;
    bool failed = false;

    // On any thread.
    void decode(c_slice& decoder);
    // On the host's thread: adds the results to the picture's.
    void merge() const;
};

inline bool decodes(const c_slice& decoder, bool mpeg2) {
    return (decoder.kind() & (mpeg2 ? SLICE_KIND_MPEG1 : SLICE_KIND_MPEG2)) == 0;
}

// The software slice decoder for the kind of stream at hand.
class c_software_slice_holder {
public:
    explicit c_software_slice_holder(const CExtAllocator& allocator) : allocator_(allocator) {}

    // Throws std::bad_alloc.
    c_slice& begin_picture(const picture_state_t& state);

private:
    CExtAllocator allocator_;
    host_ptr<c_slice> decoder_;
};

// The host's thread calls all of these. From assign until wait returns, the run is the worker thread's.
class c_slice_worker {
public:
    explicit c_slice_worker(const CExtAllocator& allocator) : holder_(allocator), chunk_(allocator) {}
    c_slice_worker(const c_slice_worker&) = delete;
    ~c_slice_worker();

    // False when the system has no thread to give.
    bool start(uint32_t affinity_mask);

    // These two need an idle worker. It keeps the chunk's content and leaves an old one's in its place.
    const slice_chunk_t& take_chunk(slice_chunk_t& chunk);
    // Throws std::bad_alloc, and is still idle then.
    void assign(const picture_state_t& state, const slice_chunk_t& chunk, std::span<const slice_place_t> slices);

    // Makes the worker idle, and merges the results of its run.
    void wait();

private:
    static uint32_t thread_proc(void* worker);

    c_software_slice_holder holder_;
    slice_chunk_t chunk_;

    slice_run_t run_;             // without a picture while idle
    c_slice* decoder_ = nullptr;  // null tells the thread to end
    uint32_t structure_to_signal_ = 0;

    os_semaphore_t go_, done_;
    os_thread_t thread_;
    bool started_ = false;
};

}  // namespace mp2vdec
