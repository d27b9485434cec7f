// What a DXVA1 accelerator offers, as lists for the host.
#pragma once

#include <mp2vdec/acceleration.h>

#include "platform/memory.h"

namespace mp2vdec {

// Sends probes only, and so locks nothing. Throws std::bad_alloc, before any list is made.
bool list_dxva1_capabilities(mp2vdec_hw_query_dxva1_t& query, const CExtAllocator& allocator);

}  // namespace mp2vdec
