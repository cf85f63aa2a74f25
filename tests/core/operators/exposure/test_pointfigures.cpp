// The black and white points below the full size: a render whose pixels
// each hold the mean of many holds neither the full size's darkest nor its
// lightest values, so it takes the points the full-size run publishes and
// stretches with exactly those; without them it uses its own and says so.
// The same holds of the shadow and light balance's levels, found from the
// darkest and lightest few pixels.
#include "core/operators/exposure/MP_exposure_ev.h"
#include "core/operators/exposure/MP_exposure_points.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "tests/support/KernelRecords.h"
#include "tests/support/MadeSmaller.h"
#include "tests/support/RenderFigures.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace pointfigures {

using fixtures::Buffer16;

constexpr int W = 240, H = 160;

MP_Params dockAt(const char *kernel, int w, int h, float psf)
{
    const kernelrecords::ParamRow row{"defaults", true, 0.0f, 0, 100.0f, {}, false};
    MP_Params p = kernelrecords::makeKernelRecord(kernel, row, w, h);
    p.previewscalingfactor = psf;
    return p;
}

// Blocks and grain with a white and a black speck every 97th pixel: the
// extremes only the full size holds.
Buffer16 speckled()
{
    Buffer16 b = fixtures::blocksWithGrain(W, H, 16, 2000, 9);
    for (std::size_t i = 0; i < b.size() / 3; i += 97)
        for (int c = 0; c < 3; ++c)
            b[3 * i + std::size_t(c)] = (i / 97) % 2 ? 65535 : 0;
    return b;
}

// The soft curve of the percentile stretch with points S, M, L, as the
// operator applies it (normal blend, full opacity, no selection).
Buffer16 percentCurve(const Buffer16 &src, const MP_Params &p, const float *points)
{
    Buffer16 out(src.size());
    const float S = points[0], M = points[1], L = points[2];
    for (std::size_t i = 0; i < src.size(); i += 3) {
        const MP_float3 c = MP_frameLoad(&src[i]);
        const float Y = p.lumr * c.x + p.lumg * c.y + p.lumb * c.z;
        float f;
        if (Y >= L) {
            const float E = 1.0f - (Y - L + 1.0f);
            f = (1.0f - E * E) * 0.5f + 0.5f;
        } else if (Y >= M) {
            const float E = 1.0f - (Y - M) * (1.0f / (L - M + 0.001f));
            f = (1.0f - E * E) * 0.5f + 0.5f;
        } else if (Y >= S) {
            const float Hh = (Y - S) * (1.0f / (M - S + 0.001f));
            f = Hh * Hh * 0.5f;
        } else {
            f = -1.0f;
        }
        f = f < 0.0f ? -1.0f : f / (Y + 0.001f);
        const MP_float3 m = f < 0.0f ? MP_float3{0.0f, 0.0f, 0.0f} : MP_float3{c.x * f, c.y * f, c.z * f};
        MP_frameStore(&out[i], m);
    }
    return out;
}

// The stretch of the weighed points b, w: the plain stretch's table.
Buffer16 plainStretch(const Buffer16 &src, int w, int h, float black, float white)
{
    MP_Params p = dockAt("MP_calcPixelbwpoint", w, h, 1.0f);
    p.lummin = black, p.lummax = white;
    Buffer16 s = src, d(src.size());
    EXPECT_EQ(MP_calcPixelbwpoint(w, h, s.data(), d.data(), 6, 6, &p), 0);
    return d;
}

// The balance's levels: each channel less its black level, times its scale.
Buffer16 balanceLevels(const Buffer16 &src, const float *figures)
{
    Buffer16 out(src.size());
    for (std::size_t i = 0; i < src.size(); i += 3) {
        const MP_float3 c = MP_frameLoad(&src[i]);
        MP_frameStore(&out[i], {(c.x - figures[0]) * figures[3], (c.y - figures[1]) * figures[4],
                                (c.z - figures[2]) * figures[5]});
    }
    return out;
}

struct SPointsCase {
    const char *kernel;
    MP_KernelFunction fn;
    int count;
};

class PointFigures : public ::testing::TestWithParam<SPointsCase>
{
};

// The points of a render at a half, a quarter and a tenth that takes the
// full size's are the full size's: the render is its own picture stretched
// by them, to the bit (the percentile curve within the one level its
// floats may round otherwise here). Without them the render's own points
// lie nearer the middle and the run reports them missing.
TEST_P(PointFigures, SmallRenderStretchesByTheFullSizesPoints)
{
    const SPointsCase &tc = GetParam();
    const Buffer16 photo = speckled();
    const MP_RenderFigures points = fixtures::withFigures(W, H, W, H, nullptr, [&] {
        MP_Params p = dockAt(tc.kernel, W, H, 1.0f);
        Buffer16 s = photo, d(photo.size());
        ASSERT_EQ(tc.fn(W, H, s.data(), d.data(), 6, 6, &p), 0);
    });
    ASSERT_TRUE(points.known());
    ASSERT_EQ(points.count, tc.count);
    for (const int div : {2, 4, 10}) {
        const int w = W / div, h = H / div;
        SCOPED_TRACE(testing::Message() << tc.kernel << " at " << w << " x " << h);
        const Buffer16 small = fixtures::madeSmaller(photo, W, H, w, h);
        for (const bool given : {true, false}) {
            MP_Params p = dockAt(tc.kernel, w, h, 1.0f / float(div));
            Buffer16 s = small, out(small.size());
            bool missing = false;
            fixtures::withFigures(W, H, w, h, given ? &points : nullptr, [&] {
                ASSERT_EQ(tc.fn(w, h, s.data(), out.data(), 6, 6, &p), 0);
            }, &missing);
            EXPECT_EQ(missing, !given);
            if (tc.count == 2) {
                // The weighed stretch leaves its points in the record.
                const bool same = p.lummin == points.value[0] && p.lummax == points.value[1];
                EXPECT_EQ(same, given) << p.lummin << " " << p.lummax;
                if (given)
                    EXPECT_EQ(out, plainStretch(small, w, h, points.value[0], points.value[1]));
            } else {
                const Buffer16 expected =
                    tc.count == 6 ? balanceLevels(small, points.value) : percentCurve(small, p, points.value);
                int most = 0;
                for (std::size_t i = 0; i < out.size(); ++i)
                    most = std::max(most, std::abs(int(out[i]) - int(expected[i])));
                if (given)
                    EXPECT_LE(most, 1);
                else
                    EXPECT_GT(most, 256); // the render's own lights' point is lower
            }
        }
    }
}

const SPointsCase kCases[] = {
    {"MP_calcPixelWeighedBW", MP_calcPixelWeighedBW, 2},
    {"MP_calcPixelpercentbwpoint", MP_calcPixelpercentbwpoint, 3},
    {"MP_calcPixelBalanceShadowLight", MP_calcPixelBalanceShadowLight, 6},
};

INSTANTIATE_TEST_SUITE_P(Points, PointFigures, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SPointsCase> &info) {
                             return std::string(info.param.kernel + 12);
                         });

} // namespace pointfigures
