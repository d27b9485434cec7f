/*
 * Runs slices through a decoder, and hands such runs to a thread and back. Two semaphores pass the
 * ownership: assign fills in the run and releases go_, the thread decodes and releases done_, and
 * wait takes the run back and merges it. A picture in run_ marks the worker as busy, so a wait
 * must come between one assign and the next.
 */
#include "decoder/engine/slice_worker.h"

#include <utility>

#include "decoder/slice/software_slices.h"

namespace mp2vdec {
namespace {

constexpr int32_t FOR_EVER = -1;

}  // namespace

void slice_run_t::decode(c_slice& decoder) {
    for (const slice_place_t& slice : slices)
        failed |= !decoder.decode_slice(chunk->bytes_of(slice), decoded_macroblocks);
}

// Several workers may decode slices of one picture, so each counts in its own run and the totals
// are added here without a lock.
void slice_run_t::merge() const {
    picture->decoded_macroblocks += decoded_macroblocks;
    picture->damaged |= failed;
}

c_slice& c_software_slice_holder::begin_picture(const picture_state_t& state) {
    const bool mpeg2 = state.headers.sequence.mpeg2();
    if (!decoder_ || !decodes(*decoder_, mpeg2)) decoder_ = (mpeg2 ? make_slice_mpeg2 : make_slice_mpeg1)(allocator_);
    decoder_->begin_picture(state);
    return *decoder_;
}

c_slice_worker::~c_slice_worker() {
    if (!started_) return;
    // The thread must be back at go_ before decoder_ is cleared, because it uses decoder_ while it
    // decodes.
    wait();
    decoder_ = nullptr;
    os_semaphore_release(&go_, nullptr);
    os_thread_join(&thread_, OS_INFINITE);
}

bool c_slice_worker::start(uint32_t affinity_mask) {
    started_ = os_semaphore_create(&go_, 0, 1) == 0 && os_semaphore_create(&done_, 0, 1) == 0 &&
               os_thread_create(&thread_, thread_proc, this, nullptr) == 0;
    if (started_ && affinity_mask != 0) os_thread_set_affinity(&thread_, affinity_mask);
    return started_;
}

const slice_chunk_t& c_slice_worker::take_chunk(slice_chunk_t& chunk) {
    std::swap(chunk, chunk_);
    return chunk_;
}

void c_slice_worker::assign(const picture_state_t& state, const slice_chunk_t& chunk,
                            std::span<const slice_place_t> slices) {
    // This may throw, so it comes before run_ marks the worker as busy. Otherwise wait would block
    // on a done_ that is never released.
    decoder_ = &holder_.begin_picture(state);
    run_ = {&state.current, &chunk, slices};
    structure_to_signal_ = state.use_row_events ? state.headers.picture.coding.picture_structure : 0;
    ++state.current.busy_workers;
    os_semaphore_release(&go_, nullptr);
}

void c_slice_worker::wait() {
    if (!run_.picture) return;
    os_semaphore_wait(&done_, FOR_EVER);
    run_.merge();
    --std::exchange(run_.picture, nullptr)->busy_workers;
}

uint32_t c_slice_worker::thread_proc(void* worker) {
    c_slice_worker& self = *static_cast<c_slice_worker*>(worker);
    for (;;) {
        os_semaphore_wait(&self.go_, FOR_EVER);
        if (!self.decoder_) return 0;
        // Only a whole frame is cleared here; for fields and shared pictures the scheduler did it
        // before assign.
        if (self.structure_to_signal_ == FRAME_PICTURE) self.run_.picture->clear_new_planes();
        self.run_.decode(*self.decoder_);
        if (self.structure_to_signal_) self.run_.picture->signal_rows(self.structure_to_signal_);
        os_semaphore_release(&self.done_, nullptr);
    }
}

}  // namespace mp2vdec
