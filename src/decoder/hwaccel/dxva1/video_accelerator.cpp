/*
 * Wraps the accelerator calls, adding retries while it is busy, 16-bit surface indices and buffer
 * sizes learned in attach(). That must come before the other calls, which need its pointer and
 * sizes.
 */
#include "decoder/hwaccel/dxva1/video_accelerator.h"

#include <algorithm>

namespace mp2vdec {

bool c_video_accelerator::attach(IAMVideoAccelerator& accelerator) {
    attached_ = &accelerator;
    // Goes in as the room in the array, so the accelerator is told how many entries fit.
    uint32_t type_count = DXVA1_BUFFER_TYPE_COUNT;
    return succeeded(accelerator.GetInternalCompBufferInfo(&type_count, comp_buffer_info_.data()));
}

bool c_video_accelerator::take_reference() {
    // From here on get() uses this counted reference instead of the host's pointer.
    dxva1_accelerator_ = query_interface<IAMVideoAccelerator>(*attached_, IID_IAMVideoAccelerator);
    return dxva1_accelerator_ != nullptr;
}

HRESULT c_video_accelerator::begin_frame(uint32_t surface_index) const {
    // The call is given the address of this copy, so it must live until the call returns.
    auto short_index = static_cast<uint16_t>(surface_index);
    const AMVABeginFrameInfo info{surface_index, &short_index, sizeof short_index, nullptr, 0};
    return retry_while_busy([&] { return get().BeginFrame(&info); });
}

HRESULT c_video_accelerator::end_frame(uint32_t surface_index) const {
    auto short_index = static_cast<uint16_t>(surface_index);
    const AMVAEndFrameInfo info{sizeof short_index, &short_index};
    // A single attempt; repeating it is up to the caller.
    return get().EndFrame(&info);
}

HRESULT c_video_accelerator::wait_for_buffer(uint32_t type, uint32_t index) const {
    return retry_while_busy([&] { return get().QueryRenderStatus(type, index, 0); });
}

dxva1_buffer_t c_video_accelerator::get_buffer(uint32_t type, uint32_t index) const {
    void* bytes = nullptr;
    int32_t stride = 0;
    if (failed(get().GetBuffer(type, index, false, &bytes, &stride))) return {HR_FAIL};
    // The lock succeeded but gave no memory, so it is undone here; callers release only after
    // success.
    if (!bytes) {
        release_buffer(type, index);
        return {HR_FAIL};
    }
    return {HR_OK, {static_cast<uint8_t*>(bytes), buffer_info(type).dwBytesToAllocate}, static_cast<uint32_t>(stride)};
}

HRESULT c_video_accelerator::execute(dxva1_function_e function, std::span<DXVA_BufferDescription> buffers) const {
    // Room for MAX_BUFFERS entries, so callers may pass no more. Each buffer is described twice,
    // in full and in this short form.
    AMVABUFFERINFO summaries[MAX_BUFFERS];
    std::ranges::transform(buffers, summaries, [](const DXVA_BufferDescription& buffer) {
        return AMVABUFFERINFO{buffer.dwTypeIndex, buffer.dwBufferIndex, buffer.dwDataOffset, buffer.dwDataSize};
    });
    uint32_t reply = 0;
    return get().Execute(function, buffers.data(), static_cast<uint32_t>(buffers.size_bytes()), &reply, sizeof reply,
                         static_cast<uint32_t>(buffers.size()), summaries);
}

}  // namespace mp2vdec
