/*
 * Decodes through a DXVA1 accelerator and adds subpictures on request. open() settles the mode,
 * then the configuration, then the buffers, blending and surfaces, each step relying on the ones
 * before. For each picture, a frame is opened on a surface, buffers are borrowed and filled,
 * submit() executes and returns them, and the frame is closed. The locked configuration decides
 * which accelerator buffer each kind of data goes to, and the rotation shared through rotation_
 * decides which instance of it.
 */
#include "decoder/hwaccel/dxva1/decoder.h"

#include <algorithm>

#include "decoder/hwaccel/dxva1/negotiation.h"

namespace mp2vdec {
namespace {

// Two references, the picture on display and the one being decoded: with fewer, decoding would wait for ever.
constexpr uint32_t MIN_SURFACES = 4;
constexpr uint32_t MAX_BUFFERS_IN_ROTATION = 20;

// Bitstream configurations come first, then those with the inverse DCT on the accelerator. No others can be served.
std::optional<hw_decode_config_t> lock_best_config(IAMVideoAccelerator& device) {
    // The offers are gathered once and gone through twice. If the list holds an inverse DCT offer
    // followed by a bitstream offer, the second is still the first to be locked.
    const dxva1_offers_t offers = probe_decode_configs_dxva1(device);
    for (const auto wanted :
         {&DXVA_ConfigPictureDecode::bConfigBitstreamRaw, &DXVA_ConfigPictureDecode::bConfigResidDiffAccelerator}) {
        for (const DXVA_ConfigPictureDecode& offer : offers.configs()) {
            if (!(offer.*wanted)) continue;
            // A refused lock is not final; the next offer that qualifies is tried.
            if (const auto locked = lock_decode_config_dxva1(device, offer)) return locked;
        }
    }
    return std::nullopt;
}

}  // namespace

bool c_dxva1_decoder::open(IAMVideoAccelerator& device, uint32_t surface_count, const CExtAllocator& allocator) {
    if (surface_count < MIN_SURFACES) return false;
    // No modes listed and no usable mode both end up as the null GUID, so one test covers them.
    const GUID mode = choose_mode_dxva1(device, allocator).value_or(GUID{});
    if (mode == GUID{}) return false;
    const auto locked = lock_best_config(device);
    // What was locked may be the accelerator's counter-proposal, and of no use.
    if (!locked || !(locked->ConfigBitstreamRaw || locked->ConfigResidDiffAccelerator)) return false;
    // Must come before the blender negotiates, since that reaches the device and the buffer sizes
    // through accelerator_.
    if (!accelerator_.attach(device)) return false;

    // buffer_type() reads this, so it has to be set before buffers are borrowed or rotated.
    accel_config_ = *locked;
    if (has_alpha_blending(mode)) blender_.negotiate(mode);
    // The reference is taken only once the surfaces are there, so an open that fails earlier holds
    // none.
    return surface_ring_init(&decoder_ring_, surface_count, allocator) && accelerator_.take_reference();
}

// Gives a surface with the subpicture blended in, or null when there is none to show instead of
// the picture. Back-end blending always gives null: the subpicture goes to the accelerator and the
// picture's own surface is the one displayed.
entry_ptr c_dxva1_decoder::process(const hw_picture_t& picture, const mp2vdec_subpicture_t* subpicture, bool) {
    if (!subpicture || !blender_.subpicture_ready()) return nullptr;
    if (blender_.is_back_end()) {
        blender_.draw_subpicture_dxva1(picture, *subpicture);
        return nullptr;
    }
    // Waiting for a surface could be for ever, since the decoder's own pictures may hold them all.
    entry_ptr blended(surface_ring_try_acquire(&decoder_ring_));
    if (!blended || failed(blender_.update_subpicture_dxva1(picture, blended->index, *subpicture))) return nullptr;
    return blended;
}

HRESULT c_dxva1_decoder::open_frame(const hw_frame_info_t& info) {
    // A step of 0 keeps both indices but brings them back into range. They outlive an open, so an
    // index of 7 left from one accelerator becomes 0 on another with 4 buffers.
    rotate_buffers(0);
    return accelerator_.begin_frame(info.surface->index);
}

HRESULT c_dxva1_decoder::close_frame(const surface_ring_entry_t& surface) {
    return accelerator_.end_frame(surface.index);
}

c_hw_decoder::loan_t c_dxva1_decoder::borrow_buffer(buffer_kind_e kind) {
    const HRESULT status = accelerator_.wait_for_buffer(buffer_type(kind), buffer_index(kind));
    const bool is_batch = kind == CONTROL || kind == DATA;
    // For control and data only a busy status stops the loan; other failures are left for
    // get_buffer() to settle. The remaining kinds stop at any failure.
    if (is_batch ? is_busy(status) : failed(status)) return {status};

    const dxva1_buffer_t buffer = accelerator_.get_buffer(buffer_type(kind), buffer_index(kind));
    return {buffer.result, buffer.bytes};
}

void c_dxva1_decoder::return_buffer(buffer_kind_e kind) {
    accelerator_.release_buffer(buffer_type(kind), buffer_index(kind));
}

// Expects at least one buffer and at most MAX_BUFFERS_AT_ONCE. The kind of the first one tells
// whether this was a control and data batch.
HRESULT c_dxva1_decoder::submit(std::span<const filled_buffer_t> buffers) {
    DXVA_BufferDescription descriptions[MAX_BUFFERS_AT_ONCE];
    std::ranges::transform(buffers, descriptions, [&](const filled_buffer_t& buffer) {
        const uint32_t type = buffer_type(buffer.kind);
        // Matrices are described by the full allocated size of their buffer, not by the number of
        // bytes filled in.
        const bool goes_whole = buffer.kind == QUANTISER_MATRICES;
        return DXVA_BufferDescription{
            .dwTypeIndex = type,
            .dwBufferIndex = buffer_index(buffer.kind),
            .dwDataSize = goes_whole ? accelerator_.buffer_info(type).dwBytesToAllocate : buffer.size,
            .dwFirstMBaddress = buffer.first_mb_address,
            .dwNumMBsInBuffer = buffer.mb_count,
        };
    });
    const HRESULT result = accelerator_.execute(DXVA1_DECODE_PICTURE, {descriptions, buffers.size()});
    // Buffers go back after execution, whether or not it succeeded, and before the rotation:
    // return_buffer() looks up the current index and would otherwise release the wrong buffer.
    for (const filled_buffer_t& buffer : buffers) return_buffer(buffer.kind);
    if (buffers.front().kind == CONTROL) rotate_buffers(1);
    return result;
}

// Rows follow the order of buffer_kind_e and must be kept in step with it. The column is 1 for a
// bitstream configuration and 0 otherwise, so only control and data change type.
uint32_t c_dxva1_decoder::buffer_type(buffer_kind_e kind) const {
    static constexpr uint32_t TYPES[BUFFER_KIND_COUNT][2] = {
        // off-host inverse DCT, bitstream
        {DXVA1_BUFFER_PICTURE_PARAMETERS, DXVA1_BUFFER_PICTURE_PARAMETERS},
        {DXVA1_BUFFER_QUANTISER_MATRICES, DXVA1_BUFFER_QUANTISER_MATRICES},
        {DXVA1_BUFFER_MACROBLOCK_CONTROL, DXVA1_BUFFER_SLICE_CONTROL},
        {DXVA1_BUFFER_RESIDUAL, DXVA1_BUFFER_BITSTREAM},
    };
    return TYPES[kind][accel_config_.ConfigBitstreamRaw != 0];
}

// Only control and data rotate; the other kinds use buffer 0.
uint32_t c_dxva1_decoder::buffer_index(buffer_kind_e kind) const {
    return kind == CONTROL ? rotation_.control_buffer_index : kind == DATA ? rotation_.data_buffer_index : 0;
}

void c_dxva1_decoder::rotate_buffers(uint32_t step) {
    const auto rotate = [&](uint32_t& index, buffer_kind_e kind) {
        const uint32_t count = accelerator_.buffer_info(buffer_type(kind)).dwNumCompBuffers;
        index += step;
        // With 32 buffers, index 19 plus 1 reaches the cap of 20 and wraps to 0. A count of 0 also
        // gives 0. Control and data wrap separately, each at its own count.
        if (index >= std::min(count, MAX_BUFFERS_IN_ROTATION)) index = 0;
    };
    rotate(rotation_.control_buffer_index, CONTROL);
    rotate(rotation_.data_buffer_index, DATA);
}

}  // namespace mp2vdec
