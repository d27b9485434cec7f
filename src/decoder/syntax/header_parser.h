// Parses sequence, GOP and picture headers with the extensions and user data behind them, and keeps what is in force.
#pragma once

#include <cstdint>
#include <span>

#include "decoder/syntax/bitreader.h"
#include "decoder/syntax/headers.h"
#include "decoder/syntax/user_data.h"

namespace mp2vdec {

struct parse_result_t {
    bool accepted = false;
    bool sequence_extension = false;  // these two also when the header is refused in the end
    bool user_data = false;
};

// No header or extension is read beyond the next start code, and values are not judged, marker bits apart.
class c_header_parser {
public:
    explicit c_header_parser(const CExtAllocator& allocator) : user_data_(allocator) {}

    // Each takes a whole unit from behind its start code.
    parse_result_t parse_sequence_header(std::span<const uint8_t> unit);
    parse_result_t parse_gop_header(std::span<const uint8_t> unit);
    parse_result_t parse_picture_header(std::span<const uint8_t> unit);

    // Goes back to what the sequence header and its extensions said.
    void reset();

    const stream_headers_t& headers() const { return headers_; }
    // That of the header parsed last.
    const c_user_data_list& user_data() const { return user_data_; }
    bool picture_user_data_pending() const { return picture_user_data_pending_; }

private:
    void invalidate_picture_headers();
    void use_sequence_matrices();
    parse_result_t parse_extensions_and_user_data(uint32_t header_code, std::span<const uint8_t> rest);
    void parse_extension(uint32_t header_code, c_bitreader reader);
    void capture_user_data(uint32_t header_code, std::span<const uint8_t> bytes);

    stream_headers_t headers_;
    c_user_data_list user_data_;
    bool picture_user_data_pending_ = false;
};

}  // namespace mp2vdec
