/*
 * Turns whole header units into one set of headers in force. Each public parser invalidates what
 * its header supersedes, reads the fixed part, then walks the extensions and user data behind it,
 * which write straight into the same headers. Only a sequence header can be rolled back, when a
 * marker bit is missing. The quantiser matrices live apart from the headers: a sequence header or
 * reset() sets them, extensions change them, and they last across pictures.
 */
#include "decoder/syntax/header_parser.h"

#include "decoder/syntax/header_syntax.h"
#include "decoder/syntax/start_codes.h"

namespace mp2vdec {
namespace {

// extension_start_code_identifier (ISO/IEC 13818-2, Table 6-2)
enum extension_id_e : uint32_t {
    SEQUENCE_EXTENSION_ID = 1,
    SEQUENCE_DISPLAY_EXTENSION_ID = 2,
    QUANT_MATRIX_EXTENSION_ID = 3,
    PICTURE_DISPLAY_EXTENSION_ID = 7,
    PICTURE_CODING_EXTENSION_ID = 8,
};

// The fixed part of each header, in bytes.
constexpr size_t SEQUENCE_HEADER_SIZE = 8, GOP_HEADER_SIZE = 4, PICTURE_HEADER_SIZE = 4;

// MPEG-1 knows one colour matrix only, that of ITU-R BT.601 (Table 6-9).
constexpr uint32_t MPEG1_MATRIX_COEFFICIENTS = 5;

// Takes the bytes up to the next start code off the front of a unit.
std::span<const uint8_t> take_until_start_code(std::span<const uint8_t>& unit) {
    // The unit is left empty or beginning with a start code, which parse_extensions_and_user_data
    // needs.
    const std::span<const uint8_t> front = unit.first(next_start_code(unit));
    unit = unit.subspan(front.size());
    return front;
}

// An extension that is absent or was cut off is not valid, and its marker bit does not count.
bool markers_are_set(const sequence_headers_t& sequence) {
    return sequence.header.marker_bit && (!sequence.extension.valid || sequence.extension.marker_bit) &&
           (!sequence.display.valid || sequence.display.marker_bit);
}

}  // namespace

parse_result_t c_header_parser::parse_sequence_header(std::span<const uint8_t> unit) {
    const std::span<const uint8_t> bytes = take_until_start_code(unit);
    // A header that is too short withdraws the old headers by their flags alone; their values and
    // the matrices in use stay.
    if (bytes.size() < SEQUENCE_HEADER_SIZE) {
        sequence_headers_t& sequence = headers_.sequence;
        sequence.header.valid = sequence.extension.valid = sequence.display.valid = false;
        headers_.gop.valid = false;
        invalidate_picture_headers();
        return {};
    }

    // Extensions are parsed in place, so undoing a refused header takes a full copy from before
    // the first change.
    const stream_headers_t previous = headers_;
    headers_.sequence = {read_sequence_header(c_bitreader(bytes)), {}, {}};
    headers_.gop.valid = false;
    headers_.picture = {previous.picture.header, {}, {}, {}};
    // This must precede the extensions, since a quant matrix extension among them replaces
    // matrices in use.
    use_sequence_matrices();
    parse_result_t result = parse_extensions_and_user_data(SEQUENCE_HEADER_CODE, unit);
    result.sequence_extension = headers_.sequence.extension.valid;
    result.accepted = markers_are_set(headers_.sequence);
    if (!result.accepted) headers_ = previous;
    // This comes after the rollback, which would otherwise bring back a valid picture header.
    headers_.picture.header.valid = false;
    return result;
}

// Even a GOP header that is too short ends the validity of the previous GOP and picture headers.
parse_result_t c_header_parser::parse_gop_header(std::span<const uint8_t> unit) {
    headers_.gop.valid = false;
    invalidate_picture_headers();
    const std::span<const uint8_t> bytes = take_until_start_code(unit);
    if (bytes.size() < GOP_HEADER_SIZE) return {};
    headers_.gop = read_gop_header(c_bitreader(bytes));
    return parse_extensions_and_user_data(GROUP_START_CODE, unit);
}

parse_result_t c_header_parser::parse_picture_header(std::span<const uint8_t> unit) {
    invalidate_picture_headers();
    picture_headers_t& picture = headers_.picture;
    picture.coding = {};
    // These defaults describe a picture without a coding extension. They are set before the
    // extensions are read, so that one which arrives whole replaces them. Matrices are left alone,
    // so those loaded for an earlier picture still apply.
    picture.coding.progressive_frame = 1;
    if (!headers_.sequence.mpeg2()) {
        picture.coding.frame_pred_frame_dct = 1;
        headers_.sequence.display.matrix_coefficients = MPEG1_MATRIX_COEFFICIENTS;
    }
    const std::span<const uint8_t> bytes = take_until_start_code(unit);
    if (bytes.size() < PICTURE_HEADER_SIZE) return {};
    read_picture_header(c_bitreader(bytes), picture.header);
    return parse_extensions_and_user_data(PICTURE_START_CODE, unit);
}

void c_header_parser::reset() {
    headers_.gop = {};
    headers_.picture = {};
    // Drops matrices that came from extensions; the sequence headers themselves are kept.
    use_sequence_matrices();
    picture_user_data_pending_ = false;
}

void c_header_parser::invalidate_picture_headers() {
    picture_headers_t& picture = headers_.picture;
    picture.header.valid = picture.coding.valid = picture.display.valid = picture.quant_matrix.valid = false;
}

void c_header_parser::use_sequence_matrices() {
    const quantiser_matrix_t& intra = headers_.sequence.header.intra_quantiser_matrix;
    const quantiser_matrix_t& non_intra = headers_.sequence.header.non_intra_quantiser_matrix;
    // Until an extension says otherwise, chroma uses the same matrices as luma.
    headers_.matrices = {intra, non_intra, intra, non_intra};
}

parse_result_t c_header_parser::parse_extensions_and_user_data(uint32_t header_code, std::span<const uint8_t> rest) {
    // From here on nothing refuses the header: a damaged extension only loses its own valid flag.
    parse_result_t result{.accepted = true};
    user_data_.clear();
    while (!rest.empty()) {
        const uint32_t code = start_code_at(rest);
        // Each pass removes at least the start code, so the loop ends even when nothing follows
        // it. Units with other codes are dropped whole.
        rest = rest.subspan(START_CODE_SIZE);
        const std::span<const uint8_t> bytes = take_until_start_code(rest);
        if (code == EXTENSION_START_CODE) {
            parse_extension(header_code, c_bitreader(bytes));
        } else if (code == USER_DATA_START_CODE && !bytes.empty()) {
            capture_user_data(header_code, bytes);
            result.user_data = true;
        }
    }
    return result;
}

// Extensions of other kinds, the scalable ones among them, and extensions in the wrong place are passed over.
void c_header_parser::parse_extension(uint32_t header_code, c_bitreader reader) {
    const uint32_t id = reader.read(4);
    // Tested before the header code, so matrices are taken behind any of the three headers. They
    // go to the matrices in use and not to the sequence header, which lets reset() undo them.
    if (id == QUANT_MATRIX_EXTENSION_ID) {
        parse_quant_matrix_extension(reader, headers_.picture.quant_matrix, headers_.matrices);
    } else if (header_code == SEQUENCE_HEADER_CODE) {
        if (id == SEQUENCE_EXTENSION_ID) parse_sequence_extension(reader, headers_.sequence.extension);
        if (id == SEQUENCE_DISPLAY_EXTENSION_ID) parse_sequence_display_extension(reader, headers_.sequence.display);
    } else if (header_code == PICTURE_START_CODE) {
        picture_headers_t& picture = headers_.picture;
        // The display extension below derives its number of offsets from this record, so it
        // depends on the coding extension coming first.
        if (id == PICTURE_CODING_EXTENSION_ID) parse_picture_coding_extension(reader, picture.coding);
        if (id == PICTURE_DISPLAY_EXTENSION_ID)
            parse_picture_display_extension(reader, headers_.sequence.extension, picture.coding, picture.display);
    }
}

void c_header_parser::capture_user_data(uint32_t header_code, std::span<const uint8_t> bytes) {
    user_data_.append(header_code, bytes);
    // The last piece captured decides: user data behind a sequence or GOP header clears the flag.
    picture_user_data_pending_ = header_code == PICTURE_START_CODE;
}

}  // namespace mp2vdec
