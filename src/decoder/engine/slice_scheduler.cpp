#include "decoder/engine/slice_scheduler.h"

#include <algorithm>

namespace mp2vdec {
namespace {

// Two references and the picture that is being output.
constexpr size_t PICTURES_AT_REST = 3;

}  // namespace

void c_slice_scheduler::configure(const threading_t& threading) {
    if (threading == requested_) return;
    wait_all_workers();
    for (host_ptr<c_slice_worker>& worker : workers_) worker.reset();
    requested_ = threading;
    worker_count_ = turn_ = 0;
    try {
        while (threading.mode != DECODER_THREADING_NONE && worker_count_ < threading.worker_count) {
            host_ptr<c_slice_worker> worker = make_host<c_slice_worker>(allocator_, allocator_);
            if (!worker->start(threading.affinity_mask)) break;
            workers_[worker_count_++] = std::move(worker);
        }
    } catch (const std::bad_alloc&) {
        // Those that started will do.
    }
    mode_ = worker_count_ != 0 ? threading.mode : DECODER_THREADING_NONE;
}

size_t c_slice_scheduler::pictures_needed() const {
    return PICTURES_AT_REST + (mode_ == DECODER_THREADING_PICTURES ? worker_count_ : 1);
}

void c_slice_scheduler::prepare_slice_decoders() {
    if (mode_ != DECODER_THREADING_PICTURES) return wait_all_workers();
    turn_ = (turn_ + 1) % worker_count_;
    workers_[turn_]->wait();
}

// An MPEG-1 slice may go on for many rows, so its start says too little about where it writes.
bool c_slice_scheduler::decodes_inline(bool mpeg2) const {
    return mode_ == DECODER_THREADING_NONE || (mode_ == DECODER_THREADING_SLICES && !mpeg2);
}

void c_slice_scheduler::decode_slices(picture_state_t& state, slice_chunk_t& chunk) {
    state.use_row_events = mode_ == DECODER_THREADING_PICTURES;
    // A worker that has a whole frame to itself does this too, which keeps the host's thread free to feed the others.
    if (!state.use_row_events || state.current.field_coded()) state.current.clear_new_planes();
    if (decodes_inline(state.headers.sequence.mpeg2()))
        decode_picture_inline(state, chunk);
    else if (mode_ == DECODER_THREADING_PICTURES)
        decode_picture(state, chunk);
    else
        decode_slice_groups(state, chunk);
}

void c_slice_scheduler::wait_all_workers() {
    for (size_t i = 0; i < worker_count_; ++i) workers_[i]->wait();
}

void c_slice_scheduler::decode_picture_inline(const picture_state_t& state, const slice_chunk_t& chunk) {
    slice_run_t run{&state.current, &chunk, chunk.slices};
    run.decode(own_slices_.begin_picture(state));
    run.merge();
}

void c_slice_scheduler::decode_picture(const picture_state_t& state, slice_chunk_t& chunk) {
    c_slice_worker& worker = *workers_[turn_];
    const slice_chunk_t& kept = worker.take_chunk(chunk);
    worker.assign(state, kept, kept.slices);
}

// Each worker gets an equal number of slices, the last one the remainder too, except that a row is never shared. With
// the rows in order and each run stopping where the next begins, no macroblock can be written by two workers.
void c_slice_scheduler::decode_slice_groups(picture_state_t& state, slice_chunk_t& chunk) {
    const bool extended = state.headers.sequence.extends_slice_positions();
    state.current.damaged |= remove_slices_out_of_order(chunk, extended);
    const slice_chunk_t& shared = workers_[0]->take_chunk(chunk);
    const std::span<const slice_place_t> slices = shared.slices;
    const auto row = [&](size_t index) { return slice_row(shared, slices[index], extended); };

    const uint32_t rows = state.end_row;
    const size_t share = slices.size() / worker_count_;
    for (size_t worker = 0, first = 0; first < slices.size(); ++worker) {
        size_t end = worker + 1 == worker_count_ ? slices.size() : std::max((worker + 1) * share, first + 1);
        while (end < slices.size() && row(end) == row(end - 1)) ++end;
        state.end_row = end < slices.size() ? std::min(row(end), rows) : rows;
        workers_[worker]->assign(state, shared, slices.subspan(first, end - first));
        first = end;
    }
}

}  // namespace mp2vdec
