/*
 * Files kernel rows into the matrix by cell, tier and variant, and finds them again, taking a
 * group without a fallback as empty.
 */
#include "colour/format/kernel.h"

namespace mp2vdec {

const ucc_kernel_group_t* ucc_kernel_cell_t::find(kernel_tier_e tier, kernel_variant_e variant) const {
    for (const kernel_variant_e candidate : {variant, VARIANT_DEFAULT}) {
        if (groups[tier][candidate].fallback) return &groups[tier][candidate];
    }
    return nullptr;
}

void ucc_kernel_matrix_t::add(ucc_kernel_table_t rows) {
    for (const ucc_kernel_row_t& row : rows) {
        ucc_kernel_cell_t& cell = cells_[row.cell];
        // A later row for the same place replaces the earlier one, but plain_copy, once set,
        // stays.
        cell.groups[row.tier][row.variant] = row.group;
        cell.exists = true;
        cell.plain_copy |= row.plain_copy;
    }
}

}  // namespace mp2vdec
