// The vector paths: MP_SIMD_PATH's names, forcing a path changes the build
// that runs (and a path the processor lacks is refused), and two kernels
// of the usual kinds give the same bits on every path the processor runs.
// The kernels here carry -O3 of their own, so that their loops get vector
// registers in the sanitizer build (-O1) too; the operators' kernels are
// compared on every path in the all-kernels test.

#include "core/runtime/MP_simd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace test_simd_local {

// The path as a test found it, back afterwards.
struct PathGuard {
    MP_SimdPath saved = MP_simdPath();
    ~PathGuard() { MP_simdForcePath(saved); }
};

std::vector<MP_SimdPath> pathsTheProcessorRuns()
{
    std::vector<MP_SimdPath> paths;
    for (MP_SimdPath p : {MP_SIMD_PLAIN, MP_SIMD_AVX2, MP_SIMD_AVX512})
        if (p <= MP_simdWidestPath())
            paths.push_back(p);
    return paths;
}

#define TEST_SIMD_OPTIONS __attribute__((optimize("O3", "no-trapping-math")))
MP_SIMD_DEFINE_BUILDS(TestBuilds, TEST_SIMD_OPTIONS)

// Floating point with selects, a division and a clamped conversion, as the
// operators' row loops have them.
TEST_SIMD_OPTIONS MP_SIMD_BODY void gainBody(const float *__restrict a, const float *__restrict b,
                                             std::uint16_t *__restrict out, float *__restrict q, int n)
{
    for (int i = 0; i < n; ++i) {
        const float r = a[i] / (b[i] + 0.001f);
        const float k = r > 0.0f ? r : 0.0f;
        const float v = (1.0f - 0.3f) + 0.3f * k * 0.5f;
        q[i] = v;
        const float s = v * 20000.0f;
        out[i] = std::uint16_t(int(s > 0.0f ? (s < 65535.0f ? s : 65535.0f) : 0.0f));
    }
}
constexpr auto gain = &TestBuilds<&gainBody>::call;

// Integers: weighted sums of three channels, shifted and limited.
TEST_SIMD_OPTIONS MP_SIMD_BODY void binsBody(const std::uint16_t *__restrict p, std::uint16_t *__restrict bins, int n)
{
    for (int x = 0; x < n; ++x) {
        const std::uint32_t v = (p[3 * x] * 19595u + p[3 * x + 1] * 38470u + p[3 * x + 2] * 7471u) >> 16;
        bins[x] = std::uint16_t(v < 16383u ? v : 16383u);
    }
}
constexpr auto bins = &TestBuilds<&binsBody>::call;

TEST(SimdPath, NamesOfTheEnvironmentVariable)
{
    const struct {
        const char *name;
        bool known;
        MP_SimdPath path;
    } cases[] = {
        {"avx512", true, MP_SIMD_AVX512}, {"avx2", true, MP_SIMD_AVX2}, {"default", true, MP_SIMD_PLAIN},
        {"AVX2", false, MP_SIMD_PLAIN},   {"sse", false, MP_SIMD_PLAIN}, {"", false, MP_SIMD_PLAIN},
        {nullptr, false, MP_SIMD_PLAIN},
    };
    for (const auto &c : cases) {
        MP_SimdPath path = MP_SimdPath(-1);
        EXPECT_EQ(MP_simdPathFromName(c.name, &path), c.known) << (c.name ? c.name : "(null)");
        if (c.known) {
            EXPECT_EQ(path, c.path) << c.name;
        }
    }
}

TEST(SimdPath, ForcingAPathChoosesItsBuild)
{
    PathGuard guard;
    using Gain = TestBuilds<&gainBody>;
    for (MP_SimdPath p : pathsTheProcessorRuns()) {
        ASSERT_TRUE(MP_simdForcePath(p)) << MP_simdPathName(p);
        EXPECT_EQ(MP_simdPath(), p);
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
        const auto expected = p == MP_SIMD_AVX512 ? &Gain::avx512 : p == MP_SIMD_AVX2 ? &Gain::avx2 : &Gain::plain;
        EXPECT_EQ(Gain::chosen(), expected) << MP_simdPathName(p);
#endif
    }
    // A path wider than the processor runs is refused and changes nothing.
    ASSERT_TRUE(MP_simdForcePath(MP_SIMD_PLAIN));
    for (int p = int(MP_simdWidestPath()) + 1; p <= int(MP_SIMD_AVX512); ++p) {
        EXPECT_FALSE(MP_simdForcePath(MP_SimdPath(p)));
        EXPECT_EQ(MP_simdPath(), MP_SIMD_PLAIN);
    }
    EXPECT_FALSE(MP_simdForcePath(MP_SimdPath(-1)));
}

TEST(SimdPath, EveryPathGivesTheSameBits)
{
    PathGuard guard;
    // Odd lengths, so that every build also runs the rest of its loop; the
    // inputs include zeros, negatives, huge values, infinities and NaN.
    constexpr int n = 1021;
    std::mt19937 rng(20240917u);
    std::vector<float> a(n), b(n);
    const float special[] = {0.0f, -0.0f, -1.0f, 1e30f, std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                             1e-40f};
    for (int i = 0; i < n; ++i) {
        a[i] = i % 17 == 0 ? special[(i / 17) % 8] : float(rng() % 200000) / 997.0f - 20.0f;
        b[i] = i % 23 == 0 ? special[(i / 23) % 8] : float(rng() % 100000) / 331.0f;
    }
    std::vector<std::uint16_t> rgb(3 * n);
    for (auto &v : rgb)
        v = std::uint16_t(rng());

    struct Result {
        std::vector<std::uint16_t> out, bins;
        std::vector<float> q;
    };
    auto run = [&] {
        Result r{std::vector<std::uint16_t>(n), std::vector<std::uint16_t>(n), std::vector<float>(n)};
        gain(a.data(), b.data(), r.out.data(), r.q.data(), n);
        bins(rgb.data(), r.bins.data(), n);
        return r;
    };
    ASSERT_TRUE(MP_simdForcePath(MP_SIMD_PLAIN));
    const Result plain = run();
    for (MP_SimdPath p : pathsTheProcessorRuns()) {
        SCOPED_TRACE(MP_simdPathName(p));
        ASSERT_TRUE(MP_simdForcePath(p));
        const Result r = run();
        EXPECT_EQ(r.out, plain.out);
        EXPECT_EQ(r.bins, plain.bins);
        EXPECT_EQ(std::memcmp(r.q.data(), plain.q.data(), n * sizeof(float)), 0);
    }
}

} // namespace test_simd_local
