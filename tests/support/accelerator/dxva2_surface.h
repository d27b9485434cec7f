// A Direct3D surface of the stand-in accelerator: padded rows in one of the formats that DXVA2 uses.
#pragma once

#include "support/accelerator/driver.h"
#include "support/accelerator/yuv_picture.h"

namespace mp2vdec::test {

class dxva2_surface final : public com_object<IDirect3DSurface9> {
public:
    dxva2_surface(driver_t& driver, int width, int height, uint32_t format);
    // Every surface that the library holds is one of these.
    static dxva2_surface& from(void* surface) {
        return static_cast<dxva2_surface&>(*static_cast<IDirect3DSurface9*>(surface));
    }

    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* area, uint32_t flags) override;
    HRESULT UnlockRect() override;

    bool contains(const RECT& area) const;
    // Whether the accelerator may work on it now.
    bool usable() const { return alive() && !locked_; }

    // For NV12, IMC3 and YUY2. A picture is stored at the top left; YUY2 repeats each chroma row.
    yuv_picture_t picture();
    void store(const yuv_picture_t& picture);
    // For AYUV, AI44 and IA44; the palette is left to the caller.
    graphic_t graphic() { return {format_, memory(), pitch_}; }

private:
    void expire() override { memory_ = bytes_t{}; }
    bytes_t& memory();
    int rows() const;
    int cr_row() const { return (height_ * 3 / 2 + 15) / 16 * 16; }
    size_t offset_of(int component, int x, int y) const;

    int width_;
    int height_;
    uint32_t format_;
    int pitch_;
    bytes_t memory_;  // allocated at first use, since most surfaces of a test never are used
    bool locked_ = false;
};

}  // namespace mp2vdec::test
