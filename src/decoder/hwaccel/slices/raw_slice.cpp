/*
 * Sends a slice on unparsed. Once make_room has found space for both, a DXVA_SliceInfo goes to the
 * control buffer and the slice's bytes to the data buffer, and commit then adds them to the batch.
 */
#include "decoder/hwaccel/slices/raw_slice.h"

#include <cstring>

#include "decoder/hwaccel/api/dxva_buffers.h"

namespace mp2vdec {
namespace {

constexpr uint16_t COLUMN_NOT_GIVEN = 0xFFFF;

}  // namespace

bool c_slice_hardware_mpeg2_raw::decode_slice(std::span<const uint8_t> slice, uint32_t& decoded) {
    c_bitreader bits(slice);
    const slice_header_t header = parse_slice_header(bits);
    if (!make_room(sizeof(DXVA_SliceInfo), slice.size(), 0)) return false;

    // data_used() is read before commit, so it is where this slice's bytes will start. The bit
    // offset is taken after the header is parsed, so it points just past it.
    const DXVA_SliceInfo record{
        .wHorizontalPosition = COLUMN_NOT_GIVEN,
        .wVerticalPosition = static_cast<uint16_t>(header.row),
        .dwSliceBitsInBuffer = static_cast<uint32_t>(8 * slice.size()),
        .dwSliceDataLocation = data_used(),
        .wMBbitOffset = static_cast<uint16_t>(bits.bits_consumed()),
        .wNumberMBsInSlice = static_cast<uint16_t>(coding_.mb_width),
        .wQuantizerScaleCode = static_cast<uint16_t>(header.quantiser_scale_code),
    };
    std::memcpy(control_write(), &record, sizeof record);
    std::memcpy(data_write(), slice.data(), slice.size());
    commit(sizeof record, slice.size(), coding_.mb_width);
    decoded += coding_.mb_width;
    return true;
}

}  // namespace mp2vdec
