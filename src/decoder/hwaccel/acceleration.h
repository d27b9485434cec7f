// All the acceleration state of one decoder object, behind the operations that its commands and its picture decoder
// need. Nothing throws. Before any open, close or reopen, the decoder must have let go of its pictures.
#pragma once

#include <mp2vdec/acceleration.h>

#include <optional>

#include "decoder/hwaccel/dxva1/decoder.h"
#include "decoder/hwaccel/dxva2/decoder.h"
#include "decoder/hwaccel/dxva2/own_device.h"
#include "decoder/hwaccel/dxva2/surface_reader.h"

namespace mp2vdec {

class c_acceleration {
public:
    explicit c_acceleration(const CExtAllocator& allocator) : allocator_(allocator), reader_(allocator) {}

    hw_accel_mode_e mode() const { return dxva1_ ? HW_ACCEL_DXVA1 : dxva2_ ? HW_ACCEL_DXVA2 : HW_ACCEL_NONE; }
    // What the picture decoder must be told after an open, a reopen or a close.
    hw_accel_params_t params() const;

    // Nothing may be open before an open, and nothing is after one that fails.
    bool open_dxva1(const mp2vdec_hw_open_t& open);
    bool open_dxva2(mp2vdec_hw_open_t& open, const hw_stream_t& stream);
    // Makes decoder and surfaces anew for another picture size, on the same device.
    bool reopen_dxva2(const hw_stream_t& stream);
    // Waits for the surfaces that the host holds.
    void close();

    bool query_dxva1(mp2vdec_hw_query_dxva1_t& query);
    bool query_dxva2(mp2vdec_hw_query_dxva2_t& query, const hw_stream_t& stream);

    // The course of a picture; each fails while nothing is open.
    surface_ring_entry_t* get_surface();
    bool begin_frame(const hw_frame_info_t& info);
    hw_buffers_t get_buffers();
    bool execute(const hw_execute_info_t& batch);
    bool end_frame(surface_ring_entry_t& surface);

    // The surface to show: a processed one where that is asked for and can be had, else the decoded one.
    entry_ptr present(const hw_picture_t& picture, const mp2vdec_subpicture_t* subpicture, uint32_t flags);

    // Has `convert(const hw_planes_t&)` read the top left width x height pixels of the presented DXVA2 picture.
    template <typename Convert>
    bool get_frame_dxva2(const hw_picture_t& picture, const mp2vdec_subpicture_t* subpicture, uint32_t width,
                         uint32_t height, Convert convert) {
        return reader_.read(*present(picture, subpicture, 0), width, height, convert);
    }

private:
    void close_dxva1() { dxva1_.reset(); }
    void close_dxva2();
    c_hw_decoder* decoder() const;
    IDirect3DDeviceManager9* device_manager(void* supplied);
    bool create_dxva2_decoder(mp2vdec_hw_open_t& open, const hw_stream_t& stream);

    CExtAllocator allocator_;
    c_lock accel_lock_;
    c_surface_reader reader_;
    c_own_device own_device_;
    dxva1_rotation_t rotation_;
    // At most one is open.
    host_ptr<c_dxva1_decoder> dxva1_;
    host_ptr<c_dxva2_decoder> dxva2_;
};

}  // namespace mp2vdec
