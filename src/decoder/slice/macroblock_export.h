// Fills the arrays in which a host can see how each MPEG-2 macroblock was coded and what decoding made of it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "decoder/picture/export_arrays.h"
#include "decoder/slice/dsp/idct.h"
#include "decoder/slice/macroblock.h"
#include "decoder/slice/motion_vectors.h"
#include "decoder/slice/picture_coding.h"

namespace mp2vdec {

class c_macroblock_exporter {
public:
    explicit c_macroblock_exporter(const picture_coding_t& coding) : coding_(coding) {}

    void begin_picture(const export_arrays_t& arrays) { arrays_ = arrays; }
    bool enabled() const { return arrays_.enabled(); }

    // Starts the record of a macroblock, to which the calls below add.
    void record_macroblock_info(int row, int column, uint32_t quantiser_scale);

    // Block `number` in transmission order, the macroblock's `index`-th coded one.
    void record_block(size_t index, int number, uint32_t dct_type);
    void export_coefficients(size_t index, const block_t& levels, const block_t& coefficients);
    // Of the blocks exported; the record counts them only if they are all that the macroblock has.
    void export_residuals(std::span<const block_t> residuals, bool complete);

    void export_vectors(const macroblock_modes_t& modes, const std::array<motion_record_t, 2>& motion);

private:
    uint32_t first_coefficient(size_t index) const;
    void copy_block(int16_t* array, size_t index, const block_t& block) const;
    void fill_slot(uint32_t slot, direction_e direction, motion_vector_t vector, motion_vector_t delta) const;

    const picture_coding_t& coding_;
    export_arrays_t arrays_;
    mb_export_info_t* record_ = nullptr;
};

}  // namespace mp2vdec
