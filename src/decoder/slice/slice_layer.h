// The walk over the macroblocks of a slice (ISO/IEC 13818-2 6.2.4 and 6.2.5), which software and hardware decoders
// share. It is a template so that their operations are inlined; a Decoder befriends c_slice and has:
//
//   void start_slice();
//   void macroblock_modes_done();                 optional; modes_ and quantiser_scale_ are read
//   bool decode_intra_macroblock(c_bitreader&);  false ends the slice
//   bool motion_compensate(c_bitreader&);        reads the vectors; false fails the slice, which goes on
//   bool decode_coded_blocks(c_bitreader&);      reads the pattern and the blocks; false ends the slice
//   void export_macroblock();                     optional
//   void next_macroblock();                       optional; calls c_slice's
//   bool skip_macroblocks(int count);             calls next_macroblock() for each; an I or D picture gets 0
#pragma once

#include <algorithm>
#include <span>

#include "decoder/slice/macroblock_syntax.h"
#include "decoder/slice/slice.h"

namespace mp2vdec {

// From behind macroblock_type. False ends the slice; a prediction that fails only clears `sound`.
template <typename Decoder>
[[gnu::always_inline]] inline bool c_slice::decode_macroblock_with(Decoder& decoder, c_bitreader& bits, uint32_t flags,
                                                                   bool& sound) {
    modes_ = read_macroblock_modes(bits, coding_, flags);
    if (!has_readable_vectors(modes_, coding_)) return false;
    if (flags & MB_QUANT) quantiser_scale_ = read_quantiser_scale(bits, coding_);
    decoder.macroblock_modes_done();

    if (flags & MB_INTRA) return decoder.decode_intra_macroblock(bits);
    sound &= decoder.motion_compensate(bits);
    return !(flags & MB_PATTERN) || decoder.decode_coded_blocks(bits);
}

// I and D pictures cannot skip: their next macroblock takes the current place.
template <typename Decoder>
[[gnu::always_inline]] inline bool c_slice::skip_macroblocks_with(Decoder& decoder, int count) {
    const bool can_skip = coding_.picture_coding_type == P_PICTURE || coding_.picture_coding_type == B_PICTURE;
    return decoder.skip_macroblocks(can_skip ? std::min(count, end_address_ - address_) : 0) && can_skip;
}

template <typename Decoder>
bool c_slice::decode_slice_with(Decoder& decoder, std::span<const uint8_t> slice, uint32_t& decoded) {
    c_bitreader bits(slice);
    if (const slice_start_e start = move_to_slice(bits); start != slice_start_e::INSIDE)
        return start == slice_start_e::OUTSIDE;

    const int first = address_;
    bool sound = true;
    const auto finish = [&](bool result) {
        decoded += static_cast<uint32_t>(address_ - first);
        return result && !bits.overrun();
    };

    decoder.start_slice();
    for (;;) {
        const uint32_t flags = read_macroblock_type(bits, coding_);
        if (!flags) return false;  // and nothing of the slice is counted
        if (!decode_macroblock_with(decoder, bits, flags, sound)) return finish(false);
        decoder.export_macroblock();
        decoder.next_macroblock();
        if (address_ == coding_.macroblock_count()) return finish(sound);

        const int increment = read_address_increment(bits);
        if (increment == 0) return finish(sound);
        if (increment > 1) {
            sound &= skip_macroblocks_with(decoder, increment - 1);
            // The macroblock behind the run has no place. The slice is not counted, so its picture is incomplete.
            if (address_ == coding_.macroblock_count()) return sound;
        }
        if (address_ == end_address_) return finish(false);
    }
}

}  // namespace mp2vdec
