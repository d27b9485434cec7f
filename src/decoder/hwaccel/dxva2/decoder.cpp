/*
 * Decodes through DXVA2. open() goes through the modes in order of preference, and try_mode()
 * through the configurations of each, until create_dxva2_decoder() manages to make both the
 * surfaces and the decoder. After that each picture is a begin, rounds of borrowing and submitting
 * buffers, and an end. The configuration kept from the successful attempt decides the buffer
 * types.
 */
#include "decoder/hwaccel/dxva2/decoder.h"

#include <algorithm>

namespace mp2vdec {
namespace {

constexpr GUID MODE_PREFERENCE[] = {DXVA2_ModeMPEG2_VLD, DXVA2_ModeMPEG2_IDCT, DXVA2_ModeMPEG2_MoComp};
constexpr uint32_t MIN_SURFACES = 16;
constexpr uint32_t MAX_SURFACES = 32;

bool is_decoder_target(uint32_t format) { return format == SURFACE_NV12 || format == SURFACE_IMC3; }

bool takes_clear_bitstream(const DXVA2_ConfigPictureDecode& config) {
    return config.ConfigBitstreamRaw && config.guidConfigBitstreamEncryption == DXVA_NoEncrypt;
}

// Configurations that take a raw bitstream are excluded, so none qualifies in both passes of
// try_mode().
bool takes_coefficients(const DXVA2_ConfigPictureDecode& config) {
    return config.ConfigResidDiffAccelerator && !config.ConfigBitstreamRaw;
}

// Copies a run of words starting at ConfigBitstreamRaw, so hw_decode_config_t must have the same
// fields in the same order as that part of the DXVA2 structure. The encryption GUIDs before it are
// left behind.
hw_decode_config_t words_of(const DXVA2_ConfigPictureDecode& config) {
    hw_decode_config_t words;
    std::memcpy(&words, &config.ConfigBitstreamRaw, sizeof words);
    return words;
}

}  // namespace

bool c_dxva2_decoder::open(uint32_t surfaces_wanted) {
    service_ = device_.decoder_service();
    if (!service_) return false;

    const task_list<GUID> offered = decoder_modes(*service_);
    // Starts as a failure and is carried from one attempt to the next, because try_mode() also
    // acts on how the previous one ended.
    HRESULT result = HR_FAIL;
    for (const GUID& preferred : MODE_PREFERENCE) {
        for (const GUID& mode : offered) {
            if (mode == preferred) result = try_mode(mode, surfaces_wanted, result);
            // Success returns at once, so for a mode that does not match, `result` still holds an
            // earlier failure and the loop moves on.
            if (failed(result)) continue;
            // Needs video_ and runs only once a decoder exists. Its outcome does not affect
            // whether the open succeeds.
            processor_.set_up(device_, video_, allocator_);
            return true;
        }
    }
    return false;
}

// Takes and gives the result of the latest attempt. While that is lack of memory, a pass goes no further than the
// configuration at hand.
HRESULT c_dxva2_decoder::try_mode(const GUID& mode, uint32_t surfaces_wanted, HRESULT result) {
    const task_list<uint32_t> formats = decoder_targets(*service_, mode);
    const uint32_t* format = std::ranges::find_if(formats, is_decoder_target);
    // Without a usable target format nothing was attempted, so the earlier result is handed back
    // unchanged.
    if (format == formats.end()) return result;

    const auto configs = decoder_configs(*service_, mode, video_);
    // All configurations are tried for clear bitstreams before any is tried for coefficients.
    for (const auto qualifies : {takes_clear_bitstream, takes_coefficients}) {
        for (const DXVA2_ConfigPictureDecode& config : configs) {
            if (qualifies(config)) result = create_dxva2_decoder(mode, *format, config, surfaces_wanted);
            if (succeeded(result)) return result;
            // Ends this pass only. If lack of memory is carried in and the first configuration
            // does not qualify, the pass stops there without trying the second, and the next pass
            // starts again from the first.
            if (result == HR_OUT_OF_MEMORY) break;
        }
    }
    return result;
}

HRESULT c_dxva2_decoder::create_dxva2_decoder(const GUID& mode, uint32_t format,
                                              const DXVA2_ConfigPictureDecode& config, uint32_t surfaces_wanted) {
    // The larger of the two wishes, kept within 16 to 32: a minimum of 4 with 20 wanted gives 20,
    // with 8 wanted gives 16, and with 40 wanted gives 32.
    const uint32_t count = std::clamp(std::max<uint32_t>(config.ConfigMinRenderTargetBuffCount, surfaces_wanted),
                                      MIN_SURFACES, MAX_SURFACES);
    IDirect3DSurface9* surfaces[MAX_SURFACES] = {};
    // The surfaces come first because the decoder is created for a fixed set of them.
    HRESULT result = create_surface_ring(decoder_ring_, *service_, video_, format, DXVA2_DECODER_RENDER_TARGET,
                                         {surfaces, count}, allocator_);
    if (failed(result)) return result;

    decoder_ = receive_object<IDirectXVideoDecoder>([&](IDirectXVideoDecoder** decoder) {
        // Stores the status as well as returning it, so the reason for a failure is still known
        // below.
        return result = service_->CreateVideoDecoder(mode, &video_, &config, surfaces, count, decoder);
    });
    if (!decoder_) {
        // The surfaces are given up so that the next configuration can start with a fresh ring.
        surface_ring_destroy(&decoder_ring_);
        // A call that reports success but yields no decoder still has to count as a failure.
        return failed(result) ? result : HR_FAIL;
    }
    // Set only after success, so a failed attempt does not change how buffer types are looked up.
    accel_config_ = words_of(config);
    return HR_OK;
}

HRESULT c_dxva2_decoder::open_frame(const hw_frame_info_t& info) {
    // A frame whose macroblocks cover more than the size the surfaces were made for is refused
    // before anything is begun.
    if (info.mb_width * DXVA_MB_SIZE > video_.SampleWidth || info.mb_height * DXVA_MB_SIZE > video_.SampleHeight)
        return HR_FAIL;
    return retry_while_busy([&] { return decoder_->BeginFrame(surface_of(*info.surface), nullptr); });
}

HRESULT c_dxva2_decoder::close_frame(const surface_ring_entry_t&) { return decoder_->EndFrame(nullptr); }

c_hw_decoder::loan_t c_dxva2_decoder::borrow_buffer(buffer_kind_e kind) {
    void* bytes = nullptr;
    uint32_t size = 0;
    const HRESULT result = retry_while_busy([&] { return decoder_->GetBuffer(buffer_type(kind), &bytes, &size); });
    // Without a pointer the span is empty, whatever size was reported.
    return {result, {static_cast<uint8_t*>(bytes), bytes ? size : 0}};
}

void c_dxva2_decoder::return_buffer(buffer_kind_e kind) { decoder_->ReleaseBuffer(buffer_type(kind)); }

HRESULT c_dxva2_decoder::submit(std::span<const filled_buffer_t> buffers) {
    // DXVA2 wants buffers released before they are executed, the reverse of the order in the DXVA1
    // decoder. The descriptions name them by type, so no pointer is needed any more.
    for (const filled_buffer_t& buffer : buffers) return_buffer(buffer.kind);

    DXVA2_DecodeBufferDesc descriptions[MAX_BUFFERS_AT_ONCE];
    std::ranges::transform(buffers, descriptions, [&](const filled_buffer_t& buffer) {
        return DXVA2_DecodeBufferDesc{.CompressedBufferType = buffer_type(buffer.kind),
                                      .DataSize = buffer.size,
                                      .FirstMBaddress = buffer.first_mb_address,
                                      .NumMBsInBuffer = buffer.mb_count};
    });
    const DXVA2_DecodeExecuteParams parameters{static_cast<uint32_t>(buffers.size()), descriptions, nullptr};
    return decoder_->Execute(&parameters);
}

// Rows follow buffer_kind_e and the column is 1 for a bitstream configuration, so accel_config_
// must be set before a buffer is borrowed.
uint32_t c_dxva2_decoder::buffer_type(buffer_kind_e kind) const {
    static constexpr uint32_t TYPES[BUFFER_KIND_COUNT][2] = {
        // off-host inverse DCT, bitstream
        {DXVA2_BUFFER_PICTURE_PARAMETERS, DXVA2_BUFFER_PICTURE_PARAMETERS},
        {DXVA2_BUFFER_QUANTISER_MATRICES, DXVA2_BUFFER_QUANTISER_MATRICES},
        {DXVA2_BUFFER_MACROBLOCK_CONTROL, DXVA2_BUFFER_SLICE_CONTROL},
        {DXVA2_BUFFER_RESIDUAL, DXVA2_BUFFER_BITSTREAM},
    };
    return TYPES[kind][accel_config_.ConfigBitstreamRaw != 0];
}

}  // namespace mp2vdec
