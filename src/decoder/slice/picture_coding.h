// How the slices of one picture structure are coded: a slice decoder's own copy of the headers, in which an MPEG-1
// picture looks like the MPEG-2 frame picture that it resembles.
#pragma once

#include <array>
#include <cstdint>

#include "decoder/picture/picture_state.h"
#include "decoder/syntax/headers.h"

namespace mp2vdec {

struct picture_coding_t {
    uint32_t picture_coding_type = 0;
    bool field_picture = false;
    bool bottom_field = false;
    bool top_field_first = false;
    bool frame_pred_frame_dct = true;
    bool concealment_motion_vectors = false;
    bool q_scale_type = false;
    bool intra_vlc_format = false;
    bool alternate_scan = false;
    bool vertical_position_extension = false;  // the slice headers carry one
    uint32_t intra_dc_precision = 0;
    uint32_t intra_dc_reset = 128;  // the luma predictor at the start of a slice, at eight bits

    int blocks_per_macroblock = 6;
    int mb_width = 0;
    int mb_height = 0;  // of the field, in a field picture

    std::array<std::array<uint32_t, 2>, 2> r_size{};  // by direction: horizontal, vertical
    std::array<bool, 2> full_pel{};                   // by direction
    uint32_t undecodable_flags = 0;                   // macroblock flags that call for a vector whose f_code is 0

    scan_t scan{};
    std::array<quantiser_matrix_t, 2> intra_matrix{};  // luma, chroma
    std::array<quantiser_matrix_t, 2> non_intra_matrix{};

    int macroblock_count() const { return mb_width * mb_height; }
};

picture_coding_t describe_coding(const picture_state_t& state);

}  // namespace mp2vdec
