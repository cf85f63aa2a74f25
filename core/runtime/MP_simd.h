#pragma once
// The vector paths of the core: the loops that the compiler gives vector
// registers, built for AVX-512 (x86-64-v4), for AVX2 and for any x86-64.
//
// A function with such loops is written once as a body (MP_SIMD_BODY) and
// gets its three builds and the function that calls one of them from
// MP_SIMD_DISPATCH:
//
//   MP_SIMD_BODY void addRowsBody(const std::uint16_t *__restrict a, ...) { ... }
//   MP_SIMD_DISPATCH(addRows, addRowsBody);   // addRows(a, ...) runs a build
//
// The build that runs is the path MP_simdPath() names: the widest the
// processor runs, or a narrower one that the environment variable
// MP_SIMD_PATH (avx512, avx2 or default) asks for when the program first
// runs a build, or that MP_simdForcePath sets (tests and benchmarks), so
// that each path can be measured and compared on one machine. The choice is
// made at the call, not when the program is loaded: GCC's target_clones
// resolvers run while the program is being relocated, before anything of
// ours could read the environment.
//
// The core is built without contraction into fused multiply-adds and
// without -ffast-math, so every build computes the same operations in the
// same order: the same results.
//
// MP_SIMD_SELECTS lets the compiler compute both sides of a select on
// floating-point values: by default it assumes that such operations may
// trap, keeps them in branches and then cannot vectorise the loop. Not
// trapping changes no result (no -ffast-math: the order of the operations,
// rounding, NaN and infinities stay as written). A function with it does
// not inline functions without it, so its loops spell out what they call;
// a body with it goes with MP_SIMD_DISPATCH_SELECTS, whose builds carry it
// too. A body with other optimisation attributes gets builds of its own
// from MP_SIMD_DEFINE_BUILDS(Name, attributes).
//
// Hand-written paths (intrinsics under a target attribute) ask
// MP_simdPath() as well, beside the processor's own features, so that
// forcing a path reaches them.

#include <atomic>

#if defined(__GNUC__) && !defined(__clang__)
#define MP_SIMD_SELECTS __attribute__((optimize("no-trapping-math")))
#else
#define MP_SIMD_SELECTS
#endif

enum MP_SimdPath : int {
    MP_SIMD_PLAIN = 0,  // any x86-64 (SSE2)
    MP_SIMD_AVX2 = 1,   // AVX2
    MP_SIMD_AVX512 = 2, // AVX-512 (x86-64-v4)
};

// The path the builds take now; -1 until the first call chooses it.
extern std::atomic<int> g_MP_simdPath;
MP_SimdPath MP_simdChoosePath();

inline MP_SimdPath MP_simdPath()
{
    const int p = g_MP_simdPath.load(std::memory_order_relaxed);
    return p >= 0 ? MP_SimdPath(p) : MP_simdChoosePath();
}

// The widest path the processor runs.
MP_SimdPath MP_simdWidestPath();

// Makes the builds take `path` from now on; false, and nothing changes,
// when the processor does not run it.
bool MP_simdForcePath(MP_SimdPath path);

// "AVX-512 (x86-64-v4)", "AVX2" or "x86-64".
const char *MP_simdPathName(MP_SimdPath path);

// The path a value of MP_SIMD_PATH names: "avx512", "avx2" or "default"
// (the plain x86-64 build). False for anything else.
bool MP_simdPathFromName(const char *name, MP_SimdPath *path);

#define MP_SIMD_BODY inline __attribute__((always_inline))

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
// The body is inlined into each build, which the compiler then optimises
// for that build's instruction set. The builds are never inlined into
// their callers, as the clones of target_clones were not.
#define MP_SIMD_DEFINE_BUILDS(Name, ...)                                                                          \
    template <auto Body, typename = decltype(Body)> struct Name;                                                   \
    template <auto Body, typename R, typename... A> struct Name<Body, R (*)(A...)> {                               \
        __VA_ARGS__ __attribute__((target("arch=x86-64-v4"), noinline)) static R avx512(A... a) { return Body(a...); } \
        __VA_ARGS__ __attribute__((target("avx2"), noinline)) static R avx2(A... a) { return Body(a...); }       \
        __VA_ARGS__ __attribute__((noinline)) static R plain(A... a) { return Body(a...); }                       \
        static R (*chosen())(A...)                                                                                 \
        {                                                                                                          \
            switch (MP_simdPath()) {                                                                               \
            case MP_SIMD_AVX512: return avx512;                                                                    \
            case MP_SIMD_AVX2: return avx2;                                                                        \
            default: return plain;                                                                                 \
            }                                                                                                      \
        }                                                                                                          \
        static R call(A... a)                                                                                      \
        {                                                                                                          \
            switch (MP_simdPath()) {                                                                               \
            case MP_SIMD_AVX512: return avx512(a...);                                                              \
            case MP_SIMD_AVX2: return avx2(a...);                                                                  \
            default: return plain(a...);                                                                           \
            }                                                                                                      \
        }                                                                                                          \
    };
#else
#define MP_SIMD_DEFINE_BUILDS(Name, ...)                                                                          \
    template <auto Body, typename = decltype(Body)> struct Name;                                                   \
    template <auto Body, typename R, typename... A> struct Name<Body, R (*)(A...)> {                               \
        __VA_ARGS__ static R plain(A... a) { return Body(a...); }                                                  \
        static R (*chosen())(A...) { return plain; }                                                               \
        static R call(A... a) { return plain(a...); }                                                              \
    };
#endif

MP_SIMD_DEFINE_BUILDS(MP_SimdBuilds)
MP_SIMD_DEFINE_BUILDS(MP_SimdSelectBuilds, MP_SIMD_SELECTS)

// `name(...)` runs the build of `body` for the current path.
#define MP_SIMD_DISPATCH(name, body) constexpr auto name = &MP_SimdBuilds<&body>::call
#define MP_SIMD_DISPATCH_SELECTS(name, body) constexpr auto name = &MP_SimdSelectBuilds<&body>::call
