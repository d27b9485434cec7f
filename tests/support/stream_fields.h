// The syntax elements of an MPEG-1 or MPEG-2 video stream (ISO/IEC 13818-2 6.2) as the tests describe them.
// Every field has a sound default, so that a test names only those it cares about.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "decoder/slice/macroblock.h"

namespace mp2vdec::test {

enum class sampling_e { RESERVED, YUV420, YUV422, YUV444 };
enum class coding_e { FORBIDDEN, I, P, B, D };
enum class structure_e { RESERVED, TOP_FIELD, BOTTOM_FIELD, FRAME };

// A quantiser matrix in the order of transmission, the zigzag scan.
using weights_t = std::array<uint8_t, 64>;

// The sequence header and, for MPEG-2, the sequence extension. Sizes and rates are whole, not split in two.
struct sequence_fields_t {
    bool mpeg2 = true;
    int width = 32;
    int height = 32;
    sampling_e sampling = sampling_e::YUV420;
    bool progressive = true;
    int aspect_ratio_information = 1;
    int frame_rate_code = 3;
    int frame_rate_extension_n = 0;
    int frame_rate_extension_d = 0;
    int bit_rate = 10000;  // in units of 400 bit/s
    int vbv_buffer_size = 112;
    bool constrained_parameters = false;
    int profile_and_level = 0x48;
    bool low_delay = false;
    std::optional<weights_t> intra_matrix{};
    std::optional<weights_t> non_intra_matrix{};
    bool marker = true;
    bool extension_marker = true;

    int mb_width() const { return (width + 15) / 16; }
    int mb_height() const { return progressive ? (height + 15) / 16 : (height + 31) / 32 * 2; }
    int blocks_per_macroblock() const { return 4 + (1 << static_cast<int>(sampling)); }
};

struct colour_codes_t {
    int primaries = 1;
    int transfer_characteristics = 1;
    int matrix_coefficients = 1;
};

struct sequence_display_fields_t {
    int video_format = 5;
    std::optional<colour_codes_t> colour{};
    int width = 32;
    int height = 32;
    bool marker = true;
};

struct gop_fields_t {
    bool drop_frame = false;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int pictures = 0;
    bool closed = false;
    bool broken_link = false;
};

struct f_codes_t {
    int horizontal = 1;  // MPEG-1 has this one only, for both components
    int vertical = 1;
    bool full_pel = false;  // MPEG-1
};

// The picture header and, for MPEG-2, the picture coding extension.
struct picture_fields_t {
    coding_e type = coding_e::I;
    int temporal_reference = 0;
    structure_e structure = structure_e::FRAME;
    int vbv_delay = 0xFFFF;
    std::array<f_codes_t, 2> f_codes{};  // by direction; written as 15 where the picture has no such vectors
    int intra_dc_precision = 0;
    bool top_field_first = false;
    bool frame_pred_frame_dct = true;  // this and progressive_frame are written as 0 in a field picture
    bool concealment_motion_vectors = false;
    bool q_scale_type = false;
    bool intra_vlc_format = false;
    bool alternate_scan = false;
    bool repeat_first_field = false;
    bool progressive_frame = true;
    std::optional<int> composite_display{};  // the 20 bits from v_axis to sub_carrier_phase
    std::vector<uint8_t> extra_information{};

    bool is_field() const { return structure != structure_e::FRAME; }
    bool is_bottom_field() const { return structure == structure_e::BOTTOM_FIELD; }
    bool has_dct_type() const { return !is_field() && !frame_pred_frame_dct; }
    bool has_motion_type() const { return is_field() || !frame_pred_frame_dct; }
};

struct quant_matrix_fields_t {
    std::optional<weights_t> intra{};
    std::optional<weights_t> non_intra{};
    std::optional<weights_t> chroma_intra{};
    std::optional<weights_t> chroma_non_intra{};
};

struct slice_fields_t {
    int row = 0;
    int column = 0;
    int quantiser_code = 1;
    std::vector<uint8_t> extra_information{};  // MPEG-2 reads the first byte as intra_slice and the reserved bits
};

// In half samples (whole ones in a full-pel picture); y counts field lines where a field is predicted.
struct displacement_t {
    int x = 0;
    int y = 0;
    bool from_bottom_field = false;
};

struct run_level_t {
    int run = 0;
    int level = 0;
};

struct block_fields_t {
    int dc = 128;  // intra blocks: the quantised value itself, not its difference from the predictor
    std::vector<run_level_t> coefficients{};
};

// The vectors give the motion type. One is frame prediction in a frame picture and field prediction in a field picture;
// two are field prediction in a frame picture and 16x8 prediction in a field picture.
struct macroblock_fields_t {
    bool intra = false;
    std::vector<displacement_t> forward{};  // in an intra macroblock, the concealment vector
    std::vector<displacement_t> backward{};
    std::optional<displacement_t> dual_prime{};  // the dmvector that goes with a single forward vector
    bool field_dct = false;
    std::optional<int> quantiser_code{};
    // In the order of transmission; those left out have the defaults. A non-intra block is coded if it has
    // coefficients.
    std::vector<block_fields_t> blocks{};
    bool escape_all = false;  // uses the escape even where the table has a code
    int stuffing = 0;         // MPEG-1: the macroblock_stuffing codes ahead of it

    const std::vector<displacement_t>& vectors(direction_e direction) const {
        return direction == FORWARD ? forward : backward;
    }
    std::vector<displacement_t>& vectors(direction_e direction) { return direction == FORWARD ? forward : backward; }
};

}  // namespace mp2vdec::test
