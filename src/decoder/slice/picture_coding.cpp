/*
 * Condenses the parsed headers of a picture into the one picture_coding_t that a slice decoder
 * works from. The sequence decides whether the MPEG-1 or the MPEG-2 rules fill it, and then the
 * picture type and the dimensions are added, which both share. The MPEG-1 path leaves many fields
 * at the defaults of the struct, so those defaults must go on describing a frame picture with
 * frame prediction.
 */
#include "decoder/slice/picture_coding.h"

#include "decoder/slice/macroblock.h"

namespace mp2vdec {
namespace {

void set_r_size(picture_coding_t& coding, direction_e direction, int32_t horizontal, int32_t vertical) {
    // One negative component is enough to rule out the direction. Its r_size then stays zero, so a
    // negative number is not turned into a huge unsigned one.
    if (horizontal < 0 || vertical < 0)
        coding.undecodable_flags |= flag_of(direction);
    else
        coding.r_size[direction] = {static_cast<uint32_t>(horizontal), static_cast<uint32_t>(vertical)};
}

void describe_mpeg1(picture_coding_t& coding, const stream_headers_t& headers) {
    const picture_header_t& header = headers.picture.header;
    set_r_size(coding, FORWARD, header.forward_r_size, header.forward_r_size);
    set_r_size(coding, BACKWARD, header.backward_r_size, header.backward_r_size);
    coding.full_pel = {header.full_pel_forward_vector != 0, header.full_pel_backward_vector != 0};
    coding.scan = zigzag_scan;
    // Luma and chroma share one matrix here, so both entries get the same.
    coding.intra_matrix.fill(headers.matrices.intra);
    coding.non_intra_matrix.fill(headers.matrices.non_intra);
}

void describe_mpeg2(picture_coding_t& coding, const stream_headers_t& headers) {
    const picture_coding_extension_t& extension = headers.picture.coding;
    coding.field_picture = headers.picture.field_picture();
    coding.bottom_field = extension.picture_structure == BOTTOM_FIELD;
    coding.top_field_first = extension.top_field_first;
    coding.frame_pred_frame_dct = extension.frame_pred_frame_dct;
    coding.concealment_motion_vectors = extension.concealment_motion_vectors;
    coding.q_scale_type = extension.q_scale_type;
    coding.intra_vlc_format = extension.intra_vlc_format;
    coding.alternate_scan = extension.alternate_scan;
    coding.vertical_position_extension = headers.sequence.extends_slice_positions();
    coding.intra_dc_precision = extension.intra_dc_precision;

    for (const direction_e direction : {FORWARD, BACKWARD})
        set_r_size(coding, direction, extension.r_size[direction][0], extension.r_size[direction][1]);
    // Intra macroblocks read their concealment vectors with the forward sizes, so they cannot be
    // decoded without these. The loop above must have set the forward flag first.
    if (coding.concealment_motion_vectors && (coding.undecodable_flags & MB_FORWARD))
        coding.undecodable_flags |= MB_INTRA;

    coding.scan = headers.picture.scan();
    coding.intra_matrix = {headers.matrices.intra, headers.matrices.chroma_intra};
    coding.non_intra_matrix = {headers.matrices.non_intra, headers.matrices.chroma_non_intra};
}

}  // namespace

picture_coding_t describe_coding(const picture_state_t& state) {
    picture_coding_t coding;
    if (state.headers.sequence.mpeg2())
        describe_mpeg2(coding, state.headers);
    else
        describe_mpeg1(coding, state.headers);
    coding.picture_coding_type = state.headers.picture.header.picture_coding_type;
    coding.intra_dc_reset = state.intra_dc_reset;
    coding.blocks_per_macroblock = static_cast<int>(state.layout.blocks_per_macroblock());
    coding.mb_width = static_cast<int>(state.layout.mb_width);
    // The flag serves as the shift: 68 rows of a frame become 34 in a field picture and stay 68
    // otherwise.
    coding.mb_height = static_cast<int>(state.layout.mb_height >> coding.field_picture);
    return coding;
}

}  // namespace mp2vdec
