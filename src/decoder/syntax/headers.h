// The records that the header parsers fill: the syntax elements of ISO/IEC 13818-2, 6.2.2 and 6.2.3, by their names.
// A record that the stream did not bring is not valid and holds the values that MPEG-1 implies.
#pragma once

#include <cstdint>

#include "decoder/syntax/scans.h"

namespace mp2vdec {

// picture_coding_type
constexpr uint32_t I_PICTURE = 1, P_PICTURE = 2, B_PICTURE = 3, D_PICTURE = 4;
// picture_structure
constexpr uint32_t TOP_FIELD = 1, BOTTOM_FIELD = 2, FRAME_PICTURE = 3;
// chroma_format
constexpr uint32_t CHROMA_420 = 1, CHROMA_422 = 2, CHROMA_444 = 3;

constexpr uint32_t other_field(uint32_t field) { return field == TOP_FIELD ? BOTTOM_FIELD : TOP_FIELD; }

struct sequence_header_t {
    uint32_t horizontal_size_value = 0;
    uint32_t vertical_size_value = 0;
    uint32_t aspect_ratio_information = 0;
    uint32_t frame_rate_code = 0;
    uint32_t bit_rate_value = 0;
    uint32_t marker_bit = 0;
    uint32_t vbv_buffer_size_value = 0;
    uint32_t constrained_parameters_flag = 0;
    quantiser_matrix_t intra_quantiser_matrix = default_intra_quantiser_matrix;
    quantiser_matrix_t non_intra_quantiser_matrix = default_non_intra_quantiser_matrix;
    bool valid = false;
};

struct sequence_extension_t {
    uint32_t profile_and_level_indication = 0;
    uint32_t progressive_sequence = 1;
    uint32_t chroma_format = CHROMA_420;
    uint32_t horizontal_size_extension = 0;
    uint32_t vertical_size_extension = 0;
    uint32_t bit_rate_extension = 0;
    uint32_t marker_bit = 0;
    uint32_t vbv_buffer_size_extension = 0;
    uint32_t low_delay = 0;
    uint32_t frame_rate_extension_n = 0;
    uint32_t frame_rate_extension_d = 0;
    bool valid = false;
};

struct sequence_display_extension_t {
    uint32_t video_format = 0;
    uint32_t colour_description = 0;
    uint32_t colour_primaries = 0;
    uint32_t transfer_characteristics = 0;
    uint32_t matrix_coefficients = 0;
    uint32_t display_horizontal_size = 0;
    uint32_t marker_bit = 0;
    uint32_t display_vertical_size = 0;
    bool valid = false;
};

// Nine words, which picture metadata hands to the host as they are.
struct gop_header_t {
    uint32_t drop_frame_flag = 0;
    uint32_t time_code_hours = 0;
    uint32_t time_code_minutes = 0;
    uint32_t marker_bit = 0;
    uint32_t time_code_seconds = 0;
    uint32_t time_code_pictures = 0;
    uint32_t closed_gop = 0;
    uint32_t broken_link = 0;
    uint32_t valid = 0;
};

// An r_size is an f_code less one: -1 for the forbidden f_code 0.
struct picture_header_t {
    uint32_t temporal_reference = 0;
    uint32_t picture_coding_type = 0;
    uint32_t vbv_delay = 0;
    uint32_t full_pel_forward_vector = 0;
    int32_t forward_r_size = 0;
    uint32_t full_pel_backward_vector = 0;
    int32_t backward_r_size = 0;
    bool valid = false;
};

struct picture_coding_extension_t {
    int32_t r_size[2][2] = {};  // [forward, backward][horizontal, vertical]
    uint32_t intra_dc_precision = 0;
    uint32_t picture_structure = FRAME_PICTURE;
    uint32_t top_field_first = 0;
    uint32_t frame_pred_frame_dct = 0;
    uint32_t concealment_motion_vectors = 0;
    uint32_t q_scale_type = 0;
    uint32_t intra_vlc_format = 0;
    uint32_t alternate_scan = 0;
    uint32_t repeat_first_field = 0;
    uint32_t chroma_420_type = 0;
    uint32_t progressive_frame = 0;
    uint32_t composite_display_flag = 0;
    uint32_t v_axis = 0;
    uint32_t field_sequence = 0;
    uint32_t sub_carrier = 0;
    uint32_t burst_amplitude = 0;
    uint32_t sub_carrier_phase = 0;
    bool valid = false;
};

// The offsets are the stream's 16 bits, not sign-extended.
struct picture_display_extension_t {
    uint32_t number_of_frame_centre_offsets = 0;
    uint32_t frame_centre_horizontal_offset[3] = {};
    uint32_t frame_centre_vertical_offset[3] = {};
    bool valid = false;
};

// The matrices themselves go into quantiser_matrices_t.
struct quant_matrix_extension_t {
    uint32_t load_intra_quantiser_matrix = 0;
    uint32_t load_non_intra_quantiser_matrix = 0;
    uint32_t load_chroma_intra_quantiser_matrix = 0;
    uint32_t load_chroma_non_intra_quantiser_matrix = 0;
    bool valid = false;
};

struct quantiser_matrices_t {
    quantiser_matrix_t intra = default_intra_quantiser_matrix;
    quantiser_matrix_t non_intra = default_non_intra_quantiser_matrix;
    quantiser_matrix_t chroma_intra = default_intra_quantiser_matrix;
    quantiser_matrix_t chroma_non_intra = default_non_intra_quantiser_matrix;
    // Whether a quant matrix extension set the chroma matrix, if only to the values of the luma one.
    bool own_chroma_intra = false, own_chroma_non_intra = false;
};

// A sequence header with its extensions.
struct sequence_headers_t {
    sequence_header_t header;
    sequence_extension_t extension;
    sequence_display_extension_t display;

    bool mpeg2() const { return extension.valid; }
    uint32_t horizontal_size() const {
        return extension.horizontal_size_extension << 12 | header.horizontal_size_value;
    }
    uint32_t vertical_size() const { return extension.vertical_size_extension << 12 | header.vertical_size_value; }
    uint32_t vbv_buffer_size() const {
        return extension.vbv_buffer_size_extension << 10 | header.vbv_buffer_size_value;
    }
    // Clause 6.3.16: the slices of pictures this tall carry slice_vertical_position_extension.
    bool extends_slice_positions() const { return mpeg2() && vertical_size() > 2800; }
};

// A picture header with its extensions.
struct picture_headers_t {
    picture_header_t header;
    picture_coding_extension_t coding;
    picture_display_extension_t display;
    quant_matrix_extension_t quant_matrix;

    bool field_picture() const { return coding.picture_structure != FRAME_PICTURE; }
    const scan_t& scan() const { return coding.alternate_scan ? alternate_scan : zigzag_scan; }
};

// All that is in force at one place in the stream.
struct stream_headers_t {
    sequence_headers_t sequence;
    gop_header_t gop;
    picture_headers_t picture;
    quantiser_matrices_t matrices;
};

}  // namespace mp2vdec
