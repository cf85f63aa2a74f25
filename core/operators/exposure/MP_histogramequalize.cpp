// "Histogramm Abgleich": a gradation curve from the luminance histogram.
// Each inner point of a straight curve moves towards the share of sampled
// pixels darker than it, then GradationLagrange applies the curve.
#include "core/operators/exposure/MP_exposure_curves.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/operators/frame/MP_frameentry.h"

#include <cmath>
#include <vector>

namespace {
constexpr int kBins = 16384;
constexpr int kFirstBin = 10, kLastBin = 16374;
} // namespace

void MP_histogramEqualizeCurve(int width, int height, const unsigned short *source, const MP_Params *params,
                               float ys[6])
{
    const float s = MP_frameSlider(params, 0);
    // One pixel in nine: every third pixel of every third row.
    std::vector<std::uint64_t> hist(kBins, 0);
    const MP_FrameLumWeights w = MP_frameLumWeights(params, 16383.0f);
    for (int y = 0; y < height; y += 3) {
        const unsigned short *row = source + std::size_t(y) * std::size_t(width) * 3;
        for (int x = 0; x < width; x += 3) {
            const unsigned short *px = row + 3 * std::size_t(x);
            const int bin = (w.r * px[0] + w.g * px[1] + w.b * px[2]) >> 16;
            ++hist[bin < kBins ? bin : kBins - 1];
        }
    }
    // Running share F[j] of bins 10..j among bins 10..16374; the nearly
    // black and nearly white bins are left out.
    std::vector<double> F(kBins, 0.0);
    double run = 0.0;
    for (int j = kFirstBin; j <= kLastBin; ++j) {
        run += double(hist[j]);
        F[j] = run;
    }
    const float xs[4] = {0.2f, 0.4f, 0.6f, 0.8f};
    const int at[4] = {3276, 6553, 9830, 13107};
    const float gains[4] = {-0.35f, -0.7f, -0.7f, -0.35f};
    ys[0] = 0.0f;
    ys[5] = 1.0f;
    for (int k = 0; k < 4; ++k) {
        // Without samples in the counted bins the points stay on y = x.
        const float share = run > 0.0 ? float(F[at[k]] / run) : xs[k];
        ys[k + 1] = (xs[k] - share) * (gains[k] * s) + xs[k];
    }
}

int MP_calcPixelHistogramEqualize(int width, int height, unsigned short *source, unsigned short *destination,
                                  int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    float ys[6];
    MP_histogramEqualizeCurve(width, height, source, params, ys);
    const float xs[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (int k = 0; k < 6; ++k) {
        params->p[0][2 * k] = xs[k];
        params->p[0][2 * k + 1] = ys[k];
    }
    params->p[1][0] = truncf(params->p[1][0]);
    params->p[1][1] = (params->p[1][1] * 0.01f) * 100.0f;
    // The curve run's result is passed on: a cancelled or failed run must
    // not read as a finished image.
    return MP_calcPixelGradationLagrange(width, height, source, destination, bytesPerPixelIn, bytesPerPixelOut,
                                         params);
}

void registerExposureCurvesKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
    reg("MP_calcPixelGradationLagrange", MP_calcPixelGradationLagrange);
    reg("MP_calcPixelLogGradationLagrange", MP_calcPixelLogGradationLagrange);
    reg("MP_calcPixelAdjustLuminance", MP_calcPixelAdjustLuminance);
    reg("MP_calcPixelHistogramEqualize", MP_calcPixelHistogramEqualize);
    reg("MP_calcPixelDynamicLuminance", MP_calcPixelDynamicLuminance);
    reg("MP_calcPixelDoubleDynamicLuminance", MP_calcPixelDoubleDynamicLuminance);
}
