// Protect masks of the sharpening and the depth-map preparation.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/execution/toolkit/MP_Params.h"
#include "core/operators/masks/MP_masks.h"
#include "core/paint/MP_paint_services.h"
#include "core/runtime/MP_settings.h"
#include "images/ProtectMasks.h"
#include "tests/support/Fixtures.h"

namespace {

using fixtures::Buffer16;

struct FxGuard {
    FxGuard() { MP_FXMaskBufferFree(); }
    ~FxGuard() { MP_FXMaskBufferFree(); }
};

Buffer16 FinalMask()
{
    const std::size_t n = std::size_t(MP_FXMaskBufferGetWidth()) * MP_FXMaskBufferGetHeight();
    const unsigned short *m = MP_FXMaskBufferGetMask();
    return m ? Buffer16(m, m + n) : Buffer16();
}

// A grey ramp from black on the left to white on the right, with noise, so
// that shadows, midtones and lights all occur.
Buffer16 RampImage(int w, int h)
{
    Buffer16 img = fixtures::noiseRGB48(w, h, 77);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                unsigned short &v = img[(std::size_t(y) * w + x) * 3 + c];
                v = (unsigned short)std::clamp(65535 * x / (w - 1) + (v % 2001) - 1000, 0, 65535);
            }
    return img;
}

// The midtone protect mask built by hand: the gradation mask with the
// curve (1, 0.8, 0.2, 0.2, 0.8, 1) and the given preview scale.
Buffer16 MidtoneMaskByHand(const Buffer16 &image, int w, int h, float smoothing, float scale)
{
    MP_FXMaskBufferFree();
    MP_FXMaskBufferCreate(unsigned(w), unsigned(h));
    auto r = std::make_unique<MP_Params>();
    std::memset(r.get(), 0, sizeof(MP_Params));
    r->previewscalingfactor = scale;
    MP_UI_GetLuminanzConvRGB(&r->lumr, &r->lumg, &r->lumb);
    r->kernel_exponent = MP_UI_GetKernelExponent();
    r->loopstep = MP_UI_GetLoopstep();
    r->p[0][0] = smoothing;
    r->p[1][0] = 0.5f;
    const float ys[6] = {1.0f, 0.8f, 0.2f, 0.2f, 0.8f, 1.0f};
    for (int k = 0; k < 6; ++k) {
        r->p[4][2 * k] = 0.2f * float(k);
        r->p[4][2 * k + 1] = ys[k];
    }
    r->p[5][1] = 100.0f;
    Buffer16 img = image;
    EXPECT_EQ(MP_calcPixelMaskGradation(w, h, img.data(), img.data(), 6, 6, r.get()), 0);
    Buffer16 mask = FinalMask();
    MP_FXMaskBufferFree();
    return mask;
}

TEST(ProtectMasks, ChoiceZeroCreatesNothing)
{
    FxGuard guard;
    Buffer16 img = RampImage(16, 9), copy = img;
    ProcessProtectMasks(img.data(), QSize(16, 9), 16, 9, 1, 0, 0.5f);
    ProcessProtectMasks(img.data(), QSize(16, 9), 16, 9, 1, -3, 0.5f);
    EXPECT_EQ(MP_FXMaskBufferGetImage(), nullptr);
    EXPECT_EQ(img, copy);
}

TEST(ProtectMasks, ChoiceAboveTheListOnlyCopies)
{
    FxGuard guard;
    Buffer16 img = RampImage(16, 9), copy = img;
    ProcessProtectMasks(img.data(), QSize(16, 9), 16, 9, 1, 17, 0.5f);
    ASSERT_NE(MP_FXMaskBufferGetImage(), nullptr);
    EXPECT_EQ(MP_FXMaskBufferGetWidth(), 16u);
    EXPECT_EQ(Buffer16(MP_FXMaskBufferGetImage(), MP_FXMaskBufferGetImage() + img.size()), copy);
    EXPECT_EQ(FinalMask(), Buffer16(16 * 9, 65535));
    EXPECT_EQ(img, copy);
}

// The midtone choice on a 1000 x 667 preview of a 6000 x 4000 image gives
// the gradation mask of the midtone curve with radii scaled by 1000 / 6000;
// dark and bright areas stay sharpenable, midtones are spared.
TEST(ProtectMasks, MidtonesCurveAndPreviewScale)
{
    FxGuard guard;
    const int w = 1000, h = 667;
    const Buffer16 image = RampImage(w, h);
    Buffer16 img = image;
    ProcessProtectMasks(img.data(), QSize(w, h), 6000, 4000, 0, ProtectMaskMidtones, 0.5f);
    EXPECT_EQ(img, image); // show off: the image stays
    const Buffer16 mask = FinalMask();
    ASSERT_EQ(mask.size(), std::size_t(w) * h);
    const int mid = h / 2 * w;
    EXPECT_GT(mask[mid + 20], 50000);
    EXPECT_GT(mask[mid + w - 20], 50000);
    EXPECT_LT(mask[mid + w / 2], 15000);
    EXPECT_EQ(mask, MidtoneMaskByHand(image, w, h, 0.5f, 1000.0f / 6000.0f));
    EXPECT_NE(mask, MidtoneMaskByHand(image, w, h, 0.5f, 1.0f));
}

// Buffers left from an image of another size are replaced: the mask is
// built for this image instead of being skipped.
TEST(ProtectMasks, BuffersOfAnotherSizeAreReplaced)
{
    FxGuard guard;
    MP_FXMaskBufferCreate(10, 10);
    const int w = 31, h = 23;
    Buffer16 img = RampImage(w, h);
    ProcessProtectMasks(img.data(), QSize(w, h), w, h, 0, ProtectMaskShadow, 0.0f);
    EXPECT_EQ(MP_FXMaskBufferGetWidth(), unsigned(w));
    EXPECT_EQ(MP_FXMaskBufferGetHeight(), unsigned(h));
    const Buffer16 mask = FinalMask();
    ASSERT_EQ(mask.size(), std::size_t(w) * h);
    EXPECT_LT(*std::min_element(mask.begin(), mask.end()), 1000); // shadows protected, not skipped
}

// Every choice builds a mask that narrows the final mask somewhere, and
// with the mask shown the image carries the grey final mask.
TEST(ProtectMasks, EveryChoiceBuildsAMaskAndShowsIt)
{
    FxGuard guard;
    const int w = 48, h = 32;
    Buffer16 base = RampImage(w, h);
    // Skin-coloured and sky-coloured patches in the upper half.
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w / 2; ++x) {
            unsigned short *p = &base[(std::size_t(y) * w + x) * 3];
            const bool skin = x < w / 4;
            p[0] = skin ? 56000 : 20000;
            p[1] = skin ? 40000 : 36000;
            p[2] = skin ? 30000 : 62000;
        }
    for (int choice = 1; choice <= ProtectMaskLast; ++choice) {
        SCOPED_TRACE(choice);
        MP_FXMaskBufferFree();
        Buffer16 img = base;
        ProcessProtectMasks(img.data(), QSize(w, h), w, h, 1, choice, 0.1f);
        const Buffer16 mask = FinalMask();
        ASSERT_EQ(mask.size(), std::size_t(w) * h);
        EXPECT_LT(*std::min_element(mask.begin(), mask.end()), 65535);
        for (std::size_t i = 0; i < mask.size(); ++i)
            ASSERT_EQ(img[3 * i + 1], mask[i]) << i;
    }
}

TEST(ProtectMasks, BadImageDoesNothing)
{
    FxGuard guard;
    ProcessProtectMasks(nullptr, QSize(4, 4), 4, 4, 0, 2, 0.0f);
    Buffer16 img(3, 7);
    ProcessProtectMasks(img.data(), QSize(0, 4), 4, 4, 0, 2, 0.0f);
    EXPECT_EQ(MP_FXMaskBufferGetImage(), nullptr);
}

TEST(DepthMap, StretchedInPlaceAsGrey16)
{
    const int w = 40, h = 30;
    // The map sits alone in a block of exactly its size: a wider view of it
    // would be caught by the address sanitizer.
    std::unique_ptr<unsigned short[]> map(new unsigned short[std::size_t(w) * h]);
    for (int i = 0; i < w * h; ++i)
        map[i] = (unsigned short)(1000 + (i % w) * 50);
    PrepareDepthMap(map.get(), w, h, 0.0f);
    EXPECT_EQ(*std::min_element(map.get(), map.get() + w * h), 0);
    EXPECT_EQ(*std::max_element(map.get(), map.get() + w * h), 65535);
    EXPECT_EQ(map[0], 0);
    EXPECT_EQ(map[w - 1], 65535);
    EXPECT_LT(map[1], map[2]);
    for (int i = 0; i < w * h; ++i)
        map[i] = (unsigned short)((i % w) < w / 2 ? 1000 : 9000);
    PrepareDepthMap(map.get(), w, h, 0.1f); // box of 3 pixels, two passes
    EXPECT_EQ(map[0], 0);
    EXPECT_EQ(map[w - 1], 65535);
    EXPECT_GT(map[w / 2], 0);
    EXPECT_LT(map[w / 2], 65535);
    Buffer16 flat(12, 500);
    PrepareDepthMap(flat.data(), 4, 3, 0.5f);
    // A flat map has no range to stretch: it stays flat.
    EXPECT_EQ(flat, Buffer16(12, flat[0]));
    PrepareDepthMap(nullptr, 4, 3, 0.5f);
    PrepareDepthMap(flat.data(), 0, 3, 0.5f);
}

} // namespace
