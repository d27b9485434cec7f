// The portable v210 kernels, which also see to the end of the line: a last group of 2 or 4 pixels, and the padding.
#include "colour/kernels/layout/tables.h"
#include "colour/kernels/portable.h"

namespace mp2vdec {
namespace {

constexpr const layout_t& V210 = LAYOUT<FORMAT_V210>;
constexpr const layout_t& W210 = LAYOUT<FORMAT_W210>;
constexpr uint32_t PAIR = 2;

void ucc_v210_to_w210_c(uint8_t* const* destination, const uint8_t* const* source, uint32_t width, const void* block) {
    repack_c<V210, W210>(destination, source, width, block);
    const size_t rest = pixel_count(width) % V210.pixels(), x = pixel_count(width) - rest;
    if (rest >= 4)
        write_group<W210, 4>(destination, x, read_group<V210>(source, x));
    else if (rest >= 2)
        write_group<W210, 2>(destination, x, read_group<V210>(source, x));
}

// The SIMD twin's step is a whole unit, so the padding can be counted from this kernel's first byte.
void ucc_w210_to_v210_c(uint8_t* const* destination, const uint8_t* const* source, uint32_t width, const void* block) {
    repack_c<W210, V210>(destination, source, width, block);
    const size_t rest = pixel_count(width) % V210.pixels();
    size_t x = pixel_count(width) - rest;
    if (rest >= 2) {
        write_group<V210>(destination, x, rest >= 4 ? read_group<W210, 4>(source, x) : read_group<W210, 2>(source, x));
        x += V210.pixels();
    }
    const size_t units = (x + V210_UNIT_PIXELS - 1) / V210_UNIT_PIXELS;
    std::fill(destination[0] + V210.bytes(0, x), destination[0] + units * V210_UNIT_BYTES, uint8_t{0});
}

constexpr ucc_kernel_row_t ROWS[] = {
    portable_row("ucc_v210_to_w210_c", format_cell(FORMAT_V210, FORMAT_W210), VARIANT_DEFAULT, ucc_v210_to_w210_c,
                 PAIR),
    portable_row("ucc_w210_to_v210_c", format_cell(FORMAT_W210, FORMAT_V210), VARIANT_DEFAULT, ucc_w210_to_v210_c,
                 PAIR),
};

}  // namespace

constinit const ucc_kernel_table_t V210_KERNELS = ROWS;

}  // namespace mp2vdec
