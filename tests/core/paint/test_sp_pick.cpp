#include "core/paint/MP_sp_pick.h"

#include "core/paint/MP_paint_services.h"
#include "core/pixels/MP_boxblur.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"
#include "tests/support/PhotoFixture.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace test_sp_pick_local {

using fixtures::Buffer16;

// A natural photograph as RGB48 of w x h (empty when it cannot be read).
inline Buffer16 photo(int w, int h) { return mptest::photoRGB48(w, h); }

// Each test starts without a cached copy, so that one test's copy of
// another image of the same size is never reused.
class SPPick : public ::testing::Test
{
protected:
    void SetUp() override { MP_UI_ReleaseCreateMaskBuffer(); }
    void TearDown() override { MP_UI_ReleaseCreateMaskBuffer(); }
};

// The pick written plainly on the create-mask copy it used.
Buffer16 naivePick(int kind, bool solid, int x, int y, int w, int h, float tolerance, Buffer16 mask,
                   const std::uint16_t *copy)
{
    const float t = std::isnan(tolerance) ? 0.0f : std::clamp(tolerance, 0.0f, 1.0f);
    const long long T = std::max(1, int(t * t * 16383.0f));
    long long sum[3] = {0, 0, 0};
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const int xx = std::clamp(x + dx, 0, w - 1), yy = std::clamp(y + dy, 0, h - 1);
            for (int c = 0; c < 3; ++c)
                sum[c] += copy[(std::size_t(yy) * w + xx) * 3 + c];
        }
    const long long R = sum[0] / 49, G = sum[1] / 49, B = sum[2] / 49;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        const long long r = copy[i * 3], g = copy[i * 3 + 1], b = copy[i * 3 + 2];
        const long long D = kind == 0 ? std::llabs(((R + B + 2 * G) >> 2) - ((r + b + 2 * g) >> 2)) >> 2
                                      : (std::llabs(R - r) + 2 * std::llabs(G - g) + std::llabs(B - b)) >> 4;
        const long long v = D < T ? (T * 65535 - D * 65535) / T : -1;
        if (solid)
            mask[i] = std::uint16_t(v < 0 ? 0 : v);
        else if (v > mask[i])
            mask[i] = std::uint16_t(v);
    }
    return mask;
}

// The blurred copies: mode 0 the image, mode 1 its chromaticity, each
// blurred with kernel 2 in two passes below 3 megapixels; kept while size
// and mode stay, rebuilt when either changes.
TEST_F(SPPick, CreateMaskBufferModesAndCache)
{
    const int w = 37, h = 23;
    const Buffer16 img = fixtures::noiseRGB48(w, h, 5);
    for (int mode : {0, 1}) {
        Buffer16 expect = img;
        if (mode == 1)
            for (std::size_t i = 0; i < expect.size(); i += 3) {
                float c[3];
                for (int k = 0; k < 3; ++k) {
                    const float v = float(img[i + k]) / 65535.0f;
                    c[k] = v * v + 0.001f;
                }
                const float t = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
                for (int k = 0; k < 3; ++k)
                    expect[i + k] = std::uint16_t(int(c[k] * 65535.0f / t));
            }
        ASSERT_EQ(0, MP_MT_BlurUnsignedShort3BufferKernelSize(2, 2, w, h, expect.data(), expect.data(), 6, 6));
        unsigned short *buf = MP_UI_AllocCreateMaskBuffer(w, h, img.data(), mode);
        ASSERT_NE(nullptr, buf);
        EXPECT_EQ(Buffer16(buf, buf + expect.size()), expect) << "mode " << mode;
        EXPECT_EQ(mode, MP_SP_CreateMaskBufferMode);
        // Same size and mode: the same buffer, not rebuilt from the new image.
        const Buffer16 other = fixtures::flatRGB48(w, h, 1, 2, 3);
        EXPECT_EQ(buf, MP_UI_AllocCreateMaskBuffer(w, h, other.data(), mode));
        EXPECT_EQ(Buffer16(buf, buf + expect.size()), expect);
    }
    // Another size: a buffer of the new size with the new picture.
    const Buffer16 small = fixtures::flatRGB48(5, 4, 1000, 2000, 3000);
    Buffer16 smallBlurred = small;
    ASSERT_EQ(0, MP_MT_BlurUnsignedShort3BufferKernelSize(2, 2, 5, 4, small.data(), smallBlurred.data(), 6, 6));
    unsigned short *buf = MP_UI_AllocCreateMaskBuffer(5, 4, small.data(), 0);
    ASSERT_NE(nullptr, buf);
    EXPECT_EQ(5u, MP_SP_CreateMaskBufferSizeX);
    EXPECT_EQ(4, MP_SP_CreateMaskBufferSizeY);
    EXPECT_EQ(Buffer16(buf, buf + small.size()), smallBlurred);
    // Bad input: no buffer, and the old one is gone.
    EXPECT_EQ(nullptr, MP_UI_AllocCreateMaskBuffer(6, 4, nullptr, 0));
    EXPECT_EQ(nullptr, MP_SP_CreateMaskBuffer);
    EXPECT_EQ(nullptr, MP_UI_AllocCreateMaskBuffer(0, 4, small.data(), 0));
    EXPECT_EQ(nullptr, MP_UI_AllocCreateMaskBuffer(5, 0, small.data(), 0));
}

TEST_F(SPPick, BlurredRGBFromPosClampsToTheBuffer)
{
    // 3 x 2 picture, red = 10 x column + 100 x row.
    Buffer16 pic(3 * 2 * 3);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            pic[(y * 3 + x) * 3] = std::uint16_t(10 * x + 100 * y), pic[(y * 3 + x) * 3 + 1] = 7;
    int r = -1, g = -1, b = -1;
    MP_CreateBlurredRGBFromPos(0, 0, 3, 2, pic.data(), 1, &r, &g, &b);
    // Rows 0, 0, 1 and columns 0, 0, 1: red (0 + 0 + 10) x 2 + (100 + 100 + 110) = 330 / 9.
    EXPECT_EQ(330 / 9, r);
    EXPECT_EQ(7, g);
    EXPECT_EQ(0, b);
    MP_CreateBlurredRGBFromPos(50, -50, 3, 2, pic.data(), 0, &r, nullptr, &b);
    EXPECT_EQ(20, r);
    MP_CreateBlurredRGBFromPos(1, 1, 3, 2, nullptr, 3, &r, &g, &b);
    EXPECT_EQ(0, r + g + b);
    MP_CreateBlurredRGBFromPos(1, 1, 3, 2, pic.data(), -4, &r, &g, &b);
    EXPECT_EQ(110, r);
}

// Every pick against the plain pick on the copy it used, on a real photo,
// with a mask that held something before.
TEST_F(SPPick, PicksMatchThePlainPick)
{
    const int w = 120, h = 80;
    const Buffer16 img = photo(w, h);
    if (img.empty())
        GTEST_SKIP() << "mate-backgrounds is not installed";
    const Buffer16 before = fixtures::noiseGrey16(w, h, 9);
    const float tolerances[] = {0.0f, 0.15f, 0.4f, 1.0f, NAN, -2.0f, 3.0f};
    for (int kind : {0, 1})
        for (int additive : {0, 1})
            for (float tol : tolerances) {
                const int x = 70, y = 30;
                Buffer16 mask = before;
                ASSERT_EQ(0, MP_UI_CreateMaskAtPos(kind, additive, x, y, w, h, tol, mask.data(), img.data()));
                ASSERT_NE(nullptr, MP_SP_CreateMaskBuffer);
                const Buffer16 expect =
                    naivePick(kind, additive != 1, x, y, w, h, tol, before, MP_SP_CreateMaskBuffer);
                EXPECT_EQ(mask, expect) << "kind " << kind << " additive " << additive << " tolerance " << tol;
                if (additive == 1) {
                    for (std::size_t i = 0; i < mask.size(); ++i)
                        ASSERT_GE(mask[i], before[i]) << "an additive pick lowered pixel " << i;
                }
            }
}

// Tolerance 0 picks only difference 0, at 65535; tolerance 1 gives every
// pixel of a photo a value; a solid pick zeroes the rest.
TEST_F(SPPick, ToleranceEnds)
{
    const int w = 40, h = 30;
    // Left part one flat grey, right part another: after the blur the flat
    // interiors share one colour exactly.
    Buffer16 img = fixtures::stepEdgeRGB48(w, h, 20, 20000, 40000);
    Buffer16 mask = fixtures::flatGrey16(w, h, 1234);
    ASSERT_EQ(0, MP_UI_CreateMaskAtPos(0, 0, 5, 15, w, h, 0.0f, mask.data(), img.data()));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint16_t v = mask[std::size_t(y) * w + x];
            if (x < 18)
                EXPECT_EQ(65535, v) << x << "," << y;
            else if (x > 21)
                EXPECT_EQ(0, v) << x << "," << y;
            else
                EXPECT_TRUE(v == 0 || v == 65535);
        }
    const Buffer16 pic = photo(64, 48);
    if (pic.empty())
        GTEST_SKIP() << "mate-backgrounds is not installed";
    MP_UI_ReleaseCreateMaskBuffer();
    Buffer16 all(64 * 48, 0);
    ASSERT_EQ(0, MP_UI_CreateMaskAtPos(1, 0, 10, 10, 64, 48, 1.0f, all.data(), pic.data()));
    EXPECT_EQ(0, std::count(all.begin(), all.end(), std::uint16_t(0)));
}

// By colour, a dark and a bright area of one hue are alike; by luminance
// they are not.
TEST_F(SPPick, ColourIgnoresBrightness)
{
    const int w = 40, h = 20;
    Buffer16 img(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float k = x < w / 2 ? 1.0f : 4.0f;
            std::uint16_t *p = &img[(std::size_t(y) * w + x) * 3];
            p[0] = std::uint16_t(0.2f * k * 65535.0f * 0.9f), p[1] = std::uint16_t(0.1f * k * 65535.0f * 0.9f),
            p[2] = std::uint16_t(0.05f * k * 65535.0f * 0.9f);
        }
    Buffer16 byColour(std::size_t(w) * h, 0), byLum(std::size_t(w) * h, 0);
    ASSERT_EQ(0, MP_UI_CreateMaskAtPos(1, 0, 5, 10, w, h, 0.3f, byColour.data(), img.data()));
    ASSERT_EQ(0, MP_UI_CreateMaskAtPos(0, 0, 5, 10, w, h, 0.3f, byLum.data(), img.data()));
    const std::size_t bright = std::size_t(10) * w + 35;
    EXPECT_GT(byColour[bright], 20000);
    EXPECT_EQ(0, byLum[bright]);
    EXPECT_EQ(65535, byColour[std::size_t(10) * w + 5]);
}

TEST_F(SPPick, ErrorsLeaveTheMask)
{
    const int w = 8, h = 6;
    const Buffer16 img = fixtures::noiseRGB48(w, h, 3);
    const Buffer16 before = fixtures::noiseGrey16(w, h, 4);
    Buffer16 mask = before;
    EXPECT_EQ(-99, MP_UI_CreateMaskAtPos(2, 0, 1, 1, w, h, 0.5f, mask.data(), img.data()));
    EXPECT_EQ(-99, MP_UI_CreateMaskAtPos(-1, 1, 1, 1, w, h, 0.5f, mask.data(), img.data()));
    EXPECT_EQ(-2, MP_UI_CreateMaskAtPos(0, 0, 1, 1, w, h, 0.5f, mask.data(), nullptr));
    EXPECT_EQ(-2, MP_UI_CreateMaskAtPos(1, 0, 1, 1, w, h, 0.5f, nullptr, img.data()));
    EXPECT_EQ(-7, MP_UI_CreateMaskAtPos(0, 0, 1, 1, 0, h, 0.5f, mask.data(), img.data()));
    EXPECT_EQ(-2, MP_UI_CreateMaskAtPosFromLuminance(1, 1, w, h, mask.data(), nullptr, 0.5f));
    EXPECT_EQ(-2, MP_UI_CreateMaskAtPosFromColor(1, 1, w, h, nullptr, img.data(), 0.5f));
    EXPECT_EQ(mask, before);
}

// ---- Flood fill ----------------------------------------------------------------

constexpr std::uint16_t kWall = 65535;

// The fill written plainly: breadth first over 4 neighbours from the seed,
// through pixels below V.
Buffer16 naiveFill(Buffer16 mask, int w, int h, int x, int y, unsigned opacity)
{
    if (x < 0 || y < 0 || x >= w || y >= h)
        return mask;
    const int V = std::max(0, int(opacity & 0xFFFF) - 192);
    std::vector<char> seen(mask.size(), 0);
    std::deque<std::pair<int, int>> q{{x, y}};
    seen[std::size_t(y) * w + x] = 1;
    while (!q.empty()) {
        const auto [cx, cy] = q.front();
        q.pop_front();
        mask[std::size_t(cy) * w + cx] = std::uint16_t(V);
        const int nb[4][2] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
        for (const auto &n : nb) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h)
                continue;
            const std::size_t i = std::size_t(n[1]) * w + n[0];
            if (!seen[i] && int(mask[i]) < V) {
                seen[i] = 1;
                q.push_back({n[0], n[1]});
            }
        }
    }
    return mask;
}

// A maze of H shapes nested `levels` deep with horizontal corridors at the
// leaves: every leaf is reached in the same round of the fill, so one
// front holds all leaves at once: 4^levels x (s / 2) cells for leaves of
// side s, far more than the mask's perimeter.
void hTree(Buffer16 &m, int w, int cx, int cy, int s, int level)
{
    auto open = [&](int x, int y) { m[std::size_t(y) * w + x] = 0; };
    const int q = s / 4;
    for (int x = cx - q; x <= cx + q; ++x)
        open(x, cy);
    if (level == 0)
        return;
    for (int y = cy - q; y <= cy + q; ++y) {
        open(cx - q, y);
        open(cx + q, y);
    }
    for (int dx : {-q, q})
        for (int dy : {-q, q})
            hTree(m, w, cx + dx, cy + dy, s / 2, level - 1);
}

// A corridor one pixel wide winding inward with walls one pixel thick.
Buffer16 spiral(int w, int h, int *cells)
{
    Buffer16 m(std::size_t(w) * h, kWall);
    auto isOpen = [&](int x, int y) { return m[std::size_t(y) * w + x] == 0; };
    auto inside = [&](int x, int y) { return x >= 1 && y >= 1 && x <= w - 2 && y <= h - 2; };
    const int dirs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    int x = 1, y = 1, d = 0, turnsWithoutMove = 0;
    m[std::size_t(y) * w + x] = 0;
    *cells = 1;
    while (turnsWithoutMove < 2) {
        const int nx = x + dirs[d][0], ny = y + dirs[d][1];
        if (inside(nx, ny) && !isOpen(nx, ny)) {
            // The new cell may touch only the cell it comes from, which
            // keeps a wall between this lap and the previous one.
            bool touches = false;
            for (const auto &e : dirs) {
                const int tx = nx + e[0], ty = ny + e[1];
                if ((tx != x || ty != y) && inside(tx, ty) && isOpen(tx, ty))
                    touches = true;
            }
            if (!touches) {
                m[std::size_t(ny) * w + nx] = 0;
                ++*cells;
                x = nx, y = ny;
                turnsWithoutMove = 0;
                continue;
            }
        }
        d = (d + 1) % 4;
        ++turnsWithoutMove;
    }
    return m;
}

struct FillCase {
    const char *name;
    int w, h;
    Buffer16 mask;
    int x, y;
    unsigned opacity;
};

std::vector<FillCase> fillCases()
{
    std::vector<FillCase> cases;
    cases.push_back({"opacity 192: only the seed, to 0", 17, 9, fixtures::noiseGrey16(17, 9, 1), 4, 4, 192});
    cases.push_back({"opacity 0", 17, 9, fixtures::noiseGrey16(17, 9, 2), 0, 8, 0});
    cases.push_back({"empty mask", 23, 11, Buffer16(23 * 11, 0), 22, 0, 192 + 5000});
    cases.push_back({"opacity as 16 bits", 23, 11, Buffer16(23 * 11, 0), 3, 3, 65536u * 3 + 192 + 700});
    {
        Buffer16 m(31 * 31, 0);
        for (int i = 0; i < 31; ++i)
            m[std::size_t(i) * 31 + i] = kWall; // a diagonal wall: touching corners only
        cases.push_back({"diagonal gaps block", 31, 31, m, 20, 5, 192 + 30000});
    }
    {
        Buffer16 m = fixtures::noiseGrey16(64, 40, 11);
        cases.push_back({"noise, seed on a barrier", 64, 40, m, 30, 20, 192 + 20000});
    }
    {
        Buffer16 m = photo(96, 64);
        if (!m.empty()) {
            Buffer16 lum(96 * 64);
            for (std::size_t i = 0; i < lum.size(); ++i)
                lum[i] = std::uint16_t((int(m[i * 3]) + 2 * int(m[i * 3 + 1]) + int(m[i * 3 + 2])) / 4);
            cases.push_back({"photo luminance", 96, 64, lum, 48, 32, 192 + 30000});
        }
    }
    int cells = 0;
    cases.push_back({"spiral corridor", 61, 45, spiral(61, 45, &cells), 1, 1, 192 + 1000});
    cases.push_back({"one pixel", 1, 1, Buffer16(1, 500), 0, 0, 192 + 400});
    cases.push_back({"one row", 9, 1, Buffer16{0, 0, 0, 9, 0, 0, 0, 0, 0}, 1, 0, 192 + 9});
    for (const auto &[x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {23, 0}, {0, 11}, {INT_MIN, INT_MAX}})
        cases.push_back({"seed outside", 23, 11, Buffer16(23 * 11, 0), x, y, 192 + 5000});
    return cases;
}

TEST(SPFill, MatchesThePlainFill)
{
    for (const FillCase &c : fillCases()) {
        Buffer16 mask = c.mask;
        MP_UI_FillMaskAtPos(c.x, c.y, c.w, c.h, mask.data(), c.opacity);
        EXPECT_EQ(mask, naiveFill(c.mask, c.w, c.h, c.x, c.y, c.opacity)) << c.name;
    }
}

TEST(SPFill, EdgeCasesByValue)
{
    // Opacity 192 or less: V = 0, every pixel a barrier, only the seed changes.
    Buffer16 noise = fixtures::noiseGrey16(17, 9, 1), m = noise;
    MP_UI_FillMaskAtPos(4, 4, 17, 9, m.data(), 100);
    noise[4 * 17 + 4] = 0;
    EXPECT_EQ(m, noise);
    // An empty mask becomes V everywhere.
    Buffer16 empty(23 * 11, 0);
    MP_UI_FillMaskAtPos(3, 7, 23, 11, empty.data(), 192 + 777);
    EXPECT_EQ(empty, Buffer16(23 * 11, 777));
    // A seed outside changes nothing; a null mask is ignored.
    Buffer16 keep(23 * 11, 0);
    MP_UI_FillMaskAtPos(23, 0, 23, 11, keep.data(), 192 + 777);
    MP_UI_FillMaskAtPos(-1, 5, 23, 11, keep.data(), 192 + 777);
    EXPECT_EQ(keep, Buffer16(23 * 11, 0));
    MP_UI_FillMaskAtPos(1, 1, 23, 11, nullptr, 192 + 777);
    MP_UI_FillMaskAtPos(0, 0, 0, 11, keep.data(), 192 + 777);
    EXPECT_EQ(keep, Buffer16(23 * 11, 0));
}

// Mazes whose fill fronts outgrow 4 x (w + h + 1) points are filled
// completely: the largest front is read from the fill's own report.
TEST(SPFill, MazesWithLongFrontsFillCompletely)
{
    const int n = 512;
    Buffer16 maze(std::size_t(n) * n, kWall);
    hTree(maze, n, n / 2, n / 2, n, 5);
    const int saved = MP_UI_GetShowExecuteKernelOutput();
    MP_UI_SetShowExecuteKernelOutput(1);
    Buffer16 m = maze;
    testing::internal::CaptureStdout();
    MP_UI_FillMaskAtPos(n / 2, n / 2, n, n, m.data(), 192 + 1000);
    const std::string out = testing::internal::GetCapturedStdout();
    MP_UI_SetShowExecuteKernelOutput(saved);
    const std::size_t at = out.find("MaxAm: ");
    ASSERT_NE(std::string::npos, at) << out;
    const long front = std::atol(out.c_str() + at + 7);
    EXPECT_GT(front, 4L * (n + n + 1));
    EXPECT_NE(std::string::npos, out.find("MP_UI_FillMaskAtPos(ipx=256, ipy=256, isizex=512, isizey=512, *mask="));
    EXPECT_NE(std::string::npos, out.find("Free Memory..... "));
    const std::size_t open = std::size_t(std::count(maze.begin(), maze.end(), std::uint16_t(0)));
    EXPECT_EQ(open, std::size_t(std::count(m.begin(), m.end(), std::uint16_t(1000))));
    EXPECT_EQ(m, naiveFill(maze, n, n, n / 2, n / 2, 192 + 1000));

    int cells = 0;
    const Buffer16 coil = spiral(201, 151, &cells);
    Buffer16 c = coil;
    MP_UI_FillMaskAtPos(1, 1, 201, 151, c.data(), 192 + 1000);
    EXPECT_GT(cells, 201 * 151 / 3);
    EXPECT_EQ(std::count(c.begin(), c.end(), std::uint16_t(1000)), cells);
}

} // namespace test_sp_pick_local
