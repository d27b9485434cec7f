#include "colour/stages/overlay/overlay.h"

#include "colour/format/fixed_point.h"
#include "colour/stages/samples.h"

namespace mp2vdec {
namespace {

struct ucc_params_overlay_t {
    ucc_overlay_desc_t plane;
    uint32_t line;  // of the plane, from its top
};

// The samples of one line that an overlay covers, and the overlay's row over them.
struct covered_t {
    uint8_t* samples;
    uint32_t count;
    const uint8_t* overlay;
    size_t row_start;  // in samples of the overlay, which has one for every pixel
    size_t step;

    // Wherever the overlay is not transparent, the sample becomes `paint(the overlay's sample, the sample)`.
    template <class Sample, class OverlaySample>
    void repaint(auto paint) const {
        for (uint32_t x = 0; x < count; ++x)
            if (const int32_t above = load_sample<OverlaySample>(overlay, row_start + x * step))
                store_sample<Sample>(samples, x, paint(above, load_sample<Sample>(samples, x)));
    }
};

// A logo is white and has only an alpha plane. Its own light rises with the cube of alpha, which gives it a dark rim.
int32_t blend_logo(int32_t alpha, int32_t sample, uint32_t depth) {
    constexpr int32_t OPAQUE_LOGO = 255;
    const int32_t light = alpha * alpha * alpha / (OPAQUE_LOGO * OPAQUE_LOGO);
    return (is_deep(depth) ? light << (depth - 8) : light) + (OPAQUE_LOGO - alpha) * sample / OPAQUE_LOGO;
}

template <class Sample>
void draw(uint8_t* line, const ucc_overlay_t& overlay, const ucc_params_overlay_t& params) {
    const ucc_overlay_desc_t& plane = params.plane;
    const auto [vertical, horizontal] = plane.sampling;
    const uint32_t top = overlay.y / vertical;
    if (params.line < top || params.line >= top + overlay.height / vertical) return;

    const covered_t covered{.samples = line + overlay.x / horizontal * sizeof(Sample),
                            .count = overlay.width / horizontal,
                            .overlay = overlay.luma,
                            .row_start = size_t{params.line - top} * vertical * overlay.width,
                            .step = horizontal};
    const int32_t neutral = 1 << (plane.depth - 1);
    if (overlay.type == OVERLAY_LOGO) {
        covered.repaint<Sample, uint8_t>([&](int32_t alpha, int32_t sample) {
            return plane.luma ? blend_logo(alpha, sample, plane.depth) : neutral;
        });
    } else {
        covered.repaint<Sample, Sample>([&](int32_t osd, int32_t) { return plane.luma ? osd : neutral; });
    }
}

template <class Sample>
void overlay_c(uint8_t* const* destination, const uint8_t* const* source, uint32_t width, const void* block) {
    const auto& params = *static_cast<const ucc_params_overlay_t*>(block);
    std::memcpy(destination[0], source[0], width * sizeof(Sample));
    for (const ucc_overlay_t* overlay = params.plane.overlays; overlay; overlay = overlay->next)
        draw<Sample>(destination[0], *overlay, params);
}

// The kernel needs the line's number. There is no SIMD kernel, so lane B has the whole line.
void ucc_stage_overlay_exec(const ucc_stage_t& stage, const ucc_stage_lines_t& lines, int32_t line, uint32_t block) {
    const ucc_stage_lane_t& lane = stage.lane_b;
    const ucc_params_overlay_t params{*static_cast<const ucc_overlay_desc_t*>(lane.block(block)),
                                      static_cast<uint32_t>(line)};
    lane.kernel(lines.destination.data(), lines.source.data(), lane.width, &params);
}

constexpr ucc_kernel_row_t PORTABLE_ROWS[] = {
    portable_row("ucc_stage_overlay_8_c", auxiliary_cell(COLUMN_OVERLAY), VARIANT_DEFAULT, overlay_c<uint8_t>),
    portable_row("ucc_stage_overlay_16_c", auxiliary_cell(COLUMN_OVERLAY + 1), VARIANT_DEFAULT, overlay_c<uint16_t>),
};

}  // namespace

void ucc_stage_overlay_setup(ucc_stage_t& stage, const ucc_overlay_desc_t& desc) {
    stage.set_block(desc);
    stage.executor = ucc_stage_overlay_exec;
    stage.cell = auxiliary_cell(COLUMN_OVERLAY + is_deep(desc.depth));
}

void register_overlay_kernels(ucc_kernel_matrix_t& matrix) { matrix.add(PORTABLE_ROWS); }

}  // namespace mp2vdec
