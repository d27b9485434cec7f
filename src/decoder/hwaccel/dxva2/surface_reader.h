// A DXVA2 surface as the three planes that the colour engine takes.
#pragma once

#include <array>
#include <optional>

#include "decoder/hwaccel/dxva2/services.h"

namespace mp2vdec {

struct hw_planes_t {
    uint32_t fourcc;  // "YV12" (Y, Cr, Cb) or "IMC3" (Y, Cb, Cr)
    std::array<uint8_t*, 3> planes;
    std::array<int32_t, 3> strides;
};

class c_surface_reader {
public:
    explicit c_surface_reader(const CExtAllocator& allocator) : allocator_(allocator) {}

    // Has `use(const hw_planes_t&)` read the top left width x height pixels, both even, while the surface is locked.
    // False when it says so, or when the surface cannot be read.
    template <typename Use>
    bool read(const surface_ring_entry_t& entry, uint32_t width, uint32_t height, Use use) {
        const c_surface_lock lock(*surface_of(entry), nullptr, D3D9_LOCK_READONLY);
        const std::optional<hw_planes_t> planes = find_planes(lock, ring_of(entry), width, height);
        return planes && use(*planes);
    }

private:
    std::optional<hw_planes_t> find_planes(const c_surface_lock& lock, const surface_ring_t& ring, uint32_t width,
                                           uint32_t height);
    bool reserve_scratch(size_t size);

    CExtAllocator allocator_;
    aligned_array<uint8_t> chroma_scratch_;
};

}  // namespace mp2vdec
