// A video accelerator for machines without one. It really decodes, blends and blits, behind the faces of DXVA1 and
// DXVA2, and it plays the operating system for a decoder that makes its own device.
//
// Through driver_t a test sets what it offers, makes calls fail, and sees what it received and what is still on loan.
// It must outlive the decoders that use it; once they are gone, ledger.complaints() should be empty.
#pragma once

#include <mp2vdec/acceleration.h>

#include "support/accelerator/device_manager.h"
#include "support/accelerator/dxva1_accelerator.h"
#include "support/accelerator/dxva2_surface.h"
#include "support/accelerator/stand_in_system.h"

namespace mp2vdec::test {

class stand_in : public driver_t {
public:
    explicit stand_in(const offer_t& initial_offer = offer_t()) : driver_t(initial_offer) {
        dxva1.keep_alive();
        dxva2.keep_alive();
    }

    // What the host puts in the `device` field of an open or query record.
    void* device(hw_accel_mode_e mode) {
        if (mode == HW_ACCEL_DXVA1) return static_cast<IAMVideoAccelerator*>(&dxva1);
        return static_cast<IDirect3DDeviceManager9*>(&dxva2);
    }

    // What a presented entry shows, or what its surface holds, at the size of the surface. They differ only where
    // DXVA1 blends a graphic in at display time.
    yuv_picture_t picture_of(const surface_ring_entry_t& entry) {
        return entry.surface ? dxva2_surface::from(entry.surface).picture() : dxva1.displayed(entry.index);
    }
    yuv_picture_t surface_picture_of(const surface_ring_entry_t& entry) {
        return entry.surface ? dxva2_surface::from(entry.surface).picture() : dxva1.decoded(entry.index);
    }

    dxva1_accelerator dxva1{*this};
    device_manager dxva2{*this, "host's device manager"};

private:
    stand_in_system system_{*this};
};

}  // namespace mp2vdec::test
