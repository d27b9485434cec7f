// Which conversion a pair of transfer characteristics calls for.
#pragma once

#include <cstdint>

namespace mp2vdec {

enum ucc_hdr_mode_e : uint32_t {
    HDR_MODE_NONE,
    HDR_MODE_PQ_TO_HLG,
    HDR_MODE_HLG_TO_PQ,
    HDR_MODE_PQ_TO_SDR,
    HDR_MODE_SDR_TO_PQ,
    HDR_MODE_INCOMPATIBLE,
};

// The codes are those of ITU-T H.273. HLG goes to SDR unconverted, being made to be viewable there.
ucc_hdr_mode_e ucc_hdr_mode(int32_t source, int32_t destination);

}  // namespace mp2vdec
