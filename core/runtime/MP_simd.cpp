/*
 * Decides which of three builds of the vector loops runs and keeps the answer in one atomic. The
 * first reader that finds it unset comes to MP_simdChoosePath, which weighs the environment
 * against the processor; later readers take the stored value, and MP_simdForcePath can overwrite
 * it at any time.
 */
#include "core/runtime/MP_simd.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

std::atomic<int> g_MP_simdPath{-1};

MP_SimdPath MP_simdWidestPath()
{
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
    // The same tests as the resolvers of target_clones. The features are
    // read once more when asked before the program's constructors ran.
    __builtin_cpu_init();
    // Widest first: a processor with x86-64-v4 passes the AVX2 test too.
    if (__builtin_cpu_supports("x86-64-v4"))
        return MP_SIMD_AVX512;
    if (__builtin_cpu_supports("avx2"))
        return MP_SIMD_AVX2;
#endif
    return MP_SIMD_PLAIN;
}

// Matches exactly, case included. *path is written only on a match, so callers must test the
// result before reading it.
bool MP_simdPathFromName(const char *name, MP_SimdPath *path)
{
    static const struct {
        const char *name;
        MP_SimdPath path;
    } kNames[] = {{"avx512", MP_SIMD_AVX512}, {"avx2", MP_SIMD_AVX2}, {"default", MP_SIMD_PLAIN}};
    if (!name)
        return false;
    for (const auto &n : kNames)
        if (std::strcmp(name, n.name) == 0) {
            *path = n.path;
            return true;
        }
    return false;
}

const char *MP_simdPathName(MP_SimdPath path)
{
    switch (path) {
    case MP_SIMD_AVX512: return "AVX-512 (x86-64-v4)";
    case MP_SIMD_AVX2: return "AVX2";
    case MP_SIMD_PLAIN: break;
    }
    return "x86-64";
}

MP_SimdPath MP_simdChoosePath()
{
    // Once per process: the environment's wish, within what the processor
    // runs; a wish that cannot be met is reported and the widest path taken.
    static const MP_SimdPath chosen = [] {
        const MP_SimdPath widest = MP_simdWidestPath();
        const char *wish = std::getenv("MP_SIMD_PATH");
        // An empty variable counts as unset and prints nothing.
        if (!wish || !*wish)
            return widest;
        MP_SimdPath path;
        if (!MP_simdPathFromName(wish, &path)) {
            std::fprintf(stderr, "MP_SIMD_PATH=%s is not avx512, avx2 or default; the vector path is %s\n", wish,
                         MP_simdPathName(widest));
            return widest;
        }
        // The enum values rise with width: avx512 (2) on an AVX2 processor (1) is refused, while
        // default (0) passes everywhere.
        if (path > widest) {
            std::fprintf(stderr, "MP_SIMD_PATH=%s: the processor does not run %s; the vector path is %s\n", wish,
                         MP_simdPathName(path), MP_simdPathName(widest));
            return widest;
        }
        return path;
    }();
    int expected = -1;
    // Replaces only -1, so a path forced by another thread meanwhile survives, and the load below
    // returns that one.
    g_MP_simdPath.compare_exchange_strong(expected, int(chosen), std::memory_order_relaxed);
    return MP_SimdPath(g_MP_simdPath.load(std::memory_order_relaxed));
}

bool MP_simdForcePath(MP_SimdPath path)
{
    if (path < MP_SIMD_PLAIN || path > MP_simdWidestPath())
        return false;
    g_MP_simdPath.store(int(path), std::memory_order_relaxed);
    return true;
}
