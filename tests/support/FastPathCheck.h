#pragma once
// Checks of an operator's fast path against its reference: the pictures
// the checks run on (seeded noise, a natural photograph, a table of
// corner colours) and a run of an entry with one of its main tasks
// replaced by the reference task (MP_frameSubstituteMainTaskForTest), at a
// given thread count, in place or into a fresh destination.

#include "core/execution/toolkit/MP_kernelfunction.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_simd.h"
#include "tests/support/Fixtures.h"
#include "tests/support/PhotoFixture.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace mptest {

using fixtures::Buffer16;

// Every combination of a few levels per channel (black, white, the ends,
// thirds and halves), repeated to fill w x h: greys, ties between channels,
// pure and half hues.
inline Buffer16 cornerColoursRGB48(int w, int h)
{
    static const std::uint16_t levels[] = {0, 1, 21845, 32767, 32768, 43690, 65534, 65535};
    Buffer16 out(std::size_t(w) * std::size_t(h) * 3);
    std::size_t k = 0;
    for (std::size_t i = 0; i < out.size(); i += 3, ++k) {
        out[i] = levels[k % 8];
        out[i + 1] = levels[(k / 8) % 8];
        out[i + 2] = levels[(k / 64) % 8];
    }
    return out;
}

// A named input picture of a check.
struct CheckPicture {
    std::string name;
    int w, h;
    Buffer16 pixels;
};

// The vector paths this processor runs (core/runtime/MP_simd.h): the
// plain x86-64 build of the compiled loops, with AVX2 the row kernels'
// AVX2 forms (core/runtime/MP_simd_rows.h), with AVX-512 the compiled
// loops' AVX-512 build. A RowPath object forces one for its lifetime and
// gives the path before it back.
inline std::vector<int> rowPaths()
{
    std::vector<int> paths;
    for (int p = MP_SIMD_PLAIN; p <= int(MP_simdWidestPath()); ++p)
        paths.push_back(p);
    return paths;
}
struct RowPath {
    explicit RowPath(int path) : saved(MP_simdPath()) { EXPECT_TRUE(MP_simdForcePath(MP_SimdPath(path))); }
    ~RowPath() { MP_simdForcePath(saved); }
    RowPath(const RowPath &) = delete;
    RowPath &operator=(const RowPath &) = delete;
    MP_SimdPath saved;
};
inline const char *rowPathName(int path) { return MP_simdPathName(MP_SimdPath(path)); }

// Seeded noise, the photograph and the corner colours, each w x h.
inline std::vector<CheckPicture> checkPictures(int w, int h)
{
    std::vector<CheckPicture> v;
    v.push_back({"noise", w, h, fixtures::noiseRGB48(w, h, 4711)});
    Buffer16 photo = photoRGB48(w, h);
    EXPECT_FALSE(photo.empty()) << "the MATE photographs are test data and should be installed";
    if (!photo.empty())
        v.push_back({"photograph", w, h, std::move(photo)});
    v.push_back({"corner colours", w, h, cornerColoursRGB48(w, h)});
    return v;
}

// Runs fn on `threads` threads from a copy of src, in place or into a
// destination filled with junk, with `from` replaced by `to` in the main
// pass when both are set. The entry's result goes to *rc.
inline Buffer16 runEntry(MP_KernelFunction fn, MP_Params p, const Buffer16 &src, int w, int h, int threads,
                         bool inPlace, MP_TaskFunction from = nullptr, MP_TaskFunction to = nullptr, int *rc = nullptr)
{
    const int saved = MP_UI_GetIdealThreadCount();
    MP_UI_SetIdealThreadCount(threads);
    Buffer16 s = src, d(src.size(), 0x5A5A);
    if (from && to)
        MP_frameSubstituteMainTaskForTest(from, to);
    const int r = fn(w, h, s.data(), inPlace ? s.data() : d.data(), 6, 6, &p);
    MP_frameSubstituteMainTaskForTest(nullptr, nullptr);
    MP_UI_SetIdealThreadCount(saved);
    if (rc)
        *rc = r;
    return inPlace ? s : d;
}

// Number of samples in which a and b differ, and the first one in *first.
inline std::size_t countDiffering(const Buffer16 &a, const Buffer16 &b, std::size_t *first = nullptr)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) {
            if (n == 0 && first)
                *first = i;
            ++n;
        }
    return n + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

} // namespace mptest
