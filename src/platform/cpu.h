// Which instruction sets the processor and the operating system support.
#pragma once

#include <cstdint>

namespace mp2vdec {

// Hosts see this word in the external-planes callback.
enum cpu_flag_e : uint32_t {
    CPU_FLAG_MMX = 0x20,
    CPU_FLAG_3DNOW = 0x80,
    CPU_FLAG_MMXEXT = 0x200,
    CPU_FLAG_SSE2 = 0x2000,
    CPU_FLAG_SSE3 = 0x8000,
    CPU_FLAG_SSE = 0x10000,
    CPU_FLAG_SSSE3 = 0x20000,
    CPU_FLAG_SSE42 = 0x40000,
    CPU_FLAG_SSE41 = 0x80000,
    CPU_FLAG_LZCNT = 0x100000,
    CPU_FLAG_AVX = 0x200000,
    CPU_FLAG_FMA = 0x400000,
    CPU_FLAG_AVX2 = 0x800000,
    CPU_FLAGS_ALL = 0xFFFFFFFF,
};

struct cpu_info_t {
    uint32_t flags = 0;
    uint32_t processor_count = 1;  // logical processors that the process may run on

    bool has(uint32_t wanted) const { return (flags & wanted) == wanted; }
};

// Asks the processor afresh, and keeps the flags within `mask`.
cpu_info_t cpu_detect(uint32_t mask = CPU_FLAGS_ALL);

}  // namespace mp2vdec
