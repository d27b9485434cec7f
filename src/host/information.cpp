/*
 * Copies parsed stream headers into flat records that the host reads through pointers. The
 * sequence, extension and display getters take their headers from the output picture if there is
 * one, and otherwise from the headers parsed last; the picture getter makes the same choice
 * itself, while the GOP getter uses the header its caller passes. Each record lives in the
 * c_information object, so a returned pointer stays usable as long as that object does, but the
 * next call of the same getter overwrites what it points at.
 */
#include "host/information.h"

#include <algorithm>

#include "decoder/picture/time_code.h"

namespace mp2vdec {
namespace {

// The overloads of fill each write their own part of the record and leave the rest alone, so a
// caller must run all those whose fields it wants fresh.
void fill(mp2vdec_picture_info_t& info, const picture_header_t& header) {
    info.temporal_reference = header.temporal_reference;
    info.picture_coding_type = header.picture_coding_type;
    info.vbv_delay = header.vbv_delay;
    info.full_pel_forward_vector = header.full_pel_forward_vector;
    info.forward_r_size = header.forward_r_size;
    info.full_pel_backward_vector = header.full_pel_backward_vector;
    info.backward_r_size = header.backward_r_size;
}

void fill(mp2vdec_picture_info_t& info, const picture_coding_extension_t& coding) {
    // The decoder keeps r_size, which is one less than the f_code of the bitstream, so a stored 3
    // is reported as 4. The first index is the direction and the second the axis.
    for (const int direction : {0, 1})
        for (const int axis : {0, 1}) info.f_code[direction][axis] = coding.r_size[direction][axis] + 1;
    info.intra_dc_precision = coding.intra_dc_precision;
    info.picture_structure = coding.picture_structure;
    info.top_field_first = coding.top_field_first;
    info.frame_pred_frame_dct = coding.frame_pred_frame_dct;
    info.concealment_motion_vectors = coding.concealment_motion_vectors;
    info.q_scale_type = coding.q_scale_type;
    info.intra_vlc_format = coding.intra_vlc_format;
    info.alternate_scan = coding.alternate_scan;
    info.repeat_first_field = coding.repeat_first_field;
    info.chroma_420_type = coding.chroma_420_type;
    info.progressive_frame = coding.progressive_frame;
    info.composite_display_flag = coding.composite_display_flag;
    info.v_axis = coding.v_axis;
    info.field_sequence = coding.field_sequence;
    info.sub_carrier = coding.sub_carrier;
    info.burst_amplitude = coding.burst_amplitude;
    info.sub_carrier_phase = coding.sub_carrier_phase;
}

void fill(mp2vdec_picture_info_t& info, const picture_display_extension_t& display) {
    info.number_of_frame_centre_offsets = display.number_of_frame_centre_offsets;
    // The whole offset array is copied, whatever number_of_frame_centre_offsets says, so the host
    // should read only as many entries as that count. The copy has no bounds check: the record's
    // arrays must be at least as long as the header's.
    std::ranges::copy(display.frame_centre_horizontal_offset, info.frame_centre_horizontal_offset);
    std::ranges::copy(display.frame_centre_vertical_offset, info.frame_centre_vertical_offset);
}

// Reports only which matrices were loaded, not their contents.
void fill(mp2vdec_picture_info_t& info, const quant_matrix_extension_t& matrices) {
    info.load_intra_quantiser_matrix = matrices.load_intra_quantiser_matrix;
    info.load_non_intra_quantiser_matrix = matrices.load_non_intra_quantiser_matrix;
    info.load_chroma_intra_quantiser_matrix = matrices.load_chroma_intra_quantiser_matrix;
    info.load_chroma_non_intra_quantiser_matrix = matrices.load_chroma_non_intra_quantiser_matrix;
}

}  // namespace

// Never returns null, even before a sequence header has been parsed; the record then shows
// whatever the empty headers hold.
const mp2vdec_sequence_info_t* c_information::get_sequence_info() {
    const sequence_headers_t& sequence = sequence_headers();
    const sequence_header_t& header = sequence.header;
    // The whole record is assigned, so nothing from an earlier call survives. The source of
    // vbv_buffer_size depends on the state: with an output picture it is the header's own field,
    // and before that the value that the sequence computes.
    sequence_ = {.width = sequence.horizontal_size(),
                 .height = sequence.vertical_size(),
                 .aspect_ratio_information = header.aspect_ratio_information,
                 .frame_rate_code = header.frame_rate_code,
                 .bit_rate_value = header.bit_rate_value,
                 .vbv_buffer_size = picture_ ? header.vbv_buffer_size_value : sequence.vbv_buffer_size(),
                 .constrained_parameters_flag = header.constrained_parameters_flag,
                 .frame_rate_numerator = frame_rate(sequence).numerator,
                 .frame_rate_denominator = frame_rate(sequence).denominator};
    return &sequence_;
}

// Null means that the headers hold no valid sequence extension, as with an MPEG-1 stream. The
// record from an earlier call is then left as it was.
const mp2vdec_sequence_ext_info_t* c_information::get_sequence_extension() {
    const sequence_extension_t& extension = sequence_headers().extension;
    if (!extension.valid) return nullptr;
    sequence_extension_ = {.profile_and_level_indication = extension.profile_and_level_indication,
                           .progressive_sequence = extension.progressive_sequence,
                           .chroma_format = extension.chroma_format,
                           .horizontal_size_extension = extension.horizontal_size_extension,
                           .vertical_size_extension = extension.vertical_size_extension,
                           .bit_rate_extension = extension.bit_rate_extension,
                           .vbv_buffer_size_extension = extension.vbv_buffer_size_extension,
                           .low_delay = extension.low_delay,
                           .frame_rate_extension_n = extension.frame_rate_extension_n,
                           .frame_rate_extension_d = extension.frame_rate_extension_d};
    return &sequence_extension_;
}

const mp2vdec_display_info_t* c_information::get_display_info() {
    const sequence_display_extension_t& display = sequence_headers().display;
    if (!display.valid) return nullptr;
    // The colour fields are copied even when colour_description is 0, so the host has to look at
    // that flag before it uses them.
    display_ = {.video_format = display.video_format,
                .colour_description = display.colour_description,
                .colour_primaries = display.colour_primaries,
                .transfer_characteristics = display.transfer_characteristics,
                .matrix_coefficients = display.matrix_coefficients,
                .display_horizontal_size = display.display_horizontal_size,
                .display_vertical_size = display.display_vertical_size};
    return &display_;
}

// With an output picture, the record combines four headers of the chosen structure. For a
// field-coded picture, top_field_first is then replaced, which has to come after the coding
// extension has been copied. It is derived from the picture's current structure and not from the
// requested field, so both fields get the same answer: 1 if the current structure is not the top
// field, and 0 if it is.
const mp2vdec_picture_info_t* c_information::get_picture_info(uint32_t field) {
    const bool field_coded = picture_ && picture_->field_coded();
    // A field-coded picture accepts 0 and 1, and everything else only 0. Asking for field 1 of a
    // frame picture, or while there is no picture, gives null.
    if (field >= (field_coded ? 2 : 1)) return nullptr;
    mp2vdec_picture_info_t& info = pictures_[field];
    if (!picture_) {
        // Without a picture only the basic picture header is available. It goes into both records,
        // although only field 0 can get this far, and the remaining fields keep their earlier
        // values, which are zero at first.
        for (mp2vdec_picture_info_t& each : pictures_) fill(each, parsed_.picture.header);
        return &info;
    }

    // Adding the field number relies on BOTTOM_FIELD following directly after TOP_FIELD, so that 0
    // selects the top field and 1 the bottom field.
    const picture_headers_t& headers = picture_->structure(field_coded ? TOP_FIELD + field : FRAME_PICTURE).headers;
    fill(info, headers.header);
    fill(info, headers.coding);
    fill(info, headers.display);
    fill(info, headers.quant_matrix);
    // No fill overload sets this field; it repeats the coding type just copied, so it must come
    // after the header's fill.
    info.output_picture_coding_type = info.picture_coding_type;
    // Field pictures carry no top_field_first; their order says it.
    if (field_coded) info.top_field_first = picture_->current_structure().headers.coding.picture_structure != TOP_FIELD;
    return &info;
}

// Works from the caller's header alone, without regard to the output picture, and never returns
// null.
const mp2vdec_gop_info_t* c_information::get_gop_info(const gop_header_t& gop) {
    gop_ = {.drop_frame_flag = gop.drop_frame_flag,
            .time_code_hours = gop.time_code_hours,
            .time_code_minutes = gop.time_code_minutes,
            .time_code_seconds = gop.time_code_seconds,
            .time_code_pictures = gop.time_code_pictures,
            .closed_gop = gop.closed_gop,
            .broken_link = gop.broken_link};
    return &gop_;
}

}  // namespace mp2vdec
