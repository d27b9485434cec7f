// DXVA 1.0's exchange of probe and lock queries, by which decoder and accelerator agree on who does what.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "decoder/hwaccel/api/dxva1.h"
#include "decoder/hwaccel/protocol.h"
#include "platform/memory.h"

namespace mp2vdec {

// The most preferred MPEG mode that the accelerator has surfaces for: the null GUID when it has none, and nothing when
// it lists no modes at all. Throws std::bad_alloc.
std::optional<GUID> choose_mode_dxva1(IAMVideoAccelerator& accelerator, const CExtAllocator& allocator);

constexpr bool has_alpha_blending(const GUID& mode) { return mode == DXVA_ModeMPEG2_B || mode == DXVA_ModeMPEG2_D; }

// Each probe proposes the same all-zero configuration, and may draw another offer from the accelerator.
inline constexpr std::array<DXVA_ConfigPictureDecode, 9> dxva1_probe_proposals{};

struct dxva1_offers_t {
    std::span<const DXVA_ConfigPictureDecode> configs() const { return {slots.data(), count}; }

    std::array<DXVA_ConfigPictureDecode, dxva1_probe_proposals.size()> slots;
    size_t count;
};

// The distinct configurations that the accelerator accepts or offers, each ready to be sent as a lock query.
dxva1_offers_t probe_decode_configs_dxva1(IAMVideoAccelerator& accelerator);

// What was locked: the configuration, or the accelerator's counter-proposal.
std::optional<hw_decode_config_t> lock_decode_config_dxva1(IAMVideoAccelerator& accelerator,
                                                           const DXVA_ConfigPictureDecode& config);

// `out` receives the accelerator's own offer if it makes one, else the proposal.
HRESULT probe_alpha_load_dxva1(IAMVideoAccelerator& accelerator, DXVA_ConfigAlphaLoad* out);
HRESULT probe_alpha_combine_dxva1(IAMVideoAccelerator& accelerator, DXVA_ConfigAlphaCombine* out);

template <typename Config>
HRESULT send_query(IAMVideoAccelerator& accelerator, dxva1_function_e function, Config query, Config& reply) {
    query.dwFunction = function;
    return accelerator.Execute(function, &query, sizeof query, &reply, sizeof reply, 0, nullptr);
}

}  // namespace mp2vdec
