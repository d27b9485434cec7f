// The test host, on the stand-in accelerator.
#pragma once

#include <span>
#include <vector>

#include "support/stand_in.h"
#include "support/test_decoder.h"

namespace mp2vdec::test {

enum class face_e { DXVA1, DXVA2, OWN_DEVICE };

constexpr hw_accel_mode_e mode_of(face_e face) { return face == face_e::DXVA1 ? HW_ACCEL_DXVA1 : HW_ACCEL_DXVA2; }

// For the names of parameterised tests.
const char* name_of(face_e face);
const char* name_of(transport_e transport);

class accelerated_decoder : public test_decoder {
public:
    explicit accelerated_decoder(stand_in& accelerator, const decoder_setup_t& setup = {})
        : test_decoder(setup), accelerator_(accelerator) {}

    // Each gives the command's result. The answer to the query is thrown away.
    uint32_t query(face_e face);
    uint32_t open(face_e face);
    uint32_t close() { return control(MP2VDEC_CMD_HW_SET_MODE, HW_ACCEL_NONE); }
    // What goes in the `device` field of an open or query record.
    void* device(face_e face) { return face == face_e::OWN_DEVICE ? nullptr : accelerator_.device(mode_of(face)); }

    // The current output picture as its presented surface shows it, cut to the size of its sequence.
    // One that has no surface comes from the decoder's own planes.
    decoded_picture_t presented_picture(uint32_t status, const mp2vdec_subpicture_t* subpicture = nullptr,
                                        uint32_t flags = 0) {
        return picture_from(&stand_in::picture_of, status, subpicture, flags);
    }
    // The same as its surface holds it: without the graphic that DXVA1 blends in at display time.
    decoded_picture_t decoded_picture(uint32_t status) {
        return picture_from(&stand_in::surface_picture_of, status, nullptr, 0);
    }
    // Plays the stream and presents all output pictures.
    std::vector<decoded_picture_t> present_all(std::span<const uint8_t> bytes);

private:
    decoded_picture_t picture_from(yuv_picture_t (stand_in::*read)(const surface_ring_entry_t&), uint32_t status,
                                   const mp2vdec_subpicture_t* subpicture, uint32_t flags);

    stand_in& accelerator_;
};

}  // namespace mp2vdec::test
