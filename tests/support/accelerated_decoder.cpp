#include "support/accelerated_decoder.h"

#include <algorithm>

#include "support/query_answers.h"

namespace mp2vdec::test {

const char* name_of(face_e face) { return std::array{"Dxva1", "Dxva2", "OwnDevice"}[static_cast<size_t>(face)]; }

const char* name_of(transport_e transport) {
    return std::array{"Raw", "Single", "SingleInRaster", "Groups", "MotionOnly"}[static_cast<size_t>(transport)];
}

uint32_t accelerated_decoder::query(face_e face) {
    const auto ask = [&](auto record) {
        const uint32_t result = control(MP2VDEC_CMD_HW_QUERY, mode_of(face), record);
        if (result == MP2VDEC_OK) free_answer(record);
        return result;
    };
    mp2vdec_hw_query_dxva1_t dxva1{};
    mp2vdec_hw_query_dxva2_t dxva2{};
    // DXVA2 and OWN_DEVICE share a mode and a record, and differ only in the device, which is null
    // for the latter.
    dxva1.accelerator = dxva2.device = device(face);
    return face == face_e::DXVA1 ? ask(dxva1) : ask(dxva2);
}

uint32_t accelerated_decoder::open(face_e face) {
    mp2vdec_hw_open_t record{device(face), accelerator_.offer.dxva1.surface_count};
    return control(MP2VDEC_CMD_HW_SET_MODE, mode_of(face), record);
}

decoded_picture_t accelerated_decoder::picture_from(yuv_picture_t (stand_in::*read)(const surface_ring_entry_t&),
                                                    uint32_t status, const mp2vdec_subpicture_t* subpicture,
                                                    uint32_t flags) {
    surface_ring_entry_t* entry = nullptr;
    mp2vdec_hw_present_t record{nullptr, &entry, subpicture};
    if (control(MP2VDEC_CMD_HW_PRESENT, flags, record) != MP2VDEC_OK) return output_picture(status);
    const yuv_picture_t shown = (accelerator_.*read)(*entry);
    // The entry goes back as soon as `shown` has been read from it; nothing below touches the
    // surface.
    entry->release(entry);

    const mp2vdec_sequence_info_t& sequence = *get<mp2vdec_sequence_info_t>(MP2VDEC_CMD_GET_SEQUENCE_INFO);
    const uint32_t width = std::min<uint32_t>(sequence.width, shown.width);
    const uint32_t height = std::min<uint32_t>(sequence.height, shown.height);
    // The divisor halves the crop both ways for chroma: 1920 by 1080 shown on 1920 by 1088 gives
    // chroma planes of 960 by 540.
    const auto plane = [&](int component, uint32_t divisor) {
        return copy_plane(shown.planes[component].data(), shown.width_of(component), width / divisor, height / divisor);
    };
    return {status, plane(0, 1), plane(1, 2), plane(2, 2)};
}

std::vector<decoded_picture_t> accelerated_decoder::present_all(std::span<const uint8_t> bytes) {
    std::vector<decoded_picture_t> pictures;
    play(bytes, [&](uint32_t status) {
        if (status & MP2VDEC_STATUS_FRAME) pictures.push_back(presented_picture(status));
    });
    return pictures;
}

}  // namespace mp2vdec::test
