/*
 * Holds the arrays that a host may ask to have exported, one set for a whole frame. prepare sizes
 * and clears those that the flags select and empties the others; arrays_from then gives pointers
 * into them from a given macroblock on, null for an array that was not selected.
 */
#include "decoder/picture/export_arrays.h"

namespace mp2vdec {
namespace {

template <typename T>
void prepare_array(host_vector<T>& array, bool wanted, size_t count) {
    // The old storage is dropped before the new is allocated, so the two never exist together. An
    // array of the right size keeps its memory and is only cleared.
    if (array.size() != (wanted ? count : 0)) array = host_vector<T>(array.get_allocator());
    if (wanted) array.assign(count, T{});
}

// The index is not checked against the array's size.
template <typename T>
T* element(host_vector<T>& array, size_t index) {
    return array.empty() ? nullptr : array.data() + index;
}

}  // namespace

c_export_buffers::c_export_buffers(const CExtAllocator& allocator)
    : macroblocks_(allocator),
      vector_records_(allocator),
      blocks_(allocator),
      levels_(allocator),
      coefficients_(allocator),
      residuals_(allocator),
      vectors_(allocator),
      deltas_(allocator),
      directions_(allocator) {}

void c_export_buffers::prepare(const block_layout_t& layout, uint32_t flags) {
    // Kept for arrays_from, which therefore needs prepare to have run first. It is 6 for 4:2:0, 8
    // for 4:2:2 and 12 for 4:4:4.
    blocks_per_macroblock_ = layout.blocks_per_macroblock();
    const size_t macroblocks = layout.mb_count();
    const size_t slots = macroblocks * VECTOR_SLOTS_PER_MACROBLOCK, blocks = macroblocks * blocks_per_macroblock_;
    prepare_array(macroblocks_, flags & MP2VDEC_EXPORT_MACROBLOCKS, macroblocks);
    prepare_array(vector_records_, flags & MP2VDEC_EXPORT_MACROBLOCKS, slots);
    prepare_array(blocks_, flags & MP2VDEC_EXPORT_MACROBLOCKS, blocks);
    prepare_array(levels_, flags & MP2VDEC_EXPORT_LEVELS, blocks * VALUES_PER_BLOCK);
    prepare_array(coefficients_, flags & MP2VDEC_EXPORT_COEFFICIENTS, blocks * VALUES_PER_BLOCK);
    prepare_array(residuals_, flags & MP2VDEC_EXPORT_RESIDUALS, blocks * VALUES_PER_BLOCK);
    prepare_array(vectors_, flags & MP2VDEC_EXPORT_VECTORS, slots);
    prepare_array(deltas_, flags & MP2VDEC_EXPORT_VECTORS, slots);
    prepare_array(directions_, flags & MP2VDEC_EXPORT_VECTORS, slots);
}

// The pointers last until a prepare that changes the sizes. In 4:2:0, macroblock 45 starts at
// block 270.
export_arrays_t c_export_buffers::arrays_from(uint32_t first_macroblock) {
    const size_t slot = size_t{first_macroblock} * VECTOR_SLOTS_PER_MACROBLOCK;
    const size_t block = first_macroblock * blocks_per_macroblock_, value = block * VALUES_PER_BLOCK;
    return {
        .macroblocks = element(macroblocks_, first_macroblock),
        .vector_records = element(vector_records_, slot),
        .blocks = element(blocks_, block),
        .levels = element(levels_, value),
        .coefficients = element(coefficients_, value),
        .residuals = element(residuals_, value),
        .vectors = element(vectors_, slot),
        .deltas = element(deltas_, slot),
        .directions = element(directions_, slot),
    };
}

}  // namespace mp2vdec
