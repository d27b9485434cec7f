/*
 * Turns the driver's lists of decoder modes and video processors into nested arrays for the host.
 * Modes lead to render targets and those to configurations; processors lead to targets and those
 * to substream formats. GUIDs are first reduced to the host's numbers, and those without one are
 * left out. The modes are required, whereas a device without processors still counts as a success.
 */
#include "decoder/hwaccel/dxva2/query.h"

#include <algorithm>

#include "decoder/hwaccel/dxva2/services.h"

namespace mp2vdec {
namespace {

// The host's number for a GUID, or 0 for one that is of no interest.
uint32_t mode_kind(const GUID& mode) {
    // The result doubles as a filter: list_modes() counts and then copies by the same test, so the
    // array has exactly as many places as there are modes to write. A new mode added here reaches
    // both passes.
    if (mode == DXVA2_ModeMPEG2_IDCT) return MP2VDEC_HW_MODE_IDCT;
    if (mode == DXVA2_ModeMPEG2_MoComp) return MP2VDEC_HW_MODE_MOCOMP;
    if (mode == DXVA2_ModeMPEG2_VLD) return MP2VDEC_HW_MODE_VLD;
    return 0;
}

// Works like mode_kind(), for processors: 0 keeps a device out of both the count and the list.
uint32_t processor_kind(const GUID& device) {
    if (device == DXVA2_VideoProcBobDevice) return MP2VDEC_HW_PROCESSOR_BOB;
    if (device == DXVA2_VideoProcProgressiveDevice) return MP2VDEC_HW_PROCESSOR_PROGRESSIVE;
    return 0;
}

mp2vdec_hw_decoder_mode_t describe_mode(IDirectXVideoDecoderService& service, const GUID& mode,
                                        const DXVA2_VideoDesc& video) {
    const task_list<uint32_t> formats = decoder_targets(service, mode);
    // A mode whose targets the driver will not list becomes an entry of zeros, without even its
    // number, and list_modes() still counts it.
    if (!formats.received()) return {};
    auto* const targets = make_host_list<mp2vdec_hw_decoder_target_t>(formats.size());
    // Without memory for the targets the mode is still named, with a count of 0 and no array.
    if (!targets) return {mode_kind(mode)};

    auto* target = targets;
    for (const uint32_t format : formats) {
        // The query depends on the mode and the video, not on the format, so the targets of a mode
        // get equal lists. Each still receives a copy of its own instead of sharing one array.
        const auto configs = decoder_configs(service, mode, video);
        auto* copy = configs.received() ? copy_to_host_list<DXVA2_ConfigPictureDecode>(configs) : nullptr;
        if (!copy) break;
        *target++ = {format, configs.size(), copy};
    }
    return {mode_kind(mode), formats.size(), targets};
}

// False ends the processor's list.
bool describe_target(IDirectXVideoProcessorService& service, const GUID& device, const DXVA2_VideoDesc& video,
                     uint32_t format, mp2vdec_hw_processor_target_t& target) {
    DXVA2_VideoProcessorCaps caps{};
    if (failed(service.GetVideoProcessorCaps(device, &video, format, &caps))) return false;
    target.operations = caps.VideoProcessorOperations;
    if (takes_substreams(caps)) {
        const task_list<uint32_t> substreams = substream_formats(service, device, video, format);
        // An empty list and a failed copy end alike, with a null pointer and a false result. The
        // test below therefore needs substream_formats to be null when the target comes in.
        if (!substreams.empty()) target.substream_formats = copy_to_host_list<uint32_t>(substreams);
        if (!target.substream_formats) return false;
        // Set only once the array is in place, so that a count above 0 comes with a pointer.
        target.substream_count = substreams.size();
    }
    // Written last: a target whose description failed does not get its format.
    target.format = format;
    return true;
}

mp2vdec_hw_processor_t describe_processor(IDirectXVideoProcessorService& service, const GUID& device,
                                          const DXVA2_VideoDesc& video) {
    const task_list<uint32_t> formats = processor_targets(service, device, video);
    auto* const targets = formats.empty() ? nullptr : make_host_list<mp2vdec_hw_processor_target_t>(formats.size());
    // No targets and no memory look the same to the host: the processor's number with a count of
    // 0.
    if (!targets) return {processor_kind(device)};

    auto* target = targets;
    for (const uint32_t format : formats)
        if (!describe_target(service, device, video, format, *target++)) break;
    return {processor_kind(device), formats.size(), targets};
}

bool list_modes(mp2vdec_hw_query_dxva2_t& query, IDirectXVideoDecoderService& service, const DXVA2_VideoDesc& video) {
    const task_list<GUID> modes = decoder_modes(service);
    const size_t count = std::ranges::count_if(modes, mode_kind);
    // Without a known mode nothing is allocated, so query.modes keeps the null it came with and
    // the whole query fails.
    if (count > 0) query.modes = make_host_list<mp2vdec_hw_decoder_mode_t>(count);
    if (!query.modes) return false;

    // The count rises with the entries and also serves as the write index. If the driver lists
    // VLD, an unknown GUID and IDCT, the array has two places, VLD goes to 0, IDCT to 1, and
    // mode_count ends at 2.
    for (const GUID& mode : modes)
        if (mode_kind(mode)) query.modes[query.mode_count++] = describe_mode(service, mode, video);
    return true;
}

void list_processors(mp2vdec_hw_query_dxva2_t& query, IDirectXVideoProcessorService& service,
                     const DXVA2_VideoDesc& video) {
    const task_list<GUID> devices = processor_devices(service, video);
    if (devices.empty()) return;
    query.processors = make_host_list<mp2vdec_hw_processor_t>(std::ranges::count_if(devices, processor_kind));
    if (!query.processors) return;

    for (const GUID& device : devices)
        if (processor_kind(device))
            query.processors[query.processor_count++] = describe_processor(service, device, video);
}

}  // namespace

bool list_dxva2_capabilities(mp2vdec_hw_query_dxva2_t& query, IDirect3DDeviceManager9& manager,
                             const DXVA2_VideoDesc& video) {
    // Declared before the services, so that they are released before the device handle closes.
    const c_device_handle device(manager);
    const auto decoders = device.decoder_service();
    if (!decoders || !list_modes(query, *decoders, video)) return false;
    // The result no longer depends on the processors: the modes already listed are a usable
    // answer.
    if (const auto processors = device.processor_service()) list_processors(query, *processors, video);
    return true;
}

}  // namespace mp2vdec
