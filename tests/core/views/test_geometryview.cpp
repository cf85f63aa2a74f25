#include "core/views/MP_geometryview.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_geometry.h"
#include "tests/support/Fixtures.h"
#include "tests/core/views/ViewTestFixture.h"

#include <gtest/gtest.h>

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
    Buffer16 img = fixtures::flatRGB48(w, h, 0x8000, 0x4000, 0x2000);
    Argb out(w * h, 0);
    // No floats: the plain image at full brightness.
    ASSERT_EQ(MP_UI_previewGeometryViewGeometries(w, h, out.data(), w, h, img.data(), 1.0f, nullptr, 0), 1);
    EXPECT_EQ(out[16 * w + 16], 0xFF804020u);
    // Strength 0 with a set: half brightness, no overlay.
    const std::vector<float> g = oneSet();
    MP_UI_previewGeometryViewGeometries(w, h, out.data(), w, h, img.data(), 0.0f, g.data(), 256);
    EXPECT_EQ(out[16 * w + 16], 0xFF000000u | (0x8000 * 256 >> 17) << 16 | (0x4000 * 256 >> 17) << 8 |
                                    (0x2000 * 256 >> 17));
    EXPECT_EQ(out[0], out[16 * w + 16]);
    // Strength 1: grey levels of the weight, 0 .. 127; brighter in the set.
    MP_UI_previewGeometryViewGeometries(w, h, out.data(), w, h, img.data(), 1.0f, g.data(), 256);
    const std::uint32_t centre = out[16 * w + 16], corner = out[0];
    EXPECT_EQ((centre >> 16) & 255, centre & 255);
    EXPECT_LE(centre & 255, 127u);
    EXPECT_GT(centre & 255, corner & 255);
    // All sets empty: the image at half brightness or darker.
    std::vector<float> empty(256, 0.0f);
    MP_UI_previewGeometryViewGeometries(w, h, out.data(), w, h, img.data(), 0.5f, empty.data(), 256);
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
    MP_UI_SetIsCalculatingMode(0);
    EXPECT_EQ(MP_UI_previewGeometryViewGeometries(w, h, out.data(), w, h, nullptr, 1, nullptr, 0), 0);
    EXPECT_EQ(out, Argb(w * h, 9));
}

// The view waits for the core-wide lock another calculation holds.
TEST_F(GeometryView, TakesTheCoreLock)
{
    const int w = 16, h = 16;
    Buffer16 img = fixtures::flatRGB48(w, h, 0x8000, 0x8000, 0x8000);
    Argb out(w * h, 0);
    const std::vector<float> g = oneSet();
    std::atomic<bool> done{false};
    std::unique_lock<std::recursive_mutex> held(MP_CoreMutex());
    std::thread viewer([&] {
        MP_UI_previewGeometryViewGeometries(w, h, out.data(), w, h, img.data(), 1.0f, g.data(), 256);
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(done.load());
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
    ASSERT_EQ(MP_UI_calcPixelGeomtries(w, h, mask.data(), params.get()), 0);
    for (unsigned short m : mask)
        ASSERT_EQ(m, 65535);
    // With a set: the weight of every pixel as the opacity gives it.
    const std::vector<float> g = oneSet();
    std::memcpy(params->p[0], g.data(), 256 * sizeof(float));
    ASSERT_EQ(MP_UI_calcPixelGeomtries(w, h, mask.data(), params.get()), 0);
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
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                mask[y * w + x] = x < 10 ? 0 : 65535;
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
