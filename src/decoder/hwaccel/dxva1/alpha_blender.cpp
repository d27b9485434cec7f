/*
 * Puts a subpicture into the accelerator's alpha-blend buffers and has it blended with a picture.
 * negotiate() has to come first: the load configuration it locks decides which buffer takes the
 * pixels and in what layout, and the combine configuration decides between back-end and front-end
 * blending. Both drawing methods then go through load_subpicture(), which fills and loads the
 * buffers and runs the caller's combine step before letting them go. The front-end method wraps
 * that step in a frame on the destination surface.
 */
#include "decoder/hwaccel/dxva1/alpha_blender.h"

#include <algorithm>
#include <optional>

#include "decoder/hwaccel/api/direct3d9.h"
#include "decoder/hwaccel/dxva1/negotiation.h"

namespace mp2vdec {
namespace {

constexpr uint8_t BLEND_ON = 1;
// Source rectangles are in sixteenths of a pixel, destination rectangles in whole pixels: a coded
// width of 720 becomes 720 * 16 = 11520.
constexpr int32_t STEPS_PER_PIXEL = 16;  // of PictureSourceRect16thPel

}  // namespace

// The first buffer of a type, held for as long as this object lives. False when it could not be had.
class c_alpha_blender::c_buffer : public dxva1_buffer_t {
public:
    c_buffer(const c_video_accelerator& accelerator, uint32_t type)
        : dxva1_buffer_t(accelerator.get_buffer(type, 0)), accelerator_(accelerator), type_(type) {}
    // A copy would release the same buffer a second time.
    c_buffer(const c_buffer&) = delete;
    ~c_buffer() {
        // get_buffer() leaves nothing to release when it fails, so only a successful lock is
        // undone here.
        if (*this) accelerator_.release_buffer(type_, 0);
    }

    explicit operator bool() const { return succeeded(result); }
    // Describes the buffer at its full allocated size, however much of it was written. Fields not
    // named here are zero, which makes the buffer index 0, the one the constructor asked for.
    DXVA_BufferDescription description() const {
        return {.dwTypeIndex = type_, .dwDataSize = static_cast<uint32_t>(bytes.size())};
    }

private:
    const c_video_accelerator& accelerator_;
    uint32_t type_;
};

void c_alpha_blender::negotiate(const GUID& mode) {
    IAMVideoAccelerator& device = accelerator_.get();

    DXVA_ConfigAlphaLoad load, load_reply{};
    // Each early return up to here and below leaves subpicture_ready_ false, and
    // c_dxva1_decoder::process() then ignores subpictures altogether.
    if (failed(probe_alpha_load_dxva1(device, &load))) return;
    // The probe may bring back the accelerator's own offer instead of the proposed IA44, so
    // formats that canvas_in() has no layout for are turned down here.
    if (load.bConfigDataType == DXVA1_ALPHA_DPXD || load.bConfigDataType > DXVA1_ALPHA_AYUV) return;
    const HRESULT locked = send_query(device, DXVA1_LOCK_ALPHA_LOAD, load, load_reply);
    if (failed(locked)) return;
    // Only a configuration confirmed with HR_OK is stored; with another success code the stored
    // one stays as it was and negotiation goes on.
    if (locked == HR_OK) alpha_load_config_ = load;

    DXVA_ConfigAlphaCombine combine, combine_reply{};
    if (succeeded(probe_alpha_combine_dxva1(device, &combine))) {
        if (mode == DXVA_ModeMPEG2_B) combine.bConfigBlendType = 0;  // That mode has front-end blending only.
        // Without an HR_OK the stored blend type keeps its initial 0, so is_back_end() is false
        // and blending is front-end. A failed combine probe ends the same way and does not stop
        // subpictures from being used.
        if (send_query(device, DXVA1_LOCK_ALPHA_COMBINE, combine, combine_reply) == HR_OK)
            alpha_combine_config_ = combine;
    }

    subpicture_ready_ = true;
    // Comes after the load configuration is stored, since that picks the buffer type and the
    // pitch. If the buffer cannot be had now, cleared_ stays false and load_subpicture() clears it
    // later.
    clear_alpha_surface(c_buffer(accelerator_, pixel_buffer_type()));
}

// For the indexed formats the AYUV buffer holds the palette.
uint32_t c_alpha_blender::pixel_buffer_type() const {
    return alpha_load_config_.bConfigDataType == DXVA1_ALPHA_AYUV ? DXVA1_BUFFER_AYUV : DXVA1_BUFFER_IA44_SURFACE;
}

// The accelerator's stride counts pixels.
subpicture_canvas_t c_alpha_blender::canvas_in(const c_buffer& pixels) const {
    // The canvas pitch is in bytes. Indexed formats take one byte a pixel, so the stride serves as
    // it is; AYUV takes four, so a stride of 720 becomes a pitch of 2880.
    switch (alpha_load_config_.bConfigDataType) {
        case DXVA1_ALPHA_AYUV: return {SURFACE_AYUV, pixels.bytes, pixels.stride * sizeof(DXVA_AYUVsample2)};
        case DXVA1_ALPHA_AI44: return {SURFACE_AI44, pixels.bytes, pixels.stride};
        default: return {SURFACE_IA44, pixels.bytes, pixels.stride};
    }
}

// Accepts a buffer that could not be had: its bytes are empty, so the fill length comes out as 0
// and cleared_ records that the work is still to be done.
void c_alpha_blender::clear_alpha_surface(const c_buffer& pixels) {
    cleared_ = static_cast<bool>(pixels);
    const size_t size = canvas_in(pixels).pitch * accelerator_.buffer_info(pixel_buffer_type()).dwHeightToCreate;
    // The pitch comes from the lock and the height from the buffer information, so their product
    // is capped at the bytes that are really there.
    std::fill_n(pixels.bytes.data(), std::min(size, pixels.bytes.size()), 0);
}

// Draws the subpicture and has the accelerator load it, then runs `combine` while the buffers are still held.
template <typename Combine>
HRESULT c_alpha_blender::load_subpicture(const hw_picture_t& picture, const mp2vdec_subpicture_t& subpicture,
                                         Combine combine) {
    // Being optionals, these release whatever is held on every return path, and a buffer that was
    // never asked for is not released.
    std::optional<c_buffer> pixels, palette;  // The palette comes first, and goes back first.
    if (pixel_buffer_type() != DXVA1_BUFFER_AYUV) {
        const HRESULT status = accelerator_.wait_for_buffer(DXVA1_BUFFER_AYUV, 0);
        // Back-end blending gives up on any failed status. Front-end blending gives up only while
        // the buffer is busy, and otherwise lets the attempt to get the buffer decide.
        if (is_back_end() ? failed(status) : is_busy(status)) return status;
        palette.emplace(accelerator_, DXVA1_BUFFER_AYUV);
        // Also catches a palette buffer that could not be had, because its bytes are then empty.
        if (palette->bytes.size() < SUBPICTURE_PALETTE_SIZE * sizeof(DXVA_AYUVsample2)) return HR_FAIL;
    }

    if (is_busy(accelerator_.wait_for_buffer(pixel_buffer_type(), 0))) return HR_PENDING;
    if (!pixels.emplace(accelerator_, pixel_buffer_type())) return HR_FAIL;
    // Needed when the clearing in negotiate() found no buffer; after one success it is not
    // repeated.
    if (!cleared_) clear_alpha_surface(*pixels);

    if (palette) {
        convert_subpicture_palette(subpicture, reinterpret_cast<DXVA_AYUVsample2*>(palette->bytes.data()));
        // The palette is loaded before the pixels that index into it.
        if (failed(load_alpha_data_dxva1(*palette, picture))) return HR_FAIL;
    }
    // The painter writes straight into the locked buffer, so the drawing has to be finished before
    // the load below is executed.
    painter_.draw(subpicture, visible_area(subpicture, picture.width, picture.height), canvas_in(*pixels));
    if (failed(load_alpha_data_dxva1(*pixels, picture))) return HR_FAIL;
    // The result is worked out before the destructors run, so the combine step still finds both
    // buffers locked.
    return combine();
}

// Loads one filled buffer, palette or pixels alike. The size given is the coded size of the
// picture, not the visible one, and the stride is passed on in the accelerator's own pixel units.
HRESULT c_alpha_blender::load_alpha_data_dxva1(const c_buffer& buffer, const hw_picture_t& picture) const {
    DXVA_BufferDescription description = buffer.description();
    description.dwWidth = picture.coded_width;
    description.dwHeight = picture.coded_height;
    description.dwStride = buffer.stride;
    return accelerator_.execute(DXVA1_LOAD_ALPHA, {&description, 1});
}

// Fills in and executes one blend command. All four rectangles cover the whole coded picture, so
// graphic and picture are laid over each other without scaling or offset.
HRESULT c_alpha_blender::blend_combination_dxva1(const hw_picture_t& picture, uint32_t source_index,
                                                 uint32_t destination_index) const {
    const c_buffer buffer(accelerator_, DXVA1_BUFFER_BLEND_COMBINATION);
    // A failed lock has no bytes, so this one test covers both a missing buffer and one that is
    // too small.
    if (buffer.bytes.size() < sizeof(DXVA_BlendCombination)) return HR_FAIL;

    const RECT whole{0, 0, static_cast<int32_t>(picture.coded_width), static_cast<int32_t>(picture.coded_height)};
    *reinterpret_cast<DXVA_BlendCombination*>(buffer.bytes.data()) = {
        .wPictureSourceIndex = static_cast<uint16_t>(source_index),
        .wBlendedDestinationIndex = static_cast<uint16_t>(destination_index),
        .PictureSourceRect16thPel = {0, 0, whole.right * STEPS_PER_PIXEL, whole.bottom * STEPS_PER_PIXEL},
        .PictureDestinationRect = whole,
        .GraphicSourceRect = whole,
        .GraphicDestinationRect = whole,
        .bBlendOn = is_back_end() ? alpha_combine_config_.bConfigBlendType : BLEND_ON,
    };
    DXVA_BufferDescription description = buffer.description();
    const HRESULT executed = accelerator_.execute(DXVA1_COMBINE_ALPHA, {&description, 1});
    // The status is waited for even if execution failed, while the command buffer is still held.
    // An execution error takes precedence over the outcome of the wait.
    const HRESULT rendered = accelerator_.wait_for_buffer(DXVA1_BUFFER_BLEND_COMBINATION, 0);
    return failed(executed) ? executed : rendered;
}

// The back-end way: the command names neither a source nor a destination picture, and no frame is
// opened, as no surface is written.
HRESULT c_alpha_blender::draw_subpicture_dxva1(const hw_picture_t& picture, const mp2vdec_subpicture_t& subpicture) {
    return load_subpicture(picture, subpicture,
                           [&] { return blend_combination_dxva1(picture, DXVA_NO_PICTURE, DXVA_NO_PICTURE); });
}

HRESULT c_alpha_blender::update_subpicture_dxva1(const hw_picture_t& picture, uint32_t destination_index,
                                                 const mp2vdec_subpicture_t& subpicture) {
    // Set inside the combine step, which load_subpicture() reaches only after both loads succeed.
    // It tells whether there is a frame to end.
    bool begun = false;
    const HRESULT blended = load_subpicture(picture, subpicture, [&] {
        begun = succeeded(accelerator_.begin_frame(destination_index));
        return begun ? blend_combination_dxva1(picture, picture.surface.index, destination_index) : HR_FAIL;
    });
    // Nothing was opened, so EndFrame must not be called; the status from loading or from the
    // failed begin is returned.
    if (!begun) return blended;
    // The frame is ended even when the blend failed, and by then the alpha buffers have been
    // released. c_video_accelerator::end_frame() makes a single attempt, so the retrying is done
    // here.
    const HRESULT ended = retry_while_busy([&] { return accelerator_.end_frame(destination_index); });
    return failed(ended) ? ended : blended;
}

}  // namespace mp2vdec
