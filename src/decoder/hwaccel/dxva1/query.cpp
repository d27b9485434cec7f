/*
 * Fills the host's query structure with the decoding and alpha configurations an accelerator
 * offers. The mode is chosen as for decoding, and alpha lists are made only for a mode that has
 * blending.
 */
#include "decoder/hwaccel/dxva1/query.h"

#include "decoder/hwaccel/com_support.h"
#include "decoder/hwaccel/dxva1/negotiation.h"

namespace mp2vdec {
namespace {

void list_alpha_blending(IAMVideoAccelerator& accelerator, mp2vdec_hw_query_dxva1_t& query) {
    auto* load = make_host_list<DXVA_ConfigAlphaLoad>(1);
    if (!load) return;
    // The result can be ignored because the probe always writes to `load`: the accelerator's offer
    // or the proposal.
    probe_alpha_load_dxva1(accelerator, load);
    query.alpha_load = load;
    query.alpha_load_count = 1;

    auto* combine = make_host_list<DXVA_ConfigAlphaCombine>(1);
    // The load list already handed over stays in place, with its count of 1.
    if (!combine) return;
    probe_alpha_combine_dxva1(accelerator, combine);
    query.alpha_combine = combine;
    query.alpha_combine_count = 1;
}

}  // namespace

bool list_dxva1_capabilities(mp2vdec_hw_query_dxva1_t& query, const CExtAllocator& allocator) {
    // Cleared before anything can fail, so an early return leaves empty lists and not stale
    // pointers.
    query.config_count = query.alpha_load_count = query.alpha_combine_count = 0;
    query.configs = query.alpha_load = query.alpha_combine = nullptr;
    if (!query.accelerator) return false;
    auto& accelerator = *static_cast<IAMVideoAccelerator*>(query.accelerator);

    const std::optional<GUID> mode = choose_mode_dxva1(accelerator, allocator);
    if (!mode) return false;
    const dxva1_offers_t offers = probe_decode_configs_dxva1(accelerator);
    if (offers.count == 0) return false;

    query.configs = copy_to_host_list(offers.configs());
    // If the copy could not be made, the count stays 0 to match the null list, and the call still
    // succeeds.
    if (query.configs) query.config_count = static_cast<uint32_t>(offers.count);
    if (has_alpha_blending(*mode)) list_alpha_blending(accelerator, query);
    return true;
}

}  // namespace mp2vdec
