// The optimiser's passes: each step measures the image (noise, gamma,
// contrast, colourfulness, sharpness), hands the estimate to the dock, adds
// the user's offset and runs a few kernels with the result. The values come
// from the run's settings (taken from the dock on the GUI thread), never
// from a widget; estimates reach the dock only in a full-size run outside
// batch mode, and the dock moves its sliders on the GUI thread.

#include "processing/PostProcessing.h"

#include "core/analysis/MP_estimators.h"
#include "core/analysis/MP_lumstats.h"
#include "core/execution/openclmanager.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// NaN and infinity both become 0; std::clamp alone would let a NaN through and carry it into the
// kernel records.
float OptClamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// Clears only the parameter rows. The scale, luminance weights and loop settings from PassBlock()
// stay, so one block can serve all the kernels of a pass.
void OptClearRows(MP_Params &b)
{
    for (int r = 0; r < MP_MAX_PARAMETER; ++r)
        std::memset(b.p[r], 0, sizeof(b.p[r]));
}

void OptSpline(MP_Params &b, int row, const float (&y)[6])
{
    for (int k = 0; k < 6; ++k) {
        b.p[row][2 * k] = 0.2f * float(k);
        b.p[row][2 * k + 1] = y[k];
    }
    // Pins the last knot to exactly 1, however 0.2f * 5 rounds.
    b.p[row][10] = 1.0f;
}

void OptLevelSpline(MP_Params &b, int row, float s) { OptSpline(b, row, {s, s, s, s, s, s}); }

// Opacity is in percent. The user's strength enters each kernel once: where a spline already
// carries it the layer gets 100, and where there is no spline the layer gets 100 * s.
void OptLayer(MP_Params &b, int row, float mode, float opacity)
{
    b.p[row][0] = mode;
    b.p[row][1] = opacity;
}

// The scene type: box indices 1..7 are types 1..7, every other index type 0.
int OptSceneType(int index) { return index >= 1 && index <= 7 ? index : 0; }

// Indices into abOptimizeOn and afOptimizeTrend and the row numbers given to the dock, so their
// order must match all three. They are not the rows of MP_Params.
enum { kRowDeNoise = 0, kRowGamma = 1, kRowContrast = 2, kRowColor = 3, kRowSharpen = 4 };

} // namespace

void CPostProcessing::PassBlock(MP_Params &block, unsigned fullWidth, unsigned fullHeight, QSize size) const
{
    std::memset(&block, 0, sizeof(block));
    block.previewscalingfactor = MP_UI_GetPreviewScalingFactorFromResolution(int(fullWidth), int(fullHeight),
                                                                             size.width(), size.height());
    MP_UI_GetLuminanzConvRGB(&block.lumr, &block.lumg, &block.lumb);
    block.kernel_exponent = MP_UI_GetKernelExponent();
    block.loopstep = MP_UI_GetLoopstep();
}

// Previews stay silent, and without a reportProgress hook the message is dropped.
void CPostProcessing::PassReport(bool preview, int category, float progress)
{
    if (preview)
        return;
    const auto &report = Environment().reportProgress;
    if (report)
        report(category, progress, QString());
}

// Runs one kernel in place on the buffer. Upload and download are both requested because the
// passes measure the buffer in main memory between kernels, so each result has to be back there
// before the next step.
bool CPostProcessing::RunPassKernel(const char *pass, const char *name, unsigned short *buffer, QSize size,
                                    MP_Params *block, int category, float start, float length)
{
    // The passes ignore the return value: after a cancel they still walk through their remaining
    // steps, but each further kernel is skipped here.
    if (MP_UI_GetIsCalculatingCancelRequest() != 0)
        return false;
    // The kernel gets a record of its own, so what it writes there never
    // reaches the pass's next kernel.
    auto record = std::make_unique<MP_Params>(*block);
    // The cast only fits the runner's signature; the data stays 16-bit.
    float *image = reinterpret_cast<float *>(buffer);
    const auto &execute = Environment().executeKernel;
    const int result =
        execute ? execute(name, unsigned(size.width()), unsigned(size.height()), image, image, 6, 6, record.get(),
                          category, start, length, true, true)
                : OpenCLManager::getInstance()->executeKernel(name, unsigned(size.width()), unsigned(size.height()),
                                                              image, image, 6, 6, record.get(), category, start,
                                                              length, true, true);
    // A cancel is a normal end and is not printed as a failure.
    if (result < 0 && result != MP_ERR_CANCELLED) {
        std::printf("%s: %s failed (%d)\n", pass, name, result);
        std::fflush(stdout);
    }
    // Called for every result; it reacts only to MP_ERR_NOMEMORY on the current run's own buffer.
    NoteFailedStep(name, result, buffer);
    return result >= 0;
}

// Measures noise and gamma once, then runs two kernels in turn, the second on the first one's
// output with settings from the same estimate.
void CPostProcessing::ProcessOptimizerPass1(unsigned fullWidth, unsigned fullHeight, bool preview,
                                            unsigned short *buffer, QSize size)
{
    const SLookSettings &l = m_Settings.looks;
    const int w = size.width(), h = size.height();
    if (buffer && w > 0 && h > 0 && !preview && MP_UI_GetAnimMode() != 1 &&
        MP_UI_GetShowPreviewGenerationMode() == 0 && l.abOptimizeOn[kRowDeNoise]) {
        if (MP_UI_GetShowExecuteKernelOutput() != 0 && MP_UI_GetAnimMode() != 1) {
            std::printf("Optimizer DeNoise -------------------------------------------------\n");
            std::fflush(stdout);
        }
        auto block = std::make_unique<MP_Params>();
        PassBlock(*block, fullWidth, fullHeight, size);
        MP_Params &b = *block;
        const float sf = b.previewscalingfactor;
        const float s = l.fOptimizeOpacity;
        const float n = MP_UI_CalcOptimizeDeNoiseValue(w, h, buffer, 2);
        const float g = MP_UI_CalcOptimizeGammaValue(w, h, buffer);
        // With sf = 1 and n = 0.09, q is 0.3. The max keeps a negative measurement out of the
        // root.
        const float q = OptClamp01(std::sqrt(sf) * std::sqrt(std::max(n, 0.0f)));
        // A low gamma value lowers the estimate: with q = 0.3, g = 1 gives about 0.28 and g =
        // 0.0625 about 0.14.
        const float e = std::sqrt(std::pow(OptClamp01(std::pow(std::max(g, 0.0f), 0.25f) * q), 2.1f));
        // The dock gets the bare estimate, before the user's offset is added. A detached run has
        // no panel, so RunPanel() is null there.
        if (MP_UI_GetIsBatchMode() == 0 && RunPanel())
            RunPanel()->SetOptimizerEstimate(kRowDeNoise, e);
        const float d = OptClamp01(e + l.afOptimizeTrend[kRowDeNoise]);

        OptClearRows(b);
        // The two kernels take the strength on opposite curves: d = 0.25 gives 0.0625 here and 0.5
        // (the root of d) for the second kernel.
        b.p[0][0] = d * d;
        b.p[1][0] = 0.112f;
        OptLevelSpline(b, 2, s);
        OptLayer(b, 3, 0.0f, 100.0f);
        RunPassKernel("ProcessOptimizerPass1", "MP_calcPixelDeNoiseLumHD", buffer, size, &b, 12, 0.0f, 1.0f);
        OptClearRows(b);
        b.p[0][0] = 0.05f;
        b.p[1][0] = std::pow(d * d, 0.25f);
        OptLevelSpline(b, 2, s);
        OptLayer(b, 3, 0.0f, 100.0f);
        RunPassKernel("ProcessOptimizerPass1", "MP_calcPixelColorClouds", buffer, size, &b, 12, 0.0f, 1.0f);
    }
    // Sent even when the step was skipped, so that the category still reaches its end.
    PassReport(preview, 12, 1.0f);
}

// Runs gamma, contrast, colour and sharpening in that order. Each step measures the buffer as the
// previous one left it, so reordering them changes the later estimates as well as the picture.
void CPostProcessing::ProcessOptimizerPass2(unsigned fullWidth, unsigned fullHeight, bool preview,
                                            unsigned short *buffer, QSize size)
{
    const SLookSettings &l = m_Settings.looks;
    const int w = size.width(), h = size.height();
    const bool full = !preview;
    const bool anim = MP_UI_GetAnimMode() == 1;
    const bool batch = MP_UI_GetIsBatchMode() != 0;
    const bool output = MP_UI_GetShowExecuteKernelOutput() != 0 && !anim && full;
    const bool gammaOn = l.abOptimizeOn[kRowGamma], contrastOn = l.abOptimizeOn[kRowContrast],
               colorOn = l.abOptimizeOn[kRowColor];
    // The sharpen step runs only at full size.
    const bool sharpenOn = l.abOptimizeOn[kRowSharpen] && full && !anim;
    // The weights of the enabled steps share out the progress bar: with gamma and sharpening alone
    // W is 0.7, and they take 1/7 and 6/7. W = 0 means nothing is enabled, and the return below
    // also keeps it out of the divisions.
    const float W = (gammaOn ? 0.1f : 0.0f) + (contrastOn ? 0.2f : 0.0f) + (colorOn ? 0.1f : 0.0f) +
                    (sharpenOn ? 0.6f : 0.0f);
    if (!buffer || w <= 0 || h <= 0 || W <= 0.0f) {
        PassReport(preview, 13, 1.0f);
        return;
    }
    auto block = std::make_unique<MP_Params>();
    PassBlock(*block, fullWidth, fullHeight, size);
    MP_Params &b = *block;
    // The floor keeps the division by sf * sf below finite.
    const float sf = std::max(b.previewscalingfactor, 1e-6f);
    const float s = l.fOptimizeOpacity;
    const int c = OptSceneType(l.iOptimizeType);
    // Picture size in megapixels with the render scale divided out, relative to 18 and capped at
    // 1, so that a preview and the full size get similar radii. 1500 x 1000 at sf = 0.5 counts as
    // 6 megapixels and gives 0.33. The product is taken in double because it could overflow an
    // int.
    const float z = std::min(float(double(w) * double(h) / double(sf * sf) / 1000000.0 / 18.0), 1.0f);
    auto show = [&](int row, float value) {
        if (full && !batch && RunPanel())
            RunPanel()->SetOptimizerEstimate(row, value);
    };
    auto header = [](const char *line) {
        std::printf("%s\n", line);
        std::fflush(stdout);
    };
    const char *pass = "ProcessOptimizerPass2";
    float P = 0.0f;

    if (gammaOn) {
        if (output)
            header("Optimizer Gamma ---------------------------------------------------");
        OptClearRows(b);
        // The black and white point is stretched first, so the gamma below is measured on the
        // stretched picture. This kernel has no share in W and therefore reports no progress.
        MP_UI_GetMinMaxLuminance(buffer, &b.lummin, &b.lummax, float(w), float(h));
        OptLayer(b, 0, 0.0f, 100.0f * s);
        RunPassKernel(pass, "MP_calcPixelautomaticbwpoint", buffer, size, &b, -1, 0.0f, 0.0f);
        // OptClearRows() does not touch these two fields; left set, the range would reach every
        // later kernel of the pass.
        b.lummin = b.lummax = 0.0f;
        const float g = OptClamp01(1.0f - MP_UI_CalcOptimizeGammaValue(w, h, buffer));
        show(kRowGamma, g);
        const float v = OptClamp01(g + l.afOptimizeTrend[kRowGamma]);
        // Maps v from 0..1 to about 0.28..0.68; v = 0.5 gives 0.476.
        float x = std::pow(0.4f * v + 0.3f, 1.07f);
        // Indexed by scene type, which OptSceneType() holds to 0..7. As x is below 1, a larger
        // exponent lowers it: 0.476 becomes about 0.74 for type 6 and 0.21 for type 7.
        const float exponent[8] = {1.0f, 1.1f, 0.75f, 1.0f, 1.0f, 0.9f, 0.4f, 2.09f};
        x = std::pow(x, exponent[c]);
        OptClearRows(b);
        // The side of 0.5 on which x falls picks the kernel: x goes to the first one as it is,
        // while the other gets its distance from 0.5 doubled, so 0.4 becomes 0.3.
        if (x >= 0.5f) {
            b.p[0][0] = 0.5f;
            b.p[1][0] = 0.5f;
            b.p[2][0] = x;
            OptSpline(b, 3, {0.0f, 0.8f * s, s, s, 0.8f * s, 0.0f});
            OptLayer(b, 4, 0.0f, 100.0f);
            RunPassKernel(pass, "MP_calcPixelBasicTools", buffer, size, &b, 13, P, 0.1f / W);
        } else {
            b.p[0][0] = (x - 0.5f) * 2.0f + 0.5f;
            b.p[1][0] = 0.0f;
            OptLayer(b, 2, 0.0f, 100.0f * s);
            RunPassKernel(pass, "MP_calcPixelDynamicLuminance", buffer, size, &b, 13, P, 0.1f / W);
        }
        if (c == 2 || c == 4 || c == 6 || c == 7) {
            // These follow v, not the x shaped above: type 2 with v = 0.5 gives a = 0.3 and bb =
            // 0.45. The last branch of each expression serves type 7 alone, because of the
            // condition around it.
            const float a = c == 2 ? 0.5f - 0.4f * v : c == 4 ? 0.5f + 0.1f * v : c == 6 ? 0.5f + 0.25f * v : 0.5f;
            const float bb = c == 2 ? 0.5f - 0.1f * v : c == 4 ? 0.5f - 0.1f * v : c == 6 ? 0.5f : 0.5f - 0.4f * v;
            OptClearRows(b);
            b.p[0][0] = 1.0f;
            b.p[1][0] = 0.0f;
            b.p[2][0] = a;
            b.p[3][0] = bb;
            OptLayer(b, 4, 0.0f, 100.0f * s);
            // Reports over the same stretch as the gamma kernel, since P moves on only after both.
            RunPassKernel(pass, "MP_calcPixelLightShadow", buffer, size, &b, 13, P, 0.1f / W);
        }
        P += 0.1f / W;
    }

    if (contrastOn) {
        if (output)
            header("Optimizer Contrast ------------------------------------------------");
        // Low contrast gives a high estimate: a measured 0.004 makes k = 0.04 and t about 0.83,
        // and from 0.1 upwards t is 0.
        const float k = OptClamp01(10.0f * MP_UI_CalcOptimizeContrastValue(w, h, buffer, 0.4f));
        const float t = std::pow(1.0f - std::sqrt(k), 0.85f);
        show(kRowContrast, t);
        const float u = OptClamp01(t + l.afOptimizeTrend[kRowContrast]);
        const float length = 0.2f / W;
        // LC and SD read P and length by reference and do not advance P, so types 2 and 4, which
        // run both, report the same stretch twice. LC's curve fades out at both ends.
        auto LC = [&](float r, float p) {
            OptClearRows(b);
            b.p[0][0] = r;
            b.p[1][0] = p;
            OptSpline(b, 2, {0.0f, 0.69f * s, 0.95f * s, 0.95f * s, 0.69f * s, 0.0f});
            OptLayer(b, 3, 0.0f, 100.0f);
            RunPassKernel(pass, "MP_calcPixelLocalContrast", buffer, size, &b, 13, P, length);
        };
        auto SD = [&](float p) {
            OptClearRows(b);
            b.p[0][0] = 0.5f;
            b.p[1][0] = p;
            // Full strength at the first knot, falling to none at the last.
            OptSpline(b, 2, {s, 0.9f * s, 0.65f * s, 0.35f * s, 0.1f * s, 0.0f});
            OptLayer(b, 3, 0.0f, 100.0f);
            RunPassKernel(pass, "MP_calcPixelSoftDetail", buffer, size, &b, 13, P, length);
        };
        // The size factor z sets only LC's first parameter; the amount comes from u. For type 4
        // with z = 0.33 and u = 0.5, LC gets about 0.47 and 0.38, then SD gets 0.79.
        switch (c) {
        case 1: SD(std::pow(u, 0.333f)); break;
        case 2:
            LC(0.6f * z + 0.15f, u);
            SD(0.25f * std::pow(u, 0.333f) + 0.5f);
            break;
        case 3: LC(0.1f * z + 0.1f, 0.25f * u); break;
        case 4:
            LC(0.8f * z + 0.2f, std::pow(u, 1.4f));
            SD(std::pow(u, 0.333f));
            break;
        case 5: LC(0.6f * z + 0.2f, 0.4f * std::pow(u, 1.5f)); break;
        case 6: LC(0.2f * z + 0.1f, 0.4f * std::pow(u, 1.5f)); break;
        case 7: LC(0.8f * z + 0.2f, 0.4f * std::pow(u, 1.5f)); break;
        default: LC(0.8f * z + 0.2f, std::pow(u, 1.4f)); break;
        }
        P += 0.2f / W;
    }

    if (colorOn) {
        if (output)
            header("Optimizer Color ---------------------------------------------------");
        const float measured = MP_UI_CalcOptimizeColorValue(w, h, buffer);
        // An unusable measurement counts as a middling 0.5 here, giving t of about 0.32. The clamp
        // keeps t between about 0.006 and 0.92.
        const float t = 1.0f - std::pow(std::isfinite(measured) ? std::clamp(measured, 0.01f, 0.99f) : 0.5f, 0.55f);
        show(kRowColor, t);
        const float v = OptClamp01(t + l.afOptimizeTrend[kRowColor]);
        // x lies in 0.2..0.8 before the type shapes it; 0.5 becomes 0.25 for type 5 and about 0.09
        // for type 6.
        float x = 0.6f * v + 0.2f;
        switch (c) {
        case 1: x = std::pow(x, 0.9f); break;
        case 2: x = std::pow(x, 1.1f); break;
        case 3: x = std::pow(x, 1.2f); break;
        case 4: x = std::pow(x, 0.83f); break;
        case 5: x = x * x; break;
        case 6: x = 0.5f * std::pow(x, 2.5f); break;
        case 7: x = std::pow(x, 1.5f); break;
        default: break;
        }
        OptClearRows(b);
        b.p[0][0] = x;
        OptLevelSpline(b, 1, s);
        OptLayer(b, 2, 0.0f, 100.0f);
        RunPassKernel(pass, "MP_calcPixelColorVibrance", buffer, size, &b, 13, P, 0.1f / W);
        P += 0.1f / W;
    }

    if (sharpenOn) {
        if (MP_UI_GetShowExecuteKernelOutput() != 0)
            header("Optimizer Sharpen -------------------------------------------------");
        // A measured 0 gives the full estimate 1, 0.02 gives about 0.64, and 0.04 or more gives 0.
        const float e = std::pow(OptClamp01(MP_UI_CalcOptimizeSharpenValue(w, h, 3, buffer) / -0.04f + 1.0f), 0.65f);
        // No test for full size is needed, as sharpenOn already implies it.
        if (!batch && RunPanel())
            RunPanel()->SetOptimizerEstimate(kRowSharpen, e);
        const float v = OptClamp01(e + l.afOptimizeTrend[kRowSharpen]);
        OptClearRows(b);
        // First column of rows 0 to 6; only row 0 depends on the estimate.
        const float rows[7] = {v, 0.112f, 0.75f, 0.1f, 0.5f, 0.0f, 0.0f};
        for (int r = 0; r < 7; ++r)
            b.p[r][0] = rows[r];
        OptLevelSpline(b, 7, s);
        OptLayer(b, 8, 0.0f, 100.0f);
        RunPassKernel(pass, "MP_calcPixelMaskHDLumSharpen", buffer, size, &b, 13, P, 0.6f / W);
    }
    PassReport(preview, 13, 1.0f);
}
