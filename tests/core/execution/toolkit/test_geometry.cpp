#include "core/execution/toolkit/MP_geometry.h"

#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A set as the geometry painter writes it.
struct RawSet {
    float dir, rx, ry, sharp, round, inten, cx, cy;
};

constexpr int kRow = 3;

std::unique_ptr<MP_Params> makeParams(const std::vector<std::pair<int, RawSet>> &sets, int row = kRow)
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    for (const auto &[i, s] : sets) {
        float *g = &p->p[row][8 * i];
        const float v[8] = {s.dir, s.rx, s.ry, s.sharp, s.round, s.inten, s.cx, s.cy};
        std::copy(v, v + 8, g);
    }
    return p;
}

struct Interval {
    double lo, hi;
};

// Plain floating-point model of one set at one pixel: the superellipse
// |dx/rx|^e + |dy/ry|^e < 1 with the fall-off curve sampled at the 14-bit
// index of that sum. Because the tables truncate each term on its own, the
// index may be one off; the model answers the range of the neighbouring
// curve entries. Returns false when the pixel lies too close to the border
// for the inside test to be decided in single precision.
bool modelSet(const RawSet &s, int w, int h, bool wrap, int x, int y, bool *inside, Interval *val)
{
    const double rx = (0.999 * s.rx + 0.001) * w;
    const double ry = (0.999 * s.ry + 0.001) * h;
    const double q = (1.0 - s.sharp) * 1.999 + 0.001;
    const double t = 0.999 * s.round + 0.001;
    const double e = t < 0.5 ? 2 * t + 1 : std::pow(8 * (t - 0.5), 2) + 2;
    const double cx = double(s.cx) * w;
    const double cy = double(s.cy) * h;
    double dx = std::fabs(x - cx);
    if (wrap)
        dx = std::min({dx, std::fabs(x - w - cx), std::fabs(x + w - cx)});
    const double ax = dx / rx;
    const double ay = std::fabs(y - cy) / ry;
    *inside = false;
    if (ax > 1.000001 || ay > 1.000001)
        return true;
    const double sum = std::pow(ax, e) + std::pow(ay, e);
    if (std::fabs(sum - 1.0) < 1e-3)
        return false;
    if (sum >= 1.0)
        return true;
    *inside = true;
    const int k = int(std::floor(sum * 16384.0));
    auto curve = [&](int i) {
        i = std::clamp(i, 0, 16383);
        return std::pow(1.0 - std::pow(i / 16383.0, 1.0 / (0.08 * e + 0.92)), q) * s.inten;
    };
    const double a = curve(k - 1), b = curve(k), c = curve(k + 1);
    *val = {std::min({a, b, c}), std::max({a, b, c})};
    return true;
}

double finalWeight(double v) { return v < 0.0025 ? 0.0 : std::min(v, 1.0); }

// The model's weight range at one pixel; false when the pixel is ambiguous.
bool modelWeight(const std::vector<std::pair<int, RawSet>> &sets, int w, int h, bool wrap, int x,
                 int y, Interval *out)
{
    bool anyAdd = false, addInside = false, subInside = false;
    Interval add{-1, -1}, sub{-1, -1};
    for (const auto &[i, s] : sets) {
        (void)i;
        if (s.dir != 1.0f && s.dir != 2.0f)
            continue;
        anyAdd = anyAdd || s.dir == 1.0f;
        bool inside;
        Interval v{};
        if (!modelSet(s, w, h, wrap, x, y, &inside, &v))
            return false;
        if (!inside)
            continue;
        Interval &acc = s.dir == 1.0f ? add : sub;
        bool &flag = s.dir == 1.0f ? addInside : subInside;
        acc = flag ? Interval{std::max(acc.lo, v.lo), std::max(acc.hi, v.hi)} : v;
        flag = true;
    }
    if (!addInside)
        add = anyAdd ? Interval{0, 0} : Interval{1, 1};
    if (subInside)
        add = {add.lo - sub.hi, add.hi - sub.lo};
    *out = {finalWeight(add.lo), finalWeight(add.hi)};
    return true;
}

struct PanoramaGuard {
    int saved = MP_panoramamode;
    ~PanoramaGuard() { MP_panoramamode = saved; }
};

struct ThreadGuard {
    int saved = MP_idealThreadCount;
    ~ThreadGuard() { MP_UI_SetIdealThreadCount(saved); }
};

std::vector<float> weights(const MP_Params &p, int w, int h)
{
    std::vector<float> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.push_back(MP_calcGeometryMethodOpacity(x, y, w, h, kRow, &p));
    return out;
}

struct ModelCase {
    const char *name;
    bool panorama;
    std::vector<std::pair<int, RawSet>> sets;
};

void PrintTo(const ModelCase &c, std::ostream *os) { *os << c.name; }

class GeometryModel : public ::testing::TestWithParam<ModelCase> {};

TEST_P(GeometryModel, WeightsMatchFloatingPointModel)
{
    PanoramaGuard guard;
    const ModelCase &c = GetParam();
    MP_panoramamode = c.panorama ? 1 : 0;
    const int w = 97, h = 61;
    auto p = makeParams(c.sets);
    MP_calcPrepareGeometry(w, h, kRow, p.get());
    int checked = 0, selected = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Interval m{};
            if (!modelWeight(c.sets, w, h, c.panorama, x, y, &m))
                continue;
            const float got = MP_calcGeometryMethodOpacity(x, y, w, h, kRow, p.get());
            ASSERT_GE(got, m.lo - 1e-4) << c.name << " at " << x << "," << y;
            ASSERT_LE(got, m.hi + 1e-4) << c.name << " at " << x << "," << y;
            ++checked;
            selected += got > 0.0f && got < 1.0f;
        }
    }
    EXPECT_GT(checked, w * h * 9 / 10);
    EXPECT_GT(selected, 0) << "the case should have a soft part";
}

const RawSet kEllipse{1, 0.3f, 0.4f, 0.0f, 0.5f, 1.0f, 0.5f, 0.5f};

INSTANTIATE_TEST_SUITE_P(
    Cases, GeometryModel,
    ::testing::Values(
        ModelCase{"additive soft ellipse", false, {{0, kEllipse}}},
        ModelCase{"additive diamond half sharp", false, {{4, {1, 0.25f, 0.5f, 0.5f, 0.0f, 0.8f, 0.4f, 0.6f}}}},
        ModelCase{"additive near rectangle", false, {{31, {1, 0.2f, 0.3f, 0.3f, 1.0f, 1.0f, 0.5f, 0.5f}}}},
        ModelCase{"subtractive only", false, {{2, {2, 0.3f, 0.3f, 0.2f, 0.5f, 0.7f, 0.3f, 0.5f}}}},
        ModelCase{"overlapping additive", false,
                  {{0, {1, 0.3f, 0.3f, 0.0f, 0.5f, 0.6f, 0.35f, 0.5f}},
                   {7, {1, 0.3f, 0.3f, 0.4f, 0.7f, 1.0f, 0.65f, 0.5f}}}},
        ModelCase{"overlapping subtractive", false,
                  {{1, {2, 0.4f, 0.4f, 0.0f, 0.5f, 0.5f, 0.4f, 0.5f}},
                   {2, {2, 0.4f, 0.4f, 0.1f, 0.3f, 0.9f, 0.6f, 0.5f}}}},
        ModelCase{"additive minus subtractive", false,
                  {{3, {1, 0.5f, 0.5f, 0.2f, 0.5f, 1.0f, 0.5f, 0.5f}},
                   {9, {2, 0.2f, 0.2f, 0.0f, 0.5f, 0.8f, 0.5f, 0.5f}},
                   {12, {3, 0.5f, 0.5f, 0.0f, 0.5f, 1.0f, 0.1f, 0.1f}}}},
        ModelCase{"panorama wrap", true, {{5, {1, 0.2f, 0.5f, 0.0f, 0.5f, 1.0f, 0.0f, 0.5f}}}},
        ModelCase{"panorama wrap subtractive", true, {{6, {2, 0.15f, 0.4f, 0.1f, 0.6f, 1.0f, 0.95f, 0.3f}}}}),
    [](const auto &info) {
        std::string n = info.param.name;
        for (char &ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

// The derived values the preparation writes back into the row.
TEST(Geometry, RewritesSetValues)
{
    struct Case {
        float sharp, round, expectPower, expectExponent;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 2.0f, 1.002f},   // soft fall-off, diamond
        {1.0f, 1.0f, 0.001f, 18.0f},  // hard edge, almost a rectangle
        {0.5f, 0.5f, 1.0005f, 2.0f},  // ellipse (t = 0.5005)
    };
    for (const Case &c : cases) {
        auto p = makeParams({{2, {1, 0.5f, 0.25f, c.sharp, c.round, 0.7f, 0.25f, 0.75f}}});
        MP_calcPrepareGeometry(200, 100, kRow, p.get());
        const float *g = &p->p[kRow][16];
        EXPECT_EQ(g[0], 1.0f);
        EXPECT_FLOAT_EQ(g[1], 1.0f / ((0.999f * 0.5f + 0.001f) * 200.0f));
        EXPECT_FLOAT_EQ(g[2], 1.0f / ((0.999f * 0.25f + 0.001f) * 100.0f));
        EXPECT_NEAR(g[3], c.expectPower, 1e-6);
        EXPECT_NEAR(g[4], c.expectExponent, 2e-5);
        EXPECT_EQ(g[5], 0.7f);
        EXPECT_FLOAT_EQ(g[6], 50.0f);
        EXPECT_FLOAT_EQ(g[7], 75.0f);
        EXPECT_EQ(p->geometry_needed, 1);
        EXPECT_EQ(p->geometry_addam, 1);
        EXPECT_EQ(p->geometry_addidx[0], 2);
    }
}

TEST(Geometry, NoSetSelectsEverything)
{
    auto p = makeParams({});
    p->geometry_needed = 17; // what the front door may leave there
    MP_calcPrepareGeometry(13, 7, kRow, p.get());
    EXPECT_EQ(p->geometry_needed, 0);
    for (int y = 0; y < 7; ++y) {
        EXPECT_EQ(MP_geo_lineaddam[y], 0);
        EXPECT_EQ(MP_geo_linesubam[y], 0);
    }
    for (float v : weights(*p, 13, 7))
        EXPECT_EQ(v, 1.0f);
}

TEST(Geometry, ListsCountsAndExamples)
{
    // Only additive: 0 outside. Only subtractive: 1 outside.
    auto add = makeParams({{0, kEllipse}});
    MP_calcPrepareGeometry(40, 40, kRow, add.get());
    EXPECT_EQ(MP_calcGeometryMethodOpacity(0, 0, 40, 40, kRow, add.get()), 0.0f);
    EXPECT_FLOAT_EQ(MP_calcGeometryMethodOpacity(20, 20, 40, 40, kRow, add.get()), 1.0f);

    RawSet s = kEllipse;
    s.dir = 2;
    auto sub = makeParams({{0, s}});
    MP_calcPrepareGeometry(40, 40, kRow, sub.get());
    EXPECT_EQ(MP_calcGeometryMethodOpacity(0, 0, 40, 40, kRow, sub.get()), 1.0f);
    EXPECT_EQ(MP_calcGeometryMethodOpacity(20, 20, 40, 40, kRow, sub.get()), 0.0f);
    EXPECT_EQ(sub->geometry_subam, 1);
    EXPECT_EQ(sub->geometry_addam, 0);

    // Sets are listed in ascending order whatever the order they are drawn.
    auto many = makeParams({{9, kEllipse}, {1, kEllipse}, {30, s}, {4, s}});
    MP_calcPrepareGeometry(40, 40, kRow, many.get());
    EXPECT_EQ(many->geometry_needed, 4);
    ASSERT_EQ(many->geometry_addam, 2);
    EXPECT_EQ(many->geometry_addidx[0], 1);
    EXPECT_EQ(many->geometry_addidx[1], 9);
    ASSERT_EQ(many->geometry_subam, 2);
    EXPECT_EQ(many->geometry_subidx[0], 4);
    EXPECT_EQ(many->geometry_subidx[1], 30);
}

TEST(Geometry, DirectionThreeCountsButChangesNothing)
{
    const RawSet other{3, 0.5f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.5f};
    auto plain = makeParams({{0, kEllipse}});
    MP_calcPrepareGeometry(31, 23, kRow, plain.get());
    const std::vector<float> expected = weights(*plain, 31, 23);

    auto withThree = makeParams({{0, kEllipse}, {5, other}});
    MP_calcPrepareGeometry(31, 23, kRow, withThree.get());
    EXPECT_EQ(withThree->geometry_needed, 2);
    EXPECT_EQ(withThree->geometry_addam, 1);
    EXPECT_EQ(withThree->geometry_subam, 0);
    EXPECT_EQ(weights(*withThree, 31, 23), expected);

    // Alone it leaves the whole image selected.
    auto alone = makeParams({{5, other}});
    MP_calcPrepareGeometry(31, 23, kRow, alone.get());
    EXPECT_EQ(alone->geometry_needed, 1);
    for (float v : weights(*alone, 31, 23))
        EXPECT_EQ(v, 1.0f);
}

TEST(Geometry, WeightsBelowLowClippingBecomeZero)
{
    RawSet faint = kEllipse;
    faint.inten = 0.002f;
    auto p = makeParams({{0, faint}});
    MP_calcPrepareGeometry(50, 50, kRow, p.get());
    for (float v : weights(*p, 50, 50))
        EXPECT_EQ(v, 0.0f);

    // A subtractive set that leaves less than 0.0025 cuts to 0 too.
    RawSet strong = kEllipse;
    strong.dir = 2;
    strong.sharp = 1.0f;
    strong.inten = 0.999f;
    auto q = makeParams({{0, strong}});
    MP_calcPrepareGeometry(50, 50, kRow, q.get());
    EXPECT_EQ(MP_calcGeometryMethodOpacity(25, 25, 50, 50, kRow, q.get()), 0.0f);
    EXPECT_EQ(MP_calcGeometryMethodOpacity(0, 0, 50, 50, kRow, q.get()), 1.0f);
}

TEST(Geometry, PanoramaWrapsColumnsOnly)
{
    PanoramaGuard guard;
    const RawSet edge{1, 0.2f, 0.2f, 0.0f, 0.5f, 1.0f, 0.0f, 0.0f};
    for (int wrap : {0, 1}) {
        MP_panoramamode = wrap;
        auto p = makeParams({{0, edge}});
        MP_calcPrepareGeometry(100, 100, kRow, p.get());
        EXPECT_GT(MP_calcGeometryMethodOpacity(0, 0, 100, 100, kRow, p.get()), 0.9f);
        const float right = MP_calcGeometryMethodOpacity(99, 0, 100, 100, kRow, p.get());
        if (wrap)
            EXPECT_GT(right, 0.9f);
        else
            EXPECT_EQ(right, 0.0f);
        // Rows never wrap.
        EXPECT_EQ(MP_calcGeometryMethodOpacity(0, 99, 100, 100, kRow, p.get()), 0.0f);
    }
}

TEST(Geometry, SharpnessShapesTheFallOff)
{
    auto weightAt = [](float sharp, float fx) {
        RawSet s = kEllipse;
        s.sharp = sharp;
        auto p = makeParams({{0, s}});
        MP_calcPrepareGeometry(1001, 11, kRow, p.get());
        return MP_calcGeometryMethodOpacity(int(500 + fx * 300), 5, 1001, 11, kRow, p.get());
    };
    // Sharpness 1 is nearly 1 up to the border, sharpness 0 falls off softly.
    EXPECT_GT(weightAt(1.0f, 0.95f), 0.98f);
    EXPECT_LT(weightAt(0.0f, 0.95f), 0.1f);
    EXPECT_GT(weightAt(0.0f, 0.5f), 0.1f);
}

TEST(Geometry, CurveIsReusedWhileItsKeyHolds)
{
    RawSet s = kEllipse;
    s.inten = 0.6f;
    auto p = makeParams({{11, s}});
    MP_calcPrepareGeometry(20, 20, kRow, p.get());
    EXPECT_FLOAT_EQ(MP_geo_exponent2[11][0], 0.6f);
    EXPECT_EQ(MP_geo_exponent2_par[11][2], 0.6f);

    // The same set again, from fresh painter values: the curve is not rebuilt.
    MP_geo_exponent2[11][100] = 12345.0f;
    auto again = makeParams({{11, s}});
    MP_calcPrepareGeometry(30, 10, kRow, again.get());
    EXPECT_EQ(MP_geo_exponent2[11][100], 12345.0f);

    // A new intensity is a new key.
    s.inten = 0.5f;
    auto changed = makeParams({{11, s}});
    MP_calcPrepareGeometry(30, 10, kRow, changed.get());
    EXPECT_NE(MP_geo_exponent2[11][100], 12345.0f);
    EXPECT_FLOAT_EQ(MP_geo_exponent2[11][0], 0.5f);
    // The curve matches the formula at a few entries.
    const float q = changed->p[kRow][8 * 11 + 3], e = changed->p[kRow][8 * 11 + 4];
    for (int k : {1, 100, 8000, 16383}) {
        const float c = 1.0f / 16383.0f;
        const float expect = powf(1.0f - powf(float(k) * c, 1.0f / (0.08f * e + 0.92f)), q) * 0.5f;
        EXPECT_EQ(MP_geo_exponent2[11][k], expect) << k;
    }
}

TEST(Geometry, TablesGrowAndAreReused)
{
    MP_geometryFreeBuffers();
    EXPECT_EQ(MP_geo_lineaddsize, 0);
    auto p = makeParams({{0, kEllipse}});
    MP_calcPrepareGeometry(50, 40, kRow, p.get());
    for (int i = 0; i < MP_MAX_GEOMETRYSETS; ++i)
        EXPECT_EQ(MP_geo_size[i], 50) << i; // unused sets grow too
    EXPECT_EQ(MP_geo_lineaddsize, 40);

    const std::int32_t *before = MP_geo_table[0];
    const unsigned char *linesBefore = MP_geo_lineaddidx;
    auto smaller = makeParams({{0, kEllipse}});
    MP_calcPrepareGeometry(30, 20, kRow, smaller.get());
    EXPECT_EQ(MP_geo_table[0], before);
    EXPECT_EQ(MP_geo_lineaddidx, linesBefore);
    EXPECT_EQ(MP_geo_size[0], 50);
    EXPECT_EQ(MP_geo_lineaddsize, 40);

    auto taller = makeParams({{0, kEllipse}});
    MP_calcPrepareGeometry(20, 300, kRow, taller.get());
    for (int i = 0; i < MP_MAX_GEOMETRYSETS; ++i)
        EXPECT_EQ(MP_geo_size[i], 300) << i;
    EXPECT_EQ(MP_geo_lineaddsize, 300);
    EXPECT_GT(MP_calcGeometryMethodOpacity(10, 150, 20, 300, kRow, taller.get()), 0.9f);

    MP_geometryFreeBuffers();
    for (int i = 0; i < MP_MAX_GEOMETRYSETS; ++i) {
        EXPECT_EQ(MP_geo_size[i], 0);
        EXPECT_EQ(MP_geo_table[i], nullptr);
    }
    EXPECT_EQ(MP_geo_lineaddsize, 0);
}

// Positions outside the prepared image read the nearest prepared column and
// row; tables that a larger earlier image left behind are never read.
TEST(Geometry, PositionsOutsideThePreparedImageAreClamped)
{
    auto big = makeParams({{0, {1, 0.5f, 0.5f, 0.0f, 0.5f, 1.0f, 0.9f, 0.9f}}});
    MP_calcPrepareGeometry(200, 200, kRow, big.get());
    auto small = makeParams({{0, kEllipse}});
    MP_calcPrepareGeometry(20, 10, kRow, small.get());
    const int xs[] = {-1000000, -1, 0, 19, 20, 150, 2147483647};
    const int ys[] = {-5, 0, 9, 10, 150, -2147483647};
    for (int x : xs) {
        for (int y : ys) {
            const int cx = std::clamp(x, 0, 19), cy = std::clamp(y, 0, 9);
            EXPECT_EQ(MP_calcGeometryMethodOpacity(x, y, 20, 10, kRow, small.get()),
                      MP_calcGeometryMethodOpacity(cx, cy, 20, 10, kRow, small.get()))
                << x << "," << y;
        }
    }

    // Without a preparation the weight is defined: nothing is inside a set.
    MP_geometryFreeBuffers();
    EXPECT_EQ(MP_calcGeometryMethodOpacity(5, 5, 20, 10, kRow, small.get()), 0.0f);
    auto none = makeParams({});
    EXPECT_EQ(MP_calcGeometryMethodOpacity(5, 5, 20, 10, kRow, none.get()), 1.0f);
    EXPECT_EQ(MP_calcGeometryMethodOpacity(5, 5, 20, 10, kRow, nullptr), 1.0f);
}

TEST(Geometry, TinyImages)
{
    for (auto [w, h] : {std::pair{1, 1}, std::pair{1, 9}, std::pair{9, 1}}) {
        auto p = makeParams({{0, {1, 1.0f, 1.0f, 0.5f, 0.5f, 1.0f, 0.0f, 0.0f}}});
        MP_calcPrepareGeometry(w, h, kRow, p.get());
        EXPECT_EQ(p->geometry_needed, 1);
        EXPECT_GT(MP_calcGeometryMethodOpacity(0, 0, w, h, kRow, p.get()), 0.9f) << w << "x" << h;
    }
}

TEST(Geometry, InvalidRowOrSizeLeavesRowUntouched)
{
    for (auto [w, h, row] : {std::tuple{0, 10, kRow}, std::tuple{10, -3, kRow}}) {
        auto p = makeParams({{0, kEllipse}});
        const auto before = *p;
        MP_calcPrepareGeometry(w, h, row, p.get());
        EXPECT_EQ(p->geometry_needed, 0);
        EXPECT_EQ(std::memcmp(p->p, before.p, sizeof(p->p)), 0);
        EXPECT_EQ(MP_calcGeometryMethodOpacity(0, 0, w, h, row, p.get()), 1.0f);
    }
    for (int row : {-1, MP_MAX_PARAMETER, 1000}) {
        auto p = makeParams({{0, kEllipse}});
        const auto before = *p;
        MP_calcPrepareGeometry(10, 10, row, p.get());
        EXPECT_EQ(p->geometry_needed, 0);
        EXPECT_EQ(std::memcmp(p->p, before.p, sizeof(p->p)), 0);
        EXPECT_EQ(MP_calcGeometryMethodOpacity(5, 5, 10, 10, row, p.get()), 1.0f);
    }
    MP_calcPrepareGeometry(10, 10, kRow, nullptr); // no record: nothing happens
}

TEST(Geometry, NanAndOutOfRangeValuesGiveDefinedWeights)
{
    const float nan = std::nanf("");
    const float inf = INFINITY;
    const RawSet cases[] = {
        {nan, 0.3f, 0.3f, 0.0f, 0.5f, 1.0f, 0.5f, 0.5f},  // counted, in no list
        {1, nan, 0.3f, 0.0f, 0.5f, 1.0f, 0.5f, 0.5f},
        {1, 0.3f, nan, 0.0f, 0.5f, 1.0f, 0.5f, 0.5f},
        {1, 0.3f, 0.3f, nan, 0.5f, 1.0f, 0.5f, 0.5f},
        {1, 0.3f, 0.3f, 0.0f, nan, 1.0f, 0.5f, 0.5f},
        {1, 0.3f, 0.3f, 0.0f, 0.5f, nan, 0.5f, 0.5f},
        {2, 0.3f, 0.3f, 0.0f, 0.5f, nan, 0.5f, 0.5f},
        {1, 0.3f, 0.3f, 0.0f, 0.5f, 1.0f, nan, 0.5f},
        {1, 0.3f, 0.3f, 0.0f, 0.5f, 1.0f, 0.5f, inf},
        {1, -4.0f, 0.3f, 0.0f, 0.5f, 1.0f, 0.5f, 0.5f},
        {1, 0.3f, 0.3f, -7.0f, -20.0f, 1.0f, 0.5f, 0.5f}, // negative exponent
        {1, 0.3f, 0.3f, 3.0f, 40.0f, 5.0f, 0.5f, 0.5f},
        {2, 0.0f, 0.0f, 1.0f, 1.0f, -3.0f, 0.5f, 0.5f},
    };
    for (const RawSet &s : cases) {
        auto p = makeParams({{0, s}, {1, kEllipse}});
        MP_calcPrepareGeometry(33, 17, kRow, p.get());
        EXPECT_EQ(p->geometry_needed, 2);
        for (float v : weights(*p, 33, 17)) {
            ASSERT_TRUE(v == 0.0f || (v >= MP_GEOMETRY_LOW_CLIPPING && v <= 1.0f)) << v;
        }
    }
}

// Band splits and cancel requests never change the tables.
TEST(Geometry, ThreadCountAndCancelDoNotChangeTheResult)
{
    ThreadGuard guard;
    const std::vector<std::pair<int, RawSet>> sets = {
        {0, kEllipse}, {3, {2, 0.2f, 0.2f, 0.0f, 0.5f, 0.8f, 0.5f, 0.5f}}};
    MP_UI_SetIdealThreadCount(1);
    auto p = makeParams(sets);
    MP_geo_exponent2_par[0][0] = -1.0f; // force curve builds
    MP_geo_exponent2_par[3][0] = -1.0f;
    MP_calcPrepareGeometry(123, 77, kRow, p.get());
    const std::vector<float> expected = weights(*p, 123, 77);

    MP_UI_SetIdealThreadCount(7);
    for (int cancel : {0, 1}) {
        MP_geo_exponent2_par[0][0] = -1.0f;
        MP_geo_exponent2_par[3][0] = -1.0f;
        std::fill(&MP_geo_exponent2[0][0], &MP_geo_exponent2[0][0] + 16384, -9.0f);
        MP_UI_SetIsCalculatingCancelRequest(cancel);
        auto q = makeParams(sets);
        MP_calcPrepareGeometry(123, 77, kRow, q.get());
        MP_UI_SetIsCalculatingCancelRequest(0);
        EXPECT_EQ(weights(*q, 123, 77), expected) << "cancel " << cancel;
    }
}

TEST(Geometry, BlendMixesWithSource)
{
    const MP_float3 s{0.2f, 0.4f, 1.0f}, r{1.0f, 0.0f, 0.5f};
    const MP_float3 m = MP_calcGeometryMethodBlend(s, r, 0.25f);
    EXPECT_FLOAT_EQ(m.x, 0.4f);
    EXPECT_FLOAT_EQ(m.y, 0.3f);
    EXPECT_FLOAT_EQ(m.z, 0.875f);

    auto p = makeParams({{0, kEllipse}});
    MP_calcPrepareGeometry(40, 40, kRow, p.get());
    const MP_float3 outside = MP_calcGeometryMethod(s, r, 0, 0, 40, 40, kRow, p.get());
    EXPECT_EQ(outside.x, s.x);
    const MP_float3 centre = MP_calcGeometryMethod(s, r, 20, 20, 40, 40, kRow, p.get());
    EXPECT_FLOAT_EQ(centre.x, r.x);
}

TEST(Geometry, Loopstep)
{
    struct Case {
        int loopstep, kernelsize;
        float multiplier;
        int expect;
    };
    const Case cases[] = {
        {1, 10, 1.0f, 11},
        {2, 10, 3.7f, 5},   // the multiplier is truncated to 3
        {1, 7, 2.0f, 4},
        {4, 0, 1.0f, 4},
        {1, -7, 2.0f, 1},   // truncation toward zero: 1 + (-3) = -2, raised to 1
        {1, 10, 0.5f, 11},  // below 1: divides by 1, never by 0
        {1, 10, std::nanf(""), 11},
        {1, 10, INFINITY, 1},
        {1, 10, -3.0f, 11},
        {0, 0, 1.0f, 1},    // a kernel loop must always advance
    };
    for (const Case &c : cases) {
        MP_Params p{};
        p.cpu_loopstep_mulitplier = c.multiplier;
        EXPECT_EQ(MP_calcLoopstep(c.loopstep, c.kernelsize, &p), c.expect)
            << c.loopstep << " " << c.kernelsize << " " << c.multiplier;
    }
}

} // namespace
