// The float fusion of a series for the 32-bit formats: the first active
// exposure with both its weight maps, normalised and raised to the gamma,
// bottom-up; refused for a missing series or an unfitting bitmap.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "SeriesFakes.h"
#include "core/runtime/MP_settings.h"
#include "images/SeriesFusion.h"
#include "images/exposureseries.h"

using namespace seriesfakes;

namespace {

using FiPtr = std::unique_ptr<FIBITMAP, decltype(&FreeImage_Unload)>;
FiPtr FloatBitmap(int w, int h) { return FiPtr(FreeImage_AllocateT(FIT_RGBF, w, h), &FreeImage_Unload); }

CExposure *Ramp(int w, int h, int pw, int ph, bool active)
{
    CExposure *e = MakeGreyExposure(w, h, pw, ph, 0, 0.4f);
    // Samples run from 1000 to at most 60999, so they fit 16 bits: i = 61 gives 60597 and i = 62
    // wraps to 1574.
    for (std::size_t i = 0; i < std::size_t(w) * h * 3; ++i)
        e->m_pBuffer[i] = static_cast<std::uint16_t>((i * 977) % 60000 + 1000);
    for (std::size_t i = 0; i < std::size_t(pw) * ph * 3; ++i)
        e->m_pBufferPrev[i] = 30000;
    e->m_bActive = active;
    return e;
}

} // namespace

TEST(SeriesFusion, FirstActiveExposureNormalisedBottomUp)
{
    // Restores the gamma in its destructor, so it is put back even when an ASSERT leaves the test
    // early.
    struct SGamma {
        float old = MP_UI_GetHDRGammaValue();
        SGamma() { MP_UI_SetHDRGammaValue(2.2f); } // as the start sets it
        ~SGamma() { MP_UI_SetHDRGammaValue(old); }
    } gamma;
    CExposureSeries series;
    CExposure *inactive = Ramp(13, 7, 4, 2, false);
    // White and first in the series: if the inactive exposure took part, the range and the result
    // would differ.
    std::fill(inactive->m_pBuffer, inactive->m_pBuffer + 13 * 7 * 3, 65535);
    CExposure *e = Ramp(13, 7, 4, 2, true);
    // Painted manual weights change nothing for one exposure.
    for (int i = 0; i < 13 * 7; ++i)
        e->m_pMWeight[i] = static_cast<std::uint16_t>(i * 331);
    Fill(series, {inactive, e});

    const SSeriesFusion fusion = SeriesFusionOf(&series, false, 0.3f);
    ASSERT_EQ(fusion.width, 13);
    ASSERT_EQ(fusion.height, 7);
    FiPtr b = FloatBitmap(13, 7);
    ASSERT_TRUE(fusion.fill(b.get(), 7));

    // The range comes from the mean of the three channels, not from single samples. A channel can
    // therefore lie below lo, where the clamp to 0 keeps pow from taking a negative base, or above
    // hi, which gives a value over 1.
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < 13 * 7; ++i) {
        const std::uint16_t *p = e->m_pBuffer + i * 3;
        const double m = (p[0] / 65535.0 + p[1] / 65535.0 + p[2] / 65535.0) / 3.0;
        lo = std::min(lo, m);
        hi = std::max(hi, m);
    }
    ASSERT_GT(hi, lo);
    for (int y = 0; y < 7; ++y) {
        const auto *line = reinterpret_cast<const FIRGBF *>(FreeImage_GetScanLine(b.get(), 6 - y));
        for (int x = 0; x < 13; ++x) {
            const std::uint16_t *p = e->m_pBuffer + (y * 13 + x) * 3;
            const float got[3] = {line[x].red, line[x].green, line[x].blue};
            for (int c = 0; c < 3; ++c)
                ASSERT_NEAR(got[c], std::pow(std::max(0.0, (p[c] / 65535.0 - lo) / (hi - lo)), 2.2), 2e-4)
                    << x << "," << y << "," << c;
        }
    }

    // The preview: a flat picture keeps its value.
    FiPtr small = FloatBitmap(4, 2);
    // In a flat picture the highest and lowest mean are equal, so there is no range to divide by;
    // 30000 / 65535 = 0.4578 is kept and the gamma makes it 0.1792.
    ASSERT_TRUE(FuseSeriesToFloatBitmap(&series, true, 0.0f, small.get(), 2));
    const auto *line = reinterpret_cast<const FIRGBF *>(FreeImage_GetScanLine(small.get(), 0));
    EXPECT_NEAR(line[0].red, std::pow(30000.0 / 65535.0, 2.2), 1e-5);
}

TEST(SeriesFusion, RefusedWithoutSeriesOrFittingBitmap)
{
    // A missing series yields an empty fill function, so a caller has to test it before calling.
    EXPECT_FALSE(SeriesFusionOf(nullptr, false, 0.0f).fill);
    CExposureSeries series;
    Fill(series, {Ramp(8, 6, 4, 3, true)});
    FiPtr fits = FloatBitmap(8, 6), narrow = FloatBitmap(7, 6);
    FiPtr grey(FreeImage_AllocateT(FIT_FLOAT, 8, 6), &FreeImage_Unload);
    // The refusals differ from the accepted call in one point each: no series, 7 columns instead
    // of 8, one channel instead of three, 7 rows instead of 6. The last call shows that the series
    // and the bitmap themselves are usable.
    EXPECT_FALSE(FuseSeriesToFloatBitmap(nullptr, false, 0.0f, fits.get(), 6));
    EXPECT_FALSE(FuseSeriesToFloatBitmap(&series, false, 0.0f, narrow.get(), 6));
    EXPECT_FALSE(FuseSeriesToFloatBitmap(&series, false, 0.0f, grey.get(), 6));
    EXPECT_FALSE(FuseSeriesToFloatBitmap(&series, false, 0.0f, fits.get(), 7));
    EXPECT_TRUE(FuseSeriesToFloatBitmap(&series, false, 0.0f, fits.get(), 6));
}
