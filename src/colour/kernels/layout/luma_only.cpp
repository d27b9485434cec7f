// The kernels between the grey formats and planar 4:2:2. They are copies and fills, and have no SIMD twins.
#include "colour/kernels/layout/tables.h"
#include "colour/kernels/portable.h"
#include "colour/kernels/rows.h"

namespace mp2vdec {
namespace {

// Two neighbouring pixels share one V and one U in 4:2:2. It is also the step, in pixels, that the
// rows give for their kernels.
constexpr uint32_t PAIR = 2;

// Depths from 9 to 16 bits take a whole two-byte word for a sample.
template <uint32_t Depth>
using sample_of = std::conditional_t<Depth == 8, uint8_t, uint16_t>;

// The depth matters only through the size of a sample, and the parameter block is not read. The
// source's chroma planes, if it has them, are left alone.
template <uint32_t Depth>
void copy_luma(uint8_t* const* destination, const uint8_t* const* source, uint32_t width, const void*) {
    std::copy_n(source[0], pixel_count(width) * sizeof(sample_of<Depth>), destination[0]);
}

template <uint32_t Depth>
void add_neutral_chroma(uint8_t* const* destination, const uint8_t* const* source, uint32_t width, const void* block) {
    // The middle code stands for no colour: 128 at 8 bits, 512 at 10.
    constexpr sample_of<Depth> NEUTRAL = 1 << (Depth - 1);
    copy_luma<Depth>(destination, source, width, block);
    for (uint8_t* const line : {destination[1], destination[2]})
        for (size_t i = 0; i < pixel_count(width) / PAIR; ++i)
            std::memcpy(line + i * sizeof NEUTRAL, &NEUTRAL, sizeof NEUTRAL);
}

constexpr ucc_kernel_row_t row(ucc_format_e from, ucc_format_e to, ucc_line_kernel_t kernel, const char* name) {
    return portable_row(name, format_cell(from, to), VARIANT_DEFAULT, kernel, PAIR);
}

// Adding chroma needs a kernel for each depth, because the neutral code is compiled in.
constexpr std::array SINGLE_CELLS{
    row(FORMAT_YV16, FORMAT_GRAY, copy_luma<8>, "ucc_yv16_to_gray_c"),
    row(FORMAT_GRAY, FORMAT_YV16, add_neutral_chroma<8>, "ucc_gray_to_yv16_c"),
    row(FORMAT_Y09, FORMAT_W209, add_neutral_chroma<9>, "ucc_y09_to_w209_c"),
    row(FORMAT_Y10, FORMAT_W210, add_neutral_chroma<10>, "ucc_y10_to_w210_c"),
    row(FORMAT_Y11, FORMAT_W211, add_neutral_chroma<11>, "ucc_y11_to_w211_c"),
    row(FORMAT_Y12, FORMAT_W212, add_neutral_chroma<12>, "ucc_y12_to_w212_c"),
    row(FORMAT_Y13, FORMAT_W213, add_neutral_chroma<13>, "ucc_y13_to_w213_c"),
    row(FORMAT_Y14, FORMAT_W214, add_neutral_chroma<14>, "ucc_y14_to_w214_c"),
    row(FORMAT_Y15, FORMAT_W215, add_neutral_chroma<15>, "ucc_y15_to_w215_c"),
    row(FORMAT_Y16, FORMAT_W216, add_neutral_chroma<16>, "ucc_y16_to_w216_c"),
};

// The way back to grey moves whole words whatever number of bits they use, so the 16-bit copy does
// for the deeper formats. The 8-bit one has its own row above.
constexpr auto ROWS =
    join(SINGLE_CELLS, at_every_depth(row(FORMAT_W216, FORMAT_Y16, copy_luma<16>, "ucc_w2xx_to_yxx_c")));

}  // namespace

// Filled in by the compiler, so static initialisers elsewhere can already read it.
constinit const ucc_kernel_table_t LUMA_ONLY_KERNELS = ROWS;

}  // namespace mp2vdec
