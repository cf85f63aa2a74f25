/*
 * Compares the in-place 3x3 filters for 16-bit masks, and the boolean paste, with slow and plainly
 * written references that must match sample for sample. A table pairs each filter with a function
 * doing one round of it; the tests walk that table over sizes, pass counts and thread counts,
 * feeding the reference its own output once per pass. The rest pins down error codes, their order
 * of precedence, and what a cancel request leaves behind. Thread count and cancel state are
 * process-wide, so guards or explicit resets restore them.
 */
#include "core/paint/MP_grey16_morphology.h"

#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using fixtures::Buffer16;

// Coordinates outside the mask are clamped, so the border pixel repeats outwards: (-1, -1) reads
// (0, 0).
std::uint16_t at(const Buffer16 &m, int w, int h, int x, int y)
{
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    return m[std::size_t(y) * w + x];
}

// One round of each filter, written plainly.
Buffer16 medianRef(const Buffer16 &m, int w, int h)
{
    // Results go to a separate buffer, so every neighbour is read as it was before the round.
    Buffer16 out(m.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::vector<std::uint16_t> v;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    v.push_back(at(m, w, h, x + dx, y + dy));
            // Index 4 of nine sorted values is the median. At a corner the clamping counts the
            // corner pixel four times, its two side neighbours twice each and the diagonal once.
            std::nth_element(v.begin(), v.begin() + 4, v.end());
            out[std::size_t(y) * w + x] = v[4];
        }
    return out;
}

// One round of a soft filter the plain way: neighbours below (erode) or
// above (dilate) the centre with weights edge / diag. Reads and writes
// `stride` values per pixel, filtering the value at `ch` and copying the rest.
Buffer16 softRef(const Buffer16 &m, int w, int h, bool dilate, std::uint32_t edge, std::uint32_t diag, int stride = 1,
                 int ch = 0)
{
    // Starting from a copy keeps the channels that are not filtered.
    Buffer16 out = m;
    auto v = [&](int x, int y) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return std::uint32_t(m[(std::size_t(y) * w + x) * stride + ch]);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t f = v(x, y);
            // The centre has weight 1. With weights 16 and 8 the total reaches at most 1 + 64 + 32
            // = 97, and 97 x 65535 fits easily in 32 bits.
            std::uint32_t sum = f, wt = 1;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!dx && !dy)
                        continue;
                    const std::uint32_t n = v(x + dx, y + dy), k = (dx && dy) ? diag : edge;
                    // The comparison is strict, so neighbours equal to the centre take no part and
                    // a flat area stays as it is.
                    if (dilate ? n > f : n < f) {
                        sum += k * n;
                        wt += k;
                    }
                }
            out[(std::size_t(y) * w + x) * stride + ch] = std::uint16_t(sum / wt);
        }
    return out;
}

Buffer16 erodeRef(const Buffer16 &m, int w, int h) { return softRef(m, w, h, false, 16, 8); }

// Every iterated filter against its plain reference.
struct Filter {
    const char *name;
    int (*fn)(int, int, int, std::uint16_t *);
    // Values per pixel; a buffer needs width x height x stride entries.
    int stride;
    Buffer16 (*ref)(const Buffer16 &, int, int);
};

// The order matters: the cancel test picks entries 0 and 2 by index.
const Filter kFilters[] = {
    {"median", MP_MT_CalcSPGrey16Median, 1, medianRef},
    {"erode", MP_MT_CalcSPGrey16Erode, 1, erodeRef},
    {"looking erode", MP_MT_CalcSPGrey16ErodeLooking, 1, erodeRef},
    {"dilate", MP_MT_CalcSPGrey16Dilate, 1,
     [](const Buffer16 &m, int w, int h) { return softRef(m, w, h, true, 16, 8); }},
    {"linear erode", MP_MT_CalcGrey16Erode, 1,
     [](const Buffer16 &m, int w, int h) { return softRef(m, w, h, false, 1, 1); }},
    {"green erode", MP_MT_CalcRGB16Erode_green, 3,
     [](const Buffer16 &m, int w, int h) { return softRef(m, w, h, false, 16, 8, 3, 1); }},
};

TEST(Grey16Morphology, EveryFilterMatchesItsPlainReference)
{
    // The one-pixel-wide and one-pixel-high masks make every pixel a border pixel.
    const int sizes[][2] = {{1, 1}, {1, 5}, {6, 1}, {23, 17}};
    for (const Filter &f : kFilters)
        for (const auto &s : sizes) {
            const int w = s[0], h = s[1];
            const Buffer16 base = f.stride == 3 ? fixtures::noiseRGB48(w, h, 98) : fixtures::noiseGrey16(w, h, 98);
            for (int passes : {1, 2, 3}) {
                Buffer16 expected = base;
                for (int i = 0; i < passes; ++i)
                    expected = f.ref(expected, w, h);
                for (int threads : {1, 8}) {
                    fixtures::ThreadCountGuard guard(threads);
                    // The filter overwrites its input, so each run starts from a fresh copy.
                    Buffer16 m = base;
                    ASSERT_EQ(f.fn(passes, w, h, m.data()), 0);
                    EXPECT_EQ(m, expected) << f.name << " " << w << "x" << h << " passes " << passes;
                }
            }
        }
}

TEST(Grey16Morphology, SinglePixelsOneByOneAndErrors)
{
    Buffer16 m(7 * 7, 0);
    // Index 24 = 3 x 7 + 3 is the centre of the 7 x 7 mask, so all eight neighbours differ from it
    // and the full weight of 97 applies.
    m[24] = 65535;
    ASSERT_EQ(MP_MT_CalcSPGrey16Erode(1, 7, 7, m.data()), 0);
    EXPECT_EQ(m[24], 675); // 65535 / 97
    Buffer16 d(7 * 7, 65535);
    d[24] = 0;
    ASSERT_EQ(MP_MT_CalcSPGrey16Dilate(1, 7, 7, d.data()), 0);
    EXPECT_EQ(d[24], 64859); // 65535 * 96 / 97
    for (const Filter &f : kFilters) {
        // In a single pixel every clamped neighbour is the pixel itself, so no filter may change
        // it.
        Buffer16 one(f.stride, 4321), copy = one;
        EXPECT_EQ(f.fn(3, 1, 1, one.data()), 0) << f.name;
        EXPECT_EQ(one, copy) << f.name;
        Buffer16 flat(5 * 4 * f.stride, 1234), flatCopy = flat;
        EXPECT_EQ(f.fn(2, 5, 4, flat.data()), 0);
        // Zero passes counts as success and does nothing.
        EXPECT_EQ(f.fn(0, 5, 4, flat.data()), 0);
        EXPECT_EQ(f.fn(1, 5, 4, nullptr), -2) << f.name;
        EXPECT_EQ(f.fn(1, 0, 0, nullptr), -2) << f.name; // null wins over a bad size
        EXPECT_EQ(f.fn(1, 0, 4, flat.data()), -7) << f.name;
        EXPECT_EQ(f.fn(1, 5, -1, flat.data()), -7) << f.name;
        EXPECT_EQ(flat, flatCopy) << f.name;
    }
}

// The median of a large mask and the erosion of a calculation's work mask
// on one thread are long stretches: each row looks at the cancel request
// first, and a request ends them with the cancel code and the mask as it
// was.
TEST(Grey16Morphology, TheLookingFiltersLookBeforeEachRowAndACancelLeavesTheMask)
{
    const int w = 31, h = 40;
    const Buffer16 base = fixtures::noiseGrey16(w, h, 7);
    // The median and the looking erode.
    for (const Filter &f : {kFilters[0], kFilters[2]})
        for (int threads : {1, 4}) {
            SCOPED_TRACE(std::string(f.name) + " threads " + std::to_string(threads));
            fixtures::ThreadCountGuard guard(threads);
            // Far more looks than one run needs, so the countdown only measures and does not
            // cancel.
            constexpr int kMany = 1 << 20;
            Buffer16 m = base;
            MP_SetCancelRequestAfterLooks(kMany);
            EXPECT_EQ(f.fn(1, w, h, m.data()), 0);
            // Has to be read before the next line resets the countdown.
            const int looks = kMany - MP_CancelRequestLooksLeft();
            MP_SetCancelRequestAfterLooks(0);
            EXPECT_EQ(m, f.ref(base, w, h));
            EXPECT_GE(looks, h);
            m = base;
            // Half the measured looks puts the request in the middle of the work, after some rows
            // have been computed.
            MP_SetCancelRequestAfterLooks(looks / 2);
            EXPECT_EQ(f.fn(1, w, h, m.data()), MP_ERR_CANCELLED);
            MP_SetCancelRequestAfterLooks(0);
            // The request is cleared as well as the countdown, so the next round starts without
            // one.
            MP_UI_SetIsCalculatingCancelRequest(0);
            EXPECT_EQ(m, base);
        }
}

TEST(Grey16Morphology, PasteBooleanTypes)
{
    const int w = 9, h = 7;
    const Buffer16 src = fixtures::noiseGrey16(w, h, 5), dstBase = fixtures::noiseGrey16(w, h, 6);
    // -1 and 4 lie outside the known types: the call still returns 0 and leaves the destination
    // alone.
    for (int type = -1; type <= 4; ++type) {
        Buffer16 expected = dstBase;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // Plain int lets the difference go below zero before abs: 100 and 300 give 200, not a
            // wrapped value.
            const int a = dstBase[i], b = src[i];
            switch (type) {
            case 0: expected[i] = std::uint16_t(b); break;
            case 1: expected[i] = std::uint16_t(std::max(a, b)); break;
            case 2: expected[i] = std::uint16_t(std::min(a, b)); break;
            case 3: expected[i] = std::uint16_t(std::abs(a - b)); break;
            default: break;
            }
        }
        for (int threads : {1, 8}) {
            fixtures::ThreadCountGuard guard(threads);
            Buffer16 dst = dstBase;
            EXPECT_EQ(MP_MT_CalcSPGrey16PasteBoolean(type, w, h, src.data(), dst.data()), 0);
            EXPECT_EQ(dst, expected) << "type " << type;
        }
    }
    Buffer16 same = src;
    ASSERT_EQ(MP_MT_CalcSPGrey16PasteBoolean(3, w, h, src.data(), same.data()), 0);
    EXPECT_EQ(same, Buffer16(src.size(), 0));
    Buffer16 dst = dstBase;
    EXPECT_EQ(MP_MT_CalcSPGrey16PasteBoolean(1, w, h, nullptr, dst.data()), -2);
    // Both the width and the pointer are bad here, and the null pointer is the one reported.
    EXPECT_EQ(MP_MT_CalcSPGrey16PasteBoolean(1, 0, h, src.data(), nullptr), -2);
    EXPECT_EQ(MP_MT_CalcSPGrey16PasteBoolean(1, 0, h, src.data(), dst.data()), -7);
    EXPECT_EQ(MP_MT_CalcSPGrey16PasteBoolean(1, w, 0, src.data(), dst.data()), -7);
    EXPECT_EQ(dst, dstBase);
}

} // namespace
