/*
 * Runs a conversion as horizontal slices, each with its own context, over pictures that all slices
 * share. A request first goes through make_ready, which rebuilds the slices if the configuration
 * changed, and then paints the stripes and points pictures_ at the new planes. After that the
 * slices run, either with the caller taking the first and waiting for the rest, or all on the pool
 * with the last one to finish calling back. A failure on the way discards the slices, so the next
 * request starts afresh.
 */
#include "colour/core/instance.h"

#include <algorithm>

#include "colour/core/slicing.h"
#include "colour/core/stripes.h"

namespace mp2vdec {
namespace {

ucc_planes_t planes_of(const ucc_frame_t& frame) {
    ucc_planes_t planes;
    for (uint32_t p = 0; p < MAX_PLANES; ++p) planes[p] = {frame.plane[p], frame.stride[p]};
    return planes;
}

ucc_planes_t flipped(ucc_planes_t planes, const ucc_format_info_t& info) {
    for (uint32_t p = 0; p < info.plane_count; ++p) {
        planes[p] = {planes[p].line(info.planes[p].lines() - 1), -planes[p].pitch};
    }
    return planes;
}

}  // namespace

ucc_t::ucc_t(const ucc_callbacks_t* callbacks, const cpu_info_t& cpu, bool asynchronous)
    : ucc_base_instance_t(callbacks),
      cpu_(cpu),
      asynchronous_(asynchronous),
      tables_(allocator()),
      slices_(allocator()) {}

ucc_status_e ucc_t::ucc_convert_frame(const ucc_request_t& request) {
    if (const ucc_status_e status = make_ready(request)) return status;
    const auto others = std::span(slices_).subspan(1);
    // The other slices are submitted before the caller starts on its own, so that they can run
    // side by side. The waits below keep the pictures and contexts in use until every slice is
    // done.
    for (const auto& slice : others) submit(*slice);
    slices_.front()->context.run(pictures_);
    for (const auto& slice : others) os_event_wait(&slice->done, OS_INFINITE);
    return UCC_OK;
}

ucc_status_e ucc_t::start_frame(const ucc_request_t& request, finish_t finish) {
    if (const ucc_status_e status = make_ready(request)) return status;
    finish_ = finish;
    // Once the last slice is submitted the instance may be at work on another frame, so the count is read before.
    const size_t count = slices_.size();
    // The count must be in place before the first submit, because a slice may finish and decrement
    // it while the loop is still running.
    pending_slices_ = count;
    for (size_t i = 0; i < count; ++i) submit(*slices_[i]);
    return UCC_OK;
}

void ucc_t::submit(slice_task_t& task) {
    // A synchronous instance waits on the event; an asynchronous one counts slices instead and
    // passes none.
    const ThreadTaskItem item{ucc_slice_task, &task, asynchronous_ ? nullptr : &task.done};
    pool_->Submit(&item);
}

uint32_t ucc_t::ucc_slice_task(void* argument) {
    slice_task_t& task = *static_cast<slice_task_t*>(argument);
    ucc_t& instance = task.owner;
    task.context.run(instance.pictures_);
    // The atomic decrement lets exactly one slice see 0. A slice that sees another value must not
    // touch the instance afterwards, since it may already be serving its next frame.
    if (instance.asynchronous_ && --instance.pending_slices_ == 0) instance.finish_.function(instance.finish_.argument);
    return 0;
}

// Leaves the slices ready to run, and the stripes painted.
ucc_status_e ucc_t::make_ready(const ucc_request_t& request) {
    ucc_status_e status = UCC_OK;
    if (!configured_ || ucc_settings_changed(*configured_, request)) {
        try {
            status = configure(request);
        } catch (const std::bad_alloc&) {
            status = UCC_OUT_OF_MEMORY;
        }
    } else if (!ucc_overlays_still_valid(&callbacks(), request)) {
        status = UCC_INVALID;
    }
    // Overlays that have become invalid also cost the graphs, so the next request is configured
    // from the start.
    if (status != UCC_OK) {
        ucc_reset();
        return status;
    }
    ucc_fill_black_stripes(request.settings.stripes, destination_info_, planes_of(request.destination));
    locate_pictures(request);
    return UCC_OK;
}

// Discards the graphs. The pool and the look-up tables stay.
void ucc_t::ucc_reset() {
    configured_.reset();
    slices_.clear();
}

void ucc_t::locate_pictures(const ucc_request_t& request) {
    const ucc_planes_t inner =
        ucc_inside_stripes(request.settings.stripes, destination_info_, planes_of(request.destination));
    // The flip applies to the area inside the stripes, so the top stripe stays at the top of the
    // frame.
    pictures_ = {request.settings.vertical_flip ? flipped(inner, destination_info_) : inner, planes_of(request.source)};
}

ucc_status_e ucc_t::configure(const ucc_request_t& request) {
    ucc_reset();
    const std::optional<ucc_conversion_t> conversion = ucc_prepare_conversion(&callbacks(), cpu_, request);
    if (!conversion) return UCC_INVALID;
    const std::optional<ucc_plan_t> plan = ucc_plan_conversion(allocator(), *conversion);
    if (!plan) return UCC_NO_PATH;

    destination_info_ = conversion->destination_info;
    // Building the slice pipelines takes pictures_, so the planes must be located first.
    locate_pictures(request);
    const uint32_t slice_count = ucc_slice_count(*conversion, cpu_.processor_count);
    if (const ucc_status_e status = ucc_build_slices(*plan, *conversion, slice_count)) return status;
    choose_pool(request.settings.thread_pool, slice_count);
    // Set last, so that a failure or an exception before this point leaves the instance
    // unconfigured. It holds the client's request, not the resolved one, to compare like with like
    // next time.
    configured_ = request;
    return UCC_OK;
}

ucc_status_e ucc_t::ucc_build_slices(const ucc_plan_t& plan, const ucc_conversion_t& conversion, uint32_t count) {
    slices_.reserve(count);
    const ucc_report_t report(&callbacks());
    line_range_t rest{0, static_cast<int32_t>(destination_info_.planes[0].height)};
    for (uint32_t i = 0; i < count; ++i) {
        // Each band is cut from the lines that remain, given how many slices have still to share
        // them, so bands follow one another without gaps.
        const line_range_t band = ucc_first_band(rest, count - i);
        rest.first = band.end;
        slice_task_t& slice = *slices_.emplace_back(make_host<slice_task_t>(allocator(), *this, band));
        // The first slice of a synchronous instance runs on the calling thread and needs no event.
        if (i > 0 && !asynchronous_ && os_event_create(&slice.done, false, false) != 0) return UCC_OUT_OF_MEMORY;
        const ucc_status_e status =
            slice.context.ucc_build_slice_pipeline(plan, conversion, pictures_, tables_, report);
        if (status != UCC_OK) return status;
    }
    return UCC_OK;
}

void ucc_t::choose_pool(IThreadPool* host_pool, uint32_t slice_count) {
    // The caller of a synchronous instance does one slice itself, so four slices need three
    // threads. With a single slice and no host pool there may be no pool at all, and nothing is
    // then submitted.
    const uint32_t threads = slice_count - 1;
    // An asynchronous instance keeps its pool, because this may be running on one of that pool's threads.
    if (own_pool_ && !asynchronous_ && (host_pool || own_pool_->GetThreadCount() != threads)) own_pool_.reset();
    if (!own_pool_ && !host_pool && (threads > 0 || asynchronous_)) {
        const uint32_t default_threads = std::min(cpu_.processor_count, MAX_SLICES);
        own_pool_ =
            make_host<SharedThreadPool>(allocator(), allocator(), QUEUE_FIFO, threads, default_threads, nullptr);
    }
    pool_ = host_pool ? host_pool : own_pool_.get();
}

}  // namespace mp2vdec
