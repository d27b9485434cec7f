// What a DXVA2 device offers, as lists for the host.
#pragma once

#include <mp2vdec/acceleration.h>

#include "decoder/hwaccel/api/dxva2.h"

namespace mp2vdec {

// Fills the lists of a query whose results are clear. Once the modes are listed, a failure only cuts a list short.
bool list_dxva2_capabilities(mp2vdec_hw_query_dxva2_t& query, IDirect3DDeviceManager9& manager,
                             const DXVA2_VideoDesc& video);

}  // namespace mp2vdec
