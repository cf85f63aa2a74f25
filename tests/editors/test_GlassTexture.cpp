// The glass texture as the program loads it (the generated file of the
// program data folder, through the system texture table and the texture
// loader), and "Glasscheibe" with it on a photograph: the glass bends the
// line of sight, so the picture's pixels move instead of only growing
// brighter or darker.

#include "core/operators/geometry/MP_geometryops.h"
#include "core/runtime/MP_textures.h"
#include "editors/SystemTextures.h"
#include "editors/TextureLoader.h"
#include "tests/support/KernelRecords.h"
#include "tests/support/PhotoFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace test_GlassTexture_local {

using fixtures::Buffer16;

class GlassTexture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MP_UI_InitTexturesData();
        // The main window's loading of the 2d family, limited to slot 2.
        textures::STextureFamilies families;
        families.b2d = true;
        const textures::STextureFolders folders = textures::DefaultFolders();
        textures::RunSystemTextureTable(families, [&](const textures::SSystemTexture &row) {
            if (row.iSlot != 2)
                return;
            rows++;
            textures::LoadTexture(folders, QString::fromStdString(row.sName), row.iSlot, row.iWidth, row.iHeight, 6,
                                  row.iType, 0, row.bRGB888 ? 1 : 0);
        });
        w = MP_UI_GetTextureSizeX(2);
        h = MP_UI_GetTextureSizeY(2);
        texels = static_cast<const std::uint16_t *>(MP_UI_GetTexturePointer(2));
    }
    void TearDown() override { MP_UI_InitTexturesData(); }

    // Standard deviation of channel c over all texels, in 0..1.
    double spread(int c) const
    {
        double sum = 0.0, squares = 0.0;
        const std::size_t n = std::size_t(w) * std::size_t(h);
        for (std::size_t i = 0; i < n; ++i) {
            const double v = texels[3 * i + c] / 65535.0;
            sum += v;
            squares += v * v;
        }
        const double mean = sum / double(n);
        return std::sqrt(std::max(0.0, squares / double(n) - mean * mean));
    }
    // Mean absolute step of channel c between neighbours, in 0..1: from
    // the last column to the first (seam) or between two inner columns.
    double columnStep(int c, int x0, int x1) const
    {
        double sum = 0.0;
        for (int y = 0; y < h; ++y)
            sum += std::abs(int(texels[3 * (std::size_t(y) * w + x0) + c]) -
                            int(texels[3 * (std::size_t(y) * w + x1) + c])) /
                   65535.0;
        return sum / h;
    }

    int rows = 0;
    int w = 0, h = 0;
    const std::uint16_t *texels = nullptr;
};

// The loaded glass is a structure, not a flat field: its red and blue
// slopes vary across the pane and stay inside the range, and the pane tiles
// (the step across the seam is like a step between inner texels).
TEST_F(GlassTexture, LoadsAsATileableStructure)
{
    ASSERT_EQ(rows, 1);
    ASSERT_NE(texels, nullptr);
    ASSERT_EQ(MP_UI_GetTextureItemsize(2), 6);
    ASSERT_GE(w, 64);
    ASSERT_GE(h, 64);
    for (int c : {0, 2}) {
        SCOPED_TRACE(c);
        EXPECT_GT(spread(c), 0.05);
        const double seam = columnStep(c, w - 1, 0), inner = columnStep(c, w / 2, w / 2 + 1);
        EXPECT_LT(seam, 3.0 * inner + 0.002) << "seam " << seam << " inner " << inner;
    }
}

// "Glasscheibe" at its defaults on a photograph. A pure brightness change
// would leave every pixel a multiple of its source pixel: fitted per pixel
// with one gain for its three channels, nothing would remain (up to
// rounding). The glass moves pixels across edges, where colours differ, so
// a good share of pixels keeps a large remainder.
TEST_F(GlassTexture, GlassMovesThePhotographsPixels)
{
    ASSERT_NE(texels, nullptr);
    const int W = 800, H = 600;
    const Buffer16 src = mptest::photoRGB48(W, H);
    ASSERT_FALSE(src.empty());
    const kernelrecords::ParamRow dock{"defaults", true, 0.0f, 0, 100.0f, {}, false};
    MP_Params p = kernelrecords::makeKernelRecord("MP_calcPixelGlasStruct", dock, W, H);
    Buffer16 s = src, d(src.size(), 0);
    ASSERT_EQ(MP_calcPixelGlasStruct(W, H, s.data(), d.data(), 6, 6, &p), 0);

    double remainder = 0.0;
    std::size_t moved = 0, n = 0;
    for (std::size_t i = 0; i < std::size_t(W) * H; ++i) {
        // A brightening clips at white, which changes the colour too:
        // clipped pixels tell nothing.
        if (std::max({d[3 * i], d[3 * i + 1], d[3 * i + 2]}) >= 65000)
            continue;
        ++n;
        double so = 0.0, ss = 0.0;
        for (int c = 0; c < 3; ++c) {
            so += double(src[3 * i + c]) * d[3 * i + c];
            ss += double(src[3 * i + c]) * src[3 * i + c];
        }
        const double gain = ss > 0.0 ? so / ss : 0.0;
        double r = 0.0;
        for (int c = 0; c < 3; ++c)
            r += std::abs(d[3 * i + c] - gain * src[3 * i + c]) / 65535.0;
        r /= 3.0;
        remainder += r;
        moved += r > 0.02;
    }
    ASSERT_GT(n, std::size_t(W) * H / 2);
    remainder /= double(n);
    // A flat grey pane leaves about a hundred-thousandth of the range
    // (rounding); the glass about 1.2 % on average and more than 2 % at one
    // pixel in eight. 0.5 % on average and 2 % at one pixel in twenty are a
    // picture that moved.
    EXPECT_GT(remainder, 0.005);
    EXPECT_GT(double(moved) / double(n), 0.05);
}

} // namespace test_GlassTexture_local
