/*
 * Compares the library's processor detection with the compiler's built-in one, flag by flag, and
 * checks the mask that narrows its result. Each pair is compared for equality, so the test holds
 * on processors with and without a feature.
 */
#include "platform/cpu.h"

#include <gtest/gtest.h>

#include "platform/processors.h"

namespace mp2vdec {
namespace {

TEST(Cpu, FlagsAgreeWithTheCompilersDetection) {
    const std::pair<uint32_t, bool> cases[] = {
        {0x20, __builtin_cpu_supports("mmx")},       {0x10200, __builtin_cpu_supports("sse")},
        {0x2000, __builtin_cpu_supports("sse2")},    {0x8000, __builtin_cpu_supports("sse3")},
        {0x20000, __builtin_cpu_supports("ssse3")},  {0x80000, __builtin_cpu_supports("sse4.1")},
        {0x40000, __builtin_cpu_supports("sse4.2")}, {0x200000, __builtin_cpu_supports("avx")},
        {0x400000, __builtin_cpu_supports("fma")},   {0x800000, __builtin_cpu_supports("avx2")},
    };
    const cpu_info_t cpu = cpu_detect();
    for (const auto& [flag, supported] : cases) EXPECT_EQ(cpu.has(flag), supported) << std::hex << flag;
}

TEST(Cpu, MaskLimitsTheFlagsButNotTheCount) {
    const cpu_info_t cpu = cpu_detect(CPU_FLAG_SSE2);
    // Equality, not just presence: all other detected features must be gone. SSE2 itself is there
    // on every x86-64 processor.
    EXPECT_EQ(cpu.flags, CPU_FLAG_SSE2);
    EXPECT_EQ(cpu.processor_count, os_processor_count(PROCESSORS_OF_PROCESS));
}

}  // namespace
}  // namespace mp2vdec
