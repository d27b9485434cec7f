// The cells that share the four kernels between planar and interleaved chroma. The engine hands over the two planar
// lines in the order of the pairs, so NV21 needs no kernel of its own; and whole words are moved, whatever the depth.
#pragma once

#include "colour/format/kernel.h"

namespace mp2vdec {

inline constexpr cell_index_e INTERLEAVE_UV8_CELLS[] = {
    format_cell(FORMAT_YV12, FORMAT_NV12),
    format_cell(FORMAT_YV12, FORMAT_NV21),
    format_cell(FORMAT_YV24, FORMAT_NV24),
};

inline constexpr cell_index_e INTERLEAVE_UV16_CELLS[] = {
    format_cell(FORMAT_W010, FORMAT_010P), format_cell(FORMAT_W016, FORMAT_P010), format_cell(FORMAT_W016, FORMAT_P016),
    format_cell(FORMAT_W210, FORMAT_210P), format_cell(FORMAT_W216, FORMAT_P210), format_cell(FORMAT_W216, FORMAT_P216),
};

inline constexpr cell_index_e DEINTERLEAVE_UV8_CELLS[] = {
    format_cell(FORMAT_NV12, FORMAT_YV12),
    format_cell(FORMAT_NV21, FORMAT_YV12),
    format_cell(FORMAT_NV24, FORMAT_YV24),
};

inline constexpr cell_index_e DEINTERLEAVE_UV16_CELLS[] = {
    format_cell(FORMAT_010P, FORMAT_W010), format_cell(FORMAT_P010, FORMAT_W016), format_cell(FORMAT_P016, FORMAT_W016),
    format_cell(FORMAT_210P, FORMAT_W210), format_cell(FORMAT_P210, FORMAT_W216), format_cell(FORMAT_P216, FORMAT_W216),
};

}  // namespace mp2vdec
