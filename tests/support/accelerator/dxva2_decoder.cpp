/*
 * Plays the driver's side of DXVA2 decoding: a service that lists the modes, targets and
 * configurations on offer, and the decoder that it creates. A frame runs from BeginFrame through
 * rounds of GetBuffer, ReleaseBuffer and Execute to EndFrame. Released bytes wait in filled_ until
 * Execute hands them to the decoding core, and EndFrame copies the core's picture to the Direct3D
 * surface. Calls are entered in the ledger, which can make them fail.
 */
#include <utility>

#include "support/accelerator/buffer_loans.h"
#include "support/accelerator/decoding_core.h"
#include "support/accelerator/dxva2_services.h"

namespace mp2vdec::test {
namespace {

class decoder final : public com_object<IDirectXVideoDecoder> {
public:
    // The surface pointers are copied, so the caller's array need not outlive this call, but no
    // reference to the surfaces is taken here.
    decoder(driver_t& driver, transport_e transport, std::span<IDirect3DSurface9*> surfaces)
        : com_object(driver, "IDirectXVideoDecoder"),
          surfaces_(surfaces.begin(), surfaces.end()),
          buffers_(driver.ledger),
          core_(driver, transport, static_cast<uint32_t>(surfaces.size())) {}

    HRESULT GetBuffer(uint32_t type, void** buffer, uint32_t* size) override {
        if (const HRESULT result = enter("GetBuffer"); failed(result)) return result;
        *size = decoding_buffer_size(driver_.offer, type);
        if (*size == 0) return HR_FAIL;  // A buffer of no bytes is none, as on the DXVA1 face.
        *buffer = buffers_.lend(type, 0, bytes_t(*size, LEFTOVER_BYTE));
        // Lending a buffer again drops what was released before, so Execute refuses this type
        // until the new loan is given back.
        filled_.erase(type);
        return *buffer ? HR_OK : HR_FAIL;
    }

    // The loan ends and the contents count as filled even when the test makes this call fail.
    HRESULT ReleaseBuffer(uint32_t type) override {
        const HRESULT result = enter("ReleaseBuffer");
        filled_[type] = buffers_.take_back(type, 0);
        return result;
    }

    HRESULT BeginFrame(IDirect3DSurface9* target, void*) override {
        if (const HRESULT result = enter("BeginFrame"); failed(result)) return result;
        // The null check comes first because from() dereferences its argument.
        if (!require(target && dxva2_surface::from(target).usable(), "unusable render target")) return HR_FAIL;
        // The core knows a surface by its position in the list given at creation. A target outside
        // that list yields surfaces_.size(), which is one past the last index.
        return core_.begin_frame(static_cast<uint32_t>(std::ranges::find(surfaces_, target) - surfaces_.begin()));
    }

    HRESULT EndFrame(void**) override {
        // Asked before end_frame, while the frame is still open. If none is open, there is no
        // surface to store to.
        const std::optional<uint32_t> surface = core_.open_surface();
        const HRESULT result = core_.end_frame(enter("EndFrame"));
        // The picture reaches the surface whatever the result, so a failed EndFrame does not leave
        // the old contents in place.
        if (surface) dxva2_surface::from(surfaces_[*surface]).store(core_.picture(*surface));
        return result;
    }

    HRESULT Execute(const DXVA2_DecodeExecuteParams* parameters) override {
        // Emptied before anything can fail: each release serves one Execute at most, and a failed
        // call uses up the buffers too. The local map also keeps alive the bytes that `submitted`
        // points to.
        const auto filled = std::exchange(filled_, {});
        if (const HRESULT result = enter("Execute"); failed(result)) return result;
        std::vector<submitted_buffer_t> submitted;
        for (const auto& buffer : std::span(parameters->pCompressedBuffers, parameters->NumCompBuffers)) {
            const auto contents = filled.find(buffer.CompressedBufferType);
            if (!require(contents != filled.end(), "buffer not filled and released")) return HR_FAIL;
            submitted.push_back({buffer.CompressedBufferType, &contents->second, buffer.DataSize, buffer.FirstMBaddress,
                                 buffer.NumMBsInBuffer});
        }
        return core_.execute(submitted);
    }

private:
    std::vector<IDirect3DSurface9*> surfaces_;
    buffer_loans buffers_;
    std::map<uint32_t, bytes_t> filled_;  // by type: released and not yet executed
    decoding_core core_;
};

class decoder_service final : public dxva2_service<IDirectXVideoDecoderService> {
public:
    explicit decoder_service(driver_t& driver) : dxva2_service(driver, "IDirectXVideoDecoderService") {}

    HRESULT GetDecoderDeviceGuids(uint32_t* count, GUID** guids) override {
        if (const HRESULT result = enter("GetDecoderDeviceGuids"); failed(result)) return result;
        return give_list(driver_.offer.dxva2.decoders, count, guids, &decoder_offer_t::guid);
    }

    HRESULT GetDecoderRenderTargets(const GUID& mode, uint32_t* count, uint32_t** formats) override {
        if (const HRESULT result = enter("GetDecoderRenderTargets"); failed(result)) return result;
        const decoder_offer_t* offer = find_mode(mode);
        return offer ? give_list(offer->targets, count, formats) : HR_FAIL;
    }

    HRESULT GetDecoderConfigurations(const GUID& mode, const DXVA2_VideoDesc* video, void*, uint32_t* count,
                                     DXVA2_ConfigPictureDecode** configs) override {
        if (const HRESULT result = enter("GetDecoderConfigurations"); failed(result)) return result;
        // Recorded before the mode is looked up, so a query for an unknown mode shows up as well.
        driver_.received.video_descriptions.push_back(*video);
        const decoder_offer_t* offer = find_mode(mode);
        return offer ? give_list(offer->configs, count, configs) : HR_FAIL;
    }

    HRESULT CreateVideoDecoder(const GUID& mode, const DXVA2_VideoDesc*, const DXVA2_ConfigPictureDecode* config,
                               IDirect3DSurface9** surfaces, uint32_t surface_count,
                               IDirectXVideoDecoder** created) override {
        if (const HRESULT result = enter("CreateVideoDecoder"); failed(result)) return result;
        // An unknown mode is a breach by itself and skips the surface count check.
        if (!find_mode(mode) || !require(surface_count >= config->ConfigMinRenderTargetBuffCount, "too few surfaces")) {
            return HR_FAIL;
        }
        driver_.received.decoders.push_back({mode, *config});
        *created = driver_.create<decoder>(transport_of(*config), std::span(surfaces, surface_count));
        return HR_OK;
    }

private:
    const decoder_offer_t* find_mode(const GUID& mode) {
        return find_offer(driver_.offer.dxva2.decoders, &decoder_offer_t::guid, mode);
    }
};

}  // namespace

IDirectXVideoDecoderService* create_decoder_service(driver_t& driver) { return driver.create<decoder_service>(); }

}  // namespace mp2vdec::test
