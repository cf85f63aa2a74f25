// The run of a preset with the real kernels behind the front door.

#include "core/runtime/MP_settings.h"
#include "processing/PostProcessing.h"
#include "tests/processing/PPTestUtil.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace pptest;

namespace {

using Buf = std::vector<std::uint16_t>;

// These tests push synthetic pictures through CPostProcessing and judge the pixels that come back.
// A test sets the values of the fake panel first, then Run loads the picture into the static
// buffer, processes it with an empty operator stack and returns a copy of the result. The de-blur
// tests compare errors against a known sharp pattern instead of exact pixels, while the neutral
// case demands equality.
class RealKernelsTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        env().executeKernel = nullptr; // OpenCLManager::executeKernel
        // Only the address is handed over, so a test can still change panel.values before it calls
        // Run.
        env().pPanel = &panel;
    }
    // Runs the panel's sharpening on the image at full size; the result.
    Buf Run(const Buf &image, int w, int h, bool preview = false)
    {
        // The box equals the picture's size, so nothing is scaled and the result has image.size()
        // values, which the copy at the end relies on. EXPECT is used because a fatal ASSERT
        // cannot stand in a function that returns a value.
        EXPECT_TRUE(CPostProcessing::InitBuffer(const_cast<std::uint16_t *>(image.data()), QSize(w, h), QSize(w, h),
                                                preview));
        CPostProcessing pp;
        pp.Process(unsigned(w), unsigned(h), preview);
        const unsigned short *out = preview ? CPostProcessing::GetPreviewBuffer() : CPostProcessing::GetBuffer();
        return Buf(out, out + image.size());
    }
    FakePanel panel;
};

// Random 3 x 3 grey blocks and the same blurred by a horizontal line of
// `len` pixels.
void LinePattern(int w, int h, int len, Buf &sharp, Buf &blurred)
{
    sharp.assign(std::size_t(w) * h * 3, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The three amplitudes add up to 26000, so the value stays between 6000 and 58000 and
            // fits 16 bits without clamping.
            const auto v = std::uint16_t(32000 + 12000 * std::sin(x * 0.25) + 8000 * std::sin(y * 0.21 + x * 0.13) +
                                         6000 * std::sin(x * 0.6 + y * 0.1));
            for (int c = 0; c < 3; ++c)
                sharp[3 * (std::size_t(y) * w + x) + c] = v;
        }
    blurred.assign(sharp.size(), 0);
    // len must be odd: 9 gives r = 4 and 2 * 4 + 1 = 9 samples, matching the division by len
    // below.
    const int r = len / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                int s = 0;
                // Columns past the edge repeat the border pixel, so the divisor is the same for
                // every pixel.
                for (int d = -r; d <= r; ++d)
                    s += sharp[3 * (std::size_t(y) * w + std::clamp(x + d, 0, w - 1)) + c];
                blurred[3 * (std::size_t(y) * w + x) + c] = std::uint16_t(s / len);
            }
}

// Sums the squared steps between horizontal neighbours in the first channel, which is enough for
// grey pictures. The horizontal blur flattens just these steps, so a higher sum means more
// contrast was brought back.
double GradientEnergy(const Buf &a, int w, int h)
{
    double e = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x + 1 < w; ++x) {
            const double d = double(a[3 * (std::size_t(y) * w + x + 1)]) - a[3 * (std::size_t(y) * w + x)];
            e += d * d;
        }
    return e;
}

} // namespace

TEST_F(RealKernelsTest, DeBlurRestoresALineBlur)
{
    const int w = 160, h = 120;
    Buf sharp, blurred;
    LinePattern(w, h, 9, sharp, blurred);
    panel.values.iSharpenCategory = 1;
    panel.values.fCat2Radius = 0.15f;
    panel.values.fCat2Intensity = 1.0f;
    panel.values.fCat2Quality = 1.0f;
    const Buf out = Run(blurred, w, h);
    // Noise or ringing would raise this sum too, so the error check below is needed as well.
    EXPECT_GT(GradientEnergy(out, w, h), 1.05 * GradientEnergy(blurred, w, h));
    // Closer to the sharp pattern than the blurred input, not past it.
    auto error = [&](const Buf &a) {
        double se = 0;
        // A border of 10 pixels is left out, since the blur reaches 4 pixels and used repeated
        // values at the edge.
        for (int y = 10; y < h - 10; ++y)
            for (int x = 10; x < w - 10; ++x) {
                const double d = double(a[3 * (std::size_t(y) * w + x)]) - sharp[3 * (std::size_t(y) * w + x)];
                se += d * d;
            }
        return se;
    };
    EXPECT_LT(error(out), error(blurred));
}

// The de-blur values of the mildest de-blur preset on the blurred pattern
// with the mild noise of a photograph: the result comes closer to the sharp
// pattern; too strong a gain amplified the noise and ringed past the edges.
TEST_F(RealKernelsTest, DeBlurPresetValuesImproveANoisyBlurredPattern)
{
    const int w = 160, h = 120;
    Buf sharp, blurred;
    LinePattern(w, h, 9, sharp, blurred);
    // The fixed seed gives the same noise on every run.
    std::mt19937 rng(5);
    std::normal_distribution<double> noise(0.0, 300.0);
    // One noise value is drawn per pixel and written to all three channels, so the pattern stays
    // grey.
    for (std::size_t i = 0; i < blurred.size(); i += 3) {
        // The clamp comes before the conversion, as a double outside the 16-bit range has no
        // defined result there.
        const auto v = std::uint16_t(std::clamp(double(blurred[i]) + noise(rng), 0.0, 65535.0));
        blurred[i] = blurred[i + 1] = blurred[i + 2] = v;
    }
    panel.values.iSharpenCategory = 1;
    panel.values.fCat2Intensity = 0.6f;
    panel.values.fCat2Radius = 0.35f;
    panel.values.fCat2Quality = 0.5f;
    panel.values.fCat2Feinheit = 0.5f;
    panel.values.fCat2DeNoise = 0.22f;
    const Buf out = Run(blurred, w, h);
    auto error = [&](const Buf &a) {
        double se = 0;
        for (int y = 10; y < h - 10; ++y)
            for (int x = 10; x < w - 10; ++x) {
                const double d = double(a[3 * (std::size_t(y) * w + x)]) - sharp[3 * (std::size_t(y) * w + x)];
                se += d * d;
            }
        return se;
    };
    EXPECT_LT(error(out), error(blurred));
}

TEST_F(RealKernelsTest, NeutralPanelLeavesTheImageUnchanged)
{
    const int w = 64, h = 48;
    const Buf source = fixtures::gaussianNoiseRGB48(w, h, 30000.0, 4000.0, 7);
    for (bool preview : {false, true}) {
        const Buf out = Run(source, w, h, preview);
        EXPECT_EQ(fixtures::maxAbsDiff(out, source), 0) << preview;
    }
    // An operator of the stack does change it.
    ASSERT_TRUE(CPostProcessing::InitBuffer(const_cast<std::uint16_t *>(source.data()), QSize(w, h), QSize(w, h),
                                            false));
    // The panel is still neutral, so a difference from the source can only come from the operator.
    CPostProcessing pp;
    pp.Operators().append(Op("MP_calcPixelSharpen", {Param(PP_PARAM_SLIDER, {0.8f}), Param(PP_PARAM_SPLINE,
                                                     {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1}),
                                                     Param(PP_PARAM_LAYERCOMBO, {0.0f, 100.0f}),
                                                     Param(PP_PARAM_GEOMETRY, {})}));
    pp.Process(unsigned(w), unsigned(h), false);
    const Buf sharpened(CPostProcessing::GetBuffer(), CPostProcessing::GetBuffer() + source.size());
    EXPECT_GT(fixtures::maxAbsDiff(sharpened, source), 0);
}
