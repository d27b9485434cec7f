// The name of the instruction-set tier that the including file is compiled for.
//
// An inline function is compiled anew in every file that uses it, and the linker keeps any one of the copies. Code that
// a *_sse41.cpp, *_avx2.cpp or *_fma.cpp file can include therefore lives in `namespace mp2vdec::inline MP2VDEC_TIER`,
// where each tier's copy has a name of its own and cannot end up on a processor that lacks its instructions.
#pragma once

#if defined(__FMA__)
#define MP2VDEC_TIER fma_tier
#elif defined(__AVX2__)
#define MP2VDEC_TIER avx2_tier
#elif defined(__SSE4_1__)
#define MP2VDEC_TIER sse41_tier
#else
#define MP2VDEC_TIER baseline_tier
#endif
