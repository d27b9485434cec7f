/*
 * Gives the host a decoded picture in one of three ways, chosen by the FOURCC in its frame record:
 * pointers to the decoder's own planes, a call to the host's callback, or a conversion into the
 * host's buffers. A conversion cuts out the wanted window, draws any subpicture and information on
 * a scratch copy, settles the colour description and calls the converter. Views carry only
 * pointers, strides, sizes and the chroma format, so cropping and picking a field need no copying.
 * The scratch buffer stays between pictures and is replaced when one needs more.
 */
#include "host/delivery.h"

#include <algorithm>
#include <cstring>

#include "colour/format/fourcc.h"
#include "host/burn_in.h"
#include "host/host_record.h"
#include "host/subpicture.h"
#include "platform/cpu.h"

namespace mp2vdec {
namespace {

constexpr ucc_color_description_t AUTOMATIC_COLOUR{
    .primaries = UCC_PRIMARIES_AUTO, .transfer = UCC_TRANSFER_AUTO, .matrix = UCC_MATRIX_AUTO};
constexpr ucc_color_description_t DEFAULT_COLOUR{
    .primaries = UCC_PRIMARIES_BT709, .transfer = UCC_TRANSFER_BT709, .matrix = UCC_MATRIX_BT709};

planar_view_t view_of(const c_picture& picture) {
    const auto& [y, cb, cr] = picture.planes();
    const auto luma_stride = static_cast<int32_t>(picture.layout().luma.stride);
    const auto chroma_stride = static_cast<int32_t>(picture.layout().chroma.stride);
    // The chroma planes change places here, because YV12 and YV16, the formats that describe()
    // names, put Cr before Cb.
    return {.planes = {y, cr, cb},
            .strides = {luma_stride, chroma_stride, chroma_stride},
            .width = picture.display_width(),
            .height = picture.display_height(),
            .chroma_format = picture.layout().chroma_format};
}

planar_view_t top_field_of(planar_view_t view) {
    // Every second line from the first makes the field: 576 lines at stride 720 become 288 at
    // stride 1440.
    for (int32_t& stride : view.strides) stride *= 2;
    view.height /= 2;
    return view;
}

// 4:4:4 has no FOURCC here, so it cannot be converted.
ucc_frame_desc_t describe(const planar_view_t& view) {
    ucc_frame_desc_t desc{.width = view.width, .height = view.height};
    if (view.chroma_format == CHROMA_420) desc.fourcc = make_fourcc("YV12");
    if (view.chroma_format == CHROMA_422) desc.fourcc = make_fourcc("YV16");
    std::ranges::copy(view.planes, desc.plane.begin());
    std::ranges::copy(view.strides, desc.stride.begin());
    return desc;
}

ucc_frame_desc_t describe(const mp2vdec_frame_t& frame) {
    return {.width = frame.width,
            .height = frame.height,
            .fourcc = frame.fourcc,
            .plane = {frame.planes[0], frame.planes[1], frame.planes[2]},
            .stride = {frame.strides[0], frame.strides[1], frame.strides[2]}};
}

bool is_one_field(const delivery_options_t& options) {
    return (options.option_word & MP2VDEC_OPT_SINGLE_FIELD) || (options.field_options & MP2VDEC_GET_ONE_FIELD);
}

uint32_t progressive_frame(const c_picture& picture) {
    return picture.current_structure().headers.coding.progressive_frame;
}

convert_fields_e field_treatment(uint32_t options) {
    // The alternative bit has two meanings: with the field bit it picks the bottom field, alone it
    // blends. The swap flag counts only when neither is set.
    const bool alternative = options & MP2VDEC_OPT_DEINTERLACE_ALT;
    if (options & MP2VDEC_OPT_DEINTERLACE_FIELD)
        return alternative ? MP2VDEC_CONVERT_BOTTOM_FIELD : MP2VDEC_CONVERT_TOP_FIELD;
    if (alternative) return MP2VDEC_CONVERT_BLEND;
    return options & MP2VDEC_OPT_ENGINE_FLAG2 ? MP2VDEC_CONVERT_SWAP_FIELDS : MP2VDEC_CONVERT_KEEP_FIELDS;
}

mp2vdec_frame_t with_native_planes(mp2vdec_frame_t frame, const c_picture& picture, const delivery_options_t& options) {
    const planar_view_t whole = view_of(picture);
    const ucc_frame_desc_t native = describe(is_one_field(options) ? top_field_of(whole) : whole);
    frame.width = native.width;
    // Only the option word's single field halves the height in the record. With
    // MP2VDEC_GET_ONE_FIELD alone the strides double but the height stays that of the whole
    // picture.
    frame.height = options.option_word & MP2VDEC_OPT_SINGLE_FIELD ? native.height : whole.height;
    frame.fourcc = native.fourcc;
    std::ranges::copy(native.plane, frame.planes);
    std::ranges::copy(native.stride, frame.strides);
    return frame;
}

}  // namespace

void mp2vdec_merge_color_description(ucc_color_description_t& target, const ucc_color_description_t& replacement) {
    // AUTO means no opinion, so the target keeps its value. The numbers that belong to a CUSTOM
    // choice are copied only with that choice.
    if (replacement.primaries != UCC_PRIMARIES_AUTO) target.primaries = replacement.primaries;
    if (replacement.primaries == UCC_PRIMARIES_CUSTOM) target.chromaticities = replacement.chromaticities;
    if (replacement.transfer != UCC_TRANSFER_AUTO) target.transfer = replacement.transfer;
    if (replacement.matrix != UCC_MATRIX_AUTO) target.matrix = replacement.matrix;
    if (replacement.matrix == UCC_MATRIX_CUSTOM) {
        target.kyr = replacement.kyr;
        target.kyb = replacement.kyb;
    }
    // Neither the stream nor the host can give HDR metadata, and the range mode overrules the range.
}

c_delivery::c_delivery(const ucc_callbacks_t& callbacks)
    : allocator_(&callbacks),
      cpu_flags_(cpu_detect().flags),
      colour_override_(AUTOMATIC_COLOUR),
      converter_(callbacks) {}

void c_delivery::set_crop(const mp2vdec_crop_t& crop) {
    crop_.reset();
    // One zero edge is enough to leave cropping off, and an earlier crop is gone by then.
    if (crop.top && crop.left && crop.bottom && crop.right) crop_ = crop;
}

bool c_delivery::get_frame(const c_picture& picture, void* record, const delivery_options_t& options) {
    const auto frame = read_record<mp2vdec_frame_t>(record);
    switch (frame.fourcc) {
        // The pointers written here lead into the picture itself, so they hold only as long as its
        // planes do.
        case MP2VDEC_FOURCC_NATIVE: write_record(record, with_native_planes(frame, picture, options)); return true;
        case MP2VDEC_FOURCC_EXTERNAL: call_external_planes(picture, frame, record, options.option_word); return true;
        default: return convert_planes(picture, frame, options);
    }
}

void c_delivery::call_external_planes(const c_picture& picture, const mp2vdec_frame_t& frame, void* record,
                                      uint32_t option_word) const {
    if (!frame.external_planes || !frame.external_planes->callback) return;
    uint32_t field_mode = progressive_frame(picture) ? MP2VDEC_FIELDS_PROGRESSIVE : MP2VDEC_FIELDS_INTERLACED;
    if (option_word & MP2VDEC_OPT_FIELD_MASK) field_mode = MP2VDEC_FIELDS_BY_OPTIONS;
    planar_view_t view = view_of(picture);
    // The callback gets the host's own record, but the arrays of planes and strides are in a local
    // view and must not be kept after it returns.
    frame.external_planes->callback(static_cast<mp2vdec_frame_t*>(record), view.planes.data(), view.strides.data(),
                                    view.chroma_format, field_mode, cpu_flags_);
}

bool c_delivery::convert_planes(const c_picture& picture, const mp2vdec_frame_t& frame,
                                const delivery_options_t& options) {
    std::optional<planar_view_t> source = source_window(picture, frame.height, is_one_field(options));
    if (!source || source->chroma_format == CHROMA_444) return false;

    const bool has_subpicture = options.subpicture && subpicture_fits(*source, *options.subpicture);
    if (has_subpicture || wants_burn_in(options.option_word)) {
        try {
            // Drawing changes samples, and the decoder's planes must stay as decoded, since later
            // pictures may be predicted from them.
            source = copy_to_scratch(*source);
        } catch (const std::bad_alloc&) {
            return false;
        }
        if (has_subpicture) blend_subpicture(*source, *options.subpicture);
        burn_in_info(*source, options.option_word, picture.time_code, picture.current_structure().type());
    }
    return convert_output(picture, describe(*source), progressive_frame(picture), frame, options);
}

// The part of the picture that is converted, in whole chroma samples; nothing if the crop leaves nothing.
std::optional<planar_view_t> c_delivery::source_window(const c_picture& picture, uint32_t frame_height,
                                                       bool one_field) const {
    planar_view_t view = view_of(picture);
    if (crop_) {
        // Edges past the picture are pulled back: on a width of 720, left 16 and right 800 give
        // 704 columns.
        const uint32_t right = std::min(crop_->right, view.width);
        const uint32_t bottom = std::min(crop_->bottom, view.height);
        if (crop_->left >= right || crop_->top >= bottom) return std::nullopt;
        for (const auto plane : ALL_PLANES) view.planes[plane] = view.at(plane, crop_->left, crop_->top);
        view.width = right - crop_->left;
        view.height = bottom - crop_->top;
    }
    // The field is taken after the crop, so crop edges count lines of the whole frame.
    if (one_field) view = top_field_of(view);
    // The shift is 1 for a halved direction and 0 otherwise, so it serves as the mask too: in
    // 4:2:0 a width of 719 becomes 718, in 4:4:4 it stays.
    view.width &= ~view.shift_x(planar_view_t::CB);
    // A host frame of 480 lines gets the first 480 of 576, and the rest is left out.
    view.height = std::min(view.height, frame_height) & ~view.shift_y(planar_view_t::CB);
    return view;
}

planar_view_t c_delivery::copy_to_scratch(const planar_view_t& source) {
    constexpr uint32_t LINE_ALIGNMENT = 64;
    planar_view_t copy = source;
    std::array<size_t, 3> offsets{};
    size_t size = 0;
    for (const auto plane : ALL_PLANES) {
        // Rounds each line up to 64 bytes: a width of 720 gives 768 for luma and, in 4:2:0, 384
        // for chroma.
        const uint32_t stride = ((source.width >> source.shift_x(plane)) + LINE_ALIGNMENT - 1) & -LINE_ALIGNMENT;
        copy.strides[plane] = static_cast<int32_t>(stride);
        offsets[plane] = size;
        size += size_t{stride} * (source.height >> source.shift_y(plane));
    }
    if (scratch_.size() < size) {
        // The old buffer goes first, so the two need not exist together. If the allocation then
        // throws, the buffer is empty and the next call tries again.
        scratch_ = {};
        scratch_ = aligned_array<uint8_t>(allocator_, size, LINE_ALIGNMENT);
    }

    for (const auto plane : ALL_PLANES) {
        copy.planes[plane] = scratch_.data() + offsets[plane];
        // Here y counts luma lines, so a plane with half the lines steps by 2. An empty window has
        // size 0 and copies nothing.
        for (uint32_t y = 0; size != 0 && y < source.height; y += 1 << source.shift_y(plane))
            std::memcpy(copy.at(plane, 0, y), source.at(plane, 0, y), source.width >> source.shift_x(plane));
    }
    return copy;
}

bool c_delivery::convert_output(const c_picture& picture, const ucc_frame_desc_t& source, uint32_t source_progressive,
                                const mp2vdec_frame_t& frame, const delivery_options_t& options) {
    // Later merges win: first the BT.709 default, then the stream's colour, then the host's
    // override. The result goes to both sides, so of the colour only the range can differ between
    // them.
    ucc_color_description_t colour = DEFAULT_COLOUR;
    mp2vdec_merge_color_description(colour, picture.colour());
    mp2vdec_merge_color_description(colour, colour_override_);
    return converter_.convert({.source = {source, source_progressive, colour},
                               .destination = {describe(frame), progressive_frame(picture), colour},
                               .range_mode = frame.range_mode,
                               .fields = field_treatment(options.field_options),
                               .slice_count = options.slice_count});
}

}  // namespace mp2vdec
