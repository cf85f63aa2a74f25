// The four neighbourhood weights that run on the calling thread: worked
// numbers on a two-pixel picture, every method against a slow reference
// that computes each pixel from the formulas (no tables), and the run
// rules (progress messages, cancel between rows, in place, scratch,
// threads, radii beyond the tables).

#include "core/operators/hdr/MP_hdr.h"

#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/init/MP_init.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_progress.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_tables.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace hdrsingletest {

using fixtures::Buffer16;

constexpr int W = 37, H = 29;

struct Method {
    const char *name;
    MP_KernelFunction fn;
};

const Method kMethods[] = {
    {"distance", MP_calcPixelHDRdistance},
    {"rgrbgb", MP_calcPixelHDRrgrbgb},
    {"gradient", MP_calcPixelHDRgradient},
    {"entropy", MP_calcPixelHDRentropy},
};

class HdrSingle : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { MP_UI_Init("/tmp/textures/", 4); }
    static void TearDownTestSuite()
    {
        MP_UI_Release();
        MP_UI_ResetSettingsToInitial();
    }
};

// Radius slider row 0, step `loopstep`; rows 1, 2, 3 as named.
MP_Params record(float radius, int loopstep, float contrast, float exposure, float target)
{
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    p.kernel_exponent = 2.0f;
    p.loopstep = loopstep;
    p.cpu_loopstep_mulitplier = 1000.0f;
    p.p[0][0] = radius;
    p.p[1][0] = contrast;
    p.p[2][0] = exposure;
    p.p[3][0] = target;
    MP_setKernelSuperquadricTable(int(50.0f * radius), &p);
    return p;
}

Buffer16 texture(int w = W, int h = H)
{
    std::mt19937 rng(1091u);
    Buffer16 img(fixtures::rgbSize(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const int base = 1700 * x + 1900 * y + 7000 * c;
                img[3 * (std::size_t(y) * w + x) + c] = std::uint16_t(std::clamp(base + int(rng() % 12000), 0, 65535));
            }
    for (std::size_t i = 0; i < std::size_t(w) * h; i += 7)
        img[3 * i + 1] = img[3 * i + 2] = img[3 * i];
    return img;
}

Buffer16 run(MP_KernelFunction fn, MP_Params p, const Buffer16 &src, int w = W, int h = H, int *rc = nullptr)
{
    Buffer16 s = src, map(std::size_t(w) * h, 4242);
    const int r = fn(w, h, s.data(), map.data(), 6, 2, &p);
    if (rc)
        *rc = r;
    else
        EXPECT_EQ(r, 0);
    EXPECT_EQ(s, src) << "the exposure was written";
    return map;
}

// ---- The reference -------------------------------------------------------------

std::uint16_t value(float w)
{
    if (std::isnan(w) || w < 0.0f)
        return 1;
    return w > 1.0f ? 65535 : std::uint16_t(std::trunc(w * 65534.0f + 1.0f));
}

Buffer16 reference(const std::string &m, const MP_Params &p, const Buffer16 &src, int w = W, int h = H)
{
    const int r0 = int(50.0f * p.p[0][0] * p.previewscalingfactor * p.unit_kernel_multiplier);
    const int S = p.loopstep + r0 / int(p.cpu_loopstep_mulitplier);
    int r = r0 - r0 % S;
    if (r <= 0)
        r = 1;
    const float k = std::pow(2.0f * p.p[2][0], 3.0f), t = p.p[3][0];
    const float b = m == "distance" ? 1.99f * p.p[1][0] + 0.001f : (1.0f - p.p[1][0]) * 1.99f + 0.001f;
    auto px = [&](int x, int y) { return &src[3 * (std::size_t(y) * w + x)]; };
    auto ch = [&](int x, int y, int c) { return float(px(x, y)[c]) / 65535.0f; };
    auto F = [&](int x, int y) {
        const auto *q = px(x, y);
        return float(q[0]) * p.lumr / 65535.0f + float(q[1]) * p.lumg / 65535.0f + float(q[2]) * p.lumb / 65535.0f;
    };
    auto L = [&](int x, int y) {
        const auto *q = px(x, y);
        return (q[0] * int(p.lumr * 16383.0f) + q[1] * int(p.lumg * 16383.0f) + q[2] * int(p.lumb * 16383.0f)) >> 14;
    };
    auto H_ = [](float x) { return -x * (std::log(0.999f * x + 0.001f) / std::log(2.0f)); };
    Buffer16 out(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int y1 = y - r < 0 ? -y : -r, y2 = y + r >= h - 1 ? h - 1 - y : r;
            float num = 0, den = 0, dR = 0, dG = 0, dB = 0;
            for (int ky = y1; ky <= y2; ky += S) {
                const int lx = p.lx[500 + ky];
                const int x1 = x - lx < 0 ? -x : -lx, x2 = x + lx >= w - 1 ? w - 1 - x : lx;
                for (int kx = x1; kx <= x2; kx += S) {
                    const int nx = x + kx, ny = y + ky;
                    if (m == "distance") {
                        const float inv = r == 1 ? 1.0f : 1.0f / float(r * r);
                        const float u = std::exp(-float(int(float(kx * kx + ky * ky) * inv)) / 65535.0f);
                        const float v = float(L(nx, ny)) * 1.5259022e-05f;
                        num += u * (v * std::pow(1.0f - v, b));
                        den += u;
                        continue;
                    }
                    const float u = std::exp(-float(kx * kx + ky * ky) / float(r * r)) /
                                    (std::fabs(F(x, y) - F(nx, ny)) + 0.001f);
                    den += u;
                    if (m == "rgrbgb") {
                        const float R = ch(nx, ny, 0), G = ch(nx, ny, 1), B = ch(nx, ny, 2);
                        num += u * std::pow(std::fabs(R - G) * p.lumb + std::fabs(R - B) * p.lumg + std::fabs(G - B) * p.lumr, b);
                    } else if (m == "gradient") {
                        dR += u * std::fabs(ch(nx, ny, 0) - ch(x, y, 0));
                        dG += u * std::fabs(ch(nx, ny, 1) - ch(x, y, 1));
                        dB += u * std::fabs(ch(nx, ny, 2) - ch(x, y, 2));
                    } else {
                        num += u * H_(F(nx, ny));
                    }
                }
            }
            float wv;
            if (m == "distance")
                wv = num / den * (1.0f - std::fabs(t - float(L(x, y)) * 1.5259022e-05f)) * k;
            else if (m == "gradient")
                wv = (1.0f - std::fabs(t - F(x, y))) * (p.lumr * (dR / den) + p.lumg * (dG / den) + p.lumb * (dB / den)) * k;
            else
                wv = (1.0f - std::fabs(t - F(x, y))) * (num / den) * k;
            out[std::size_t(y) * w + x] = value(wv);
        }
    return out;
}

// ---- Tests -------------------------------------------------------------------------

// A picture of two pixels side by side, black and a second pixel, radius 1
// with the kernel row one pixel wide, luminance weights 1/4, 1/2, 1/4, day-
// night target 0. The left pixel sees itself with range weight 1/0.001 =
// 1000 and its neighbour with exp(-1) / (|F_left - F_right| + 0.001).
TEST_F(HdrSingle, WorkedNumbersOnTwoPixels)
{
    const struct {
        const char *name;
        MP_KernelFunction fn;
        std::uint16_t right[3];
        float contrast, exposure;
        std::uint16_t left, rightValue;
    } rows[] = {
        // grey 32768, F = 0.5000076: neighbour weight 0.367879 / 0.5010076
        // = 0.734279. Left: 0.734279 x 0.5 / 1000.734 = 3.66876e-4, x k 8
        // = 2.93501e-3, value trunc(192.3 + 1). Right: the same deviation,
        // x (1 - 0.5000076) x 8 = 1.46748e-3, value trunc(96.2 + 1).
        {"gradient", MP_calcPixelHDRgradient, {32768, 32768, 32768}, 0.0f, 1.0f, 193, 97},
        // Entropy term of the grey pixel -0.5 log2(0.5005) = 0.499279, of
        // black 0; k 1. Left: 0.734279 x 0.499279 / 1000.734 = 3.66345e-4,
        // value trunc(24.0 + 1). Right: 1000 x 0.499279 / 1000.734 =
        // 0.498913, x 0.4999924 = 0.249453, value trunc(16347.6 + 1).
        {"entropy", MP_calcPixelHDRentropy, {32768, 32768, 32768}, 0.0f, 0.5f, 25, 16348},
        // Pure red, F = 0.25: measure (1 x 1/4 + 1 x 1/2 + 0)^1.991 =
        // 0.563966, black's is 0; neighbour weight 0.367879 / 0.251 =
        // 1.465655; k 8. Left: 1.465655 x 0.563966 / 1001.4657 = 8.25366e-4,
        // x 8 = 6.60293e-3, value trunc(432.7 + 1). Right: 1000 x 0.563966 /
        // 1001.4657 x 0.75 x 8 = 3.3788, above 1: 65535.
        {"rgrbgb", MP_calcPixelHDRrgrbgb, {65535, 0, 0}, 0.0f, 1.0f, 433, 65535},
        // Luminance index (32768 x 16381) >> 14 = 32762, v = 0.499916; table
        // v (1 - v)^1.991 = 0.125805, black's 0; spatial weights 1 and
        // exp(-1/65535); k 1. Left: 0.999985 x 0.125805 / 1.999985 =
        // 0.0629020, value trunc(4122.2 + 1). Right: 0.125805 / 1.999985 x
        // (1 - 0.499916) = 0.0314563, value trunc(2061.5 + 1).
        {"distance", MP_calcPixelHDRdistance, {32768, 32768, 32768}, 1.0f, 0.5f, 4123, 2062},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        MP_Params p = record(0.0f, 1, row.contrast, row.exposure, 0.0f);
        p.lumr = 0.25f, p.lumg = 0.5f, p.lumb = 0.25f;
        p.lx[499] = p.lx[500] = p.lx[501] = 1;
        const Buffer16 src = {0, 0, 0, row.right[0], row.right[1], row.right[2]};
        EXPECT_EQ(run(row.fn, p, src, 2, 1), (Buffer16{row.left, row.rightValue}));
    }
}

TEST_F(HdrSingle, EveryMethodEqualsThePerPixelReference)
{
    const Buffer16 src = texture();
    const struct {
        const char *label;
        MP_Params p;
    } rows[] = {
        {"radius 1", record(0.0f, 2, 0.4f, 0.6f, 0.45f)},
        {"radius 6, step 2", record(0.121f, 2, 0.4f, 0.6f, 0.45f)},
        {"radius 6, other rows", record(0.121f, 2, 0.8f, 0.9f, 0.1f)},
    };
    for (const auto &row : rows)
        for (const Method &m : kMethods) {
            SCOPED_TRACE(std::string(m.name) + ", " + row.label);
            const Buffer16 map = run(m.fn, row.p, src);
            EXPECT_EQ(map, reference(m.name, row.p, src));
            EXPECT_GT(*std::max_element(map.begin(), map.end()), *std::min_element(map.begin(), map.end()));
        }
}

// Flat pictures: no channel deviation (gradient) and no colour difference
// in grey (rgrbgb) give the least weight everywhere.
TEST_F(HdrSingle, FlatPicturesWithoutContrastGiveTheLeastWeight)
{
    const Buffer16 grey = fixtures::flatRGB48(W, H, 25000, 25000, 25000);
    const Buffer16 colour = fixtures::flatRGB48(W, H, 30000, 20000, 9000);
    const Buffer16 ones(std::size_t(W) * H, 1);
    for (const float radius : {0.0f, 0.121f}) {
        const MP_Params p = record(radius, 2, 0.4f, 0.6f, 0.45f);
        EXPECT_EQ(run(MP_calcPixelHDRgradient, p, colour), ones);
        EXPECT_EQ(run(MP_calcPixelHDRrgrbgb, p, grey), ones);
    }
}

// Progress: on a picture 1000 rows high a message every 100000 / 1001 = 99
// rows, each the row's share of the range the dispatcher set. A cancel
// request that arrives during the run returns the cancel code and leaves
// the map as it was.
std::vector<float> g_reports;
int g_cancelAfter = 0;

TEST_F(HdrSingle, ProgressEveryRowsShareAndCancelBetweenRows)
{
    const int h = 1000;
    const Buffer16 src = texture(1, h);
    const int oldCategory = mp_progress::_category;
    const float oldStart = mp_progress::_progressstart, oldDelta = mp_progress::_progressdelta;
    mp_progress::_category = 1;
    mp_progress::_progressstart = 0.2f;
    mp_progress::_progressdelta = 0.5f;
    MP_SetProgressSink([](int, float v) {
        g_reports.push_back(v);
        if (g_cancelAfter > 0 && int(g_reports.size()) == g_cancelAfter)
            MP_UI_SetIsCalculatingCancelRequest(1);
    });
    std::vector<float> expected;
    for (int y = 0; y < h; y += 99)
        expected.push_back(0.2f + 0.5f * float(y) / float(h));
    for (const Method &m : kMethods) {
        SCOPED_TRACE(m.name);
        const MP_Params p = record(0.0f, 1, 0.4f, 0.6f, 0.45f);
        g_reports.clear();
        g_cancelAfter = 0;
        const Buffer16 full = run(m.fn, p, src, 1, h);
        EXPECT_EQ(g_reports, expected);
        EXPECT_EQ(full, reference(m.name, p, src, 1, h));

        g_reports.clear();
        g_cancelAfter = 3;
        int rc = 0;
        EXPECT_EQ(run(m.fn, p, src, 1, h, &rc), Buffer16(h, 4242));
        MP_UI_SetIsCalculatingCancelRequest(0);
        EXPECT_EQ(rc, MP_ERR_CANCELLED);
        EXPECT_EQ(g_reports.size(), 3u);
    }
    MP_SetProgressSink(nullptr);
    mp_progress::_category = oldCategory;
    mp_progress::_progressstart = oldStart;
    mp_progress::_progressdelta = oldDelta;
}

// In place, one thread and eight, two runs; a missing scratch buffer, a
// cancel before the run and an empty picture; a radius multiplier of 40
// held to the 500 of the tables (the same map as a multiplier of 10).
TEST_F(HdrSingle, RunRules)
{
    const Buffer16 src = texture();
    const Buffer16 untouched(std::size_t(W) * H, 4242);
    MP_Params big = record(1.0f, 2, 0.4f, 0.6f, 0.45f);
    MP_setKernelSuperquadricTable(500, &big);
    MP_Params limit = big;
    big.unit_kernel_multiplier = 40.0f;
    limit.unit_kernel_multiplier = 10.0f;
    int rc = 0;
    for (const Method &m : kMethods) {
        SCOPED_TRACE(m.name);
        const MP_Params p = record(0.121f, 2, 0.4f, 0.6f, 0.45f);
        Buffer16 one, eight;
        {
            fixtures::ThreadCountGuard t(1);
            one = run(m.fn, p, src);
        }
        {
            fixtures::ThreadCountGuard t(8);
            eight = run(m.fn, p, src);
            EXPECT_EQ(run(m.fn, p, src), eight);
        }
        EXPECT_EQ(one, eight);
        Buffer16 img = src;
        MP_Params q = p;
        ASSERT_EQ(m.fn(W, H, img.data(), img.data(), 6, 2, &q), 0);
        EXPECT_TRUE(std::equal(one.begin(), one.end(), img.begin())) << "in place differs";

        MP_ClearBuffer();
        MP_frameSetAllocLimit(64);
        EXPECT_EQ(run(m.fn, p, src, W, H, &rc), untouched);
        EXPECT_EQ(rc, -1);
        MP_frameSetAllocLimit(0);
        run(m.fn, p, src, 0, 0, &rc);
        EXPECT_EQ(rc, 0) << "0 x 0";
        MP_UI_SetIsCalculatingCancelRequest(1);
        EXPECT_EQ(run(m.fn, p, src, W, H, &rc), untouched);
        MP_UI_SetIsCalculatingCancelRequest(0);
        EXPECT_EQ(rc, MP_ERR_CANCELLED);

        const Buffer16 small = texture(9, 7);
        EXPECT_EQ(run(m.fn, big, small, 9, 7), run(m.fn, limit, small, 9, 7));
    }
}

} // namespace hdrsingletest
