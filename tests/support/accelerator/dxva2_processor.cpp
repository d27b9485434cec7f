/*
 * Plays the driver's side of DXVA2 video processing: a service that answers queries from the
 * test's offer, and the processor that it creates to compose pictures. The service finds a device
 * first and then a target format within it; asking for one that is not on offer is a breach. A
 * blit takes the first sample as the picture, blends the later ones over it in order and stores
 * the result in the target surface. Blits and created processors are noted in driver_.received for
 * the test to inspect.
 */
#include "support/accelerator/dxva2_services.h"

namespace mp2vdec::test {
namespace {

// It neither scales nor deinterlaces, and treats any plane alpha short of opaque as transparent.
class processor final : public com_object<IDirectXVideoProcessor> {
public:
    processor(driver_t& driver, uint32_t max_substreams)
        : com_object(driver, "IDirectXVideoProcessor"), max_substreams_(max_substreams) {}

    HRESULT GetProcAmpRange(uint32_t property, DXVA2_ValueRange* range) override {
        return give_range("GetProcAmpRange", procamp_default(property), *range);
    }

    HRESULT GetFilterPropertyRange(uint32_t setting, DXVA2_ValueRange* range) override {
        return give_range("GetFilterPropertyRange", filter_default(setting), *range);
    }

    HRESULT VideoProcessBlt(IDirect3DSurface9* target, const DXVA2_VideoProcessBltParams* parameters,
                            const DXVA2_VideoSample* first_sample, uint32_t sample_count, void**) override {
        if (const HRESULT result = enter("VideoProcessBlt"); failed(result)) return result;
        const std::span samples(first_sample, sample_count);
        // Recorded before the checks, so a refused blit can be inspected too. The samples are
        // copied because the caller's array may be gone by then.
        driver_.received.blits.push_back({*parameters, {samples.begin(), samples.end()}});
        // One sample is the video and the rest are substreams: with max_substreams_ at 2, one to
        // three samples pass. The checks stop at the first that fails, so a call adds at most one
        // breach here, and samples[0] exists from here on.
        if (!require(sample_count >= 1 && sample_count <= 1 + max_substreams_, "wrong number of samples") ||
            !require(is_usable(target, parameters->TargetRect), "unusable target") ||
            !require(std::ranges::all_of(samples, is_sound), "unusable sample")) {
            return HR_FAIL;
        }
        // When the whole blit or the video sample is not opaque, the call succeeds but leaves the
        // target as it was.
        if (parameters->Alpha != DXVA2_OPAQUE || samples[0].PlanarAlpha != DXVA2_OPAQUE) return HR_OK;

        // This is a copy, so blending does not alter the source surface.
        yuv_picture_t picture = dxva2_surface::from(samples[0].SrcSurface).picture();
        for (const DXVA2_VideoSample& sample : samples.subspan(1)) {
            // A substream that is not fully opaque as a plane is left out. The alpha of its
            // palette entries is a separate matter, passed on by graphic_of.
            if (sample.PlanarAlpha == DXVA2_OPAQUE) blend(picture, graphic_of(sample), sample.DstRect);
        }
        dxva2_surface::from(target).store(picture);
        return HR_OK;
    }

private:
    // Every property gets the same range, from 0 to DXVA2_OPAQUE in steps of 1, and only the
    // default differs. A failed call leaves the caller's range untouched.
    HRESULT give_range(const char* call, DXVA2_Fixed32 default_value, DXVA2_ValueRange& range) {
        const HRESULT result = enter(call);
        if (succeeded(result)) range = {0, DXVA2_OPAQUE, default_value, 1};
        return result;
    }

    // Null must be ruled out first, as from() dereferences the pointer. A surface that is still
    // locked is not usable.
    static bool is_usable(IDirect3DSurface9* surface, const RECT& area) {
        return surface && dxva2_surface::from(surface).usable() && dxva2_surface::from(surface).contains(area);
    }

    // Source and destination must be the same rectangle, which rules out both scaling and moving.
    // A source of {0, 0, 64, 32} with a destination of {8, 0, 72, 32} fails although the sizes
    // agree.
    static bool is_sound(const DXVA2_VideoSample& sample) {
        return is_usable(sample.SrcSurface, sample.SrcRect) &&
               std::memcmp(&sample.SrcRect, &sample.DstRect, sizeof(RECT)) == 0;
    }

    static graphic_t graphic_of(const DXVA2_VideoSample& sample) {
        graphic_t graphic = dxva2_surface::from(sample.SrcSurface).graphic();
        // The surface holds only indices and the colours come with the sample. They are copied
        // member by member because the two structures are different types; the graphic's palette
        // must have room for all of sample.Pal.
        std::ranges::transform(sample.Pal, graphic.palette.begin(), [](const DXVA2_AYUVSample8& colour) {
            return DXVA_AYUVsample2{colour.Cr, colour.Cb, colour.Y, colour.Alpha};
        });
        return graphic;
    }

    uint32_t max_substreams_;
};

class processor_service final : public dxva2_service<IDirectXVideoProcessorService> {
public:
    explicit processor_service(driver_t& driver) : dxva2_service(driver, "IDirectXVideoProcessorService") {}

    HRESULT GetVideoProcessorDeviceGuids(const DXVA2_VideoDesc*, uint32_t* count, GUID** guids) override {
        if (const HRESULT result = enter("GetVideoProcessorDeviceGuids"); failed(result)) return result;
        return give_list(driver_.offer.dxva2.processors, count, guids, &processor_offer_t::guid);
    }

    HRESULT GetVideoProcessorRenderTargets(const GUID& device, const DXVA2_VideoDesc*, uint32_t* count,
                                           uint32_t** formats) override {
        if (const HRESULT result = enter("GetVideoProcessorRenderTargets"); failed(result)) return result;
        const processor_offer_t* offer = find_device(device);
        return offer ? give_list(offer->targets, count, formats, &processor_target_offer_t::format) : HR_FAIL;
    }

    HRESULT GetVideoProcessorSubStreamFormats(const GUID& device, const DXVA2_VideoDesc*, uint32_t target_format,
                                              uint32_t* count, uint32_t** formats) override {
        if (const HRESULT result = enter("GetVideoProcessorSubStreamFormats"); failed(result)) return result;
        const processor_target_offer_t* target = find_target(device, target_format);
        return target ? give_list(target->substream_formats, count, formats) : HR_FAIL;
    }

    HRESULT GetVideoProcessorCaps(const GUID& device, const DXVA2_VideoDesc*, uint32_t target_format,
                                  DXVA2_VideoProcessorCaps* caps) override {
        if (const HRESULT result = enter("GetVideoProcessorCaps"); failed(result)) return result;
        const processor_target_offer_t* target = find_target(device, target_format);
        if (!target) return HR_FAIL;
        *caps = {};
        // The caps were cleared just before, so whatever is not set here reads as zero.
        caps->NumForwardRefSamples = target->forward_references;
        caps->NumBackwardRefSamples = target->backward_references;
        caps->DeinterlaceTechnology = target->deinterlace_technology;
        caps->VideoProcessorOperations = target->operations;
        return HR_OK;
    }

    HRESULT CreateVideoProcessor(const GUID& device, const DXVA2_VideoDesc*, uint32_t target_format,
                                 uint32_t max_substreams, IDirectXVideoProcessor** created) override {
        if (const HRESULT result = enter("CreateVideoProcessor"); failed(result)) return result;
        // Only the device and format are checked. max_substreams is taken as given and becomes the
        // limit that VideoProcessBlt enforces.
        if (!find_target(device, target_format)) return HR_FAIL;
        driver_.received.processors.push_back({device, target_format, max_substreams});
        *created = driver_.create<processor>(max_substreams);
        return HR_OK;
    }

private:
    const processor_offer_t* find_device(const GUID& device) {
        return find_offer(driver_.offer.dxva2.processors, &processor_offer_t::guid, device);
    }

    // An unknown device ends the search with its own breach, and the format is then not looked up.
    // Callers turn the null into HR_FAIL.
    const processor_target_offer_t* find_target(const GUID& device, uint32_t format) {
        const processor_offer_t* offer = find_device(device);
        return offer ? find_offer(offer->targets, &processor_target_offer_t::format, format) : nullptr;
    }
};

}  // namespace

IDirectXVideoProcessorService* create_processor_service(driver_t& driver) { return driver.create<processor_service>(); }

}  // namespace mp2vdec::test
