/*
 * Deinterlaces pictures and blends subpictures into them with the driver's video processor.
 * Setting up picks a processor, makes it, gives it a ring of output surfaces, and adds a substream
 * surface if it can blend. After that, each picture is described as a sample, with the drawn
 * subpicture as a second one, and blitted to a free output surface. A null result means that there
 * was nothing to do or that it could not be done, and the caller has only the decoded picture.
 */
#include "decoder/hwaccel/dxva2/video_processor.h"

namespace mp2vdec {
namespace {

constexpr uint32_t OUTPUT_SURFACES = 3;  // and one more for each reference sample of a deinterlacer
// The chroma pair sits at its midpoint, which is no colour, with luma 0 and full alpha.
constexpr DXVA2_AYUVSample16 OPAQUE_BLACK{0x8000, 0x8000, 0, 0xFFFF};

RECT whole_area(uint32_t width, uint32_t height) {
    return {0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

DXVA2_VideoSample make_sample(IDirect3DSurface9* surface, dxva2_sample_format_e format, const RECT& area) {
    // The blit's target time is left at 0, which lies within this span of 0 to 1. Source and
    // destination are the same area, so nothing is scaled or moved.
    return {.Start = 0,
            .End = 1,
            .SampleFormat = extended_format(format),
            .SrcSurface = surface,
            .SrcRect = area,
            .DstRect = area,
            .PlanarAlpha = DXVA2_OPAQUE};
}

dxva2_sample_format_e sample_format(const hw_picture_t& picture, bool by_fields) {
    // A progressive frame stays whole even when fields are asked for, since its two fields belong
    // to one moment.
    if (!by_fields || picture.progressive_frame) return DXVA2_SAMPLE_PROGRESSIVE;
    return picture.top_field_first ? DXVA2_SAMPLE_EVEN_FIELD_FIRST : DXVA2_SAMPLE_ODD_FIELD_FIRST;
}

}  // namespace

void c_video_processor::set_up(const c_device_handle& device, const DXVA2_VideoDesc& video,
                               const CExtAllocator& allocator) {
    // Kept as a member because the ring and the substream surface are created from it below.
    service_ = device.processor_service();
    const auto choice = service_ ? choose_processor(*service_, video) : std::nullopt;
    if (!choice) return;

    processor_ = receive_object<IDirectXVideoProcessor>([&](IDirectXVideoProcessor** processor) {
        // process() adds at most one subpicture to a blit, so one substream is all that is
        // reserved.
        const uint32_t substreams = choice->substream_format ? 1 : 0;
        return service_->CreateVideoProcessor(choice->device, &video, choice->target_format, substreams, processor);
    });
    // Without output surfaces there is nothing to blit to, so the setup ends here. A missing
    // substream surface is milder: process() then leaves subpictures out but can still
    // deinterlace.
    if (!processor_ || !create_present_ring(*choice, video, allocator)) return;
    if (choice->substream_format) create_substream_surface(choice->substream_format, video);
    read_ranges(choice->caps);
}

bool c_video_processor::create_present_ring(const processor_choice_t& choice, const DXVA2_VideoDesc& video,
                                            const CExtAllocator& allocator) try {
    const DXVA2_VideoProcessorCaps& caps = choice.caps;
    // Reference counts matter only to a deinterlacer. With 1 forward and 1 backward reference the
    // ring gets 5 surfaces, without deinterlacing 3.
    const uint32_t references = caps.DeinterlaceTechnology ? caps.NumForwardRefSamples + caps.NumBackwardRefSamples : 0;
    host_vector<IDirect3DSurface9*> surfaces(OUTPUT_SURFACES + references, nullptr, allocator);
    return succeeded(create_surface_ring(present_ring_, *service_, video, choice.target_format,
                                         DXVA2_PROCESSOR_RENDER_TARGET, surfaces, allocator));
} catch (const std::bad_alloc&) {
    return false;
}

// Transparent pixels of a subpicture are never written, so a surface that cannot be cleared is of no use.
void c_video_processor::create_substream_surface(uint32_t format, const DXVA2_VideoDesc& video) {
    auto surface = receive_object<IDirect3DSurface9>([&](IDirect3DSurface9** made) {
        return service_->CreateSurface(video.SampleWidth, video.SampleHeight, 0, format, D3D9_POOL_DEFAULT, 0,
                                       DXVA2_PROCESSOR_RENDER_TARGET, made, nullptr);
    });
    if (!surface) return;

    const RECT whole = whole_area(video.SampleWidth, video.SampleHeight);
    // The lock ends before the local pointer does, and moving that pointer to the member keeps the
    // surface alive, so the unlock on return still has a valid object.
    const c_surface_lock lock(*surface, &whole, D3D9_LOCK_NOSYSLOCK);
    if (!lock.bits()) return;
    erase_subpicture(whole, {format, {lock.bits(), lock.pitch() * video.SampleHeight}, lock.pitch()});
    // Stored only after the clearing, together with its format, so a non-null member means a
    // surface that is ready to be drawn on.
    substream_surface_ = std::move(surface);
    substream_format_ = format;
}

void c_video_processor::read_ranges(const DXVA2_VideoProcessorCaps& caps) {
    // The ranges are stored in the order of this list, and blit_parameters() unpacks them by
    // position; the two orders must change together.
    DXVA2_ValueRange* range = procamp_ranges_.data();
    for (const auto property :
         {DXVA2_PROCAMP_BRIGHTNESS, DXVA2_PROCAMP_CONTRAST, DXVA2_PROCAMP_HUE, DXVA2_PROCAMP_SATURATION})
        processor_->GetProcAmpRange(property, range++);

    // Each range goes into the slot of its setting's number, which is how blit_parameters() looks
    // it up. The end is exclusive: stopping at DXVA2_FILTER_DETAIL_LUMA covers the noise settings
    // for luma and chroma.
    const auto read_filters_up_to = [&](uint32_t end) {
        for (uint32_t setting = DXVA2_FILTER_NOISE_LUMA; setting < end; ++setting)
            processor_->GetFilterPropertyRange(setting, &filter_ranges_[setting]);
    };
    if (caps.VideoProcessorOperations & DXVA2_PROCESS_NOISE_FILTER) read_filters_up_to(DXVA2_FILTER_DETAIL_LUMA);
    if (caps.VideoProcessorOperations & DXVA2_PROCESS_DETAIL_FILTER) read_filters_up_to(DXVA2_FILTER_END);
}

entry_ptr c_video_processor::process(const hw_picture_t& picture, const mp2vdec_subpicture_t* subpicture,
                                     bool by_fields) {
    const bool blends = subpicture && substream_surface_;
    // With no subpicture to blend and no fields to separate, a blit would only copy the picture.
    if (!blends && !by_fields) return nullptr;
    // processor_ is not tested before its use below, so this must yield nothing when the setup
    // failed and the ring is empty.
    entry_ptr output(surface_ring_acquire(&present_ring_));
    if (!output) return nullptr;

    const RECT whole = whole_area(picture.width, picture.height);
    DXVA2_VideoSample samples[2] = {make_sample(surface_of(picture.surface), sample_format(picture, by_fields), whole)};
    uint32_t sample_count = 1;
    // An empty rectangle stands for no subpicture. One that lies outside the picture ends up the
    // same way, and the blit goes ahead with the video sample alone.
    const RECT area = blends ? visible_area(*subpicture, picture.width, picture.height) : RECT{};
    // Substreams have to follow the video samples in the array, so the picture keeps index 0.
    if (area.right > area.left) samples[sample_count++] = draw_substream(*subpicture, area, whole);

    const DXVA2_VideoProcessBltParams parameters = blit_parameters(whole);
    // The output is handed out only after a successful blit, so a surface with leftover content
    // does not reach the caller.
    if (failed(processor_->VideoProcessBlt(surface_of(*output), &parameters, samples, sample_count, nullptr)))
        return nullptr;
    return output;
}

// Every adjustment and filter is at the driver's default.
DXVA2_VideoProcessBltParams c_video_processor::blit_parameters(const RECT& whole) const {
    const auto filter = [&](dxva2_filter_e first) {
        // The three settings of a filter, level, threshold and radius, have consecutive numbers,
        // so the first one is enough to find them all.
        const DXVA2_ValueRange* ranges = &filter_ranges_[first];
        return DXVA2_FilterValues{ranges[0].DefaultValue, ranges[1].DefaultValue, ranges[2].DefaultValue};
    };
    const auto& [brightness, contrast, hue, saturation] = procamp_ranges_;
    return {
        .TargetRect = whole,
        .ConstrictionSize = {whole.right, whole.bottom},
        .BackgroundColor = OPAQUE_BLACK,
        .DestFormat = extended_format(DXVA2_SAMPLE_PROGRESSIVE),
        .ProcAmpValues = {brightness.DefaultValue, contrast.DefaultValue, hue.DefaultValue, saturation.DefaultValue},
        .Alpha = DXVA2_OPAQUE,
        .NoiseFilterLuma = filter(DXVA2_FILTER_NOISE_LUMA),
        .NoiseFilterChroma = filter(DXVA2_FILTER_NOISE_CHROMA),
        .DetailFilterLuma = filter(DXVA2_FILTER_DETAIL_LUMA),
        .DetailFilterChroma = filter(DXVA2_FILTER_DETAIL_CHROMA),
    };
}

// A surface that cannot be locked shows what it showed before.
DXVA2_VideoSample c_video_processor::draw_substream(const mp2vdec_subpicture_t& subpicture, const RECT& area,
                                                    const RECT& whole) {
    // The lock lives only as long as this statement, so the surface is unlocked before the blit
    // reads it. The painter is given the picture's rows, which can be fewer than the surface has.
    if (const c_surface_lock lock(*substream_surface_, &whole, D3D9_LOCK_NOSYSLOCK); lock.bits())
        painter_.draw(subpicture, area, {substream_format_, {lock.bits(), lock.pitch() * whole.bottom}, lock.pitch()});

    // The same area serves as source and destination, so the subpicture has to be drawn at the
    // place where it will appear.
    DXVA2_VideoSample sample = make_sample(substream_surface_.get(), DXVA2_SAMPLE_SUBSTREAM, area);
    // The palette travels in the sample, not in the surface, so it is converted for each blit,
    // even when the drawing was skipped. Indexed pixels get their colours from it.
    convert_subpicture_palette(subpicture, sample.Pal);
    return sample;
}

}  // namespace mp2vdec
