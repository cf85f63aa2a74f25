/*
 * Checks the brush functions that paint, smooth and flatten a map of shorts, and the preview
 * picture, by comparing them with slow reference versions written here. One shape table decides
 * which pixels a brush covers and how strongly, and the paint, flatten and smooth references share
 * it, so a change to a shape's rule belongs there. Each case copies a seeded start map, runs the
 * real call on one copy and the reference on another, and wants exact equality. Brush type,
 * panorama mode and preview buffer are global state, set before a call and put back after each
 * test.
 */
#include "core/paint/MP_weight_brush.h"

#include "core/paint/MP_brush_buffer.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace test_weight_brush_local {

using Map = std::vector<short>;

// Brush type and panorama mode for one test, the clamp table as the core's
// initialisation fills it.
class WeightBrush : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The index is the value plus 65536, so the table covers -65536 to 65535, enough for the
        // sum of any two shorts. A sum of 40000 sits at index 105536 and reads 32767; -32768 reads
        // -32767, which keeps the range symmetric.
        for (int v = -65536; v < 65536; ++v)
            MP_brtemp_table[v + 65536] = std::int16_t(std::clamp(v, -32767, 32767));
    }
    void TearDown() override
    {
        // These settings outlive the fixture object, so without the reset a test that ends in
        // another shape or in panorama mode would change the start of the next one. Freeing the
        // buffer keeps a cached preview from being carried over.
        MP_UI_SetBrushTypeMode(0);
        MP_UI_SetPainterPanoramaMode(0);
        MP_BrushBufferFree();
    }
};

// The same seed gives the same map, so a failure can be repeated. -32768 is left out: the painted
// result is clamped to -32767, so adding zero to -32768 would still change it.
Map noiseMap(int w, int h, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> d(-32767, 32767);
    Map m(std::size_t(w) * h);
    for (auto &v : m)
        v = short(d(gen));
    return m;
}

// The shapes as a table, written plainly: whether offset (dx, dy) of a brush
// of s = int(size) is in the region, and its falloff.
bool inShape(int type, long dx, long dy, long s, float size, float *f)
{
    // Integer division makes the small shapes collapse: s = 10 gives h = 5 and e = 1, while s = 7
    // gives h = 3 and e = 0, a bar one pixel thick. The falloff divides by the untruncated size
    // instead, so at size 7.5 the outermost offset 7 still has about 0.07.
    const long h = s / 2, e = s / 8, ax = std::labs(dx), ay = std::labs(dy);
    auto lin = [&](long m) { return 1.0f - float(m) / size; };
    // This test must come before the switch: it keeps s * s - dy * dy from going negative under
    // the square root. It also returns without writing the falloff, so callers may use that only
    // after a true result.
    if (ax > s || ay > s)
        return false;
    switch (type) {
    case 0:
        *f = float(s * s - dx * dx - dy * dy) / (size * size);
        // The half width of each row is cut to a whole number: s = 10 and dy = 5 give sqrt(75) =
        // 8.66, so columns up to 8 on either side belong to the circle.
        return ax <= long(std::sqrt(double(s * s - dy * dy)));
    case 1:
        *f = lin(std::max(ax, ay));
        return true;
    case 2:
        *f = 1;
        return true;
    case 3:
        *f = lin(ax + ay);
        // The strict comparison leaves out the four tips, and at s = 0 the whole diamond, where
        // the square of type 1 would still cover its centre pixel.
        return ax + ay < s;
    case 4:
        *f = lin(std::max(ax, 2 * ay));
        return ay <= h;
    case 5:
        *f = lin(std::max(2 * ax, ay));
        return ax <= h;
    case 6:
        *f = 1;
        // With s = 10 the rows run from -5 to 4, and the half width grows from 0 at the top to 9
        // at the bottom.
        return dy >= -h && dy < h && ax <= dy + h;
    case 7:
        *f = 1;
        // Not an exact mirror of type 6: with s = 10 the half width shrinks from 10 at the top to
        // 1 in the last row, so the lower end is three pixels wide, not one.
        return dy >= -h && dy < h && ax <= h - dy;
    case 8:
        *f = lin(std::max(ax, 8 * ay));
        return ay <= e;
    case 9:
        *f = lin(std::max(8 * ax, ay));
        return ax <= e;
    }
    return false;
}

Map naivePaint(Map m, int w, int h, int type, float x, float y, float size, float strength)
{
    strength = std::clamp(strength, -1.0f, 1.0f);
    // Casting cuts towards zero, so a centre of 25.7 means column 25. Offsets are whole pixels
    // from that centre, never from the fractional position.
    const long s = long(size), cx = long(x), cy = long(y);
    for (long row = cy - s; row <= cy + s; ++row)
        for (long col = cx - s; col <= cx + s; ++col) {
            float f = 0;
            if (row < 0 || col < 0 || row >= h || col >= w || !inShape(type, col - cx, row - cy, s, size, &f))
                continue;
            float A = f * strength * 32767.0f;
            if (type == 3)
                A = f * strength * 0.5f * 32767.0f;
            // The shapes without falloff add a quarter of the full range per stroke: strength 1
            // gives 8191.75, cut to 8191 when it is added.
            if (type == 2 || type == 6 || type == 7)
                A = strength * 0.25f * 32767.0f;
            short &v = m[std::size_t(row) * w + col];
            v = short(std::clamp(int(v) + int(A), -32767, 32767));
        }
    return m;
}

// A box of radius 35 over the window, edges clamped, each mean rounded to
// the nearest value, written plainly.
std::vector<std::int16_t> naiveBox(const std::vector<std::int16_t> &in, long n)
{
    // Division is by 2 * 35 + 1 = 71 samples. As 71 is odd, a mean never lies exactly halfway
    // between two integers, so the rule for ties cannot matter.
    auto mean = [](long long sum) { return std::int16_t(std::llround(double(sum) / 71.0)); };
    std::vector<std::int16_t> hor(in.size()), out(in.size());
    for (long y = 0; y < n; ++y)
        for (long x = 0; x < n; ++x) {
            long long sum = 0;
            for (long k = -35; k <= 35; ++k)
                sum += in[std::size_t(y * n + std::clamp(x + k, 0L, n - 1))];
            hor[std::size_t(y * n + x)] = mean(sum);
        }
    // The vertical pass reads means already rounded to 16 bits. Summing the full 71 by 71 square
    // and rounding once could differ by a unit and break the exact comparison.
    for (long y = 0; y < n; ++y)
        for (long x = 0; x < n; ++x) {
            long long sum = 0;
            for (long k = -35; k <= 35; ++k)
                sum += hor[std::size_t(std::clamp(y + k, 0L, n - 1) * n + x)];
            out[std::size_t(y * n + x)] = mean(sum);
        }
    return out;
}

// Smoothing as described: a window of 2s + 70 around the square, rows
// clamped, columns clamped or wrapped, blurred with radius 35 in one pass,
// blended under the brush.
Map naiveSmooth(Map m, int w, int h, int type, float x, float y, float size, bool panorama)
{
    // The window has 35 columns before the square but only 34 after it. For s = 10 it is 90 wide
    // and the column at cx + 10 has index 55; its mean needs index 90, and the clamp in the box
    // repeats 89 instead.
    const long s = long(size), cx = long(x), cy = long(y), n = 2 * s + 70;
    std::vector<std::int16_t> win(std::size_t(n * n));
    for (long i = 0; i < n; ++i)
        for (long j = 0; j < n; ++j) {
            const long row = std::clamp(cy - s - 35 + i, 0L, long(h) - 1);
            long col = cx - s - 35 + j;
            // The remainder of a negative column is negative, hence the added width: for w = 53,
            // column -9 becomes 44. Only the samples wrap; pixels of the brush beyond the map's
            // sides are still skipped below.
            col = panorama ? ((col % w) + w) % w : std::clamp(col, 0L, long(w) - 1);
            win[std::size_t(i * n + j)] = m[std::size_t(row) * w + col];
        }
    win = naiveBox(win, n);
    const Map src = m;
    for (long row = cy - s; row <= cy + s; ++row)
        for (long col = cx - s; col <= cx + s; ++col) {
            float f = 0;
            const long dx = col - cx, dy = row - cy;
            if (row < 0 || col < 0 || row >= h || col >= w || !inShape(type, dx, dy, s, size, &f))
                continue;
            if (type <= 3) {
                // The bottom row and the right end stay; for the diamond neither is in it.
                const long right = type == 0 ? long(std::sqrt(double(s * s - dy * dy))) : s;
                // For the circle this also spares the topmost pixel: at dy = -s the row is a
                // single column, which is its own right end. With s = 0, types 0 to 3 change
                // nothing at all.
                if (dy == s || dx == right)
                    continue;
            }
            // Only the round brush can replace a pixel entirely by its blurred value, at the
            // centre with a whole-number size. The others blend in at most half of it.
            const float c = type == 0 ? f : (type == 2 || type == 6 || type == 7) ? 0.5f : f * 0.5f;
            const float b = win[std::size_t((row - cy + s + 35) * n + (col - cx + s + 35))];
            const float v = src[std::size_t(row) * w + col];
            m[std::size_t(row) * w + col] = short(std::clamp(int(v * (1.0f - c) + b * c), -32767, 32767));
        }
    return m;
}

std::size_t at(int w, int x, int y) { return std::size_t(y) * w + x; }

TEST_F(WeightBrush, RoundBrushValues)
{
    const int w = 41, h = 41;
    Map m(std::size_t(w) * h, 0);
    MP_UI_BrushPaint(w, h, m.data(), 20.0f, 20.0f, 10.0f, 1.0f);
    EXPECT_EQ(32767, m[at(w, 20, 20)]);
    for (const auto &[x, y] : {std::pair{30, 20}, {10, 20}, {20, 30}, {20, 10}})
        EXPECT_EQ(0, m[at(w, x, y)]) << x << "," << y;
    // Five pixels out the falloff is (100 - 25) / 100 = 0.75, and 0.75 * 32767 = 24575.25 is cut
    // to 24575. The rim at distance 10 is inside the shape but has falloff 0.
    EXPECT_EQ(24575, m[at(w, 25, 20)]);
    EXPECT_EQ(24575, m[at(w, 20, 15)]);
    EXPECT_EQ(0, m[at(w, 31, 20)]);
    // Twice: saturated, never beyond.
    MP_UI_BrushPaint(w, h, m.data(), 20.0f, 20.0f, 10.0f, 1.0f);
    EXPECT_EQ(32767, m[at(w, 20, 20)]);
    EXPECT_EQ(32767, m[at(w, 25, 20)]);
    Map neg(std::size_t(w) * h, 0);
    MP_UI_BrushPaint(w, h, neg.data(), 20.0f, 20.0f, 10.0f, -1.0f);
    MP_UI_BrushPaint(w, h, neg.data(), 20.0f, 20.0f, 10.0f, -1.0f);
    EXPECT_EQ(-32767, neg[at(w, 20, 20)]);
    EXPECT_EQ(-32767, *std::min_element(neg.begin(), neg.end()));
    // Strength 2 acts as 1.
    Map one(std::size_t(w) * h, 0), two(std::size_t(w) * h, 0);
    MP_UI_BrushPaint(w, h, one.data(), 17.5f, 22.0f, 9.0f, 1.0f);
    MP_UI_BrushPaint(w, h, two.data(), 17.5f, 22.0f, 9.0f, 2.0f);
    EXPECT_EQ(one, two);
}

// Every shape, inside the map (the round brush's fast path), at a corner,
// with its centre outside and wholly outside, against the table.
TEST_F(WeightBrush, PaintFlattenAndSmoothMatchTheShapes)
{
    const int w = 53, h = 47;
    const Map start = noiseMap(w, h, 3);
    struct Pos {
        float x, y, size;
    };
    // Size 0.5 is cut to s = 0, at most one pixel. The brush at x = 60 starts at column 54, just
    // past the last column 52, and the one of size 33 spills over the right and bottom edges.
    const Pos positions[] = {{26.0f, 23.0f, 10.0f}, {25.7f, 20.2f, 7.5f}, {2.0f, 3.0f, 9.0f},
                             {-4.0f, 50.0f, 12.0f}, {60.0f, 10.0f, 6.0f},  {-30.0f, -30.0f, 5.0f},
                             {26.0f, 23.0f, 0.5f},  {40.0f, 40.0f, 33.0f}};
    for (int type = 0; type <= 9; ++type) {
        MP_UI_SetBrushTypeMode(type);
        for (const Pos &p : positions)
            for (float strength : {1.0f, -0.6f, 0.3f}) {
                Map m = start;
                MP_UI_BrushPaint(w, h, m.data(), p.x, p.y, p.size, strength);
                ASSERT_EQ(m, naivePaint(start, w, h, type, p.x, p.y, p.size, strength))
                    << "paint type " << type << " at " << p.x << "," << p.y << " size " << p.size;
            }
        for (const Pos &p : positions) {
            Map flat = start, expect = start;
            MP_UI_BrushFlat(w, h, flat.data(), p.x, p.y, p.size);
            const long s = long(p.size), cx = long(p.x), cy = long(p.y);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    float f;
                    // Flattening ignores the falloff and, unlike smoothing, includes the bottom
                    // row and right end of every shape.
                    if (inShape(type, x - cx, y - cy, s, p.size, &f))
                        expect[at(w, x, y)] = 0;
                }
            ASSERT_EQ(flat, expect) << "flatten type " << type << " at " << p.x << "," << p.y;
            for (int panorama : {0, 1}) {
                // The mode stays at 1 after this loop, so later paint and flatten calls run in
                // panorama mode too; their expected maps do not depend on it.
                MP_UI_SetPainterPanoramaMode(panorama);
                Map sm = start;
                MP_UI_BrushSmooth(w, h, sm.data(), p.x, p.y, p.size);
                ASSERT_EQ(sm, naiveSmooth(start, w, h, type, p.x, p.y, p.size, panorama == 1))
                    << "smooth type " << type << " at " << p.x << "," << p.y << " panorama " << panorama;
            }
        }
    }
}

TEST_F(WeightBrush, SmoothKeepsAConstantMapAndWrapsInPanorama)
{
    const int w = 60, h = 40;
    for (short value : {short(10000), short(-20000), short(32767), short(0)})
        for (int type = 0; type <= 9; ++type) {
            MP_UI_SetBrushTypeMode(type);
            Map m(std::size_t(w) * h, value);
            MP_UI_BrushSmooth(w, h, m.data(), 30.0f, 20.0f, 12.0f);
            MP_UI_BrushSmooth(w, h, m.data(), 1.0f, 1.0f, 12.0f);
            // One unit of slack is needed because the blend is cut to an integer: float rounding
            // can bring it just below the constant, which then loses 1.
            for (short v : m)
                ASSERT_LE(std::abs(int(v) - int(value)), 1) << "type " << type << " value " << value;
        }
    // The right-most columns reach a brush at the left edge only in panorama mode.
    MP_UI_SetBrushTypeMode(0);
    Map edge(std::size_t(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = w - 5; x < w; ++x)
            edge[at(w, x, y)] = 30000;
    Map plain = edge, pano = edge;
    // Clamped, the window ends at column 0 + 8 + 34 = 42, short of the bright columns from 55 on,
    // so nothing but zeros is blended.
    MP_UI_BrushSmooth(w, h, plain.data(), 0.0f, 20.0f, 8.0f);
    EXPECT_EQ(plain, edge);
    MP_UI_SetPainterPanoramaMode(1);
    MP_UI_BrushSmooth(w, h, pano.data(), 0.0f, 20.0f, 8.0f);
    // The centre pixel takes the blurred value whole. Five of its 71 columns wrap onto the bright
    // strip, so the mean is 5 * 30000 / 71, about 2113, and the vertical pass keeps it.
    EXPECT_GT(pano[at(w, 0, 20)], 1000);
}

// Unknown types, null maps and non-finite or absurd arguments draw nothing.
TEST_F(WeightBrush, NothingIsDrawnForBadArguments)
{
    const int w = 30, h = 20;
    const Map start = noiseMap(w, h, 8);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Args {
        int type;
        float x, y, size, strength;
    };
    // The last row would cover the map if its huge numbers were taken literally, from -8e9 to 2e9,
    // yet it too must leave the map alone.
    const Args rows[] = {
        {10, 15, 10, 5, 1},      {-1, 15, 10, 5, 1},   {0, nan, 10, 5, 1},     {0, 15, inf, 5, 1},
        {3, 15, 10, nan, 1},     {0, 15, 10, inf, 1},  {0, 15, 10, 5, nan},    {1, 15, 10, 0, 1},
        {0, 15, 10, -4, 1},      {0, 3e9f, 10, 5, 1},  {2, -3e9f, -3e9f, 5e9f, 1},
    };
    for (const Args &a : rows) {
        MP_UI_SetBrushTypeMode(a.type);
        Map m = start;
        MP_UI_BrushPaint(w, h, m.data(), a.x, a.y, a.size, a.strength);
        // Only painting takes a strength. In the row where that is NaN the other arguments are
        // valid, so smoothing and flattening would rightly change the map.
        if (std::isfinite(a.strength)) {
            MP_UI_BrushSmooth(w, h, m.data(), a.x, a.y, a.size);
            MP_UI_BrushFlat(w, h, m.data(), a.x, a.y, a.size);
        }
        EXPECT_EQ(m, start) << "type " << a.type << " x " << a.x << " y " << a.y << " size " << a.size
                            << " strength " << a.strength;
    }
    MP_UI_SetBrushTypeMode(0);
    MP_UI_BrushPaint(w, h, nullptr, 15, 10, 5, 1);
    MP_UI_BrushSmooth(w, h, nullptr, 15, 10, 5);
    MP_UI_BrushFlat(w, h, nullptr, 15, 10, 5);
    MP_UI_SetBrushTypeMode(10);
    MP_UI_BrushGenerateToBuffer(21, 21, 255, 0, 0, 1.0f);
    ASSERT_NE(nullptr, MP_Brush_buffer);
    EXPECT_TRUE(std::all_of(MP_Brush_buffer, MP_Brush_buffer + 21 * 21, [](std::uint32_t v) { return v == 0; }));
}

std::uint32_t previewAt(int sx, int x, int y) { return MP_Brush_buffer[std::size_t(y) * sx + x]; }

TEST_F(WeightBrush, PreviewPixelsAndCache)
{
    MP_UI_SetBrushTypeMode(0);
    MP_UI_BrushGenerateToBuffer(129, 129, 0x12, 0x34, 0x56, 1.0f);
    ASSERT_NE(nullptr, MP_Brush_buffer);
    EXPECT_EQ(0x1F123456u, previewAt(129, 64, 64)); // a = 31 at the centre
    EXPECT_EQ(0u, previewAt(129, 0, 0));             // outside the circle: no colour
    EXPECT_EQ(0x01123456u, previewAt(129, 64, 1));   // the rim keeps alpha 1
    // Unchanged parameters keep the picture (a mark survives) ...
    std::uint32_t *picture = MP_Brush_buffer;
    // Pixel 0 lies outside the circle, where a fresh drawing writes 0, so the mark shows whether
    // the picture was drawn again.
    picture[0] = 0xDEADBEEF;
    MP_UI_BrushGenerateToBuffer(129, 129, 0x12, 0x34, 0x56, 1.0f);
    EXPECT_EQ(0xDEADBEEFu, MP_Brush_buffer[0]);
    // ... a new opacity alone draws it anew.
    MP_UI_BrushGenerateToBuffer(129, 129, 0x12, 0x34, 0x56, 4.0f);
    EXPECT_EQ(0u, MP_Brush_buffer[0]);
    // Opacity scales the centre alpha: 31 * 4 = 124 = 0x7C. At opacity 100 the product 3100 is
    // capped at 0xFF.
    EXPECT_EQ(0x7C123456u, previewAt(129, 64, 64));
    MP_UI_BrushGenerateToBuffer(129, 129, 0x12, 0x34, 0x56, 100.0f);
    EXPECT_EQ(0xFF123456u, previewAt(129, 64, 64));
    // Other shapes: alpha from the falloff, colour everywhere.
    struct Row {
        int type, x, y;
        std::uint32_t value;
    };
    const Row rows[] = {{1, 32, 32, 0x20123456u}, {1, 48, 32, 0x10123456u}, {2, 0, 0, 0x10123456u},
                        {3, 32, 32, 0x20123456u}, {3, 0, 0, 0x00123456u},  {4, 32, 5, 0x00123456u},
                        {6, 32, 20, 0x10123456u}, {6, 40, 20, 0x00123456u}, {7, 40, 20, 0x10123456u},
                        {9, 32, 48, 0x10123456u}};
    for (const Row &r : rows) {
        // From one type to the next only the shape changes, with sides, colour and opacity the
        // same, so a cache that overlooked the type would return the old picture and fail here.
        MP_UI_SetBrushTypeMode(r.type);
        MP_UI_BrushGenerateToBuffer(65, 65, 0x12, 0x34, 0x56, 1.0f);
        ASSERT_NE(nullptr, MP_Brush_buffer);
        EXPECT_EQ(r.value, previewAt(65, r.x, r.y)) << "type " << r.type << " at " << r.x << "," << r.y;
    }
    // Sides out of range leave no picture.
    MP_UI_BrushGenerateToBuffer(0, 10, 1, 2, 3, 1.0f);
    EXPECT_EQ(nullptr, MP_Brush_buffer);
    MP_UI_BrushGenerateToBuffer(1 << 20, 1 << 20, 1, 2, 3, 1.0f);
    EXPECT_EQ(nullptr, MP_Brush_buffer);
    MP_UI_BrushGenerateToBuffer(1, 1, 300, -5, 3, std::numeric_limits<float>::quiet_NaN());
    ASSERT_NE(nullptr, MP_Brush_buffer);
    // Colour parts are clamped to a byte, 300 to 0xFF and -5 to 0, and a NaN opacity gives alpha
    // 0.
    EXPECT_EQ(0x00FF0003u, MP_Brush_buffer[0]);
}

} // namespace test_weight_brush_local
