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
    size_t row_start;  // in samples of the overlay
};

// A logo is white and has only an alpha plane. Its own light rises with the cube of alpha, which gives it a dark rim.
template <class Sample>
void blend_logo(const covered_t& covered, const uint8_t* alphas, uint32_t depth) {
    constexpr int32_t OPAQUE_LOGO = 255;
    const uint32_t extra_bits = IS_DEEP<Sample> ? depth - 8 : 0;
    for (uint32_t x = 0; x < covered.count; ++x) {
        const int32_t alpha = alphas[covered.row_start + x];
        const int32_t logo = alpha * alpha * alpha / (OPAQUE_LOGO * OPAQUE_LOGO) << extra_bits;
        const int32_t picture = (OPAQUE_LOGO - alpha) * load_sample<Sample>(covered.samples, x) / OPAQUE_LOGO;
        store_sample<Sample>(covered.samples, x, logo + picture);
    }
}

template <class Sample>
void copy_osd(const covered_t& covered, const uint8_t* luma) {
    for (uint32_t x = 0; x < covered.count; ++x)
        if (const int32_t sample = load_sample<Sample>(luma, covered.row_start + x))
            store_sample<Sample>(covered.samples, x, sample);
}

template <class Sample, class OverlaySample>
void neutralise_chroma(const covered_t& covered, const uint8_t* luma, const ucc_overlay_desc_t& plane) {
    for (uint32_t x = 0; x < covered.count; ++x)
        if (load_sample<OverlaySample>(luma, covered.row_start + x * plane.sampling.horizontal) != 0)
            store_sample<Sample>(covered.samples, x, 1 << (plane.depth - 1));
}

template <class Sample>
void draw(uint8_t* line, const ucc_overlay_t& overlay, const ucc_params_overlay_t& params) {
    const ucc_overlay_desc_t& plane = params.plane;
    const auto [vertical, horizontal] = plane.sampling;
    const uint32_t top = overlay.y / vertical;
    if (params.line < top || params.line >= top + overlay.height / vertical) return;

    const covered_t covered{.samples = line + overlay.x / horizontal * sizeof(Sample),
                            .count = overlay.width / horizontal,
                            .row_start = size_t{params.line - top} * vertical * overlay.width};
    const bool logo = overlay.type == OVERLAY_LOGO;
    if (plane.luma && logo) return blend_logo<Sample>(covered, overlay.luma, plane.depth);
    if (plane.luma) return copy_osd<Sample>(covered, overlay.luma);
    if (logo) return neutralise_chroma<Sample, uint8_t>(covered, overlay.luma, plane);
    neutralise_chroma<Sample, Sample>(covered, overlay.luma, plane);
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
