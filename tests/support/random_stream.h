// Sound streams of seeded noise that use the whole syntax, including what encoders do not emit.
#pragma once

#include <string_view>

#include "support/stream_writer.h"

namespace mp2vdec::test {

struct stream_recipe_t {
    uint32_t seed = 1;
    sequence_fields_t sequence{.width = 64, .height = 64};
    // One letter for each frame in coding order: I, P, B or D for a frame picture; i, p or b for two field pictures,
    // which need an interlaced sequence. The second field of an i is a P field as often as not.
    std::string_view frames = "IPBBPP";
    bool full_pel = true;  // whether MPEG-1 pictures may choose whole-sample vectors
};

// One sequence, with its end code. The seed picks everything that the recipe leaves open: matrices, f_codes,
// concealment vectors, scans and tables, slice lengths, macroblock and motion types, skips, stuffing and escapes.
// Dual prime occurs where the standard allows it: in an interlaced P frame that no B frame follows.
// Vectors stay inside the picture and coefficients never saturate, so that every decoder must give the same pictures.
bytes_t random_stream(const stream_recipe_t& recipe = {});

// One I picture in which every coefficient is escaped: about 950 bytes for each macroblock in MPEG-1, and 190 for each
// block in MPEG-2. The picture does not depend on how it is cut into slices.
bytes_t dense_stream(const sequence_fields_t& sequence, int macroblocks_per_slice);

}  // namespace mp2vdec::test
