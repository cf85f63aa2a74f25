/*
 * Runs the geometry preview, its placement helper and the two mask functions on small synthetic
 * images and compares the pixels with worked-out values or a slower reference. A set of weights is
 * eight floats, and 32 of them make up the 256 floats passed to the preview or copied to
 * params->p[0]. The reference tests prepare shared tables from these sets before they ask for the
 * weight of a pixel, so the size given to the preparation has to be that of the picture drawn.
 * Calculating and panorama mode live outside the tests, which switch them back before going on.
 */
#include "core/views/MP_geometryview.h"
#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_geometry.h"
#include "tests/support/Fixtures.h"
#include "tests/core/views/ViewTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

using fixtures::Buffer16;

namespace {

using Argb = std::vector<std::uint32_t>;

class GeometryView : public ViewSettingsTest
{
protected:
    // The geometry buffers outlive a single call, so TearDown frees them here, before the base
    // class does its own cleanup.
    GeometryView() : ViewSettingsTest(3) {}
    void TearDown() override
    {
        MP_geometryFreeBuffers();
        ViewSettingsTest::TearDown();
    }
};

// One round set in the middle of the image.
std::vector<float> oneSet()
{
    // Only the first eight floats are filled; the other 31 sets keep kind 0 in their first float
    // and count as empty.
    std::vector<float> g(256, 0.0f);
    const float set[8] = {1.0f, 0.3f, 0.3f, 0.5f, 1.0f, 1.0f, 0.5f, 0.5f}; // additive
    std::memcpy(g.data(), set, sizeof(set));
    return g;
}

TEST_F(GeometryView, PlacementOfSameAspectAndLetterbox)
{
    float l, t, r, b;
    MP_UI_previewGeometryViewCalcValues(64, 48, 640, 480, &l, &t, &r, &b);
    EXPECT_FLOAT_EQ(l, 0);
    EXPECT_FLOAT_EQ(t, 0);
    EXPECT_FLOAT_EQ(r, 1);
    EXPECT_FLOAT_EQ(b, 1);
    MP_UI_previewGeometryViewCalcValues(100, 50, 40, 80, &l, nullptr, &r, nullptr);
    EXPECT_FLOAT_EQ(l, 0.375f);
    EXPECT_FLOAT_EQ(r, 0.625f);
}

TEST_F(GeometryView, OverlayStrengths)
{
    const int w = 32, h = 32;
    // With a flat image every bilinear sample has the same value, so the expected colours depend
    // only on the blending.
    Buffer16 img = fixtures::flatRGB48(w, h, 0x8000, 0x4000, 0x2000);
    Argb out(w * h, 0);
    // No floats: the plain image at full brightness.
    ASSERT_EQ(MP_UI_previewGeometryViewGeometries(w, h, out.data(), w, h, img.data(), 1.0f, nullptr, 0), 1);
    EXPECT_EQ(out[16 * w + 16], 0xFF804020u);
    // Strength 0 with a set: half brightness, no overlay.
    const std::vector<float> g = oneSet();
    MP_UI_previewGeometryViewGeometries(w, h, out.data(), w, h, img.data(), 0.0f, g.data(), 256);
    // The image factor is 256 at strength 0, and the shift by 17 takes 16 bits to 8 and halves:
    // 0x8000 * 256 >> 17 is 64, half of 0x80.
    EXPECT_EQ(out[16 * w + 16], 0xFF000000u | (0x8000 * 256 >> 17) << 16 | (0x4000 * 256 >> 17) << 8 |
                                    (0x2000 * 256 >> 17));
    EXPECT_EQ(out[0], out[16 * w + 16]);
    // Strength 1: grey levels of the weight, 0 .. 127; brighter in the set.
    MP_UI_previewGeometryViewGeometries(w, h, out.data(), w, h, img.data(), 1.0f, g.data(), 256);
    // Red and blue differ in the image, so equal channels show that no image colour is left at
    // strength 1. The highest weight gives 65535 * 256 >> 17 = 127.
    const std::uint32_t centre = out[16 * w + 16], corner = out[0];
    EXPECT_EQ((centre >> 16) & 255, centre & 255);
    EXPECT_LE(centre & 255, 127u);
    EXPECT_GT(centre & 255, corner & 255);
    // All sets empty: the image at half brightness or darker.
    std::vector<float> empty(256, 0.0f);
    MP_UI_previewGeometryViewGeometries(w, h, out.data(), w, h, img.data(), 0.5f, empty.data(), 256);
    // Strength 0.5 leaves the image a factor of 128, so red is 32. Empty sets add nothing here,
    // unlike in the weight mask, where a lack of sets means full weight.
    EXPECT_EQ(out[5], 0xFF000000u | ((128 * 0x8000) >> 17) << 16 | ((128 * 0x4000) >> 17) << 8 |
                          ((128 * 0x2000) >> 17));
}

TEST_F(GeometryView, RefusesWhileCalculatingOrWithoutBuffers)
{
    const int w = 8, h = 8;
    Buffer16 img = fixtures::flatRGB48(w, h, 1, 2, 3);
    Argb out(w * h, 9);
    MP_UI_SetIsCalculatingMode(1);
    EXPECT_EQ(MP_UI_previewGeometryViewGeometries(w, h, out.data(), w, h, img.data(), 1, nullptr, 0), 0);
    // Calculating mode has to be off again, or the next refusal would not show that the null image
    // alone is enough.
    MP_UI_SetIsCalculatingMode(0);
    EXPECT_EQ(MP_UI_previewGeometryViewGeometries(w, h, out.data(), w, h, nullptr, 1, nullptr, 0), 0);
    // The fill value 9 is still there: a refused call returns 0 and leaves the view untouched.
    EXPECT_EQ(out, Argb(w * h, 9));
}

// The row scan of the preview gives every pixel the weight the pixel
// formula gives, for sets of every kind: small and large, soft and sharp,
// reaching over the border, positive and negative; with and without wrapped
// columns.
TEST_F(GeometryView, RowScanWeighsEveryPixelAsThePixelFormula)
{
    const int w = 97, h = 61;
    // A fixed seed makes the sets repeatable. It runs on through the rounds and both modes, so
    // each round gets other sets.
    std::uint32_t seed = 11;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly, which keeps the result in 0 <= value < 1.
        return float(seed >> 8) / float(1u << 24);
    };
    for (int panorama : {0, 1})
        for (int round = 0; round < 4; ++round) {
            auto params = std::make_unique<MP_Params>();
            std::memset(static_cast<void *>(params.get()), 0, sizeof(MP_Params));
            for (int i = 0; i < 32; ++i) {
                float *g = params->p[0] + 8 * i;
                // Round 3 fills only sets 0 to 4 and leaves the rest empty; the other rounds fill
                // all 32. Every third set is of kind 2.
                g[0] = round == 3 && i > 4 ? 0.0f : (i % 3 == 2 ? 2.0f : 1.0f);
                // Round 1 draws sizes up to 1, the others up to 0.3.
                g[1] = next() * (round == 1 ? 1.0f : 0.3f);
                g[2] = next() * (round == 1 ? 1.0f : 0.3f);
                g[3] = next();
                g[4] = next();
                g[5] = next();
                // Centres run from -0.2 to 1.2, so some sets lie partly or wholly outside the
                // image.
                g[6] = -0.2f + 1.4f * next();
                g[7] = -0.2f + 1.4f * next();
            }
            // The mode has to be set before the scan is prepared, because perPixel is decided
            // there.
            MP_UI_SetPanoramaMode(panorama);
            {
                MP_CoreLock lock;
                MP_calcPrepareGeometry(w, h, 0, params.get());
            }
            // One value per column. The row calls receive only the scan, so add and sub are kept
            // alive as long as it is.
            std::vector<float> add(w), sub(w), row(w);
            MP_GeometryRowScan scan;
            MP_geometryRowScanPrepare(scan, w, add.data(), sub.data(), params.get());
            EXPECT_EQ(scan.perPixel, panorama != 0);
            // Counts weights strictly between 0 and 1. Without it the test could pass on sets that
            // give nothing but 0 and 1.
            int covered = 0;
            for (int y = 0; y < h; ++y) {
                MP_geometryRowOpacity(scan, y, params.get(), row.data());
                for (int x = 0; x < w; ++x) {
                    const float expected = MP_calcGeometryMethodOpacity(x, y, w, h, 0, params.get());
                    // Exact equality of floats, with no tolerance: a scan that rounds differently
                    // from the pixel formula fails here.
                    ASSERT_EQ(row[x], expected) << x << "," << y << " round " << round << " panorama " << panorama;
                    covered += expected > 0.0f && expected < 1.0f;
                }
            }
            EXPECT_GT(covered, 0) << round;
        }
    MP_UI_SetPanoramaMode(0);
}

// The whole picture against a pixel-by-pixel reference: the letterbox, the
// bilinear samples and the overlay of the weights, for a picture scaled
// down with margins on both sides.
TEST_F(GeometryView, SameAsThePixelByPixelReference)
{
    // The scale is 200 / 301, which makes the picture about 137.5 rows high and leaves some 11
    // rows of margin above and below.
    const int iw = 301, ih = 207, vw = 200, vh = 160;
    Buffer16 img = fixtures::noiseRGB48(iw, ih, 5);
    std::vector<float> sets(256, 0.0f);
    const float some[3][8] = {{1, 0.3f, 0.2f, 0.4f, 0.2f, 1.0f, 0.4f, 0.5f},
                              {2, 0.1f, 0.1f, 0.9f, 0.9f, 0.8f, 0.45f, 0.5f},
                              {1, 0.2f, 0.4f, 0.1f, 0.6f, 0.7f, 1.1f, 0.2f}};
    for (int i = 0; i < 3; ++i)
        std::memcpy(sets.data() + 8 * i, some[i], sizeof(some[i]));
    for (const float *values : {static_cast<const float *>(nullptr), static_cast<const float *>(sets.data())}) {
        Argb out(std::size_t(vw) * vh, 0);
        ASSERT_EQ(MP_UI_previewGeometryViewGeometries(vw, vh, out.data(), iw, ih, img.data(), 0.5f, values,
                                                      values ? 256 : 0),
                  1);
        // The reference, with the tables of the same preparation.
        float l, t, r, b;
        MP_UI_previewGeometryViewCalcValues(vw, vh, iw, ih, &l, &t, &r, &b);
        // Finds the picture from the drawn pixels: out[0] lies in the margin, and everything of
        // another colour widens the box. The start values are inverted, so a view of one colour
        // leaves left at 200 and right at 0 and fails the check below. right and bottom are
        // exclusive.
        int left = vw, right = 0, top = vh, bottom = 0;
        for (int y = 0; y < vh; ++y)
            for (int x = 0; x < vw; ++x)
                if (out[std::size_t(y) * vw + x] != out[0]) {
                    left = std::min(left, x), right = std::max(right, x + 1);
                    top = std::min(top, y), bottom = std::max(bottom, y + 1);
                }
        ASSERT_LT(left, right);
        auto params = std::make_unique<MP_Params>();
        std::memset(static_cast<void *>(params.get()), 0, sizeof(MP_Params));
        if (values) {
            std::copy(values, values + 256, params->p[0]);
            MP_CoreLock lock;
            // Prepared for the size of the picture, not of the view, which is why the weights
            // below are asked for relative to left and top.
            MP_calcPrepareGeometry(right - left, bottom - top, 0, params.get());
        }
        // The + 1 keeps the last sample inside the image: for 200 columns, 199 * 301 / 201 is
        // about 298. Keep the order of the float operations on both axes, as other rounding could
        // change a sample and no differing pixel is allowed.
        const float sx = float(iw) / float(right - left + 1);
        int differing = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                int c[3];
                MP_tex2D16intBilinearToInt(iw, ih, img.data(), &c[0], &c[1], &c[2], float(x - left) * sx,
                                           float(y - top) / float(bottom - top + 1) * float(ih));
                const std::int64_t w =
                    values ? std::int64_t(MP_calcGeometryMethodOpacity(x - left, y - top, 0, 0, 0, params.get()) *
                                          65535.0f)
                           : 0;
                std::uint32_t expected = 0xFF000000u;
                for (int k = 0; k < 3; ++k) {
                    // Strength 0.5 splits 256 into 128 for the weight and 128 for the image. Full
                    // weight over 0x8000 gives (65535 * 128 + 128 * 32768) >> 17 = 95.
                    const int o = values ? int(std::clamp<std::int64_t>((w * 128 + 128 * c[k]) >> 17, 0, 255))
                                         : c[k] >> 8;
                    expected |= std::uint32_t(o) << (16 - 8 * k);
                }
                differing += out[std::size_t(y) * vw + x] != expected;
            }
        EXPECT_EQ(differing, 0) << (values ? "with sets" : "plain");
    }
}

// The view waits for the core-wide lock another calculation holds.
TEST_F(GeometryView, TakesTheCoreLock)
{
    const int w = 16, h = 16;
    Buffer16 img = fixtures::flatRGB48(w, h, 0x8000, 0x8000, 0x8000);
    Argb out(w * h, 0);
    const std::vector<float> g = oneSet();
    std::atomic<bool> done{false};
    // The mutex is recursive, so this thread would pass its own lock; only a second thread can
    // show the waiting.
    std::unique_lock<std::recursive_mutex> held(MP_CoreMutex());
    std::thread viewer([&] {
        MP_UI_previewGeometryViewGeometries(w, h, out.data(), w, h, img.data(), 1.0f, g.data(), 256);
        done = true;
    });
    // Gives the viewer time to reach the lock. If it starts late, done is still false and the
    // check holds.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(done.load());
    // Unlock before the join, or both threads would wait for each other.
    held.unlock();
    viewer.join();
    EXPECT_TRUE(done.load());
    EXPECT_EQ(out[0] >> 24, 0xFFu);
}

TEST_F(GeometryView, WeightMaskWithoutSetsIsFull)
{
    auto params = std::make_unique<MP_Params>();
    std::memset(static_cast<void *>(params.get()), 0, sizeof(MP_Params));
    const int w = 9, h = 200;
    std::vector<unsigned short> mask(w * h, 0);
    // The mask functions return 0 on success, whereas the preview returns 1.
    ASSERT_EQ(MP_UI_calcPixelGeomtries(w, h, mask.data(), params.get()), 0);
    for (unsigned short m : mask)
        ASSERT_EQ(m, 65535);
    // With a set: the weight of every pixel as the opacity gives it.
    const std::vector<float> g = oneSet();
    std::memcpy(params->p[0], g.data(), 256 * sizeof(float));
    ASSERT_EQ(MP_UI_calcPixelGeomtries(w, h, mask.data(), params.get()), 0);
    // Checks every 17th row. The test prepares no tables itself, so the opacity may be asked for
    // only after the mask call above.
    for (int y = 0; y < h; y += 17)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(mask[y * w + x], (unsigned short)int(MP_calcGeometryMethodOpacity(x, y, w, h, 0, params.get()) * 65535.0f));
}

TEST_F(GeometryView, MaskBorderColumnsEightToEleven)
{
    for (int threads : {1, 4}) {
        MP_UI_SetIdealThreadCount(threads);
        const int w = 20, h = 300;
        std::vector<unsigned short> mask(w * h);
        // The mask jumps between columns 9 and 10, and the border covers two columns on either
        // side of the jump.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                mask[y * w + x] = x < 10 ? 0 : 65535;
        // The call writes into the image, so each thread count needs a new one. A border pixel is
        // averaged with white: (1000 + 65535) >> 1 = 33267.
        Buffer16 img = fixtures::flatRGB48(w, h, 1000, 2000, 3000);
        ASSERT_EQ(MP_UI_calcPixelGeomtriesBorder(w, h, img.data(), mask.data()), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool lit = x >= 8 && x <= 11;
                ASSERT_EQ(img[(y * w + x) * 3], lit ? (1000 + 65535) >> 1 : 1000) << x << "," << y;
            }
    }
}

} // namespace
