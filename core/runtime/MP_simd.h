#pragma once
// Function attributes for the loops that the compiler gives vector
// registers.
//
// MP_SIMD_CLONES builds a function for AVX-512, for AVX2 and for any
// x86-64; the widest build the processor runs is chosen when the program
// starts. The core is built without contraction into fused multiply-adds,
// so every build computes the same operations in the same order: the same
// results.
//
// MP_SIMD_SELECTS lets the compiler compute both sides of a select on
// floating-point values: by default it assumes that such operations may
// trap, keeps them in branches and then cannot vectorise the loop. Not
// trapping changes no result (no -ffast-math: the order of the operations,
// rounding, NaN and infinities stay as written). A function with it does
// not inline functions without it, so its loops spell out what they call.
//
// A ThreadSanitizer build gets the one default build of each function: the
// clones' resolvers run while the program is being loaded, before the
// sanitizer's runtime is set up, and instrumented code there crashes.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_THREAD__)
#define MP_SIMD_CLONES __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define MP_SIMD_CLONES
#endif
#if defined(__GNUC__) && !defined(__clang__)
#define MP_SIMD_SELECTS __attribute__((optimize("no-trapping-math")))
#else
#define MP_SIMD_SELECTS
#endif
