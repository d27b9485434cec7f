/*
 * Keeps a surface's bytes in the layout of its format and converts between them and a
 * yuv_picture_t. LockRect and UnlockRect give raw access, one lock at a time, while picture and
 * store reach single samples through offset_of. All of them work on the block that memory()
 * allocates.
 */
#include "support/accelerator/dxva2_surface.h"

namespace mp2vdec::test {
namespace {

// Makes the pitch differ from the row's width, so code that ignores the pitch lands on wrong
// bytes. An NV12 row of 720 pixels has a pitch of 752.
constexpr int ROW_PADDING = 32;

int bytes_per_pixel(uint32_t format) {
    if (format == SURFACE_AYUV) return 4;
    return format == SURFACE_YUY2 ? 2 : 1;
}

}  // namespace

dxva2_surface::dxva2_surface(driver_t& driver, int width, int height, uint32_t format)
    : com_object(driver, "IDirect3DSurface9"),
      width_(width),
      height_(height),
      format_(format),
      pitch_(width * bytes_per_pixel(format) + ROW_PADDING) {}

HRESULT dxva2_surface::LockRect(D3DLOCKED_RECT* locked, const RECT* area, uint32_t) {
    if (const HRESULT result = enter("LockRect"); failed(result)) return result;
    if (!require(!locked_, "surface locked twice") || !require(!area || contains(*area), "lock beyond the surface")) {
        return HR_FAIL;
    }
    locked_ = true;
    // Counted as a loan, so a surface that is never unlocked appears among the ledger's
    // complaints.
    driver_.ledger.lend("lock");
    *locked = {pitch_, memory().data() + (area ? area->top * pitch_ + area->left * bytes_per_pixel(format_) : 0)};
    return HR_OK;
}

HRESULT dxva2_surface::UnlockRect() {
    const HRESULT result = enter("UnlockRect");
    if (!require(locked_, "surface not locked")) return HR_FAIL;
    locked_ = false;
    driver_.ledger.take_back("lock");
    return result;
}

// Right and bottom are exclusive, so they may equal the width and height. Empty rectangles pass.
bool dxva2_surface::contains(const RECT& area) const {
    return 0 <= area.left && area.left <= area.right && area.right <= width_ &&  //
           0 <= area.top && area.top <= area.bottom && area.bottom <= height_;
}

yuv_picture_t dxva2_surface::picture() {
    const bytes_t& bytes = memory();
    yuv_picture_t picture(width_, height_);
    picture.for_each_sample(
        [&](int component, int x, int y) { picture.at(component, x, y) = bytes[offset_of(component, x, y)]; });
    return picture;
}

void dxva2_surface::store(const yuv_picture_t& picture) {
    if (!require(contains({0, 0, picture.width, picture.height}), "picture larger than its surface")) return;
    bytes_t& bytes = memory();
    picture.for_each_sample([&](int component, int x, int y) {
        const size_t offset = offset_of(component, x, y);
        bytes[offset] = picture.at(component, x, y);
        if (format_ == SURFACE_YUY2 && component != 0) bytes[offset + pitch_] = bytes[offset];
    });
}

bytes_t& dxva2_surface::memory() {
    if (memory_.empty()) memory_.assign(size_t{1} * pitch_ * rows(), LEFTOVER_BYTE);
    return memory_;
}

int dxva2_surface::rows() const {
    // With a height of 1080, Cb starts at row 1080, Cr at row 1632 (1620 rounded up to a multiple
    // of 16), and there are 2172 rows.
    if (format_ == SURFACE_IMC3) return cr_row() + height_ / 2;
    return format_ == SURFACE_NV12 ? height_ * 3 / 2 : height_;
}

size_t dxva2_surface::offset_of(int component, int x, int y) const {
    if (component == 0) return y * pitch_ + x * bytes_per_pixel(format_);
    const bool cr = component == 2;
    // YUY2 stores Y, Cb, Y, Cr in four bytes for two pixels, and chroma row y goes to surface row
    // 2y; store() copies it to the row below.
    if (format_ == SURFACE_YUY2) return 2 * y * pitch_ + 4 * x + (cr ? 3 : 1);
    if (format_ == SURFACE_IMC3) return ((cr ? cr_row() : height_) + y) * pitch_ + x;
    return (height_ + y) * pitch_ + 2 * x + cr;
}

}  // namespace mp2vdec::test
