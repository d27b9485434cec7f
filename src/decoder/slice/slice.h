// The abstract slice decoder. One object decodes the slices of one frame or field at a time, on one thread.
#pragma once

#include <cstdint>
#include <span>

#include "decoder/picture/picture_state.h"
#include "decoder/slice/macroblock.h"
#include "decoder/slice/picture_coding.h"
#include "decoder/syntax/bitreader.h"

namespace mp2vdec {

enum slice_kind_e : uint32_t {
    SLICE_KIND_MPEG1 = 0x1,
    SLICE_KIND_MPEG2 = 0x2,
    SLICE_KIND_HARDWARE = 0x4,
    SLICE_KIND_OFFHOST_IDCT = 0x8,
    SLICE_KIND_COEF_SINGLE = 0x10,
    SLICE_KIND_COEF_4GROUP = 0x20,
    SLICE_KIND_RAW = 0x40,
};

struct slice_header_t {
    int row = 0;  // from slice_vertical_position and its extension
    uint32_t quantiser_scale_code = 0;
};

class c_slice {
public:
    c_slice(const c_slice&) = delete;
    c_slice& operator=(const c_slice&) = delete;
    virtual ~c_slice() = default;

    uint32_t kind() const { return kind_; }

    virtual void begin_picture(const picture_state_t& state);

    // `slice` runs from its own start code up to the next one. Adds the macroblocks decoded to `decoded`; false when
    // the slice is damaged.
    virtual bool decode_slice(std::span<const uint8_t> slice, uint32_t& decoded) = 0;

protected:
    explicit c_slice(uint32_t kind) : kind_(kind) {}

    // Reads from the start code up to the first macroblock.
    slice_header_t parse_slice_header(c_bitreader& bits) const;

    // decode_slice() for a class with the macroblock operations that slice_layer.h lists; defined there.
    template <typename Decoder>
    bool decode_slice_with(Decoder& decoder, std::span<const uint8_t> slice, uint32_t& decoded);

    // The operations that a class need not have.
    void macroblock_modes_done() {}
    void export_macroblock() {}
    void next_macroblock() {
        ++address_;
        if (++column_ == coding_.mb_width) column_ = 0, ++row_;
    }

    picture_coding_t coding_;
    int address_ = 0;  // of the current macroblock
    int row_ = 0;
    int column_ = 0;
    macroblock_modes_t modes_;  // of the last coded macroblock
    uint32_t quantiser_scale_ = 0;

private:
    enum class slice_start_e { INSIDE, OUTSIDE, INVALID };

    slice_start_e move_to_slice(c_bitreader& bits);
    template <typename Decoder>
    bool decode_macroblock_with(Decoder& decoder, c_bitreader& bits, uint32_t flags, bool& sound);
    template <typename Decoder>
    bool skip_macroblocks_with(Decoder& decoder, int count);

    uint32_t kind_;
    int end_address_ = 0;  // macroblocks from here on are another thread's, or beyond the picture
};

}  // namespace mp2vdec
