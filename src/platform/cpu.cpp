/*
 * Queries CPUID and, for AVX, the operating system's register state, and turns the answers into
 * one word of flags. Each instruction set is one row in a table of probes, and the caller's mask
 * then removes flags that it does not want. Nothing is cached, so each call repeats the queries.
 */
#include "platform/cpu.h"

#include <cpuid.h>
#include <immintrin.h>

#include <cstring>

#include "platform/processors.h"

namespace mp2vdec {
namespace {

constexpr uint32_t LEAF_VENDOR = 0;
constexpr uint32_t LEAF_FEATURES = 1;
constexpr uint32_t LEAF_MORE_FEATURES = 7;
constexpr uint32_t LEAF_EXTENDED_FEATURES = 0x80000001;

struct registers_t {
    uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};

// All zero for a leaf beyond the processor's highest.
registers_t cpu_cpuid(uint32_t leaf) {
    registers_t result;
    // The return value can be ignored because an unsupported leaf leaves the registers at their
    // initial zeros, which read as no features.
    __get_cpuid_count(leaf, 0, &result.eax, &result.ebx, &result.ecx, &result.edx);
    return result;
}

constexpr bool bit(uint32_t word, int index) { return word >> index & 1; }

bool is_amd() {
    const registers_t vendor = cpu_cpuid(LEAF_VENDOR);
    // CPUID spreads the vendor name over EBX, EDX and ECX in that order; the comparison covers
    // those 12 bytes and no terminator.
    const uint32_t name[] = {vendor.ebx, vendor.edx, vendor.ecx};
    return std::memcmp(name, "AuthenticAMD", sizeof name) == 0;
}

// XGETBV faults unless the system has enabled it, so this may be called only after the OSXSAVE bit
// has been seen. The target attribute permits the intrinsic here without enabling it for the whole
// file.
[[gnu::target("xsave")]] bool system_saves_ymm_registers() {
    constexpr uint64_t SSE_AND_AVX_STATE = 0b110;
    return (_xgetbv(0) & SSE_AND_AVX_STATE) == SSE_AND_AVX_STATE;
}

bool cpu_has_avx(const registers_t& features) {
    // Bit 27 is OSXSAVE. It has to stay first in the condition below, where short-circuiting
    // guards the XGETBV.
    const bool has_xgetbv = bit(features.ecx, 27);
    return has_xgetbv && bit(features.ecx, 28) && system_saves_ymm_registers();
}

}  // namespace

cpu_info_t cpu_detect(uint32_t mask) {
    const registers_t features = cpu_cpuid(LEAF_FEATURES);
    const registers_t extended = cpu_cpuid(LEAF_EXTENDED_FEATURES);
    // FMA and AVX2 depend on this too, since they use the same YMM registers that the system must
    // save.
    const bool avx = cpu_has_avx(features);
    const struct {
        cpu_flag_e flag;
        bool present;
    } probes[] = {
        {CPU_FLAG_MMX, bit(features.edx, 23)},
        {CPU_FLAG_3DNOW, bit(extended.edx, 31)},
        {CPU_FLAG_MMXEXT, bit(features.edx, 25) || (bit(extended.edx, 22) && is_amd())},
        {CPU_FLAG_SSE, bit(features.edx, 25)},
        {CPU_FLAG_SSE2, bit(features.edx, 26)},
        {CPU_FLAG_SSE3, bit(features.ecx, 0)},
        {CPU_FLAG_SSSE3, bit(features.ecx, 9)},
        {CPU_FLAG_SSE41, bit(features.ecx, 19)},
        {CPU_FLAG_SSE42, bit(features.ecx, 20)},
        {CPU_FLAG_LZCNT, bit(extended.ecx, 5)},
        {CPU_FLAG_AVX, avx},
        {CPU_FLAG_FMA, avx && bit(features.ecx, 12)},
        {CPU_FLAG_AVX2, avx && bit(cpu_cpuid(LEAF_MORE_FEATURES).ebx, 5)},
    };

    cpu_info_t info{.processor_count = os_processor_count(PROCESSORS_OF_PROCESS)};
    for (const auto& probe : probes)
        if (probe.present) info.flags |= probe.flag & mask;
    return info;
}

}  // namespace mp2vdec
