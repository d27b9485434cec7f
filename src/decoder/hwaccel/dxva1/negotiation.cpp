/*
 * Settles mode and configurations with a DXVA1 accelerator by sending it queries and judging its
 * replies. A mode is picked from those it lists, then probes collect decoding configurations, and
 * a lock commits to one of them. HR_OK means that a proposal was taken as it stands; otherwise a
 * flag in the reply, or HR_FALSE for a lock, marks a counter-proposal worth using. The alpha
 * probes share one helper with the same logic.
 */
#include "decoder/hwaccel/dxva1/negotiation.h"

#include <algorithm>

namespace mp2vdec {
namespace {

// Most preferred first. The order here decides, not the order in which the accelerator lists its
// modes.
constexpr GUID dxva1_mode_preference[] = {DXVA_ModeMPEG2_D, DXVA_ModeMPEG2_B, DXVA_ModeMPEG2_C, DXVA_ModeMPEG2_A,
                                          DXVA_ModeMPEG1_A};

// Leaves out the function word and the encryption GUIDs, so two offers that differ only in those
// compare as equal. The values are given by position and must stay in the field order of
// hw_decode_config_t.
hw_decode_config_t widen(const DXVA_ConfigPictureDecode& config) {
    return {config.bConfigBitstreamRaw,
            config.bConfigMBcontrolRasterOrder,
            config.bConfigResidDiffHost,
            config.bConfigSpatialResid8,
            config.bConfigResid8Subtraction,
            config.bConfigSpatialHost8or9Clipping,
            config.bConfigSpatialResidInterleaved,
            config.bConfigIntraResidUnsigned,
            config.bConfigResidDiffAccelerator,
            config.bConfigHostInverseScan,
            config.bConfigSpecificIDCT,
            config.bConfig4GroupedCoefs};
}

// A candidate may be an accelerator's reply, whose function word carries reply bits. Function and
// reserved words are therefore rewritten, and all three encryption GUIDs are set to none.
DXVA_ConfigPictureDecode as_lock_query(DXVA_ConfigPictureDecode config) {
    config.dwFunction = DXVA1_LOCK_DECODE;
    config.dwReservedBits[0] = config.dwReservedBits[1] = config.dwReservedBits[2] = 0;
    config.guidConfigBitstreamEncryption = DXVA_NoEncrypt;
    config.guidConfigMBcontrolEncryption = DXVA_NoEncrypt;
    config.guidConfigResidDiffEncryption = DXVA_NoEncrypt;
    return config;
}

dxva1_offers_t run_probes(IAMVideoAccelerator& accelerator) {
    dxva1_offers_t offers{};
    DXVA_ConfigPictureDecode reply{};
    for (const DXVA_ConfigPictureDecode& proposal : dxva1_probe_proposals) {
        const bool confirmed = send_query(accelerator, DXVA1_PROBE_DECODE, proposal, reply) == HR_OK;
        // An unconfirmed proposal still counts if the reply is flagged as an offer; without the
        // flag the reply is ignored.
        if (!confirmed && !(reply.dwFunction & DXVA1_REPLY_PLUS)) continue;

        const DXVA_ConfigPictureDecode& candidate = confirmed ? proposal : reply;
        const auto is_same = [&](const auto& kept) { return widen(kept) == widen(candidate); };
        // Each proposal adds at most one entry and there is a slot for each, so the array cannot
        // overflow. An accelerator that confirms all nine identical proposals ends up with one
        // entry.
        if (std::ranges::none_of(offers.configs(), is_same)) offers.slots[offers.count++] = as_lock_query(candidate);
    }
    return offers;
}

template <typename Config>
HRESULT probe_alpha(IAMVideoAccelerator& accelerator, dxva1_function_e function, Config proposal, Config* out) {
    Config reply = proposal;  // with dwFunction 0, so that a reply left untouched offers nothing
    proposal.dwFunction = function;
    const HRESULT result = send_query(accelerator, function, proposal, reply);
    // After HR_OK the proposal itself holds, so the reply is not looked at even if it is flagged.
    const bool has_offer = result != HR_OK && (reply.dwFunction & DXVA1_REPLY_PLUS);
    *out = has_offer ? reply : proposal;
    // An offer turns the result into HR_OK whatever the query returned, so callers need only test
    // for success and then use what is in `out`.
    return has_offer ? HR_OK : result;
}

}  // namespace

std::optional<GUID> choose_mode_dxva1(IAMVideoAccelerator& accelerator, const CExtAllocator& allocator) {
    uint32_t count = 0;
    if (failed(accelerator.GetVideoAcceleratorGUIDs(&count, nullptr)) || count == 0) return std::nullopt;
    // The first call only counts the modes, and this makes room for that many before the second
    // call fills them in.
    host_vector<GUID> modes(count, allocator);
    if (failed(accelerator.GetVideoAcceleratorGUIDs(&count, modes.data()))) return std::nullopt;

    for (const GUID& mode : dxva1_mode_preference) {
        if (std::ranges::find(modes, mode) == modes.end()) continue;
        uint32_t formats = 0;
        // Passing no array asks only for the number of formats. A listed mode with none is passed
        // over for the next preference.
        if (succeeded(accelerator.GetUncompFormatsSupported(&mode, &formats, nullptr)) && formats > 0) return mode;
    }
    return GUID{};
}

// Accelerators see two rounds: one that counts the offers, and one that collects no more than that many.
dxva1_offers_t probe_decode_configs_dxva1(IAMVideoAccelerator& accelerator) {
    const size_t count = run_probes(accelerator).count;
    if (count == 0) return {};
    dxva1_offers_t offers = run_probes(accelerator);
    // With 3 offers counted and 2 collected, 2 are kept; with 2 counted and 3 collected, the third
    // is dropped.
    offers.count = std::min(offers.count, count);
    return offers;
}

std::optional<hw_decode_config_t> lock_decode_config_dxva1(IAMVideoAccelerator& accelerator,
                                                           const DXVA_ConfigPictureDecode& config) {
    DXVA_ConfigPictureDecode query = as_lock_query(config);
    // Starts as a copy of the query, so a reply the accelerator leaves untouched still holds a
    // whole configuration.
    DXVA_ConfigPictureDecode reply = query;
    HRESULT result = send_query(accelerator, DXVA1_LOCK_DECODE, query, reply);
    // HR_FALSE brings a counter-proposal, which is sent back once as the new query. There is no
    // third round: anything but HR_OK then gives nothing.
    if (result == HR_FALSE) {
        query = reply;
        result = send_query(accelerator, DXVA1_LOCK_DECODE, query, reply);
    }
    if (result != HR_OK) return std::nullopt;
    // `query` is by now whichever configuration was accepted, the caller's or the
    // counter-proposal.
    return widen(query);
}

HRESULT probe_alpha_load_dxva1(IAMVideoAccelerator& accelerator, DXVA_ConfigAlphaLoad* out) {
    return probe_alpha(accelerator, DXVA1_PROBE_ALPHA_LOAD, {.bConfigDataType = DXVA1_ALPHA_IA44}, out);
}

// The blend type is left at 0 in the proposal, so back-end blending comes about only if the
// accelerator offers it.
HRESULT probe_alpha_combine_dxva1(IAMVideoAccelerator& accelerator, DXVA_ConfigAlphaCombine* out) {
    return probe_alpha(accelerator, DXVA1_PROBE_ALPHA_COMBINE, {.bConfigOnlyUsePicDestRectArea = 1}, out);
}

}  // namespace mp2vdec
