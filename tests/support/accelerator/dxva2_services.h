// The stand-in accelerator's DXVA2 services: they list what is on offer and make surfaces, decoders and processors.
#pragma once

#include <algorithm>
#include <vector>

#include "decoder/hwaccel/system.h"
#include "support/accelerator/dxva2_surface.h"

namespace mp2vdec::test {

// Each comes with one reference.
IDirectXVideoDecoderService* create_decoder_service(driver_t& driver);
IDirectXVideoProcessorService* create_processor_service(driver_t& driver);

// What the two have in common.
template <typename Interface>
class dxva2_service : public com_object<Interface> {
public:
    HRESULT CreateSurface(uint32_t width, uint32_t height, uint32_t back_buffers, uint32_t format, uint32_t, uint32_t,
                          uint32_t type, IDirect3DSurface9** surfaces, void**) override {
        if (const HRESULT result = this->enter("CreateSurface"); failed(result)) return result;
        driver_t& driver = this->driver_;
        if (uint64_t{width} * height > driver.offer.max_pixels) return HR_OUT_OF_MEMORY;
        driver.received.surfaces.push_back({width, height, back_buffers + 1, format, type});
        std::generate_n(surfaces, back_buffers + 1,
                        [&] { return driver.create<dxva2_surface>(width, height, format); });
        return HR_OK;
    }

protected:
    using com_object<Interface>::com_object;

    // Hands out a list in task memory: the items themselves, or one member of each.
    template <typename Items, typename Entry, typename Member = std::identity>
    static HRESULT give_list(const Items& items, uint32_t* count, Entry** list, Member member = {}) {
        auto* block = static_cast<Entry*>(current_system().task_alloc(items.size() * sizeof(Entry)));
        if (!block) return HR_OUT_OF_MEMORY;
        std::ranges::transform(items, block, member);
        *count = static_cast<uint32_t>(items.size());
        *list = block;
        return HR_OK;
    }

    // The offer whose `key` has this value. Asking about any other is a breach.
    template <typename Offer, typename Key>
    const Offer* find_offer(const std::vector<Offer>& offers, Key Offer::*key, const Key& value) {
        const auto found = std::ranges::find(offers, value, key);
        return this->require(found != offers.end(), "not on offer") ? &*found : nullptr;
    }
};

}  // namespace mp2vdec::test
