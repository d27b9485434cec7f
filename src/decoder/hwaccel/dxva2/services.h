// Reaching the DXVA2 services of a device, describing the video to them, and reading their lists.
#pragma once

#include <span>

#include "decoder/hwaccel/api/dxva2.h"
#include "decoder/hwaccel/com_support.h"
#include "decoder/hwaccel/surface_ring.h"

namespace mp2vdec {

// The sequence that the decoder is in. The defaults stand in before the first sequence header.
struct hw_stream_t {
    uint32_t width = 720;
    uint32_t height = 480;
    bool progressive_sequence = true;
    bool is_420 = true;
};

// A DXVA2_ExtendedFormat: MPEG-2 chroma siting, nominal range 1, and BT.709 colours seen in dim light.
constexpr uint32_t extended_format(dxva2_sample_format_e sample_format) { return 0x288C9500 | sample_format; }

// In whole macroblocks. Only the size follows the stream.
DXVA2_VideoDesc describe_video(const hw_stream_t& stream);

// A reference to a device manager and a handle to its device. The services are null where they cannot be had.
class c_device_handle {
public:
    explicit c_device_handle(IDirect3DDeviceManager9& manager);
    c_device_handle(const c_device_handle&) = delete;
    ~c_device_handle();

    IDirect3DDeviceManager9& manager() const { return *manager_; }
    com_ptr<IDirectXVideoDecoderService> decoder_service() const;
    com_ptr<IDirectXVideoProcessorService> processor_service() const;

private:
    template <typename Service>
    com_ptr<Service> service(const GUID& iid) const;

    com_ptr<IDirect3DDeviceManager9> manager_;
    void* handle_ = nullptr;
    bool is_open_;
};

task_list<GUID> decoder_modes(IDirectXVideoDecoderService& service);
task_list<uint32_t> decoder_targets(IDirectXVideoDecoderService& service, const GUID& mode);
task_list<DXVA2_ConfigPictureDecode> decoder_configs(IDirectXVideoDecoderService& service, const GUID& mode,
                                                     const DXVA2_VideoDesc& video);

task_list<GUID> processor_devices(IDirectXVideoProcessorService& service, const DXVA2_VideoDesc& video);
task_list<uint32_t> processor_targets(IDirectXVideoProcessorService& service, const GUID& device,
                                      const DXVA2_VideoDesc& video);
task_list<uint32_t> substream_formats(IDirectXVideoProcessorService& service, const GUID& device,
                                      const DXVA2_VideoDesc& video, uint32_t target_format);

constexpr bool takes_substreams(const DXVA2_VideoProcessorCaps& caps) {
    return caps.VideoProcessorOperations & (DXVA2_PROCESS_SUBSTREAMS | DXVA2_PROCESS_SUBSTREAMS_EXTENDED);
}

// Sets up an empty ring with one new surface for each element of `surfaces`, which receives them too.
// The ring stays empty on failure.
HRESULT create_surface_ring(surface_ring_t& ring, IDirectXVideoAccelerationService& service,
                            const DXVA2_VideoDesc& video, uint32_t format, dxva2_surface_type_e type,
                            std::span<IDirect3DSurface9*> surfaces, const CExtAllocator& allocator);

// A surface, locked for as long as this object lives. Without usable pixels, bits() is null.
class c_surface_lock {
public:
    c_surface_lock(IDirect3DSurface9& surface, const RECT* area, uint32_t flags);
    c_surface_lock(const c_surface_lock&) = delete;
    ~c_surface_lock();

    uint8_t* bits() const { return result_ == HR_OK && rect_.Pitch > 0 ? static_cast<uint8_t*>(rect_.pBits) : nullptr; }
    size_t pitch() const { return static_cast<size_t>(rect_.Pitch); }

private:
    IDirect3DSurface9& surface_;
    D3DLOCKED_RECT rect_{};
    HRESULT result_;
};

}  // namespace mp2vdec
