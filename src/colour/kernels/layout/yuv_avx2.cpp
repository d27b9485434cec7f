// The 32-byte kernels between the YUV layouts, each with its step in pixels.
#include "colour/kernels/layout/semi_planar.h"
#include "colour/kernels/layout/tables.h"
#include "colour/kernels/rows.h"
#include "colour/kernels/simd.h"

namespace mp2vdec {
namespace {

// Builds the table of 32-byte kernels, which covers only some conversions: planar chroma to
// interleaved, YV16 to YUY2 and UYVY, and V210 to W210. The rest, deinterleaving among them, have
// no row here.
constexpr auto SEMI_PLANAR =
    join(in_cells(repack_row<FORMAT_YV12, FORMAT_NV12, 32>("ucc_interleave_uv8_avx2"), INTERLEAVE_UV8_CELLS),
         in_cells(repack_row<FORMAT_W016, FORMAT_P016, 16>("ucc_interleave_uv16_avx2"), INTERLEAVE_UV16_CELLS));

// 32 pixels of packed 4:2:2 fill 64 bytes, two vectors. For V210 the step must be a multiple of
// its 6-pixel group: 24 pixels are four groups of 16 bytes, again 64.
constexpr std::array PACKED_422{
    repack_row<FORMAT_YV16, FORMAT_YUY2, 32>("ucc_yv16_to_yuy2_avx2"),
    repack_row<FORMAT_YV16, FORMAT_UYVY, 32>("ucc_yv16_to_uyvy_avx2"),
    repack_row<FORMAT_V210, FORMAT_W210, 24>("ucc_v210_to_w210_avx2"),
};

constexpr auto ROWS = join(SEMI_PLANAR, PACKED_422);

}  // namespace

constinit const ucc_kernel_table_t YUV_LAYOUT_AVX2_KERNELS = ROWS;

}  // namespace mp2vdec
