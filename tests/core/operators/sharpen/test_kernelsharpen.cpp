// Camera-shake reduction operators, the PSF preview and the local-PSF
// variant, called through their entries.
#include "core/runtime/MP_progress.h"
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/operators/sharpen/MP_kernelsharpen_tasks.h"
#include "core/operators/sharpen/MP_sharpen.h"
#include "tests/support/CancelLooks.h"
#include "tests/support/Fixtures.h"
#include "tests/support/KernelSharpenReference.h"
#include "tests/support/OperatorParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

using Buf = std::vector<std::uint16_t>;

class KernelSharpen : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedDb = MP_UI_GetDeBlurSize();
        savedDiv = MP_UI_GetDeBlurKernelDivStep();
        savedThreads = MP_UI_GetIdealThreadCount();
        MP_UI_SetDeBlurSize(50);
        MP_UI_SetDeBlurKernelDivStep(93);
        MP_UI_SetIsCalculatingCancelRequest(0);
        MP_UI_SetAdaptiveLumPerPixelMode(0);
        mp_progress::_category = 1;
        mp_progress::_progressstart = 0.0f;
        mp_progress::_progressdelta = 1.0f;
    }
    void TearDown() override
    {
        MP_UI_SetDeBlurSize(savedDb);
        MP_UI_SetDeBlurKernelDivStep(savedDiv);
        MP_UI_SetIdealThreadCount(savedThreads);
        MP_UI_SetIsCalculatingCancelRequest(0);
        MP_SetProgressSink(nullptr);
        MP_frameSetAllocLimit(0);
        MP_KernelSharpen_FailAllocationForTest(0);
    }
    int savedDb = 50, savedDiv = 93, savedThreads = 1;
};

std::unique_ptr<MP_Params> shakeParams(float shake, float typ = 0.0f, float strength = 0.5f, float fineness = 0.499f,
                                       float quality = 0.4975f, float artefacts = 0.75f, float noise = 0.5f)
{
    auto p = std::make_unique<MP_Params>(fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f));
    p->p[0][0] = shake;
    p->p[1][0] = typ;
    p->p[2][0] = strength;
    p->p[3][0] = fineness;
    p->p[4][0] = quality;
    p->p[5][0] = artefacts;
    p->p[6][0] = noise;
    fixtures::setLayer(*p, 7);
    return p;
}

// A sharp grey pattern (random 3 x 3 blocks, or a smooth texture of a few
// waves) and the same blurred by a horizontal line of `len` pixels.
void linePattern(int w, int h, int len, Buf &sharp, Buf &blurred, bool waves = false)
{
    sharp.assign(std::size_t(w) * h * 3, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t s = std::uint32_t((y / 3) * 7919 + (x / 3)) * 2654435761u;
            s ^= s >> 13;
            std::uint16_t v = std::uint16_t(8000 + (s % 45000));
            if (waves)
                v = std::uint16_t(32000 + 12000 * std::sin(x * 0.25) + 8000 * std::sin(y * 0.21 + x * 0.13) +
                                  6000 * std::sin(x * 0.6 + y * 0.1));
            for (int c = 0; c < 3; ++c)
                sharp[3 * (std::size_t(y) * w + x) + c] = v;
        }
    blurred.assign(sharp.size(), 0);
    const int r = len / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                int s = 0;
                for (int d = -r; d <= r; ++d)
                    s += sharp[3 * (std::size_t(y) * w + std::clamp(x + d, 0, w - 1)) + c];
                blurred[3 * (std::size_t(y) * w + x) + c] = std::uint16_t(s / len);
            }
}

double psnr(const Buf &a, const Buf &b, int w, int h, int border)
{
    double se = 0;
    std::size_t n = 0;
    for (int y = border; y < h - border; ++y)
        for (int x = border; x < w - border; ++x)
            for (int c = 0; c < 3; ++c) {
                const double d = double(a[3 * (std::size_t(y) * w + x) + c]) - b[3 * (std::size_t(y) * w + x) + c];
                se += d * d;
                ++n;
            }
    return 10.0 * std::log10(65535.0 * 65535.0 / (se / double(n)));
}

double gradientEnergy(const Buf &a, int w, int h)
{
    double e = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x + 1 < w; ++x) {
            const double d = double(a[3 * (std::size_t(y) * w + x + 1)]) - a[3 * (std::size_t(y) * w + x)];
            e += d * d;
        }
    return e;
}

TEST_F(KernelSharpen, LevelPlan)
{
    struct Case {
        float e0, f;
        int levels, distinct;
    } cases[] = {
        {1.0f, 0.5f, 1, 1},   // "Verwacklung" 0: one level of radius 1
        {50.0f, 0.2f, 3, 3},  // 50, 10, 2
        {2.5f, 0.8f, 3, 2},   // 2.5, 2.0, 1.6: radius 2 repeats
        {50.0f, 0.8f, 17, 15}, // 50 40 32 25 20 16 13 10 8 6 5 4 3 2 2 1 1
    };
    for (const Case &c : cases) {
        int L = 0, D = 0;
        MP_KernelSharpen_LevelPlan(c.e0, c.f, &L, &D);
        EXPECT_EQ(L, c.levels) << c.e0 << " " << c.f;
        EXPECT_EQ(D, c.distinct) << c.e0 << " " << c.f;
    }
    EXPECT_FLOAT_EQ(MP_KernelSharpen_StartRadius(0.0f, 1.0f, 50), 1.0f);
    EXPECT_FLOAT_EQ(MP_KernelSharpen_StartRadius(1.0f, 1.0f, 50), 50.0f);
    EXPECT_FLOAT_EQ(MP_KernelSharpen_StartRadius(0.5f, 1.0f, 50), 25.5f);
    // Preview scaling above 1 no longer reaches beyond the PSF buffers.
    EXPECT_FLOAT_EQ(MP_KernelSharpen_StartRadius(1.0f, 4.0f, 50), 50.0f);
    EXPECT_FLOAT_EQ(MP_KernelSharpen_StartRadius(NAN, NAN, 50), 1.0f);
}

TEST_F(KernelSharpen, LevelRadius)
{
    struct Case {
        int raw, w, h, db, R;
    } cases[] = {
        {50, 40, 40, 50, 10}, {12, 40, 40, 50, 10}, {3, 40, 40, 50, 3}, {0, 40, 40, 50, 1},
        {80, 1000, 1000, 50, 50}, {5, 3, 100, 50, 0}, {5, 1, 1, 50, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MP_KernelSharpen_LevelRadius(c.raw, c.w, c.h, c.db), c.R) << c.raw << " " << c.w << "x" << c.h;
    EXPECT_EQ(MP_KernelSharpen_PreviewRadius(1.0f, 1.0f, 50, 200, 200), 35);
    EXPECT_EQ(MP_KernelSharpen_PreviewRadius(1.0f, 3.0f, 50, 400, 400), 35);
    EXPECT_EQ(MP_KernelSharpen_PreviewRadius(0.2f, 1.0f, 50, 200, 200), 10);
}

TEST_F(KernelSharpen, LineBlurIsReduced)
{
    const int w = 160, h = 120;
    Buf sharp, blurred;
    linePattern(w, h, 9, sharp, blurred, true);
    // e0 = 1 + 0.15 x 49 = 8.35: levels 8 and 1.
    auto params = shakeParams(0.15f, 0.0f, 0.1f, 0.0f, 1.0f, 0.0f, 0.0f);
    {
        Buf img = blurred;
        Buf *out = &img;
        ASSERT_EQ(MP_calcPixelKernelSharpen(w, h, img.data(), img.data(), 6, 6, params.get()), 0);
        const double before = psnr(blurred, sharp, w, h, 10);
        const double after = psnr(*out, sharp, w, h, 10);
        EXPECT_GT(after, before + 0.5);
        EXPECT_GT(gradientEnergy(*out, w, h), 1.1 * gradientEnergy(blurred, w, h));
        // One common gain per pixel: a grey image stays grey.
        for (std::size_t i = 0; i < out->size(); i += 3) {
            ASSERT_EQ((*out)[i], (*out)[i + 1]);
            ASSERT_EQ((*out)[i], (*out)[i + 2]);
        }
    }
}

TEST_F(KernelSharpen, FlatImageUnchanged)
{
    const auto flat = fixtures::flatRGB48(50, 37, 20000, 30000, 40000);
    auto params = shakeParams(0.5f);
    for (auto entry : {MP_calcPixelKernelSharpen, MP_calcPixelKernelRGBSharpen}) {
        Buf img = flat;
        ASSERT_EQ(entry(50, 37, img.data(), img.data(), 6, 6, params.get()), 0);
        EXPECT_EQ(img, flat);
        Buf dst(flat.size(), 7);
        ASSERT_EQ(entry(50, 37, img.data(), dst.data(), 6, 6, params.get()), 0);
        EXPECT_EQ(dst, flat);
    }
}

TEST_F(KernelSharpen, ColourVariantOnGreyGivesEqualChannels)
{
    const int w = 80, h = 60;
    Buf sharp, blurred;
    linePattern(w, h, 7, sharp, blurred);
    auto params = shakeParams(0.12f, 0.5f, 0.5f);
    Buf img = blurred;
    ASSERT_EQ(MP_calcPixelKernelRGBSharpen(w, h, img.data(), img.data(), 6, 6, params.get()), 0);
    EXPECT_NE(img, blurred);
    for (std::size_t i = 0; i < img.size(); i += 3) {
        ASSERT_EQ(img[i], img[i + 1]) << i / 3;
        ASSERT_EQ(img[i], img[i + 2]) << i / 3;
    }
}

TEST_F(KernelSharpen, ParamsUnchangedByteForByte)
{
    const int w = 64, h = 48;
    const auto src = fixtures::noiseRGB48(w, h, 3);
    auto params = shakeParams(0.1f, 0.3f);
    // One additive geometry set in the selection row, and a layer block.
    float *g = params->p[8];
    g[0] = 1.0f;
    g[1] = 0.3f;
    g[2] = 0.3f;
    g[3] = 0.5f;
    g[4] = 0.5f;
    g[5] = 1.0f;
    g[6] = 0.5f;
    g[7] = 0.5f;
    params->p[7][1] = 80.0f;
    const MP_Params before = *params;
    for (auto entry : {MP_calcPixelKernelSharpen, MP_calcPixelKernelRGBSharpen}) {
        Buf img = src;
        ASSERT_EQ(entry(w, h, img.data(), img.data(), 6, 6, params.get()), 0);
        EXPECT_EQ(std::memcmp(&before, params.get(), sizeof(MP_Params)), 0);
    }
    params->p[4][0] = 0.9f; // local variant: layer block row 4, selection row 5
    const MP_Params before2 = *params;
    Buf img = src;
    ASSERT_EQ(MP_calcPixelLocalKernelSharpen(w, h, img.data(), img.data(), 6, 6, params.get()), 0);
    EXPECT_EQ(std::memcmp(&before2, params.get(), sizeof(MP_Params)), 0);
}

TEST_F(KernelSharpen, PreviewScalingAboveOneStaysInsideTheBuffers)
{
    // DB 20 on a 100 x 100 image: a quarter side (25) exceeds DB, so an
    // unclamped start radius 1 + 19 x 4 = 77 would give level radius 25.
    MP_UI_SetDeBlurSize(20);
    const int w = 100, h = 100;
    Buf sharp, blurred;
    linePattern(w, h, 5, sharp, blurred);
    auto p1 = shakeParams(1.0f, 0.0f, 0.3f, 0.3f);
    auto p4 = shakeParams(1.0f, 0.0f, 0.3f, 0.3f);
    p4->previewscalingfactor = 4.0f;
    Buf a = blurred, b = blurred;
    ASSERT_EQ(MP_calcPixelKernelSharpen(w, h, a.data(), a.data(), 6, 6, p1.get()), 0);
    ASSERT_EQ(MP_calcPixelKernelSharpen(w, h, b.data(), b.data(), 6, 6, p4.get()), 0);
    EXPECT_EQ(a, b);
    std::vector<std::uint32_t> picture(41 * 41, 0x12345678u);
    MP_calcPixelKernelSharpenPSFtobuffer(0, w, h, blurred.data(), picture.data(), p4.get(), 0.0f, 1.0f, -1);
}

TEST_F(KernelSharpen, TinyImagesKeepTheSource)
{
    auto params = shakeParams(1.0f, 0.5f, 1.0f);
    struct Size {
        int w, h;
    } sizes[] = {{1, 1}, {3, 2}, {7, 1}, {1, 9}, {3, 40}};
    for (const Size &s : sizes) {
        const auto src = fixtures::noiseRGB48(s.w, s.h, 9);
        for (auto entry : {MP_calcPixelKernelSharpen, MP_calcPixelKernelRGBSharpen}) {
            Buf img = src;
            ASSERT_EQ(entry(s.w, s.h, img.data(), img.data(), 6, 6, params.get()), 0);
            EXPECT_EQ(img, src) << s.w << "x" << s.h;
            Buf dst(src.size(), 1);
            ASSERT_EQ(entry(s.w, s.h, img.data(), dst.data(), 6, 6, params.get()), 0);
            EXPECT_EQ(dst, src) << s.w << "x" << s.h;
        }
        Buf img = src;
        EXPECT_EQ(MP_calcPixelLocalKernelSharpen(s.w, s.h, img.data(), img.data(), 6, 6, params.get()), 0);
    }
    EXPECT_EQ(MP_calcPixelKernelSharpen(0, 5, nullptr, nullptr, 6, 6, params.get()), -2);
    Buf one(3, 5);
    EXPECT_EQ(MP_calcPixelKernelSharpen(0, 0, one.data(), one.data(), 6, 6, params.get()), 0);
}

TEST_F(KernelSharpen, SameResultInPlaceAndSeparateAndForAnyThreadCount)
{
    const int w = 96, h = 70;
    Buf sharp, blurred;
    linePattern(w, h, 5, sharp, blurred);
    struct Row {
        const char *label;
        std::unique_ptr<MP_Params> params;
    };
    Row rows[] = {
        // e0 = 2.5 with f = 0.2: one level of radius 2.
        {"one level", shakeParams(0.0307f, 0.4f, 0.6f, 0.0f)},
        // Several levels of shrinking radius, which compound.
        {"several levels", shakeParams(0.3f, 0.8f, 0.9f, 0.9f, 0.9f, 0.2f, 0.1f)},
        {"extreme", shakeParams(1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f)},
        {"defaults", shakeParams(0.1f)},
    };
    fixtures::setLayer(*rows[3].params, 7, 3, 60.0f);
    for (const Row &row : rows)
        for (auto entry : {MP_calcPixelKernelSharpen, MP_calcPixelKernelRGBSharpen}) {
            SCOPED_TRACE(std::string(row.label) + (entry == MP_calcPixelKernelSharpen ? " grey" : " colour"));
            Buf ref;
            for (int threads : {1, 3, 8}) {
                MP_UI_SetIdealThreadCount(threads);
                Buf a = blurred, b(blurred.size(), 0);
                ASSERT_EQ(entry(w, h, a.data(), a.data(), 6, 6, row.params.get()), 0);
                ASSERT_EQ(entry(w, h, blurred.data(), b.data(), 6, 6, row.params.get()), 0);
                EXPECT_EQ(a, b) << threads;
                if (ref.empty())
                    ref = a;
                EXPECT_EQ(a, ref) << threads;
            }
            EXPECT_NE(ref, blurred);
        }
}

// A cancel at any point of the run: the entry ends with MP_FRAME_CANCELLED,
// the image keeps its content, and nothing of the run is left behind (the
// next run gives the uncancelled result; a task left queued would read the
// freed buffers of the cancelled run).
//
// 32 x 24 pixels take the same looks as a larger picture (every level
// with its full set of estimate tasks, the deconvolution with both its
// 8-pixel blocks and its clipped columns) while each of the thousand and
// more runs stays short.
//
// The looks are shared out among cases, each a CTest entry of its own
// (test_core_operators_sharpen_cancel_*, which set MP_SHARPEN_CANCEL=1;
// the folder's shards skip them): a case cancels at every parts-th look
// from its part on, and the cases of one operator entry together cancel
// at every look. The colour entry, with three planes to sharpen, runs for
// over three minutes of processor time under the sanitizers, the grey one
// for over half a minute: six cases and two, each under a minute on a busy
// machine.
struct SCancelPart {
    bool colour;
    int part, parts;
};

class KernelSharpenCancel : public KernelSharpen, public ::testing::WithParamInterface<SCancelPart>
{
protected:
    void SetUp() override
    {
        if (std::string(std::getenv("MP_SHARPEN_CANCEL") ? std::getenv("MP_SHARPEN_CANCEL") : "") != "1")
            GTEST_SKIP() << "runs in the CTest entries test_core_operators_sharpen_cancel_*";
        KernelSharpen::SetUp();
    }
};

TEST_P(KernelSharpenCancel, CancelAtEveryLookLeavesNothingBehind)
{
    const int w = 32, h = 24;
    Buf sharp, blurred;
    linePattern(w, h, 5, sharp, blurred);
    // e0 = 1 + 0.13 x 49 = 7.37: levels of radius 6 (the first), 3 (one
    // after it) and 1 (a single tap, skipped after its estimate).
    auto params = shakeParams(0.13f);
    MP_UI_SetIdealThreadCount(3);
    {
        const SCancelPart share = GetParam();
        const auto entry = share.colour ? MP_calcPixelKernelRGBSharpen : MP_calcPixelKernelSharpen;
        Buf ref = blurred;
        constexpr int kMany = 1 << 28;
        MP_SetCancelRequestAfterLooks(kMany);
        ASSERT_EQ(entry(w, h, ref.data(), ref.data(), 6, 6, params.get()), 0);
        const int looks = kMany - MP_CancelRequestLooksLeft();
        MP_SetCancelRequestAfterLooks(0);
        ASSERT_GE(looks, share.parts);
        for (int n = share.part; n <= looks; n += share.parts) {
            SCOPED_TRACE(n);
            Buf img = blurred;
            MP_SetCancelRequestAfterLooks(n);
            const int rc = entry(w, h, img.data(), img.data(), 6, 6, params.get());
            MP_SetCancelRequestAfterLooks(0);
            MP_UI_SetIsCalculatingCancelRequest(0);
            if (rc == 0) {
                EXPECT_EQ(img, ref);
                continue;
            }
            EXPECT_EQ(rc, MP_FRAME_CANCELLED);
            EXPECT_EQ(img, blurred);
            Buf again = blurred;
            ASSERT_EQ(entry(w, h, again.data(), again.data(), 6, 6, params.get()), 0);
            EXPECT_EQ(again, ref);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, KernelSharpenCancel,
                         ::testing::Values(SCancelPart{false, 1, 2}, SCancelPart{false, 2, 2}, SCancelPart{true, 1, 6},
                                           SCancelPart{true, 2, 6}, SCancelPart{true, 3, 6}, SCancelPart{true, 4, 6},
                                           SCancelPart{true, 5, 6}, SCancelPart{true, 6, 6}),
                         [](const ::testing::TestParamInfo<SCancelPart> &info) {
                             const SCancelPart &c = info.param;
                             const std::string name = c.colour ? "Colour" : "Grey";
                             return name + "_" + std::to_string(c.part) + "of" + std::to_string(c.parts);
                         });

TEST_F(KernelSharpen, FailuresLeaveTheDestinationUntouched)
{
    const int w = 64, h = 64;
    Buf sharp, blurred;
    linePattern(w, h, 5, sharp, blurred);
    auto params = shakeParams(0.1f);
    for (auto entry : {MP_calcPixelKernelSharpen, MP_calcPixelKernelRGBSharpen}) {
        // An entry buffer that cannot be had.
        MP_frameSetAllocLimit(64);
        Buf img = blurred;
        EXPECT_EQ(entry(w, h, img.data(), img.data(), 6, 6, params.get()), -1);
        EXPECT_EQ(img, blurred);
        MP_frameSetAllocLimit(0);
        // A deconvolution task that cannot allocate its row sums.
        MP_KernelSharpen_FailAllocationForTest(2);
        EXPECT_EQ(entry(w, h, img.data(), img.data(), 6, 6, params.get()), -1);
        EXPECT_EQ(img, blurred);
        MP_KernelSharpen_FailAllocationForTest(0);
    }
    // A block of the local variant that cannot allocate its sums.
    auto local = std::make_unique<MP_Params>(fixtures::makeOperatorParams(0.3f, 0.6f, 0.1f));
    local->p[0][0] = 0.2f;
    local->p[1][0] = 0.5f;
    local->p[4][1] = 100.0f;
    MP_KernelSharpen_FailAllocationForTest(1);
    Buf img = blurred;
    EXPECT_EQ(MP_calcPixelLocalKernelSharpen(w, h, img.data(), img.data(), 6, 6, local.get()), -1);
    EXPECT_EQ(img, blurred);
    MP_KernelSharpen_FailAllocationForTest(0);
}

int g_messages = 0;
void cancelOnSecondMessage(int, float)
{
    if (++g_messages == 2)
        MP_UI_SetIsCalculatingCancelRequest(1);
}

TEST_F(KernelSharpen, CancelLeavesTheDestinationUntouched)
{
    const int w = 64, h = 300;
    Buf sharp, blurred;
    linePattern(w, h, 5, sharp, blurred);
    auto params = shakeParams(0.2f);
    for (auto entry : {MP_calcPixelKernelSharpen, MP_calcPixelKernelRGBSharpen, MP_calcPixelLocalKernelSharpen}) {
        // Before the call.
        MP_UI_SetIsCalculatingCancelRequest(1);
        Buf img = blurred;
        EXPECT_EQ(entry(w, h, img.data(), img.data(), 6, 6, params.get()), MP_FRAME_CANCELLED);
        EXPECT_EQ(img, blurred);
        MP_UI_SetIsCalculatingCancelRequest(0);
        // In the middle of the run, after the first chunk.
        g_messages = 0;
        MP_SetProgressSink(cancelOnSecondMessage);
        EXPECT_EQ(entry(w, h, img.data(), img.data(), 6, 6, params.get()), MP_FRAME_CANCELLED);
        EXPECT_EQ(img, blurred);
        EXPECT_GE(g_messages, 2);
        MP_SetProgressSink(nullptr);
        MP_UI_SetIsCalculatingCancelRequest(0);
    }
}

// The local pass's task takes every offset of its radius over its block
// in turn: a task was one stretch without a look at the cancel request,
// seconds on a large picture. It looks before each offset: its longest
// stretch is a small part of it, and a cancel halfway through ends it
// within the guard (the entry then drops its output image).
TEST_F(KernelSharpen, LocalTaskLooksAtCancelBeforeEachOffset)
{
    const int w = 128, h = 96;
    const auto src = fixtures::noiseRGB48(w, h, 21);
    const auto mask = fixtures::noiseGrey16(w, h, 22);
    std::vector<std::uint16_t> dst(src.size(), 0);
    MP_KernelSharpenValues v;
    v.width = w;
    v.height = h;
    v.radius = 10;
    v.strength = 0.7f;
    v.artefacts = 0.6f;
    v.source = src.data();
    v.destination = dst.data();
    v.mask = const_cast<std::uint16_t *>(mask.data());
    TaskFuncParams tp{};
    tp.values = &v;
    tp.y_start = 0, tp.y_end = h, tp.x_start = 0, tp.x_end = w;
    auto run = [&] {
        MP_Task_calcPixelLocalKernelRGBSharpen(tp);
        return 0;
    };
    const cancellooks::Looks looks = cancellooks::timeLooks(run);
    ASSERT_FALSE(looks.overflow);
    int opens = 0;
    const double longest = looks.longestMs(&opens);
    const double runMs = std::chrono::duration<double, std::milli>(looks.times.back() - looks.times.front()).count();
    // Relative to the run, so that a busy machine, which slows both alike,
    // changes little.
    EXPECT_LT(longest, runMs / 6.0) << "after look " << opens << " of " << looks.looks() << ", run " << runMs << " ms";
    const cancellooks::Answer a = cancellooks::cancelAtLook(std::max(1, looks.looks() / 2), run);
    ASSERT_TRUE(a.requested);
    EXPECT_LT(a.answerMs, 1000.0);
}

TEST_F(KernelSharpen, LayerOpacityZeroGivesTheSource)
{
    const int w = 40, h = 30;
    Buf sharp, blurred;
    linePattern(w, h, 5, sharp, blurred);
    auto params = shakeParams(0.1f, 0.0f, 1.0f);
    params->p[7][1] = 0.0f;
    Buf img = blurred;
    ASSERT_EQ(MP_calcPixelKernelSharpen(w, h, img.data(), img.data(), 6, 6, params.get()), 0);
    EXPECT_LE(fixtures::maxAbsDiff(img, blurred), 1); // through the float conversions
}

// ---- PSF preview ------------------------------------------------------------------

TEST_F(KernelSharpen, PreviewOfAFlatImageIsBlack)
{
    const int N = 101;
    const auto flat = fixtures::flatRGB48(200, 200, 30000, 30000, 30000);
    auto params = shakeParams(1.0f, 0.0f);
    const int savedOutput = MP_UI_GetShowExecuteKernelOutput();
    for (int rgb : {0, 1}) {
        MP_UI_SetShowExecuteKernelOutput(rgb); // the timing line comes with the kernel output off, too
        std::vector<std::uint32_t> picture(N * N + 1, 0x12345678u);
        testing::internal::CaptureStdout();
        const float fill = MP_calcPixelKernelSharpenPSFtobuffer(rgb, 200, 200, flat.data(), picture.data(),
                                                                params.get(), 0.0f, 1.0f, -1);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(fill, 0.0f);
        for (int i = 0; i < N * N; ++i)
            ASSERT_EQ(picture[i], 0xFF000000u) << i;
        EXPECT_EQ(picture[N * N], 0x12345678u); // nothing beyond N x N
        const std::regex line(" *[0-9]+\\.[0-9]{4} ms Create PSF Kernel - 0\\.000000 - rgb:" + std::to_string(rgb) +
                              ", type: 0\\.000000 \r\n");
        EXPECT_TRUE(std::regex_match(out, line)) << out;
    }
    MP_UI_SetShowExecuteKernelOutput(savedOutput);
}

TEST_F(KernelSharpen, PreviewShowsTheLine)
{
    const int w = 200, h = 200, N = 101;
    Buf sharp, blurred;
    linePattern(w, h, 9, sharp, blurred);
    auto params = shakeParams(0.15f, 0.0f, 0.5f, 0.5f, 1.0f);
    for (int rgb : {0, 1}) {
        std::vector<std::uint32_t> picture(N * N, 0);
        const float fill =
            MP_calcPixelKernelSharpenPSFtobuffer(rgb, w, h, blurred.data(), picture.data(), params.get(), 0.0f, 1.0f, -1);
        EXPECT_GT(fill, 0.0f);
        EXPECT_LE(fill, 1.0f);
        const std::uint32_t centre = picture[(N / 2) * N + N / 2];
        EXPECT_GT(centre & 0xFFu, 0x80u);
        // Grey image: grey picture in both modes.
        for (std::uint32_t px : picture) {
            ASSERT_EQ(px >> 24, 0xFFu);
            ASSERT_EQ((px >> 16) & 0xFFu, px & 0xFFu);
            ASSERT_EQ((px >> 8) & 0xFFu, px & 0xFFu);
        }
        // Longer along the line than across it.
        int x0 = N, x1 = -1, y0 = N, y1 = -1;
        for (int i = 0; i < N * N; ++i)
            if ((picture[i] & 0xFFu) > 26) {
                x0 = std::min(x0, i % N);
                x1 = std::max(x1, i % N);
                y0 = std::min(y0, i / N);
                y1 = std::max(y1, i / N);
            }
        EXPECT_GT(2 * (x1 - x0), 3 * (y1 - y0)) << x0 << ".." << x1 << " x " << y0 << ".." << y1;
        // No picture: the estimate runs, the fill is 0.
        testing::internal::CaptureStdout();
        EXPECT_EQ(MP_calcPixelKernelSharpenPSFtobuffer(rgb, w, h, blurred.data(), nullptr, params.get(), 0.0f, 1.0f, -1),
                  0.0f);
        testing::internal::GetCapturedStdout();
    }
}

// ---- Local-PSF variant -------------------------------------------------------------

TEST_F(KernelSharpen, LocalVariant)
{
    // The slider spans the radii 1 .. MAX: growing all the way, none clamped.
    const float sliders[] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    int last = 0;
    for (float s : sliders) {
        const int R = MP_KernelSharpen_LocalRadius(s, 1.0f);
        EXPECT_GT(R, last) << s;
        last = R;
    }
    EXPECT_EQ(MP_KernelSharpen_LocalRadius(0.0f, 1.0f), 1);
    EXPECT_EQ(MP_KernelSharpen_LocalRadius(0.5f, 1.0f), 8);
    EXPECT_EQ(MP_KernelSharpen_LocalRadius(1.0f, 1.0f), int(MP_LOCALKERNEL_MAX_RADIUS));
    EXPECT_EQ(MP_KernelSharpen_LocalRadius(1.0f, 0.5f), 8); // preview scale
    EXPECT_EQ(MP_KernelSharpen_LocalRadius(1.0f, 50.0f), int(MP_LOCALKERNEL_MAX_RADIUS));

    auto params = std::make_unique<MP_Params>(fixtures::makeOperatorParams(0.3f, 0.6f, 0.1f));
    params->p[0][0] = 0.07f; // R = 2
    params->p[1][0] = 0.5f;
    params->p[2][0] = 0.0f;
    params->p[3][0] = 0.0f;
    params->p[4][1] = 100.0f;
    const auto flat = fixtures::flatRGB48(30, 20, 1000, 20000, 50000);
    Buf img = flat;
    ASSERT_EQ(MP_calcPixelLocalKernelSharpen(30, 20, img.data(), img.data(), 6, 6, params.get()), 0);
    EXPECT_EQ(img, flat);

    const int w = 60, h = 40;
    Buf sharp, blurred;
    linePattern(w, h, 5, sharp, blurred);
    Buf out(blurred.size(), 0);
    ASSERT_EQ(MP_calcPixelLocalKernelSharpen(w, h, blurred.data(), out.data(), 6, 6, params.get()), 0);
    EXPECT_GT(gradientEnergy(out, w, h), gradientEnergy(blurred, w, h));
    EXPECT_EQ(MP_calcPixelLocalKernelSharpen(w, h, nullptr, out.data(), 6, 6, params.get()), -2);
}


// The box sums give the reference's pixels to the bit: radii from 1 to
// beyond the image, borders, a selection, 1 and 8 threads.
TEST_F(KernelSharpen, LocalVariantEqualsThePixelByPixelSums)
{
    struct Size {
        int w, h;
    };
    for (Size z : {Size{23, 17}, Size{5, 31}, Size{1, 1}})
        for (float slider : {0.0f, 0.07f, 0.2f, 0.6f}) // radii 1, 2, 4, 10
            for (int threads : {1, 8})
                for (bool selection : {false, true}) {
                    fixtures::ThreadCountGuard guard(threads);
                    auto params = std::make_unique<MP_Params>(fixtures::makeOperatorParams(0.3f, 0.6f, 0.1f));
                    params->p[0][0] = slider;
                    params->p[1][0] = 0.7f;
                    params->p[2][0] = 0.3f;
                    params->p[3][0] = 0.2f;
                    params->p[4][1] = 100.0f;
                    if (selection) {
                        const float g[8] = {1.0f, 0.3f, 0.3f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f};
                        std::copy(g, g + 8, params->p[5]);
                    }
                    const auto src = fixtures::noiseRGB48(z.w, z.h, 7 + z.w);
                    Buf fast = src, ref = src;
                    MP_Params q = *params;
                    ASSERT_EQ(MP_calcPixelLocalKernelSharpen(z.w, z.h, fast.data(), fast.data(), 6, 6, &q), 0);
                    MP_KernelSharpen_SetLocalTaskForTest(mptest::localKernelSharpenReferenceTask);
                    q = *params;
                    const int rc = MP_calcPixelLocalKernelSharpen(z.w, z.h, ref.data(), ref.data(), 6, 6, &q);
                    MP_KernelSharpen_SetLocalTaskForTest(nullptr);
                    ASSERT_EQ(rc, 0);
                    ASSERT_EQ(fast, ref) << z.w << "x" << z.h << " slider " << slider << " threads " << threads
                                         << " selection " << selection;
                    if (z.w > 1 && !selection && slider == 0.2f && threads == 1) {
                        EXPECT_NE(fast, src);
                    }
                }
}

std::vector<std::string> g_names;
bool collect(const char *name, MP_KernelFunction fn)
{
    g_names.push_back(name);
    return fn != nullptr;
}

TEST_F(KernelSharpen, Registration)
{
    g_names.clear();
    registerSharpenKernels(collect);
    const std::vector<std::string> want = {"MP_calcPixelKernelSharpen", "MP_calcPixelKernelRGBSharpen",
                                           "MP_calcPixelLocalKernelSharpen"};
    EXPECT_EQ(g_names, want);
}

} // namespace
