/*
 * Describes an output picture to the host as a flat list of tagged entries, each a pointer with
 * sizes. The reference lists are made earlier, when a structure starts, and stored in the picture;
 * the build later only copies them into records. It adds the sequence and GOP entries first, then
 * for the frame or for each of two fields a descriptor, its reference records and its export
 * arrays. Entries point into the table's own members and the picture's arrays, so the next build
 * overwrites what they show.
 */
#include "decoder/picture/metadata_table.h"

#include <algorithm>
#include <bit>

#include "decoder/picture/picture.h"

namespace mp2vdec {
namespace {

// Two entries for the sequence and GOP, then up to eleven for each field: 2 + 2 * 11 = 24.
constexpr size_t MAX_ENTRIES = 24;  // of a pair of P or B fields
constexpr uint32_t BIT_DEPTH = 8;

// A frame or a field of a picture, whether it was coded as such or not.
mp2vdec_picture_descriptor_t describe(const c_picture& picture, uint32_t which) {
    const picture_structure_t& coded = picture.structure(picture.field_coded() ? which : FRAME_PICTURE);
    uint32_t flags = 0;
    if (which != FRAME_PICTURE) flags |= MP2VDEC_DESCRIPTOR_FIELD;
    if (which == BOTTOM_FIELD) flags |= MP2VDEC_DESCRIPTOR_BOTTOM_FIELD;
    if (coded.type() != B_PICTURE) flags |= MP2VDEC_DESCRIPTOR_REFERENCE;
    if (coded.headers.coding.q_scale_type) flags |= MP2VDEC_DESCRIPTOR_Q_SCALE_TYPE;
    return {picture.index(), flags, coded.headers.header.temporal_reference, 0, 0};
}

// A frame is named as one descriptor only if both sides are frame-coded; if either is field-coded,
// its two fields are listed, top first. Without a reference the count is 0.
reference_list_t list_whole_reference(const c_picture& picture, const c_picture* reference) {
    if (!reference) return {};
    if (!picture.field_coded() && !reference->field_coded()) return {{describe(*reference, FRAME_PICTURE)}, 1};
    return {{describe(*reference, TOP_FIELD), describe(*reference, BOTTOM_FIELD)}, 2};
}

// Both descriptors are copied whatever the count is; unused ones are zero from their initializers.
mp2vdec_reference_record_t reference_record(const picture_structure_t& structure) {
    mp2vdec_reference_record_t record{};
    record.picture_type = structure.type() - I_PICTURE;
    record.forward_count = structure.forward_references.count;
    record.backward_count = structure.backward_references.count;
    std::ranges::copy(structure.forward_references.descriptors, record.forward);
    std::ranges::copy(structure.backward_references.descriptors, record.backward);
    return record;
}

mp2vdec_output_info_t fill_output_info(const sequence_headers_t& sequence) {
    return {
        .height = sequence.vertical_size(),
        .width = sequence.horizontal_size(),
        .luma_bit_depth = BIT_DEPTH,
        .chroma_bit_depth = BIT_DEPTH,
        .chroma_format = sequence.extension.chroma_format,
        .reserved = 0,
        .frame_duration = frame_duration(sequence),
    };
}

}  // namespace

reference_list_t list_forward_references(const c_picture& picture, const c_picture* forward) {
    const picture_structure_t& structure = picture.current_structure();
    const bool uses_first_field = structure.second_field && structure.type() != B_PICTURE;
    if (!uses_first_field || (forward && !forward->field_coded())) return list_whole_reference(picture, forward);

    // For a bottom field that completes a field-coded P frame, this lists the top field of the
    // same picture, then the bottom field of the forward one.
    const uint32_t field = structure.headers.coding.picture_structure;
    const mp2vdec_picture_descriptor_t first_field = describe(picture, other_field(field));
    if (!forward) return {{first_field}, 1};
    return {{first_field, describe(*forward, field)}, 2};
}

reference_list_t list_backward_references(const c_picture& picture, const c_picture* backward) {
    return list_whole_reference(picture, picture.current_structure().type() == B_PICTURE ? backward : nullptr);
}

c_metadata_table::c_metadata_table(const CExtAllocator& allocator)
    : entries_(allocator),
      structures_{{{{}, host_vector<mp2vdec_reference_record_t>(allocator)},
                   {{}, host_vector<mp2vdec_reference_record_t>(allocator)}}} {}

mp2vdec_metadata_t c_metadata_table::build(c_picture& picture) {
    entries_.clear();
    entries_.reserve(MAX_ENTRIES);
    output_info_ = fill_output_info(picture.sequence());
    add(MP2VDEC_METADATA_OUTPUT_INFO, &output_info_, sizeof output_info_, 1);
    // The cast compiles only while both types have the same size, but a changed order of members
    // would go unnoticed. The copy is a member because the entry keeps its address.
    gop_ = std::bit_cast<mp2vdec_gop_metadata_t>(picture.gop());
    add(MP2VDEC_METADATA_GOP_HEADER, &gop_, sizeof gop_, 1);

    for (const uint32_t which : {TOP_FIELD, BOTTOM_FIELD, FRAME_PICTURE}) {
        // Skips the frame for a field-coded picture and both fields for a frame-coded one.
        if (picture.field_coded() == (which == FRAME_PICTURE)) continue;
        add_descriptors(picture, which, structures_[which == BOTTOM_FIELD]);
        add_export_arrays(picture, which);
    }
    return {entries_.data(), static_cast<uint32_t>(entries_.size())};
}

void c_metadata_table::add(uint32_t tag, const void* data, size_t size, size_t element_count, size_t element_size) {
    mp2vdec_metadata_entry_t& entry = entries_.emplace_back();
    entry.tag = tag;
    entry.data = data;
    entry.size = static_cast<uint32_t>(size);
    entry.element_count = static_cast<uint32_t>(element_count);
    entry.element_size = static_cast<uint32_t>(element_size);
}

void c_metadata_table::add_descriptors(const c_picture& picture, uint32_t which, structure_records_t& records) {
    // Both fields of a pair get the same field order; a frame-coded picture has both flags at
    // zero.
    const uint32_t first = picture.first_structure().headers.coding.picture_structure;
    records.descriptor = describe(picture, which);
    records.descriptor.bottom_field_first = first == BOTTOM_FIELD;
    records.descriptor.top_field_first = first == TOP_FIELD;
    add(MP2VDEC_METADATA_PICTURE, &records.descriptor, sizeof records.descriptor, 1);

    const size_t slices = picture.structure(which).slice_count, size = sizeof(mp2vdec_reference_record_t);
    // Every slice of a structure gets the same record. Each field has its own vector, so filling
    // the second does not move the records that the first field's entry points to.
    records.references.assign(slices, reference_record(picture.structure(which)));
    add(MP2VDEC_METADATA_REFERENCES, records.references.data(), slices * size, slices, size);
}

void c_metadata_table::add_export_arrays(c_picture& picture, uint32_t which) {
    const export_arrays_t arrays = picture.export_arrays(which);
    // The layout counts a whole frame: 8160 macroblocks make 4080 for each field, with 16320
    // vector slots.
    const size_t count = picture.layout().mb_count() / (which == FRAME_PICTURE ? 1 : 2);
    const size_t slots = count * VECTOR_SLOTS_PER_MACROBLOCK, blocks = count * picture.layout().blocks_per_macroblock();
    const size_t value_bytes = blocks * VALUES_PER_BLOCK * sizeof(int16_t);

    // Arrays that were not asked for still get an entry, with null data and the size they would
    // have had.
    add(MP2VDEC_METADATA_MACROBLOCKS, arrays.macroblocks, count * sizeof(mb_export_info_t), count,
        sizeof(mb_export_info_t));
    add(MP2VDEC_METADATA_VECTOR_RECORDS, arrays.vector_records, slots * sizeof(mb_export_vector_t), 0,
        sizeof(mb_export_vector_t));
    add(MP2VDEC_METADATA_BLOCK_RECORDS, arrays.blocks, blocks * sizeof(mb_export_block_t), 0,
        sizeof(mb_export_block_t));
    add(MP2VDEC_METADATA_LEVELS, arrays.levels, value_bytes);
    add(MP2VDEC_METADATA_COEFFICIENTS, arrays.coefficients, value_bytes);
    add(MP2VDEC_METADATA_RESIDUALS, arrays.residuals, value_bytes);
    if (picture.structure(which).type() == I_PICTURE) return;
    add(MP2VDEC_METADATA_VECTORS, arrays.vectors, slots * sizeof(mb_export_motion_t));
    add(MP2VDEC_METADATA_DELTAS, arrays.deltas, slots * sizeof(mb_export_motion_t));
    add(MP2VDEC_METADATA_DIRECTIONS, arrays.directions, slots);
}

}  // namespace mp2vdec
