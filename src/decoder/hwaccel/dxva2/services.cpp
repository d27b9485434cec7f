/*
 * Holds the common ground of decoding, processing and querying on DXVA2. A stream is turned into a
 * video description, a device handle gives access to the two services, and thin wrappers fetch the
 * driver's lists for that description. Surface rings and surface locks are built on the same
 * services. Failures come back as null pointers, unreceived lists or result codes.
 */
#include "decoder/hwaccel/dxva2/services.h"

namespace mp2vdec {
namespace {

// Numerator and denominator, about 29.97 pictures a second. It stands for both input and output
// whatever the stream's rate, which hw_stream_t does not carry.
constexpr DXVA2_Frequency NOMINAL_RATE{30000, 1001};

// The integer division drops the remainder after step - 1 has been added, so exact multiples stay
// as they are: with a step of 32, 1080 becomes 1088 and 480 stays 480.
constexpr uint32_t round_up(uint32_t value, uint32_t step) { return (value + step - 1) / step * step; }

}  // namespace

DXVA2_VideoDesc describe_video(const hw_stream_t& stream) {
    // In an interlaced sequence each field has to fill whole macroblocks, so the frame's height is
    // a multiple of 32 rows rather than 16. A height of 720 stays 720 when progressive and becomes
    // 736 otherwise.
    const uint32_t rows_at_a_time = stream.progressive_sequence ? 1 : 2;  // ISO/IEC 13818-2, 6.3.3
    return {
        .SampleWidth = round_up(stream.width, DXVA_MB_SIZE),
        .SampleHeight = round_up(stream.height, rows_at_a_time * DXVA_MB_SIZE),
        .SampleFormat = extended_format(DXVA2_SAMPLE_EVEN_FIELD_FIRST),
        .Format = SURFACE_NV12,
        .InputSampleFreq = NOMINAL_RATE,
        .OutputFrameFreq = NOMINAL_RATE,
    };
}

// Relies on the order of the members: handle_ gets its null before the initialiser of is_open_ has
// the manager write the handle. With is_open_ declared first, that null would overwrite the opened
// handle.
c_device_handle::c_device_handle(IDirect3DDeviceManager9& manager)
    : manager_(add_reference(manager)), is_open_(succeeded(manager.OpenDeviceHandle(&handle_))) {}

c_device_handle::~c_device_handle() {
    // The manager's own reference is released only after this body, so the manager is still alive
    // for the call.
    if (is_open_) manager_->CloseDeviceHandle(handle_);
}

template <typename Service>
com_ptr<Service> c_device_handle::service(const GUID& iid) const {
    // A handle that failed to open shows up here as a missing service, so users need only test the
    // pointer they get.
    if (!is_open_) return nullptr;
    return receive_object<Service, void>([&](void** found) { return manager_->GetVideoService(handle_, iid, found); });
}

com_ptr<IDirectXVideoDecoderService> c_device_handle::decoder_service() const {
    return service<IDirectXVideoDecoderService>(IID_IDirectXVideoDecoderService);
}

com_ptr<IDirectXVideoProcessorService> c_device_handle::processor_service() const {
    return service<IDirectXVideoProcessorService>(IID_IDirectXVideoProcessorService);
}

task_list<GUID> decoder_modes(IDirectXVideoDecoderService& service) {
    // DXVA2 returns such a list as a count and an array that it allocates. The parameter pack lets
    // task_list supply both outputs, while the lambda fixes the arguments before them; the
    // wrappers below work the same way.
    return task_list<GUID>([&](auto... out) { return service.GetDecoderDeviceGuids(out...); });
}

task_list<uint32_t> decoder_targets(IDirectXVideoDecoderService& service, const GUID& mode) {
    return task_list<uint32_t>([&](auto... out) { return service.GetDecoderRenderTargets(mode, out...); });
}

task_list<DXVA2_ConfigPictureDecode> decoder_configs(IDirectXVideoDecoderService& service, const GUID& mode,
                                                     const DXVA2_VideoDesc& video) {
    return task_list<DXVA2_ConfigPictureDecode>(
        [&](auto... out) { return service.GetDecoderConfigurations(mode, &video, nullptr, out...); });
}

task_list<GUID> processor_devices(IDirectXVideoProcessorService& service, const DXVA2_VideoDesc& video) {
    return task_list<GUID>([&](auto... out) { return service.GetVideoProcessorDeviceGuids(&video, out...); });
}

task_list<uint32_t> processor_targets(IDirectXVideoProcessorService& service, const GUID& device,
                                      const DXVA2_VideoDesc& video) {
    return task_list<uint32_t>(
        [&](auto... out) { return service.GetVideoProcessorRenderTargets(device, &video, out...); });
}

task_list<uint32_t> substream_formats(IDirectXVideoProcessorService& service, const GUID& device,
                                      const DXVA2_VideoDesc& video, uint32_t target_format) {
    return task_list<uint32_t>(
        [&](auto... out) { return service.GetVideoProcessorSubStreamFormats(device, &video, target_format, out...); });
}

HRESULT create_surface_ring(surface_ring_t& ring, IDirectXVideoAccelerationService& service,
                            const DXVA2_VideoDesc& video, uint32_t format, dxva2_surface_type_e type,
                            std::span<IDirect3DSurface9*> surfaces, const CExtAllocator& allocator) {
    const auto count = static_cast<uint32_t>(surfaces.size());
    if (!surface_ring_init(&ring, count, allocator)) return HR_FAIL;
    // CreateSurface takes the number of surfaces beyond the first: for 4 it is passed 3.
    // `surfaces` therefore needs at least one element, or the subtraction would wrap around.
    const HRESULT result = service.CreateSurface(video.SampleWidth, video.SampleHeight, count - 1, format,
                                                 D3D9_POOL_DEFAULT, 0, type, surfaces.data(), nullptr);
    if (failed(result)) {
        surface_ring_destroy(&ring);
        return result;
    }
    // The index that an entry got from the ring selects its surface, so the position in `surfaces`
    // and the entry's index mean the same surface.
    for (surface_ring_entry_t& entry : ring.entries) entry.surface = surfaces[entry.index];
    ring.format = format;
    // The allocated height, not the picture's: c_surface_reader finds the chroma plane by it.
    ring.height = video.SampleHeight;
    return HR_OK;
}

// LockRect fills rect_ while result_ is being initialised, so rect_ has to stay declared before
// result_, or its own initialiser would wipe what was written.
c_surface_lock::c_surface_lock(IDirect3DSurface9& surface, const RECT* area, uint32_t flags)
    : surface_(surface), result_(surface.LockRect(&rect_, area, flags)) {}

c_surface_lock::~c_surface_lock() {
    // Wider than the test in bits(): a lock that succeeded but gave unusable pixels must be
    // released too.
    if (succeeded(result_)) surface_.UnlockRect();
}

}  // namespace mp2vdec
