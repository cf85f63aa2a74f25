// The iterative tone mapping: its iterations seen through recording stubs
// of the passes, the mask-curve and layer stages, its refusals, and the
// real passes end to end.

#include "core/operators/tonemap/MP_tm_internal.h"
#include "core/operators/tonemap/MP_tmiter_internal.h"
#include "core/operators/tonemap/MP_tonemap.h"
#include "core/operators/exposure/MP_exposure_Soft.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/runtime/MP_scratch.h"
#include "tests/core/operators/tonemap/TMTestUtil.h"
#include "tests/support/FastPathCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using fixtures::Buffer16;

constexpr int W = 19, H = 13;

struct Call {
    std::string pass;
    float row0, row1, mix; // mix: y of row 5 for the tone-mapping pass
};
std::vector<Call> g_calls;
int g_failAt = -1; // index of the call that fails

int record(const char *pass, MP_Params *p, unsigned short *src, unsigned short *dst, float mixValue)
{
    g_calls.push_back({pass, p->p[0][0], p->p[1][0], mixValue});
    if (int(g_calls.size()) - 1 == g_failAt)
        return -1;
    // The tone-mapping stub writes a known picture: 30000 everywhere.
    if (std::string(pass) == "fattal")
        std::fill(dst, dst + fixtures::rgbSize(W, H), std::uint16_t(30000));
    else if (src != dst)
        std::copy(src, src + fixtures::rgbSize(W, H), dst);
    return 0;
}

MP_TMiterPasses stubs()
{
    MP_TMiterPasses p = MP_TMiterDefaultPasses();
    p.fattal = [](int, int, unsigned short *s, unsigned short *d, int, int, MP_Params *w, unsigned short *,
                  unsigned short *) { return record("fattal", w, s, d, w->p[5][1]); };
    p.softDetail = [](int, int, unsigned short *s, unsigned short *d, int, int, MP_Params *w, std::int16_t *,
                      unsigned short *, std::int16_t *) { return record("softDetail", w, s, d, 0); };
    p.softContrast = [](int, int, unsigned short *s, unsigned short *d, int, int, MP_Params *w, std::int16_t *,
                        unsigned short *, std::int16_t *) { return record("softContrast", w, s, d, 0); };
    p.aura = [](int, int, int, unsigned short *s, unsigned short *d, int, int, MP_Params *w, unsigned short *,
                unsigned short *) { return record("aura", w, s, d, 0); };
    p.vibrance = [](int, int, unsigned short *s, unsigned short *d, int, int, MP_Params *w) {
        return record("vibrance", w, s, d, 0);
    };
    return p;
}

struct StubGuard {
    explicit StubGuard()
    {
        g_calls.clear();
        g_failAt = -1;
        const MP_TMiterPasses p = stubs();
        MP_TMiterSetPasses(&p);
    }
    ~StubGuard()
    {
        MP_TMiterSetPasses(nullptr);
        MP_UI_SetToneMappingStyleModeParameters(4, 3.0f, 1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
};

MP_Params iterRecord()
{
    MP_Params p = tmtest::record(0.0f, 0.501f, 0.25f, 1.0f, 1);
    fixtures::setLayer(p, 6, 0, 100.0f);
    return p;
}

TEST(TMIter, FourIterationsOfTheToneMappingAndTheSoftPass)
{
    StubGuard guard;
    struct Mode {
        MP_KernelFunction fn;
        const char *soft;
        float mix;
        float softRow1;
    };
    const float s = 0.01f + 0.99f * 0.501f;
    const Mode modes[] = {
        {MP_calcPixelTMitercontrast, "softDetail", 0.4f, 0.5f + std::min(0.5f, 2 * s / 4)},
        {MP_calcPixelTMiterbrillance, "softContrast", 0.25f, 0.5f - std::min(0.5f, 0.4f * s / 4)},
    };
    const Buffer16 src = fixtures::noiseRGB48(W, H, 1);
    for (const Mode &m : modes) {
        g_calls.clear();
        MP_Params p = iterRecord();
        Buffer16 dst(src.size()), in = src;
        ASSERT_EQ(m.fn(W, H, in.data(), dst.data(), 6, 6, &p), 0);
        ASSERT_EQ(g_calls.size(), 8u) << m.soft;
        const float soft[4] = {0.75f, 1.5f, 2.25f, 3.0f};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(g_calls[2 * i].pass, "fattal");
            EXPECT_FLOAT_EQ(g_calls[2 * i].mix, m.mix);
            EXPECT_EQ(g_calls[2 * i + 1].pass, m.soft);
            EXPECT_FLOAT_EQ(g_calls[2 * i + 1].row0, soft[i]);
            EXPECT_FLOAT_EQ(g_calls[2 * i + 1].row1, m.softRow1);
        }
        // Flat mask curve, no layer: the working image is the destination.
        EXPECT_EQ(dst, Buffer16(src.size(), 30000));
    }
}

TEST(TMIter, StyleValuesAreReadAtEveryRun)
{
    StubGuard guard;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 1);
    MP_Params p = iterRecord();
    Buffer16 dst(src.size()), in = src;
    // One iteration mixes the tone mapping in fully, in both modes.
    MP_UI_SetToneMappingStyleModeParameters(1, 3.0f, 1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (auto fn : {MP_calcPixelTMitercontrast, MP_calcPixelTMiterbrillance}) {
        g_calls.clear();
        ASSERT_EQ(fn(W, H, in.data(), dst.data(), 6, 6, &p), 0);
        ASSERT_EQ(g_calls.size(), 2u);
        EXPECT_FLOAT_EQ(g_calls[0].mix, 1.0f);
        EXPECT_FLOAT_EQ(g_calls[1].row0, 3.0f);
    }
    // Colour and a positive aura add their passes; a negative aura runs none.
    MP_UI_SetToneMappingStyleModeParameters(2, 3.0f, 1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0.5f, 0.3f);
    g_calls.clear();
    ASSERT_EQ(MP_calcPixelTMitercontrast(W, H, in.data(), dst.data(), 6, 6, &p), 0);
    std::vector<std::string> order;
    for (const Call &c : g_calls)
        order.push_back(c.pass);
    EXPECT_EQ(order, (std::vector<std::string>{"fattal", "vibrance", "aura", "softDetail", "fattal", "vibrance",
                                                "aura", "softDetail"}));
    EXPECT_FLOAT_EQ(g_calls[6].row0, 0.1f + 0.1f * 1 / 2);
    MP_UI_SetToneMappingStyleModeParameters(2, 3.0f, 1.0f, 0, 0, 0, 0, 0, 0, 0, 0, -0.5f, 0);
    g_calls.clear();
    ASSERT_EQ(MP_calcPixelTMitercontrast(W, H, in.data(), dst.data(), 6, 6, &p), 0);
    EXPECT_EQ(g_calls.size(), 4u);
}

TEST(TMIter, MaskCurveAndLayerStages)
{
    StubGuard guard;
    const Buffer16 src = fixtures::flatRGB48(W, H, 10000, 10000, 10000);
    Buffer16 in = src, dst(src.size());
    // All six y above 0.999: no mask stage.
    MP_Params p = iterRecord();
    const float high[6] = {1.0f, 0.9995f, 1.0f, 1.0f, 1.0f, 1.0f};
    fixtures::setSpline(p, 5, high);
    ASSERT_EQ(MP_calcPixelTMitercontrast(W, H, in.data(), dst.data(), 6, 6, &p), 0);
    EXPECT_EQ(dst, Buffer16(src.size(), 30000));
    // One y at 0.999: the curve (flat at 0.999 here) mixes the source back.
    const float low[6] = {0.999f, 0.999f, 0.999f, 0.999f, 0.999f, 0.999f};
    fixtures::setSpline(p, 5, low);
    ASSERT_EQ(MP_calcPixelTMitercontrast(W, H, in.data(), dst.data(), 6, 6, &p), 0);
    EXPECT_LT(dst[0], 30000);
    EXPECT_GT(dst[0], 29900);
    // Opacity 99 % blends instead of copying.
    p = iterRecord();
    fixtures::setLayer(p, 6, 0, 99.0f);
    ASSERT_EQ(MP_calcPixelTMitercontrast(W, H, in.data(), dst.data(), 6, 6, &p), 0);
    const int expect = int((10000.0f / 65535.0f * 0.01f + 30000.0f / 65535.0f * 0.99f) * 65535.0f);
    EXPECT_NEAR(dst[0], expect, 1);
}

TEST(TMIter, RefusalsLeaveTheDestination)
{
    StubGuard guard;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 4);
    Buffer16 in = src, dst(src.size(), 777);
    const Buffer16 before = dst;
    MP_Params p = iterRecord();
    // A work buffer that cannot be had.
    MP_frameSetAllocLimit(64);
    EXPECT_EQ(MP_calcPixelTMitercontrast(W, H, in.data(), dst.data(), 6, 6, &p), -1);
    MP_frameSetAllocLimit(0);
    EXPECT_EQ(dst, before);
    // A pass that fails half way through the run.
    g_calls.clear();
    g_failAt = 5;
    EXPECT_EQ(MP_calcPixelTMiterbrillance(W, H, in.data(), dst.data(), 6, 6, &p), -1);
    EXPECT_EQ(g_calls.size(), 6u);
    EXPECT_EQ(dst, before);
    g_failAt = -1;
    // No iteration at all.
    MP_UI_SetToneMappingStyleModeParameters(0, 3.0f, 1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(MP_calcPixelTMitercontrast(W, H, in.data(), dst.data(), 6, 6, &p), -1);
    EXPECT_EQ(dst, before);
}

TEST(TMIter, RealPassesEndToEnd)
{
    tmtest::fillCoreTables();
    const int w = 40, h = 30;
    const Buffer16 src = tmtest::noise(w, h, 8);
    for (auto fn : {MP_calcPixelTMitercontrast, MP_calcPixelTMiterbrillance}) {
        MP_Params p = iterRecord();
        p.p[0][0] = 0.01f;
        MP_setKernelSuperquadricTable(5, &p);
        Buffer16 one(src.size()), eight(src.size()), in = src;
        {
            fixtures::ThreadCountGuard t(1);
            ASSERT_EQ(fn(w, h, in.data(), one.data(), 6, 6, &p), 0);
        }
        {
            fixtures::ThreadCountGuard t(8);
            ASSERT_EQ(fn(w, h, in.data(), eight.data(), 6, 6, &p), 0);
        }
        EXPECT_EQ(one, eight);
        EXPECT_GT(fixtures::maxAbsDiff(one, src), 500);
        Buffer16 img = src;
        ASSERT_EQ(fn(w, h, img.data(), img.data(), 6, 6, &p), 0);
        EXPECT_EQ(img, one);
        // At the catalogue's radius 0 (the size-1 window), with the
        // tone-mapping pass's window sums a row piece at a time and pixel
        // by pixel.
        MP_Params q = iterRecord();
        Buffer16 slow(src.size()), fast(src.size());
        MP_tmPerPixelForTest(true);
        MP_softPerPixelForTest(true);
        in = src;
        ASSERT_EQ(fn(w, h, in.data(), slow.data(), 6, 6, &q), 0);
        MP_tmPerPixelForTest(false);
        MP_softPerPixelForTest(false);
        for (int path : mptest::rowPaths()) {
            mptest::RowPath rp(path);
            in = src;
            ASSERT_EQ(fn(w, h, in.data(), fast.data(), 6, 6, &q), 0);
            EXPECT_EQ(slow, fast) << mptest::rowPathName(path);
        }
    }
}

// The merged rounds against the passes run one by one in the compiled
// loops (the reference), bit for bit, the merged rounds in the row kernels
// of every vector path the processor runs: both modes, on noise, the
// photograph and the corner colours, at the catalogue's radius 0 and a
// wider window, with the destination written directly and through the
// mask-curve and layer stages, with edge protection, on 1 and 8 threads,
// in place and not, with the scratch buffer (where the merged rounds keep
// their images) full of junk before every run; and sizes where the guide's
// blur reaches past the image or does not blur at all.
// The variants of the record the merged rounds are checked with.
struct MergedVariant {
    const char *name;
    std::function<void(MP_Params &)> set;
};
const std::vector<MergedVariant> &mergedVariants()
{
    static const std::vector<MergedVariant> variants = {
        {"defaults", [](MP_Params &) {}},
        {"wider window", [](MP_Params &p) {
             p.p[0][0] = 0.01f;
             MP_setKernelSuperquadricTable(5, &p);
         }},
        {"mask curve", [](MP_Params &p) {
             const float ys[6] = {0.2f, 0.5f, 0.9f, 1.0f, 0.7f, 0.4f};
             fixtures::setSpline(p, 5, ys);
             tmtest::setSplineCoefficients(p, 5);
         }},
        {"opacity and edge protection", [](MP_Params &p) {
             fixtures::setLayer(p, 6, 0, 60.0f);
             p.tmedgeprotectmul = 0.5f;
         }},
        // An additive elliptic selection: prepared once, as the passes
        // one by one prepare it.
        {"selection", [](MP_Params &p) {
             const float set[8] = {1.0f, 0.3f, 0.4f, 0.5f, 0.5f, 1.0f, 0.4f, 0.6f};
             std::copy(set, set + 8, p.p[7]);
         }},
    };
    return variants;
}

// A case for each mode and variant (the sizes too small to blur with the
// defaults only): the whole took a minute and a half of processor time
// under the sanitizers in one test, more than a CTest entry's share.
class TMIterMerged : public ::testing::TestWithParam<std::tuple<bool, int>>
{
};

TEST_P(TMIterMerged, MergedRoundsMatchThePassesOneByOne)
{
    tmtest::fillCoreTables();
    const auto fn = std::get<0>(GetParam()) ? MP_calcPixelTMiterbrillance : MP_calcPixelTMitercontrast;
    const int variant = std::get<1>(GetParam());
    const MergedVariant &v = mergedVariants()[std::size_t(variant)];
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{203, 131}, {1, 1}, {37, 1}, {1, 29}, {6, 40}};
    for (const Size &z : sizes) {
        if (z.w < 100 && variant != 0)
            continue;
        std::vector<mptest::CheckPicture> pictures;
        if (z.w >= 100)
            pictures = mptest::checkPictures(z.w, z.h);
        else
            pictures.push_back({"noise", z.w, z.h, tmtest::noise(z.w, z.h, 5)});
        for (const mptest::CheckPicture &pic : pictures) {
            MP_Params p = iterRecord();
            v.set(p);
            MP_TMiterStagesOnlyForTest(true);
            int rcRef = 0, rc1 = 0;
            Buffer16 ref;
            {
                mptest::RowPath compiled(MP_SIMD_PLAIN);
                ref = mptest::runEntry(fn, p, pic.pixels, z.w, z.h, 8, false, nullptr, nullptr, &rcRef);
            }
            MP_TMiterStagesOnlyForTest(false);
            const std::string what = pic.name + ", " + v.name + ", " + std::to_string(z.w) + " x " +
                                     std::to_string(z.h) +
                                     (fn == MP_calcPixelTMitercontrast ? ", contrast" : ", brilliance");
            ASSERT_EQ(rcRef, 0) << what;
            const std::uint64_t scratch = std::uint64_t(z.w) * std::uint64_t(z.h) * 20u + 64u;
            for (int path : mptest::rowPaths()) {
                mptest::RowPath rp(path);
                for (int threads : {1, 8})
                    for (bool inPlace : {false, true}) {
                        std::memset(MP_UpdateBuffer(scratch), 0xA5, std::size_t(scratch));
                        const Buffer16 out =
                            mptest::runEntry(fn, p, pic.pixels, z.w, z.h, threads, inPlace, nullptr, nullptr, &rc1);
                        const std::string how = what + ", " + mptest::rowPathName(path) + ", " +
                                                std::to_string(threads) + " threads" + (inPlace ? " in place" : "");
                        ASSERT_EQ(rc1, 0) << how;
                        EXPECT_EQ(mptest::countDiffering(ref, out), 0u) << how;
                    }
            }
            if (z.w >= 100) {
                EXPECT_GT(fixtures::maxAbsDiff(ref, pic.pixels), 500) << what;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ModesAndVariants, TMIterMerged,
                         ::testing::Combine(::testing::Bool(), ::testing::Range(0, int(mergedVariants().size()))),
                         [](const ::testing::TestParamInfo<std::tuple<bool, int>> &info) {
                             std::string name = std::string(std::get<0>(info.param) ? "Brilliance" : "Contrast") +
                                                "_" + mergedVariants()[std::size_t(std::get<1>(info.param))].name;
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// The merged rounds keep their images in the scratch buffer; a picture
// that lies in it itself (in place, as a caller working in the scratch
// buffer hands it over) is not freed or overwritten by them.
TEST(TMIter, PictureInTheScratchBuffer)
{
    tmtest::fillCoreTables();
    const int w = 61, h = 23;
    const Buffer16 src = tmtest::noise(w, h, 9);
    const MP_Params p = iterRecord();
    for (auto fn : {MP_calcPixelTMitercontrast, MP_calcPixelTMiterbrillance}) {
        int rc = 0;
        const Buffer16 ref = mptest::runEntry(fn, p, src, w, h, 1, false, nullptr, nullptr, &rc);
        ASSERT_EQ(rc, 0);
        MP_ClearBuffer();
        auto *img = static_cast<unsigned short *>(MP_UpdateBuffer(src.size() * sizeof(std::uint16_t)));
        ASSERT_NE(img, nullptr);
        std::copy(src.begin(), src.end(), img);
        MP_Params q = p;
        ASSERT_EQ(fn(w, h, img, img, 6, 6, &q), 0);
        ASSERT_EQ(MP_buffer, static_cast<void *>(img));
        EXPECT_EQ(Buffer16(img, img + src.size()), ref);
        MP_ClearBuffer();
    }
}

} // namespace
