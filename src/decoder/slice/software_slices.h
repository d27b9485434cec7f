// Makes the slice decoders that reconstruct pictures in software.
#pragma once

#include "decoder/slice/slice.h"
#include "platform/memory.h"

namespace mp2vdec {

// Both throw std::bad_alloc. The objects allocate nothing further.
host_ptr<c_slice> make_slice_mpeg1(const CExtAllocator& allocator);
host_ptr<c_slice> make_slice_mpeg2(const CExtAllocator& allocator);

}  // namespace mp2vdec
