/*
 * Opens, replaces and closes a DXVA 1 or DXVA 2 decoder, and passes the steps of a frame on to the
 * one that is open. decoder() makes that choice; without a decoder, the steps from get_surface to
 * end_frame answer with null, false or empty buffers. accel_lock_ is held while a frame begins,
 * executes and ends, and while DXVA 1 is opened or queried. For DXVA 2 the device manager comes
 * from the caller or else from own_device_, which close_dxva2 closes together with the decoder.
 */
#include "decoder/hwaccel/acceleration.h"

#include <mutex>

#include "decoder/hwaccel/dxva1/query.h"
#include "decoder/hwaccel/dxva2/query.h"

namespace mp2vdec {
namespace {

// The adapters of one PCI vendor are not trusted with larger pictures than these.
constexpr uint32_t LIMITED_VENDOR_ID = 0x1002;
constexpr uint32_t LIMITED_WIDTH = 4096;
constexpr uint32_t LIMITED_HEIGHT = 2160;

// One side over its limit is enough: 4096x2304 is refused for its height, while 4096x2160 passes.
bool is_too_large_for(uint32_t adapter_vendor_id, const DXVA2_VideoDesc& video) {
    return adapter_vendor_id == LIMITED_VENDOR_ID &&
           (video.SampleWidth > LIMITED_WIDTH || video.SampleHeight > LIMITED_HEIGHT);
}

}  // namespace

hw_accel_params_t c_acceleration::params() const {
    // DXVA 1 goes first here as in decoder(), so the parameters describe the decoder that gets the
    // calls.
    if (dxva1_) return {HW_SLICES_HARDWARE, dxva1_->config()};
    if (dxva2_)
        return {HW_SLICES_HARDWARE, dxva2_->config(), dxva2_->video().SampleWidth, dxva2_->video().SampleHeight};
    return {HW_SLICES_SOFTWARE};
}

bool c_acceleration::open_dxva1(const mp2vdec_hw_open_t& open) try {
    const std::lock_guard guard(accel_lock_);
    if (!open.device) return false;
    auto opened = make_host<c_dxva1_decoder>(allocator_, rotation_);
    if (!opened->open(*static_cast<IAMVideoAccelerator*>(open.device), open.surface_count, allocator_)) return false;
    // An earlier decoder is replaced only once the new one is open.
    dxva1_ = std::move(opened);
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

bool c_acceleration::open_dxva2(mp2vdec_hw_open_t& open, const hw_stream_t& stream) {
    if (create_dxva2_decoder(open, stream)) return true;
    close_dxva2();
    return false;
}

bool c_acceleration::create_dxva2_decoder(mp2vdec_hw_open_t& open, const hw_stream_t& stream) try {
    const DXVA2_VideoDesc video = describe_video(stream);
    if (!stream.is_420 || is_too_large_for(own_device_.adapter_vendor_id(), video)) return false;
    IDirect3DDeviceManager9* manager = device_manager(open.device);
    if (!manager) return false;

    auto opened = make_host<c_dxva2_decoder>(allocator_, *manager, video, allocator_);
    if (!opened->open(open.surface_count)) return false;
    // The caller gets back the decoder's own count in place of the one it asked for.
    open.surface_count = opened->surface_count();
    dxva2_ = std::move(opened);
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

bool c_acceleration::reopen_dxva2(const hw_stream_t& stream) {
    // The old decoder may hold the last reference, so one is taken here to carry the manager over
    // to the new decoder.
    com_ptr<IDirect3DDeviceManager9> manager = add_reference(dxva2_->manager());
    dxva2_.reset();
    mp2vdec_hw_open_t open{manager.get(), 0};
    if (create_dxva2_decoder(open, stream)) return true;
    // Released first, so that this reference does not outlast the closing of the own device.
    manager.reset();
    close_dxva2();
    return false;
}

void c_acceleration::close() {
    close_dxva1();
    if (dxva2_) close_dxva2();
}

// An own device goes too, even one that only a query has used.
void c_acceleration::close_dxva2() {
    // The decoder goes before the device, as it may still be using it.
    dxva2_.reset();
    own_device_.close();
}

bool c_acceleration::query_dxva1(mp2vdec_hw_query_dxva1_t& query) try {
    const std::lock_guard guard(accel_lock_);
    return list_dxva1_capabilities(query, allocator_);
} catch (const std::bad_alloc&) {
    return false;
}

bool c_acceleration::query_dxva2(mp2vdec_hw_query_dxva2_t& query, const hw_stream_t& stream) {
    // Emptied first, so that without a manager the caller finds empty lists instead of its old
    // values.
    query.mode_count = query.processor_count = 0;
    query.modes = nullptr;
    query.processors = nullptr;
    IDirect3DDeviceManager9* manager = device_manager(query.device);
    return manager && list_dxva2_capabilities(query, *manager, describe_video(stream));
}

surface_ring_entry_t* c_acceleration::get_surface() { return decoder() ? decoder()->get_surface() : nullptr; }

bool c_acceleration::begin_frame(const hw_frame_info_t& info) {
    const std::lock_guard guard(accel_lock_);
    return decoder() && decoder()->begin_frame(info);
}

hw_buffers_t c_acceleration::get_buffers() { return decoder() ? decoder()->get_buffers() : hw_buffers_t{}; }

bool c_acceleration::execute(const hw_execute_info_t& batch) {
    const std::lock_guard guard(accel_lock_);
    return decoder() && decoder()->execute(batch);
}

bool c_acceleration::end_frame(surface_ring_entry_t& surface) {
    const std::lock_guard guard(accel_lock_);
    return decoder() && decoder()->end_frame(surface);
}

// Needs an open decoder. When process yields no entry, the picture's own surface is shared
// instead.
entry_ptr c_acceleration::present(const hw_picture_t& picture, const mp2vdec_subpicture_t* subpicture, uint32_t flags) {
    entry_ptr processed = decoder()->process(picture, subpicture, flags & MP2VDEC_HW_PRESENT_FIELDS);
    return processed ? std::move(processed) : share_entry(picture.surface);
}

c_hw_decoder* c_acceleration::decoder() const {
    if (dxva1_) return dxva1_.get();
    return dxva2_.get();
}

IDirect3DDeviceManager9* c_acceleration::device_manager(void* supplied) {
    return supplied ? static_cast<IDirect3DDeviceManager9*>(supplied) : own_device_.manager();
}

}  // namespace mp2vdec
