// The crop view's fast path against a plain pixel-by-pixel reference: the
// same pixels, bit for bit, on a photograph, for views smaller and larger
// than the image, crops inside, across and outside the picture, and 1 or
// several threads.

#include "core/views/MP_cropview.h"
#include "core/runtime/MP_settings.h"
#include "tests/core/views/ViewTestFixture.h"
#include "tests/support/CropViewReference.h"
#include "tests/support/PhotoFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace test_cropview_local {

using Argb = std::vector<std::uint32_t>;

using mptest::referenceCropView;

class CropView : public ViewSettingsTest
{
protected:
    CropView() : ViewSettingsTest(3) {}
};

TEST_F(CropView, SameAsThePixelByPixelReferenceOnAPhotograph)
{
    struct SImage { int w, h; };
    struct SView { int w, h; };
    struct SCrop { float l, t, r, b; };
    const SImage images[] = {{601, 401}, {37, 23}, {1, 1}, {300, 1}};
    const SView views[] = {{256, 144}, {777, 433}, {97, 300}, {1, 1}};
    const SCrop crops[] = {
        {0.0f, 0.0f, 1.0f, 1.0f},   {0.1f, 0.1f, 0.9f, 0.9f}, {0.5f, 0.5f, 0.5f, 0.5f},
        {0.7f, 0.2f, 0.3f, 0.8f},   {-0.5f, -2.0f, 3.0f, 1.5f}, {0.25f, 0.0f, 0.26f, 1.0f},
    };
    for (const SImage &im : images) {
        const fixtures::Buffer16 photo = mptest::photoRGB48(im.w, im.h);
        ASSERT_EQ(photo.size(), std::size_t(im.w) * im.h * 3) << "the photograph could not be read";
        for (const SView &v : views)
            for (const SCrop &c : crops)
                for (int threads : {1, 3}) {
                    SCOPED_TRACE(testing::Message() << im.w << "x" << im.h << " in " << v.w << "x" << v.h
                                                    << " crop " << c.l << "," << c.t << "," << c.r << ","
                                                    << c.b << " threads " << threads);
                    MP_UI_SetIdealThreadCount(threads);
                    Argb expected(std::size_t(v.w) * v.h, 0x12345678u);
                    Argb actual(expected.size(), 0x12345678u);
                    referenceCropView(v.w, v.h, expected.data(), im.w, im.h, photo.data(), c.l, c.t, c.r, c.b);
                    ASSERT_EQ(MP_UI_previewCropView(v.w, v.h, actual.data(), im.w, im.h, photo.data(), c.l, c.t,
                                                    c.r, c.b, nullptr, nullptr, nullptr, nullptr),
                              1);
                    ASSERT_EQ(actual, expected);
                }
    }
}

// The full-size case of the crop window: a 6000 x 4000 photograph in the
// 1536 x 864 view of a 1920 x 1080 screen, drawn twice into the same view
// with different crops (the second draw must not keep anything of the first).
TEST_F(CropView, FullSizePhotographRedrawnIntoTheSameView)
{
    const int iw = 6000, ih = 4000, vw = 1536, vh = 864;
    const fixtures::Buffer16 photo = mptest::photoRGB48(iw, ih, "/usr/share/backgrounds/mate/nature/Garden.jpg");
    ASSERT_EQ(photo.size(), std::size_t(iw) * ih * 3);
    Argb actual(std::size_t(vw) * vh, 0), expected(actual.size(), 0);
    MP_UI_previewCropView(vw, vh, actual.data(), iw, ih, photo.data(), 0.2f, 0.3f, 0.6f, 0.7f, nullptr, nullptr,
                          nullptr, nullptr);
    MP_UI_previewCropView(vw, vh, actual.data(), iw, ih, photo.data(), 0.1f, 0.1f, 0.9f, 0.9f, nullptr, nullptr,
                          nullptr, nullptr);
    referenceCropView(vw, vh, expected.data(), iw, ih, photo.data(), 0.1f, 0.1f, 0.9f, 0.9f);
    EXPECT_TRUE(actual == expected);
}

} // namespace test_cropview_local
