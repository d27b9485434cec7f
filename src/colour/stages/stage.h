// One stage of one slice's graph: what a set-up fills in, and what an executor sees.
//
// A set-up is `ucc_stage_x_setup(ucc_stage_t&, const ucc_x_desc_t&)`. It names the stage's cell and makes its parameter
// blocks; a stage that reads more than the line it writes also gives a window and a schedule. It returns a status only
// if a description can be invalid, and lets std::bad_alloc through. The graph builder then links the stage to its
// neighbours and binds the kernels, and the runner finds every line: no stage moves a pointer or minds the plane's
// ends.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>

#include "colour/format/kernel.h"
#include "platform/memory.h"

namespace mp2vdec {

inline constexpr uint32_t MAX_WINDOW_LINES = 8;

// The input lines of one output line. Row i is line `anchor + offsets[i] + shift`, with the anchor and the shift that
// the schedule gives, and is clamped to the plane.
struct ucc_window_t {
    uint32_t lines = 1;
    std::array<int32_t, MAX_WINDOW_LINES> offsets{};  // ascending, in lines of the frame
    bool keeps_field = false;                         // a row outside the plane is clamped to its own field
};

// A schedule is a cycle: output line y uses entry y modulo its length. The anchor is line 0 for output line 0.
struct ucc_schedule_entry_t {
    uint32_t lines = 1;  // how far the anchor moves on after this output line
    uint32_t block = 0;  // which of each lane's parameter blocks this line uses
    int32_t shift = 0;   // 1 to read one line lower: the second field
};

inline constexpr ucc_schedule_entry_t LINE_BY_LINE[] = {{}};

// Lane A runs the SIMD kernel on the start of each line, lane B the portable kernel on the rest.
struct ucc_stage_lane_t {
    ucc_line_kernel_t kernel = nullptr;
    uint32_t width = 0;  // 0 leaves the lane idle
    const std::byte* blocks = nullptr;
    size_t block_size = 0;

    const void* block(uint32_t index) const { return blocks + index * block_size; }
};

// The lines of one step, as a kernel takes them.
struct ucc_stage_lines_t {
    std::array<uint8_t*, MAX_PLANES> destination{};
    std::array<const uint8_t*, MAX_WINDOW_LINES> source{};
};

struct ucc_stage_t;

// Produces output line `line`, counted from the top of the plane, with each lane's block number `block`.
using ucc_stage_executor_t = void (*)(const ucc_stage_t& stage, const ucc_stage_lines_t& lines, int32_t line,
                                      uint32_t block);

// The usual executor: calls the kernel of each lane that has pixels.
void ucc_stage_exec_planes(const ucc_stage_t& stage, const ucc_stage_lines_t& lines, int32_t line, uint32_t block);

struct ucc_stage_t {
    explicit ucc_stage_t(const CExtAllocator& allocator) : memory_(allocator) {}

    // Value-initialised records that live as long as the stage, starting on a cache line: blocks, tables, schedules.
    template <class T>
    std::span<T> allocate(size_t count = 1) {
        static_assert(std::is_trivially_destructible_v<T>);
        T* const first = static_cast<T*>(allocate_bytes(count * sizeof(T)));
        std::uninitialized_value_construct_n(first, count);
        return {first, count};
    }

    // The blocks of the SIMD kernels, whichever tier is bound, and of the portable kernel; they may be the same.
    template <class Simd, class Portable>
    void set_blocks(std::span<Simd> simd, std::span<Portable> portable) {
        lane_a.blocks = std::as_bytes(simd).data();
        lane_a.block_size = sizeof(Simd);
        lane_b.blocks = std::as_bytes(portable).data();
        lane_b.block_size = sizeof(Portable);
    }

    // One block that serves every kernel.
    template <class Block>
    void set_block(const Block& block) {
        const auto blocks = allocate<Block>();
        blocks[0] = block;
        set_blocks(blocks, blocks);
    }

    // For what a set-up needs only while it runs.
    CExtAllocator allocator() const { return memory_.get_allocator(); }

    // Given by the set-up.
    cell_index_e cell{};
    kernel_variant_e variant = VARIANT_DEFAULT;
    ucc_window_t window;
    std::span<const ucc_schedule_entry_t> schedule = LINE_BY_LINE;
    ucc_stage_executor_t executor = ucc_stage_exec_planes;

    // Completed by the kernel binding. Without a SIMD kernel, lane B has the whole line.
    ucc_stage_lane_t lane_a;
    ucc_stage_lane_t lane_b;
    std::array<size_t, MAX_PLANES> destination_tails{};  // bytes from the start of a line to lane B's first pixel
    std::array<size_t, MAX_WINDOW_LINES> source_tails{};

private:
    void* allocate_bytes(size_t size);

    host_vector<aligned_array<std::byte>> memory_;
};

}  // namespace mp2vdec
