/* What a host can learn about the stream. Fields are named as in ISO/IEC 13818-2, clause 6.2.
 *
 * A record that a command points at lives as long as the decoder, and is refilled by the next such command. Whatever
 * belongs to the output picture (user data, host data, colour description, metadata) is valid until the next push,
 * reset or discard. */
#ifndef MP2VDEC_INFO_H
#define MP2VDEC_INFO_H

#include "callbacks.h"

typedef struct mp2vdec_sequence_info_t {
    uint32_t width, height; /* with their extensions */
    uint32_t aspect_ratio_information;
    uint32_t frame_rate_code;
    uint32_t bit_rate_value;  /* without its extension */
    uint32_t vbv_buffer_size; /* with its extension only while there is no output picture */
    uint32_t constrained_parameters_flag;
    uint32_t reserved0[2];
    /* What frame_rate_code stands for, without frame_rate_extension_n and _d; 0/0 for a reserved code. */
    uint32_t frame_rate_numerator, frame_rate_denominator;
    uint32_t reserved1;
} mp2vdec_sequence_info_t;

MP2VDEC_ASSERT_SIZE(mp2vdec_sequence_info_t, 48);
MP2VDEC_ASSERT_OFFSET(mp2vdec_sequence_info_t, bit_rate_value, 16);
MP2VDEC_ASSERT_OFFSET(mp2vdec_sequence_info_t, frame_rate_numerator, 36);

typedef struct mp2vdec_sequence_ext_info_t {
    uint32_t profile_and_level_indication;
    uint32_t progressive_sequence;
    uint32_t chroma_format; /* 1 4:2:0, 2 4:2:2, 3 4:4:4 */
    uint32_t horizontal_size_extension, vertical_size_extension;
    uint32_t bit_rate_extension;
    uint32_t vbv_buffer_size_extension;
    uint32_t low_delay;
    uint32_t frame_rate_extension_n, frame_rate_extension_d;
} mp2vdec_sequence_ext_info_t;

MP2VDEC_ASSERT_SIZE(mp2vdec_sequence_ext_info_t, 40);
MP2VDEC_ASSERT_OFFSET(mp2vdec_sequence_ext_info_t, bit_rate_extension, 20);

typedef struct mp2vdec_display_info_t {
    uint32_t video_format;
    uint32_t colour_description; /* the next three are 0 without it */
    uint32_t colour_primaries, transfer_characteristics, matrix_coefficients;
    uint32_t display_horizontal_size, display_vertical_size;
} mp2vdec_display_info_t;

MP2VDEC_ASSERT_SIZE(mp2vdec_display_info_t, 28);
MP2VDEC_ASSERT_OFFSET(mp2vdec_display_info_t, display_horizontal_size, 20);

typedef struct mp2vdec_gop_info_t {
    uint32_t drop_frame_flag;
    uint32_t time_code_hours, time_code_minutes, time_code_seconds, time_code_pictures;
    uint32_t closed_gop;
    uint32_t broken_link;
} mp2vdec_gop_info_t;

MP2VDEC_ASSERT_SIZE(mp2vdec_gop_info_t, 28);
MP2VDEC_ASSERT_OFFSET(mp2vdec_gop_info_t, closed_gop, 20);

/* Without an output picture, only the picture header's own fields are written. */
typedef struct mp2vdec_picture_info_t {
    /* The picture header. */
    uint32_t temporal_reference;
    uint32_t picture_coding_type;        /* 1 I, 2 P, 3 B, 4 D */
    uint32_t output_picture_coding_type; /* the same, written only for an output picture */
    uint32_t vbv_delay;
    uint32_t full_pel_forward_vector;
    int32_t forward_r_size; /* forward_f_code - 1 */
    uint32_t full_pel_backward_vector;
    int32_t backward_r_size; /* backward_f_code - 1 */

    /* The picture coding extension. */
    uint32_t f_code[2][2];
    uint32_t intra_dc_precision;
    uint32_t picture_structure; /* 1 top field, 2 bottom field, 3 frame */
    uint32_t top_field_first;   /* also for a picture coded as two fields */
    uint32_t frame_pred_frame_dct;
    uint32_t concealment_motion_vectors;
    uint32_t q_scale_type;
    uint32_t intra_vlc_format;
    uint32_t alternate_scan;
    uint32_t repeat_first_field;
    uint32_t chroma_420_type;
    uint32_t progressive_frame;
    uint32_t composite_display_flag;
    uint32_t v_axis, field_sequence, sub_carrier, burst_amplitude, sub_carrier_phase;

    /* The picture display extension. The offsets are 16-bit two's complement values, not sign-extended. */
    uint32_t number_of_frame_centre_offsets;
    uint32_t frame_centre_horizontal_offset[3];
    uint32_t frame_centre_vertical_offset[3];

    /* The quant matrix extension. */
    uint32_t load_intra_quantiser_matrix, load_non_intra_quantiser_matrix;
    uint32_t load_chroma_intra_quantiser_matrix, load_chroma_non_intra_quantiser_matrix;
} mp2vdec_picture_info_t;

MP2VDEC_ASSERT_SIZE(mp2vdec_picture_info_t, 160);
MP2VDEC_ASSERT_OFFSET(mp2vdec_picture_info_t, f_code, 32);
MP2VDEC_ASSERT_OFFSET(mp2vdec_picture_info_t, top_field_first, 56);
MP2VDEC_ASSERT_OFFSET(mp2vdec_picture_info_t, progressive_frame, 88);
MP2VDEC_ASSERT_OFFSET(mp2vdec_picture_info_t, number_of_frame_centre_offsets, 116);
MP2VDEC_ASSERT_OFFSET(mp2vdec_picture_info_t, load_intra_quantiser_matrix, 144);

/* The bytes behind one user data start code. */
#pragma pack(push, 4)
typedef struct mp2vdec_user_data_block_t {
    uint32_t size;
    const uint8_t* data;
} mp2vdec_user_data_block_t;
#pragma pack(pop)

MP2VDEC_ASSERT_SIZE(mp2vdec_user_data_block_t, 12);
MP2VDEC_ASSERT_OFFSET(mp2vdec_user_data_block_t, data, 4);

/* The user data of the output picture, or else of the header parsed last; all zero if there is none. */
typedef struct mp2vdec_user_data_t {
    uint32_t count;
    uint32_t start_code; /* of the header that the blocks follow: 0x1B3 sequence, 0x1B8 GOP, 0x100 picture */
    const mp2vdec_user_data_block_t* const* blocks;
} mp2vdec_user_data_t;

MP2VDEC_ASSERT_SIZE(mp2vdec_user_data_t, 16);
MP2VDEC_ASSERT_OFFSET(mp2vdec_user_data_t, blocks, 8);

/* When the output picture begins, counted on from its GOP header. */
typedef struct mp2vdec_time_code_t {
    uint32_t hours, minutes, seconds, pictures;
} mp2vdec_time_code_t;

MP2VDEC_ASSERT_SIZE(mp2vdec_time_code_t, 16);

#endif
