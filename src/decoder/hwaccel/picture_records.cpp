/*
 * Turns parsed headers into the DXVA records that open a picture, and tells beforehand whether the
 * configuration can express that picture. Reference indices and f_codes depend on which directions
 * the picture type uses, while the scan, residual and bitstream fields also depend on the
 * configuration. The parameters are built in a local and stored whole; the matrices are written
 * straight into the destination.
 */
#include "decoder/hwaccel/picture_records.h"

#include "decoder/syntax/headers.h"

namespace mp2vdec {
namespace {

// The off-host macroblock records keep the address in 16 bits, so it can run from 0 to 65535.
constexpr uint32_t MAX_ADDRESSABLE_MACROBLOCKS = 0x10000;
constexpr uint8_t SCAN_METHOD_ARBITRARY = 3;
constexpr int32_t UNUSED_R_SIZE = 14;  // f_code 15

bool has_forward_vectors(const picture_header_t& header) {
    return header.picture_coding_type == P_PICTURE || header.picture_coding_type == B_PICTURE;
}

bool has_backward_vectors(const picture_header_t& header) { return header.picture_coding_type == B_PICTURE; }

// An r_size is its f_code less one, and each f_code gets four bits. An MPEG-1 P picture with a
// forward r_size of 2 packs to 0x33FF. An r_size above 14 would spill into the neighbouring field.
uint16_t pack_f_codes(int32_t forward_x, int32_t forward_y, int32_t backward_x, int32_t backward_y) {
    return static_cast<uint16_t>((forward_x + 1) << 12 | (forward_y + 1) << 8 | (backward_x + 1) << 4 |
                                 (backward_y + 1));
}

uint16_t bitstream_f_codes(const hw_frame_info_t& info) {
    const picture_header_t& header = *info.header;
    // Even an I picture's concealment vectors cannot be parsed without their f_codes.
    if (info.mpeg2 && (has_forward_vectors(header) || info.coding->concealment_motion_vectors)) {
        const auto& [forward, backward] = info.coding->r_size;
        return pack_f_codes(forward[0], forward[1], backward[0], backward[1]);
    }
    // MPEG-1 has one f_code for both components.
    const int32_t forward = has_forward_vectors(header) ? header.forward_r_size : UNUSED_R_SIZE;
    const int32_t backward = has_backward_vectors(header) ? header.backward_r_size : UNUSED_R_SIZE;
    return pack_f_codes(forward, forward, backward, backward);
}

uint16_t coding_extension_elements(const picture_coding_extension_t& coding) {
    // The fields run from bit 15 down to bit 3, and the low three bits stay zero. With
    // picture_structure 3, chroma_420_type, frame_pred_frame_dct, top_field_first and
    // progressive_frame set and the rest zero, the result is 0x3C18.
    return static_cast<uint16_t>(
        coding.intra_dc_precision << 14 | coding.picture_structure << 12 | coding.top_field_first << 11 |
        coding.frame_pred_frame_dct << 10 | coding.concealment_motion_vectors << 9 | coding.q_scale_type << 8 |
        coding.intra_vlc_format << 7 | coding.alternate_scan << 6 | coding.repeat_first_field << 5 |
        coding.chroma_420_type << 4 | coding.progressive_frame << 3);
}

}  // namespace

bool can_describe_picture(const hw_frame_info_t& info, const hw_decode_config_t& config) {
    // Without the raw bitstream, only the address range sets a limit here: 120 by 68 macroblocks
    // make 8160, and 256 by 256 just fit.
    if (!config.ConfigBitstreamRaw) return info.mb_width * info.mb_height <= MAX_ADDRESSABLE_MACROBLOCKS;

    // The picture parameters have no place for MPEG-1's D pictures and whole-sample vectors.
    const picture_header_t& header = *info.header;
    // A flag counts only if the picture type uses its direction, so a leftover backward flag does
    // not rule out a P picture.
    const bool full_pel = (has_forward_vectors(header) && header.full_pel_forward_vector) ||
                          (has_backward_vectors(header) && header.full_pel_backward_vector);
    return header.picture_coding_type != D_PICTURE && (info.mpeg2 || !full_pel);
}

void fill_picture_parameters(DXVA_PictureParameters* record, const hw_frame_info_t& info,
                             const hw_decode_config_t& config) {
    const picture_header_t& header = *info.header;
    const picture_coding_extension_t& coding = *info.coding;
    const bool is_intra = header.picture_coding_type == I_PICTURE;
    // It also serves as a shift count below: mb_height is the frame's, so a field of a 68-row
    // frame has 34 rows, stored as 33.
    const bool is_field = coding.picture_structure != FRAME_PICTURE;

    DXVA_PictureParameters parameters{
        .wDecodedPictureIndex = static_cast<uint16_t>(info.surface->index),
        .wForwardRefPictureIndex =
            static_cast<uint16_t>(has_forward_vectors(header) ? info.forward_index : HW_NO_SURFACE),
        .wBackwardRefPictureIndex =
            static_cast<uint16_t>(has_backward_vectors(header) ? info.backward_index : HW_NO_SURFACE),
        .wPicWidthInMBminus1 = static_cast<uint16_t>(info.mb_width - 1),
        .wPicHeightInMBminus1 = static_cast<uint16_t>((info.mb_height >> is_field) - 1),
        .bMacroblockWidthMinus1 = 15,
        .bMacroblockHeightMinus1 = 15,
        .bBlockWidthMinus1 = 7,
        .bBlockHeightMinus1 = 7,
        .bBPPminus1 = 7,
        .bPicStructure = static_cast<uint8_t>(coding.picture_structure),
        .bSecondField = info.second_field,
        .bPicIntra = is_intra,
        .bPicBackwardPrediction = has_backward_vectors(header),
        .bChromaFormat = CHROMA_420,
        .bPicSpatialResid8 = config.ConfigSpatialResid8 == 1,
        .bPicOverflowBlocks = !is_intra && config.ConfigResidDiffHost == 1 && config.ConfigSpatialResid8 == 1,
    };
    // Otherwise both fields stay zero; the off-host macroblock records carry scan bits of their
    // own.
    if (config.ConfigHostInverseScan == 1 || !config.ConfigResidDiffAccelerator) {
        parameters.bPicScanFixed = 1;
        parameters.bPicScanMethod = config.ConfigHostInverseScan == 1 ? SCAN_METHOD_ARBITRARY : coding.alternate_scan;
    }
    if (config.ConfigBitstreamRaw) {
        parameters.wBitstreamFcodes = bitstream_f_codes(info);
        parameters.wBitstreamPCEelements = coding_extension_elements(coding);
        parameters.bBitstreamConcealmentNeed = 1;
        parameters.bBitstreamConcealmentMethod = 1;
    }
    *record = parameters;
}

void fill_quantiser_matrices(DXVA_QmatrixData* record, const hw_frame_info_t& info) {
    constexpr int LUMA_MATRICES = 2;
    for (int kind = 0; kind < 2 * LUMA_MATRICES; ++kind) {
        const uint8_t* matrix = info.matrices[kind];
        // Kinds 2 and 3 are chroma, compared by pointer with kinds 0 and 1. If they are equal,
        // only the flag is written, and the matrix in the record keeps whatever the buffer held.
        const bool is_new = kind < LUMA_MATRICES || matrix != info.matrices[kind - LUMA_MATRICES];
        record->bNewQmatrix[kind] = is_new;
        if (!is_new) continue;
        // The source is in raster order and the record in zigzag order, even if the picture uses
        // the alternate scan: entry 2 comes from raster position 8.
        for (size_t i = 0; i < zigzag_scan.size(); ++i) record->Qmatrix[kind][i] = matrix[zigzag_scan[i]];
    }
}

}  // namespace mp2vdec
