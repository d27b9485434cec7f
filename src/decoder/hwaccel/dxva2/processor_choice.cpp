/*
 * Ranks the pairs of processor device and render target format that a driver offers, and returns
 * the best. Each pair in a usable format is examined for its deinterlacing and for the subpicture
 * format it could blend, then reduced to a merit that is compared with the best so far. The
 * driver's order decides between equals.
 */
#include "decoder/hwaccel/dxva2/processor_choice.h"

#include "decoder/hwaccel/dxva2/services.h"

namespace mp2vdec {
namespace {

// The order is the ranking, since choose_processor() compares these values with >.
enum merit_e { PLAIN, DEINTERLACES, DEINTERLACES_WITH_INDEXED_SUBSTREAM, DEINTERLACES_WITH_AYUV_SUBSTREAM };

merit_e merit(const processor_choice_t& choice) {
    if (!choice.caps.DeinterlaceTechnology) return PLAIN;
    if (!choice.substream_format) return DEINTERLACES;
    return choice.substream_format == SURFACE_AYUV ? DEINTERLACES_WITH_AYUV_SUBSTREAM
                                                   : DEINTERLACES_WITH_INDEXED_SUBSTREAM;
}

uint32_t best_substream_format(const task_list<uint32_t>& formats) {
    uint32_t indexed = 0;
    // AYUV wins wherever it stands in the list; otherwise the first indexed format does. IA44,
    // AI44 gives IA44, but IA44, AYUV gives AYUV, and a list with none of the three gives 0.
    for (const uint32_t format : formats) {
        if (format == SURFACE_AYUV) return format;
        if (!indexed && (format == SURFACE_AI44 || format == SURFACE_IA44)) indexed = format;
    }
    return indexed;
}

processor_choice_t examine(IDirectXVideoProcessorService& service, const GUID& device, const DXVA2_VideoDesc& video,
                           uint32_t target_format) {
    // The members not named here start as zero, so a processor that takes no substreams keeps
    // substream_format at 0.
    processor_choice_t choice{device, target_format};
    if (succeeded(service.GetVideoProcessorCaps(device, &video, target_format, &choice.caps)) &&
        takes_substreams(choice.caps))
        choice.substream_format = best_substream_format(substream_formats(service, device, video, target_format));
    // A subpicture format is kept only together with a deinterlacing technology.
    if (merit(choice) == PLAIN) choice.substream_format = 0;
    return choice;
}

}  // namespace

std::optional<processor_choice_t> choose_processor(IDirectXVideoProcessorService& service,
                                                   const DXVA2_VideoDesc& video) {
    std::optional<processor_choice_t> best;
    for (const GUID& device : processor_devices(service, video)) {
        for (const uint32_t format : processor_targets(service, device, video)) {
            if (format != SURFACE_NV12 && format != SURFACE_IMC3 && format != SURFACE_YUY2) continue;
            const processor_choice_t candidate = examine(service, device, video, format);
            // The strict comparison keeps the earlier candidate on a tie, so a driver's preferred
            // device is not displaced by an equal one.
            if (!best || merit(candidate) > merit(*best)) best = candidate;
        }
    }
    if (!best || best->device == GUID{}) return std::nullopt;
    if (best->device == DXVA2_VideoProcProgressiveDevice && !best->substream_format) return std::nullopt;
    return best;
}

}  // namespace mp2vdec
