// The arrays into which slice decoders export their macroblocks, and the memory behind them.
#pragma once

#include <mp2vdec/metadata.h>

#include <cstdint>

#include "decoder/picture/block_layout.h"
#include "platform/memory.h"

namespace mp2vdec {

constexpr uint32_t VECTOR_SLOTS_PER_MACROBLOCK = 4;
constexpr uint32_t VALUES_PER_BLOCK = 64;

// The arrays of one frame or field, indexed from its own first macroblock and zeroed when the frame starts. Those that
// the host did not ask for are null; the three of the first group and the three of the last come together.
struct export_arrays_t {
    mb_export_info_t* macroblocks = nullptr;
    mb_export_vector_t* vector_records = nullptr;
    mb_export_block_t* blocks = nullptr;

    int16_t* levels = nullptr;
    int16_t* coefficients = nullptr;
    int16_t* residuals = nullptr;

    mb_export_motion_t* vectors = nullptr;
    mb_export_motion_t* deltas = nullptr;
    uint8_t* directions = nullptr;

    bool enabled() const { return macroblocks != nullptr; }
};

class c_export_buffers {
public:
    explicit c_export_buffers(const CExtAllocator& allocator);

    // Makes the arrays that the MP2VDEC_EXPORT_* flags name, all zero. Throws std::bad_alloc.
    void prepare(const block_layout_t& layout, uint32_t flags);
    export_arrays_t arrays_from(uint32_t first_macroblock);

private:
    size_t blocks_per_macroblock_ = 0;
    host_vector<mb_export_info_t> macroblocks_;
    host_vector<mb_export_vector_t> vector_records_;
    host_vector<mb_export_block_t> blocks_;
    host_vector<int16_t> levels_, coefficients_, residuals_;
    host_vector<mb_export_motion_t> vectors_, deltas_;
    host_vector<uint8_t> directions_;
};

}  // namespace mp2vdec
