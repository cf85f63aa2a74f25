/*
 * Checks the stencil copy, the forbidden map, the best-match search, the variation picture and the
 * overlay drawing against slow reference versions or hand-picked pictures. naiveCopy and
 * naiveSearch restate the rules in plain loops, and the tests demand exact equality with them,
 * apart from the search on a reduced picture, which gets a tolerance. The quality mode is shared
 * state: it sets the globals that naiveSearch reads, so a test has to choose the mode before it
 * computes an expected result. The fixture puts mode 1 back around each test, and ThreadCount does
 * the same for the thread count within a scope.
 */
#include "core/paint/MP_stencil.h"
#include "core/paint/MP_paint_services.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using fixtures::Buffer16;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// The copy the slow way: every offset of the square, both pixels checked.
Buffer16 naiveCopy(Buffer16 dst, const Buffer16 &src, int w, int h, float dx, float dy, float radius, float sx,
                   float sy)
{
    // Radii are fractions of the shorter side, while centres are fractions of their own side. With
    // 37 x 29 pixels and radius 0.2, r is 5.8 and R is 5; the d2 < r2 test then cuts the square
    // down to a disc.
    const float r = float(std::min(w, h)) * radius;
    float r2 = r * r, inv = 1.0f / r2;
    // A zero or slightly negative radius still copies the centre pixel: R truncates to 0, d2 is 0,
    // and the tiny positive r2 lets that one offset through with full weight. Without this branch
    // 1 / r2 would divide by zero for radius 0.
    if (!(r > 0.0f)) {
        r2 = 0.000001f;
        inv = 999999.9f;
    }
    const int R = int(r);
    const int dcx = int(dx * w), dcy = int(dy * h), scx = int(sx * w), scy = int(sy * h);
    for (int oy = -R; oy <= R; ++oy)
        for (int ox = -R; ox <= R; ++ox) {
            const int ax = dcx + ox, ay = dcy + oy, bx = scx + ox, by = scy + oy;
            // An offset is dropped as soon as either of its two pixels lies outside, so nothing is
            // clamped to the border or wrapped into the next row.
            if (ax < 0 || ay < 0 || ax >= w || ay >= h || bx < 0 || by < 0 || bx >= w || by >= h)
                continue;
            const float d2 = float(ox * ox + oy * oy);
            if (!(d2 < r2))
                continue;
            const float q = d2 * inv;
            // The weight falls from 4096 at the centre to 0 at the rim, following 1 - (d2 / r2)
            // squared. For r = 5.8 and an offset of 3 pixels, q is 9 / 33.64 = 0.2675 and the
            // weight is 3802, so the middle of the disc is copied almost fully.
            const int wgt = int((1.0f - q * q) * 4096.0f);
            for (int c = 0; c < 3; ++c) {
                const std::size_t i = (std::size_t(ay) * w + ax) * 3 + c, j = (std::size_t(by) * w + bx) * 3 + c;
                // The two weights add up to 4096, so the shift by 12 brings the sum back to 16
                // bits. The largest sum, 4096 * 65535, still fits a 32-bit int.
                dst[i] = (unsigned short)(((4096 - wgt) * int(dst[i]) + wgt * int(src[j])) >> 12);
            }
        }
    return dst;
}

// Sets the thread count for one scope. The initializer of saved runs before the constructor body,
// so it holds the old count, and the destructor restores it even when a fatal assertion leaves the
// test early.
struct ThreadCount {
    int saved = MP_UI_GetIdealThreadCount();
    explicit ThreadCount(int n) { MP_UI_SetIdealThreadCount(n); }
    ~ThreadCount() { MP_UI_SetIdealThreadCount(saved); }
};

class Stencil : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before any search, and before naiveSearch, which indexes MP_stencil_rgb
        // itself.
        MP_StencilSetupTables();
        MP_StencilSetQualityMode(1);
    }
    // Several tests finish in another mode; without this the mode would leak into code that runs
    // after the fixture.
    void TearDown() override { MP_StencilSetQualityMode(1); }
};

// One search for stencil 0 of the given destinations.
struct Found {
    // 0 when a match was found; -3 when there is none, and then x and y are both -1.
    int rc;
    // Position of the match as a fraction of width and height, taken from whole pixels.
    float x, y;
};
Found search(const std::vector<float> &xs, const std::vector<float> &ys, const std::vector<float> &rs, int w, int h,
             const Buffer16 &img, float scale = 1.0f, int index = 0)
{
    // 7 is neither a valid fraction nor the -1 of a failed search, so a test that expects -1 also
    // proves that the outputs were written.
    Found f{0, 7.0f, 7.0f};
    // The count comes from xs alone; ys and rs must be at least as long.
    f.rc = MP_MT_StencilFindBestMatch(int(xs.size()), index, xs.data(), ys.data(), rs.data(), w, h, scale,
                                      img.data(), &f.x, &f.y);
    return f;
}

// The search the slow way: every candidate in row order compared on every
// usable ray without stopping early; the lowest mean error per compared
// point wins, the first one on equal errors.
Found naiveSearch(const std::vector<float> &xs, const std::vector<float> &ys, const std::vector<float> &rs, int w,
                  int h, const Buffer16 &img)
{
    std::vector<std::uint8_t> map(std::size_t(w) * h, 0);
    // Each stencil blocks its own radius plus the radius of the searched disc plus one pixel, so
    // an allowed disc cannot overlap any destination. With a shorter side of 52 and radii 0.1 and
    // 0.05, the blocked radii are 11.4 and 8.8 pixels.
    for (std::size_t i = 0; i < xs.size(); ++i)
        MP_StencilSetForbidden(w, h, map.data(), xs[i], ys[i], 1.0f / float(std::min(w, h)) + rs[i] + rs[0]);
    const int P = stencil_radial_points;
    const float R = rs[0] * float(std::min(w, h));
    // The number of rays grows with the circumference and the quality, and is at least one. For a
    // shorter side of 52 and radius 0.1, a multiplier of 0.2 gives 6 rays and 0.4 gives 13.
    const int A = int(std::max(1.0f, float(std::min(w, h)) * stencil_opt_mul * 6.2831855f * rs[0]));
    const int dcx = int(xs[0] * float(w)), dcy = int(ys[0] * float(h));
    auto px = [&](int x, int y) { return &img[(std::size_t(y) * w + x) * 3]; };
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h; };
    // The top five bits of each channel form an index into 32 * 32 * 32 entries. The pixel (20000,
    // 30000, 40000) gives 9, 14 and 19, hence entry 9683.
    auto chroma = [&](const unsigned short *p) {
        return MP_stencil_rgb[(p[0] >> 11) * 1024 + (p[1] >> 11) * 32 + (p[2] >> 11)];
    };
    std::vector<std::vector<std::pair<int, int>>> rays;
    for (int a = 0; a < A; ++a) {
        const float angle = 6.283185307179586f * float(a) / float(A);
        std::vector<std::pair<int, int>> ray;
        bool ok = true;
        for (int j = 0; j < P; ++j) {
            // The first point is the outermost one, at R * stencil_radial_end, and the last lies
            // at R * stencil_radial_start. In mode 0 the three distances are 1.0, 0.875 and 0.75
            // times R. The candidate loop relies on this order.
            const float d =
                R * (stencil_radial_start * float(j) + stencil_radial_end * float(P - 1 - j)) / float(P - 1);
            ray.emplace_back(int(std::sin(angle) * d), int(std::cos(angle) * d));
            ok = ok && inside(dcx + ray.back().first, dcy + ray.back().second);
        }
        // A ray counts only if all its points around the destination lie in the picture; one
        // missing point drops the whole ray for every candidate.
        if (ok)
            rays.push_back(ray);
    }
    Found f{-3, -1.0f, -1.0f};
    // An upper limit as well as a start value: a candidate whose mean error is 196605 or more is
    // never accepted, even if it is the only one.
    double best = 3.0 * 65535.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The candidate's whole disc must fit. The lower bound is inclusive and the upper one
            // strict, so R = 3 in a picture 6 pixels high leaves no row at all.
            if (!(float(y) - R >= 0 && float(y) + R < float(h) && float(x) - R >= 0 && float(x) + R < float(w)) ||
                map[std::size_t(y) * w + x])
                continue;
            long long sum = 0, n = 0;
            for (const auto &ray : rays) {
                // Testing the outermost point is enough, because the others lie between it and the
                // candidate's centre, which is inside. The test is needed because the rays can
                // reach 1.2 * R while the check above guarantees room for R only.
                if (!inside(x + ray[0].first, y + ray[0].second))
                    continue;
                for (const auto &o : ray) {
                    const unsigned short *a = px(dcx + o.first, dcy + o.second), *b = px(x + o.first, y + o.second);
                    const int ca = chroma(a), cb = chroma(b);
                    // The error of a channel is its 16-bit difference plus 256 times the
                    // difference of the matching byte in the two table entries. The factor lifts a
                    // byte difference of 255 to 65280, about the range of the first term.
                    for (int c = 0; c < 3; ++c)
                        sum += std::abs(int(a[c]) - int(b[c])) +
                               256 * std::abs(((ca >> (8 * c)) & 255) - ((cb >> (8 * c)) & 255));
                    ++n;
                }
            }
            // Without this skip the mean would be 0 / 0.
            if (n == 0)
                continue;
            // Candidates near a border may compare fewer rays, so the sums are not comparable and
            // the mean per point is used.
            const double mean = double(sum) / double(n);
            // The strict comparison keeps the earlier candidate in row order when two are equal.
            if (mean < best) {
                best = mean;
                f = {0, float(x) / float(w), float(y) / float(h)};
            }
        }
    return f;
}

} // namespace

TEST_F(Stencil, CopyMatchesTheReferenceIncludingDiscsThatLeaveThePicture)
{
    const int w = 37, h = 29;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 7), base = fixtures::noiseRGB48(w, h, 8);
    // The far border case puts the destination centre at column 37 and row 29, one past the last
    // of each, so only the upper left part of the disc lands in the picture. Radius 3 gives r =
    // 87, more than either side.
    struct Case {
        const char *name;
        float dx, dy, radius, sx, sy;
    } cases[] = {
        {"inside", 0.5f, 0.5f, 0.2f, 0.3f, 0.4f},
        {"source disc leaves at the left", 0.6f, 0.5f, 0.3f, 0.05f, 0.5f},
        {"destination at a corner", 0.0f, 0.0f, 0.4f, 0.7f, 0.6f},
        {"both at the far border", 1.0f, 1.0f, 0.25f, 0.99f, 0.2f},
        {"radius larger than the picture", 0.5f, 0.5f, 3.0f, 0.5f, 0.45f},
        {"radius 0", 0.5f, 0.5f, 0.0f, 0.1f, 0.1f},
        {"negative radius", 0.5f, 0.5f, -0.01f, 0.1f, 0.1f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy of base, so a wrong pixel in one case cannot spoil
        // the next.
        Buffer16 dst = base;
        EXPECT_EQ(MP_UI_StencilCopy(w, h, dst.data(), src.data(), c.dx, c.dy, c.radius, c.sx, c.sy), 0);
        EXPECT_EQ(dst, naiveCopy(base, src, w, h, c.dx, c.dy, c.radius, c.sx, c.sy));
    }
}

TEST_F(Stencil, CopyOntoItselfChangesNothingAndRadiusZeroTouchesOnlyTheCentre)
{
    const int w = 40, h = 30;
    Buffer16 img = fixtures::noiseRGB48(w, h, 3);
    const Buffer16 before = img;
    // Source and destination are the same place, so each pixel is blended with itself. Because the
    // weights add up to exactly 4096, not even a rounding step may show.
    EXPECT_EQ(MP_UI_StencilCopy(w, h, img.data(), img.data(), 0.4f, 0.6f, 0.3f, 0.4f, 0.6f), 0);
    EXPECT_EQ(img, before);

    EXPECT_EQ(MP_UI_StencilCopy(w, h, img.data(), img.data(), 0.5f, 0.5f, 0.0f, 0.1f, 0.2f), 0);
    int changed = 0;
    for (std::size_t i = 0; i < img.size(); ++i)
        changed += img[i] != before[i];
    // The centres of the second copy in pixels: 0.5 * 40 and 0.5 * 30 give (20, 15), and 0.1 * 40
    // and 0.2 * 30 give (4, 6). The comparison with before holds because the first copy left img
    // as it was.
    const std::size_t centre = (std::size_t(15) * w + 20) * 3, from = (std::size_t(6) * w + 4) * 3;
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(img[centre + c], before[from + c]);
    // At most three rather than exactly three, since a noise value may happen to equal the one
    // that replaces it.
    EXPECT_LE(changed, 3);
}

TEST_F(Stencil, CopyRefusesNullBuffersAndEmptySidesAndIgnoresNonFiniteInput)
{
    const int w = 16, h = 12;
    Buffer16 img = fixtures::noiseRGB48(w, h, 4);
    const Buffer16 src = fixtures::noiseRGB48(w, h, 5), before = img;
    EXPECT_EQ(MP_UI_StencilCopy(w, h, nullptr, src.data(), 0.5f, 0.5f, 0.2f, 0.2f, 0.2f), -2);
    EXPECT_EQ(MP_UI_StencilCopy(w, h, img.data(), nullptr, 0.5f, 0.5f, 0.2f, 0.2f, 0.2f), -2);
    EXPECT_EQ(MP_UI_StencilCopy(0, h, img.data(), src.data(), 0.5f, 0.5f, 0.2f, 0.2f, 0.2f), -7);
    EXPECT_EQ(MP_UI_StencilCopy(w, -1, img.data(), src.data(), 0.5f, 0.5f, 0.2f, 0.2f, 0.2f), -7);
    // The last two rows are finite but out of reach of an int once scaled: 3e9 * 16 is far above
    // 2^31. They must be ignored like NaN and infinity, with return value 0 and no pixel changed.
    const float bad[][5] = {{kNaN, 0.5f, 0.2f, 0.2f, 0.2f}, {0.5f, 0.5f, kInf, 0.2f, 0.2f},
                            {0.5f, 0.5f, 0.2f, 0.2f, -kInf}, {0.5f, 1e30f, 0.2f, 0.2f, 0.2f},
                            {0.5f, 0.5f, 0.2f, 3e9f, 0.2f}};
    for (const auto &b : bad) {
        EXPECT_EQ(MP_UI_StencilCopy(w, h, img.data(), src.data(), b[0], b[1], b[2], b[3], b[4]), 0);
        EXPECT_EQ(img, before);
    }
    // A hugely negative radius copies nothing, unlike the slightly negative one in the reference
    // test, which still copies the centre pixel.
    EXPECT_EQ(MP_UI_StencilCopy(w, h, img.data(), src.data(), 0.5f, 0.5f, -1e30f, 0.5f, 0.5f), 0);
    EXPECT_EQ(img, before);
    // A finite radius far beyond the picture copies the whole overlap fully.
    EXPECT_EQ(MP_UI_StencilCopy(w, h, img.data(), src.data(), 0.5f, 0.5f, 1e30f, 0.5f, 0.5f), 0);
    // Both centres are the same, so the overlap is the whole picture and the result equals src.
    EXPECT_EQ(img, src);
}

TEST_F(Stencil, CopyAllAppliesOnlyStencilsInsideTheUnitSquareInOrder)
{
    const int w = 32, h = 24;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 9), base = fixtures::noiseRGB48(w, h, 10);
    // Stencil 1 has its destination outside, stencil 3 its source, and stencil 4 a NaN, which
    // leaves 0 and 2.
    const std::vector<float> dx = {0.3f, 1.2f, 0.5f, 0.6f, kNaN}, dy = {0.3f, 0.5f, 0.5f, 0.55f, 0.5f},
                             r = {0.2f, 0.2f, 0.25f, 0.2f, 0.2f}, sx = {0.7f, 0.5f, 0.2f, 0.1f, 0.5f},
                             sy = {0.6f, 0.5f, 0.8f, -0.1f, 0.5f};
    Buffer16 all = base;
    MP_UI_StencilCopyAll(int(dx.size()), dx.data(), dy.data(), r.data(), sx.data(), sy.data(), w, h, all.data(),
                         src.data());
    Buffer16 expected = base;
    // The order matters, since the two discs overlap: their centres are (9, 7) and (16, 12) with
    // radii 4.8 and 6, so a pixel such as (12, 9) is blended twice.
    for (int i : {0, 2})
        MP_UI_StencilCopy(w, h, expected.data(), src.data(), dx[i], dy[i], r[i], sx[i], sy[i]);
    EXPECT_EQ(all, expected);
    EXPECT_NE(all, base);

    Buffer16 untouched = base;
    MP_UI_StencilCopyAll(0, dx.data(), dy.data(), r.data(), sx.data(), sy.data(), w, h, untouched.data(), src.data());
    MP_UI_StencilCopyAll(2, dx.data(), nullptr, r.data(), sx.data(), sy.data(), w, h, untouched.data(), src.data());
    EXPECT_EQ(untouched, base);
}

TEST_F(Stencil, ForbiddenDiscMarksExactlyThePixelsInsideAndSkipsTheOutside)
{
    const int w = 30, h = 20;
    struct Case {
        float x, y, radius;
    } cases[] = {{0.5f, 0.5f, 0.3f}, {0.0f, 0.0f, 0.5f}, {0.98f, 0.9f, 0.4f}, {0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 9.0f}};
    for (const Case &c : cases) {
        std::vector<std::uint8_t> map(std::size_t(w) * h, 0);
        ASSERT_EQ(MP_StencilSetForbidden(w, h, map.data(), c.x, c.y, c.radius), 0);
        const float r = float(std::min(w, h)) * c.radius;
        // The rim itself is outside. For the disc at the corner r is 10, so (9, 4) with d2 = 97 is
        // marked and (10, 0) with d2 = 100 is not. Radius 0 marks the centre pixel alone.
        const double r2 = r > 0 ? double(r) * r : 0.000001;
        const int cx = int(c.x * w), cy = int(c.y * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double d2 = double(x - cx) * (x - cx) + double(y - cy) * (y - cy);
                EXPECT_EQ(map[std::size_t(y) * w + x], d2 < r2 ? 1 : 0) << x << "," << y;
            }
    }
    std::vector<std::uint8_t> map(std::size_t(w) * h, 0);
    EXPECT_EQ(MP_StencilSetForbidden(w, h, nullptr, 0.5f, 0.5f, 0.1f), -2);
    // NaN and infinity report 0 and mark nothing, while the huge finite radius further down marks
    // the whole map. The map is shared by these calls, so the count of 0 has to be taken before
    // that one.
    EXPECT_EQ(MP_StencilSetForbidden(w, h, map.data(), kNaN, 0.5f, 0.1f), 0);
    EXPECT_EQ(MP_StencilSetForbidden(w, h, map.data(), 0.5f, 0.5f, kInf), 0);
    EXPECT_EQ(std::count(map.begin(), map.end(), 1), 0);
    EXPECT_EQ(MP_StencilSetForbidden(w, h, map.data(), 0.5f, 0.5f, 1e30f), 0);
    EXPECT_EQ(std::count(map.begin(), map.end(), 1), w * h);
}

TEST_F(Stencil, QualityModesOutsideTheTableActAsItsEnds)
{
    // Modes -5 and 9 must give the same values as modes 0 and 4. Exact float comparison works
    // because these are plain stored constants.
    struct Case {
        int mode, points;
        float start, end, mul;
    } cases[] = {{-5, 3, 0.75f, 1.0f, 0.2f}, {0, 3, 0.75f, 1.0f, 0.2f}, {1, 5, 0.75f, 1.0f, 0.25f},
                 {3, 9, 0.75f, 1.1f, 0.35f}, {4, 11, 0.75f, 1.2f, 0.4f}, {9, 11, 0.75f, 1.2f, 0.4f}};
    for (const Case &c : cases) {
        MP_StencilSetQualityMode(c.mode);
        EXPECT_EQ(stencil_radial_points, c.points) << c.mode;
        EXPECT_EQ(stencil_radial_start, c.start) << c.mode;
        EXPECT_EQ(stencil_radial_end, c.end) << c.mode;
        EXPECT_EQ(stencil_opt_mul, c.mul) << c.mode;
    }
}

TEST_F(Stencil, SearchWithoutAPossibleResultAnswersMinusThreeWithoutSearching)
{
    // The smaller sizes in the table reuse this buffer, which has more pixels than they need.
    const Buffer16 img = fixtures::noiseRGB48(40, 30, 1);
    struct Case {
        const char *name;
        float x, y, radius;
        int w, h;
    } cases[] = {
        {"destination x = 1.2", 1.2f, 0.5f, 0.05f, 40, 30},
        {"destination y below 0", 0.5f, -0.01f, 0.05f, 40, 30},
        {"destination NaN", kNaN, 0.5f, 0.05f, 40, 30},
        {"radius NaN", 0.5f, 0.5f, kNaN, 40, 30},
        {"no disc fits: radius half the side", 0.5f, 0.5f, 0.5f, 6, 6},
        {"no disc fits: thin picture", 0.5f, 0.5f, 0.6f, 40, 4},
        {"only candidates overlap the destination", 0.5f, 0.5f, 0.3f, 40, 30},
    };
    // In the last case R is 9, so candidates span columns 9 to 30 and rows 9 to 20, at most 12.5
    // pixels from the centre (20, 15). The forbidden radius of 1 + 9 + 9 = 19 pixels covers them
    // all.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStdout();
        const Found f = search({c.x}, {c.y}, {c.radius}, c.w, c.h, img);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(f.rc, -3);
        EXPECT_EQ(f.x, -1.0f);
        EXPECT_EQ(f.y, -1.0f);
        // The timing line is expected even though there is no match.
        EXPECT_NE(out.find(" ms - MP_StencilFindBestMatch - r="), std::string::npos) << out;
        EXPECT_NE(out.find(" - Circle: 5 \n"), std::string::npos) << out;
    }
}

TEST_F(Stencil, SearchRefusesNullArraysAndEmptySides)
{
    const Buffer16 img = fixtures::noiseRGB48(40, 30, 1);
    const float xs[] = {0.5f}, ys[] = {0.5f}, rs[] = {0.05f};
    float bx = 0, by = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(MP_MT_StencilFindBestMatch(1, 0, nullptr, ys, rs, 40, 30, 1.0f, img.data(), &bx, &by), -2);
    EXPECT_EQ(MP_MT_StencilFindBestMatch(1, 0, xs, ys, rs, 40, 30, 1.0f, img.data(), nullptr, &by), -2);
    EXPECT_EQ(MP_MT_StencilFindBestMatch(1, 0, xs, ys, rs, 40, 30, 1.0f, nullptr, &bx, &by), -2);
    EXPECT_EQ(MP_MT_StencilFindBestMatch(1, 0, xs, ys, rs, 0, 30, 1.0f, img.data(), &bx, &by), -7);
    // An index beyond the count is answered like a search without a result, not like a null
    // pointer (-2) or an empty side (-7).
    EXPECT_EQ(MP_MT_StencilFindBestMatch(1, 3, xs, ys, rs, 40, 30, 1.0f, img.data(), &bx, &by), -3);
    testing::internal::GetCapturedStdout();
}

// A destination whose only ray leaves the picture compares no sample point
// with any candidate: no candidate may win with that empty comparison.
TEST_F(Stencil, SearchNeverAcceptsACandidateThatComparedNoPoint)
{
    MP_StencilSetQualityMode(0); // one ray at this radius, pointing down
    const int w = 40, h = 40;
    const Buffer16 img = fixtures::noiseRGB48(w, h, 2);
    testing::internal::CaptureStdout();
    // The ray count is 40 * 0.2 * 6.28 * 0.03 = 1.5, cut to 1. That ray has angle 0 and runs down
    // from row 40, already one below the last row, so it is dropped and no candidate has anything
    // to compare.
    const Found f = search({0.5f}, {1.0f}, {0.03f}, w, h, img);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(f.rc, -3);
    EXPECT_EQ(f.x, -1.0f);
    EXPECT_EQ(f.y, -1.0f);
    // A mean taken over zero points would show up as nan in the printed line.
    EXPECT_EQ(out.find("nan"), std::string::npos) << out;
}

// A patch planted in seeded noise: the surroundings of the destination copied
// to one other place are matched exactly there and nowhere else.
TEST_F(Stencil, SearchFindsAPlantedPatchTheSameAtAnyThreadCount)
{
    const int w = 120, h = 90;
    Buffer16 img = fixtures::noiseRGB48(w, h, 11);
    const float rho = 0.08f; // R = 7.2 pixels
    const int dcx = int(0.25f * w), dcy = int(0.5f * h), pcx = 88, pcy = 61;
    // Must exceed the farthest sample point: 1.2 * 7.2 = 8.64 pixels at quality 4. The two
    // squares, columns 18 to 42 and 76 to 100, do not overlap, so copying within img never reads a
    // pixel already replaced.
    const int reach = 12;
    for (int oy = -reach; oy <= reach; ++oy)
        for (int ox = -reach; ox <= reach; ++ox)
            for (int c = 0; c < 3; ++c)
                img[(std::size_t(pcy + oy) * w + pcx + ox) * 3 + c] =
                    img[(std::size_t(dcy + oy) * w + dcx + ox) * 3 + c];
    for (int quality : {1, 4}) {
        MP_StencilSetQualityMode(quality);
        for (int threads : {1, 3, 8}) {
            SCOPED_TRACE(testing::Message() << "quality " << quality << ", " << threads << " threads");
            ThreadCount tc(threads);
            testing::internal::CaptureStdout();
            // The second stencil adds its own forbidden disc, which stays clear of the planted
            // patch.
            const Found f = search({0.25f, 0.6f}, {0.5f, 0.2f}, {rho, 0.05f}, w, h, img);
            const std::string out = testing::internal::GetCapturedStdout();
            EXPECT_EQ(f.rc, 0);
            // Exact equality is intended: the result must be the very pixel, divided by the side
            // in the same way.
            EXPECT_EQ(f.x, float(pcx) / float(w));
            EXPECT_EQ(f.y, float(pcy) / float(h));
            EXPECT_NE(out.find("ME: 0.000000"), std::string::npos) << out;
        }
    }
}

// On a flat picture every candidate matches equally: the first allowed one
// in row order wins, whichever task examined it.
TEST_F(Stencil, SearchBreaksTiesByRowThenColumnAtAnyThreadCount)
{
    const int w = 50, h = 40;
    const Buffer16 img = fixtures::flatRGB48(w, h, 20000, 30000, 40000);
    const std::vector<float> xs = {0.3f, 0.7f}, ys = {0.25f, 0.6f}, rs = {0.1f, 0.12f};
    // The first candidate the rules allow, the slow way.
    std::vector<std::uint8_t> map(std::size_t(w) * h, 0);
    // 1 / h stands for one pixel because h is the shorter side here. Both forbidden discs have to
    // be in the map, as the first allowed pixel depends on them.
    for (std::size_t i = 0; i < xs.size(); ++i)
        MP_StencilSetForbidden(w, h, map.data(), xs[i], ys[i], 1.0f / float(h) + rs[i] + rs[0]);
    const float R = rs[0] * float(h);
    int ex = -1, ey = -1;
    // Testing ey in both loop conditions stops both loops at the first hit. R is 4, and (4, 4)
    // lies 12.5 pixels from the first destination, outside its forbidden radius of 9, so that is
    // the expected winner.
    for (int y = 0; y < h && ey < 0; ++y)
        for (int x = 0; x < w && ey < 0; ++x)
            if (float(y) - R >= 0 && float(y) + R < float(h) && float(x) - R >= 0 && float(x) + R < float(w) &&
                !map[std::size_t(y) * w + x])
                ex = x, ey = y;
    ASSERT_GE(ey, 0);
    for (int threads : {1, 2, 5, 8, 32}) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        ThreadCount tc(threads);
        testing::internal::CaptureStdout();
        const Found f = search(xs, ys, rs, w, h, img);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(f.rc, 0);
        EXPECT_EQ(f.x, float(ex) / float(w));
        EXPECT_EQ(f.y, float(ey) / float(h));
    }
}

TEST_F(Stencil, ReducedSearchFindsAPlantedPatchNearItsPlace)
{
    // Smooth blobs, so that the reduced picture keeps the structure.
    const int w = 200, h = 160;
    // The amplitudes add up to 21000 around 32768, so the values stay within 16 bits and the cast
    // does not wrap.
    Buffer16 img(fixtures::rgbSize(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                img[(std::size_t(y) * w + x) * 3 + c] = (unsigned short)(32768 + 12000 * std::sin(x * 0.13 + c) *
                                                                                      std::cos(y * 0.11 - c) +
                                                                          9000 * std::sin((x + 2 * y) * 0.05 * (c + 1)));
    // R is 16 pixels, so a reach of 30 leaves a wide margin of matching surroundings for the
    // reduced picture. The two squares do not overlap.
    const int dcx = 50, dcy = 80, pcx = 150, pcy = 110, reach = 30;
    for (int oy = -reach; oy <= reach; ++oy)
        for (int ox = -reach; ox <= reach; ++ox)
            for (int c = 0; c < 3; ++c)
                img[(std::size_t(pcy + oy) * w + pcx + ox) * 3 + c] =
                    img[(std::size_t(dcy + oy) * w + dcx + ox) * 3 + c];
    for (float scale : {0.0f, 0.25f, 0.7f}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        testing::internal::CaptureStdout();
        const Found f = search({float(dcx) / w}, {float(dcy) / h}, {0.1f}, w, h, img, scale);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(f.rc, 0);
        // A match found on a coarser grid cannot be held to the exact pixel; 0.02 allows 4 columns
        // here and 3.2 rows below.
        EXPECT_NEAR(f.x, float(pcx) / w, 0.02f);
        EXPECT_NEAR(f.y, float(pcy) / h, 0.02f);
    }
}

TEST_F(Stencil, VariationIsFlatOnAFlatPictureAndBrightestAtAnEdge)
{
    const int w = 48, h = 32;
    const Buffer16 flat = fixtures::flatRGB48(w, h, 30000, 30000, 30000);
    Buffer16 out(flat.size(), 7);
    MP_UI_StencilCalcVariationToBuffer(w, h, flat.data(), out.data(), 0.5f);
    EXPECT_EQ(std::count(out.begin(), out.end(), out[0]), std::ptrdiff_t(out.size()));

    const Buffer16 step = fixtures::stepEdgeRGB48(w, h, 24, 5000, 60000);
    // NaN and 7 stand for amounts outside 0 to 1; they must still give a usable picture that meets
    // the same conditions.
    for (float amount : {0.0f, 0.5f, 1.0f, kNaN, 7.0f}) {
        SCOPED_TRACE(amount);
        std::fill(out.begin(), out.end(), 7);
        MP_UI_StencilCalcVariationToBuffer(w, h, step.data(), out.data(), amount);
        // Reads the green sample of a pixel.
        const auto at = [&](int x, int y) { return out[(std::size_t(y) * w + x) * 3 + 1]; };
        // Within each side, the pixels near the edge are brighter than the flat ones.
        EXPECT_GT(at(22, 16), at(3, 16));
        EXPECT_GT(at(25, 16), at(44, 16));
        EXPECT_EQ(at(3, 16), at(5, 0));
        EXPECT_GE(*std::max_element(out.begin(), out.end()), 65000);
    }
    // A null source or an empty side must leave the output alone, which the fill value 7 makes
    // visible.
    Buffer16 untouched(flat.size(), 7);
    MP_UI_StencilCalcVariationToBuffer(w, h, nullptr, untouched.data(), 0.5f);
    MP_UI_StencilCalcVariationToBuffer(0, h, step.data(), untouched.data(), 0.5f);
    EXPECT_EQ(std::count(untouched.begin(), untouched.end(), 7), std::ptrdiff_t(untouched.size()));
}

TEST_F(Stencil, OverlayDrawsArrowsOnlyForCompleteStencils)
{
    const int w = 200, h = 100;
    // Counts pixels of exactly this colour, so a blended or slightly different one is not counted.
    auto count = [&](const Buffer16 &b, unsigned short r, unsigned short g, unsigned short bl) {
        int n = 0;
        for (std::size_t i = 0; i < b.size(); i += 3)
            n += b[i] == r && b[i + 1] == g && b[i + 2] == bl;
        return n;
    };
    // The second stencil has a destination but -1 as its source, which makes it incomplete.
    const std::vector<float> fx = {0.2f, 0.8f}, fy = {0.5f, 0.5f}, r = {0.2f, 0.2f}, sx = {0.6f, -1.0f},
                             sy = {0.5f, -1.0f};
    Buffer16 one(fixtures::rgbSize(w, h), 1000);
    MP_UI_StencilPaint2BufferAll(1, fx.data(), fy.data(), r.data(), sx.data(), sy.data(), w, h, one.data());
    EXPECT_GT(count(one, 65535, 0, 0), 40); // the arrow between the rims
    EXPECT_GT(count(one, 0, 65280, 0), 10); // the dashed circle at the second point
    EXPECT_GT(count(one, 65280, 65280, 65280), 20);

    Buffer16 incomplete(fixtures::rgbSize(w, h), 1000);
    // The pointers are moved on by one so that the incomplete stencil is drawn alone.
    MP_UI_StencilPaint2BufferAll(1, fx.data() + 1, fy.data() + 1, r.data() + 1, sx.data() + 1, sy.data() + 1, w, h,
                                 incomplete.data());
    EXPECT_EQ(count(incomplete, 65535, 0, 0), 0);
    EXPECT_EQ(count(incomplete, 0, 65280, 0), 0);
    // The grey rim of the destination is still drawn without a source; just the red arrow and the
    // green circle are missing.
    EXPECT_GT(count(incomplete, 65280, 65280, 65280), 20);

    Buffer16 none(fixtures::rgbSize(w, h), 1000);
    // One element is enough because the count passed with it is 1. The three calls share one
    // buffer, and the third must cope with a null target.
    const float bad[] = {kNaN};
    MP_UI_StencilPaint2BufferAll(1, bad, fy.data(), r.data(), sx.data(), sy.data(), w, h, none.data());
    MP_UI_StencilPaint2BufferAll(1, fx.data(), fy.data(), bad, sx.data(), sy.data(), w, h, none.data());
    MP_UI_StencilPaint2BufferAll(2, fx.data(), fy.data(), r.data(), sx.data(), sy.data(), w, h, nullptr);
    EXPECT_EQ(count(none, 1000, 1000, 1000), w * h);
}

// Every way of splitting and grouping the candidates finds what the slow
// search finds, on seeded noise and on a gradient with noise, for
// destinations in the middle and at the borders, at each quality.
TEST_F(Stencil, SearchAgreesWithTheSlowSearch)
{
    const int w = 70, h = 52;
    const Buffer16 noise = fixtures::noiseRGB48(w, h, 21);
    Buffer16 soft = fixtures::gradientRGB48(w, h);
    // Half the gradient plus an eighth of the noise is at most 40958, so the noise breaks ties
    // without any clamping.
    for (std::size_t i = 0; i < soft.size(); ++i)
        soft[i] = (unsigned short)std::min(65535, soft[i] / 2 + noise[i] / 8);
    // The second and third destinations sit at borders, with centres (1, 46) and (70, 0), the
    // latter one column past the right edge. Many of their rays are dropped, which exercises the
    // choice of usable rays.
    struct Case {
        float x, y, radius;
    } cases[] = {{0.5f, 0.5f, 0.1f}, {0.02f, 0.9f, 0.12f}, {1.0f, 0.0f, 0.08f}, {0.3f, 0.6f, 0.2f}};
    for (int quality : {0, 2, 4})
        for (const Buffer16 *img : {&noise, static_cast<const Buffer16 *>(&soft)})
            for (const Case &c : cases) {
                // Must precede naiveSearch, which reads the point count, the two ends and the
                // multiplier from the globals this call sets.
                MP_StencilSetQualityMode(quality);
                SCOPED_TRACE(testing::Message() << "quality " << quality << ", " << c.x << "," << c.y << " r "
                                                << c.radius << (img == &noise ? " noise" : " soft"));
                const std::vector<float> xs = {c.x, 0.8f}, ys = {c.y, 0.3f}, rs = {c.radius, 0.05f};
                // Computed once for both thread counts, since the slow search does not depend on
                // them.
                const Found expected = naiveSearch(xs, ys, rs, w, h, *img);
                for (int threads : {1, 8}) {
                    ThreadCount tc(threads);
                    testing::internal::CaptureStdout();
                    const Found f = search(xs, ys, rs, w, h, *img);
                    testing::internal::GetCapturedStdout();
                    EXPECT_EQ(f.rc, expected.rc);
                    EXPECT_EQ(f.x, expected.x);
                    EXPECT_EQ(f.y, expected.y);
                }
            }
}
