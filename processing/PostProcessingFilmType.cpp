// The film-type stage: up to twelve kernels in a fixed order whose values
// come from the selected film type's record, scaled by the film intensity.
// It reads the run's settings only (taken from the dock on the GUI thread
// at the start of the run), never a widget, so it runs the same in batch
// and headless runs without a dock.

#include "processing/PostProcessing.h"

#include "core/execution/openclmanager.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_settings.h"
#include "processing/FilmTypeFile.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

static_assert(sizeof(SPostProcessingSettings::afFilmValues) / sizeof(float) == kFilmTypeValueCount,
              "the run's settings carry one film-type record");

namespace {

void FilmClear(MP_Params &b)
{
    for (int r = 0; r < MP_MAX_PARAMETER; ++r)
        std::memset(b.p[r], 0, sizeof(b.p[r]));
}

void FilmSpline(MP_Params &b, int row, const float (&y)[6])
{
    for (int k = 0; k < 6; ++k) {
        b.p[row][2 * k] = 0.2f * float(k);
        b.p[row][2 * k + 1] = y[k];
    }
    b.p[row][10] = 1.0f;
}

void FilmFlatSpline(MP_Params &b, int row) { FilmSpline(b, row, {1, 1, 1, 1, 1, 1}); }

void FilmLayer(MP_Params &b, int row)
{
    b.p[row][0] = 0.0f;
    b.p[row][1] = 100.0f;
}

float FilmSign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

} // namespace

void CPostProcessing::UseSettings(const SPostProcessingSettings &settings)
{
    m_Settings = settings;
    SetFilmTyp(settings.iFilmType);
    m_fFilmIntensity = settings.fFilmIntensity;
    m_fFilmGrain = settings.fFilmGrain;
}

void CPostProcessing::ProcessFilmType(unsigned fullWidth, unsigned fullHeight, bool, unsigned short *buffer,
                                      QSize size)
{
    const int t = m_iFilmType;
    const SPostProcessingSettings &s = m_Settings;
    // Index 0 is the neutral film type; an index the table does not hold
    // (a stale project, no dock) runs nothing rather than reading beyond it.
    if (t < 1 || t >= s.iFilmTypeCount || t != s.iFilmType || !buffer || size.width() <= 0 || size.height() <= 0)
        return;
    const float *v = s.afFilmValues;
    const float a = m_fFilmIntensity;
    const float g = m_fFilmGrain;

    auto block = std::make_unique<MP_Params>();
    std::memset(block.get(), 0, sizeof(MP_Params));
    block->previewscalingfactor = MP_UI_GetPreviewScalingFactorFromResolution(int(fullWidth), int(fullHeight),
                                                                              size.width(), size.height());
    MP_UI_GetLuminanzConvRGB(&block->lumr, &block->lumg, &block->lumb);
    block->kernel_exponent = MP_UI_GetKernelExponent();
    block->loopstep = MP_UI_GetLoopstep();
    MP_Params &b = *block;

    // Runs one step; a failing step is reported and the chain goes on with
    // the next one, a cancel ends it.
    bool cancelled = false;
    auto run = [&](const char *name) {
        if (cancelled)
            return;
        const auto &execute = Environment().executeKernel;
        float *image = reinterpret_cast<float *>(buffer);
        const int result =
            execute ? execute(name, unsigned(size.width()), unsigned(size.height()), image, image, 6, 6, &b, -1,
                              0.0f, 0.0f, true, true)
                    : OpenCLManager::getInstance()->executeKernel(name, unsigned(size.width()),
                                                                  unsigned(size.height()), image, image, 6, 6, &b,
                                                                  -1, 0.0f, 0.0f, true, true);
        if (result == MP_ERR_CANCELLED || MP_UI_GetIsCalculatingCancelRequest() != 0) {
            cancelled = true;
        } else if (result < 0) {
            std::printf("ProcessFilmType: %s failed (%d)\n", name, result);
            std::fflush(stdout);
            NoteFailedStep(name, result, buffer);
        }
    };

    // 1. The palette entries as the stage hands them over.
    float pal[8];
    bool palette = false;
    for (int k = 0; k < 8; ++k) {
        const float d = a * (v[FT_PalRed + k] - 0.5f);
        pal[k] = 0.5f + FilmSign(d) * std::pow(std::fabs(d), 0.75f);
        palette = palette || std::fabs(pal[k] - 0.5f) >= 0.001f;
    }

    // 3. Infrared (strictly above 0.005).
    const float l = a * v[FT_Infrared];
    if (l > 0.005f) {
        FilmClear(b);
        const float m = 0.5f * (1.0f - l);
        const float rows[6] = {m, m + 0.4f * l, m + l, m + 0.1f * l, m, m};
        for (int r = 0; r < 6; ++r)
            b.p[r][0] = rows[r];
        FilmLayer(b, 6);
        run("MP_calcPixelHueExpose");
    }
    // 4. Palette.
    if (palette) {
        FilmClear(b);
        for (int r = 0; r < 8; ++r)
            b.p[r][0] = pal[r];
        FilmLayer(b, 8);
        run("MP_calcPixelColorPalette");
    }
    // 5. Colorize.
    const float c = a * v[FT_ColorizeI];
    if (std::fabs(c) >= 0.001f) {
        FilmClear(b);
        b.p[0][0] = c;
        b.p[1][2] = v[FT_ColorizeR];
        b.p[1][3] = v[FT_ColorizeG];
        b.p[1][4] = v[FT_ColorizeB];
        FilmLayer(b, 2);
        run("MP_calcPixelColorMix");
    }
    // 6. Vignette.
    const float vig = a * v[FT_Vignette];
    if (std::fabs(vig) >= 0.001f) {
        FilmClear(b);
        b.p[0][0] = 0.5f * vig + 0.5f;
        b.p[1][0] = 0.1f;
        b.p[2][0] = 1.0f;
        b.p[3][0] = 0.5f;
        b.p[3][1] = 0.5f;
        b.p[4][2] = b.p[4][3] = b.p[4][4] = 1.0f;
        FilmLayer(b, 5);
        run("MP_calcPixelVignette");
    }
    // 7. Gradation.
    const float e = a * v[FT_Gradation];
    if (std::fabs(e) >= 0.001f) {
        FilmClear(b);
        FilmSpline(b, 0, {0.0f, 0.2f - e, 0.4f - 0.5f * e, 0.6f + 0.5f * e, 0.8f + e, 1.0f});
        FilmLayer(b, 1);
        run("MP_calcPixelGradationLagrange");
    }
    // 8. Brightness and contrast.
    const float bright = a * v[FT_Brightness] + 0.5f * (1.0f - a);
    const float contrast = a * v[FT_Contrast] + 0.5f * (1.0f - a);
    if (std::fabs(bright - 0.5f) >= 0.001f || std::fabs(contrast - 0.5f) >= 0.001f) {
        FilmClear(b);
        b.p[0][0] = bright;
        b.p[1][0] = contrast;
        b.p[2][0] = 0.5f;
        FilmFlatSpline(b, 3);
        FilmLayer(b, 4);
        run("MP_calcPixelBasicTools");
    }
    // 9. Denoise (negative) or sharpen (positive).
    const float h = a * v[FT_DenoiseSharp];
    if (std::fabs(h) >= 0.001f) {
        FilmClear(b);
        b.p[0][0] = std::fabs(h);
        FilmFlatSpline(b, 1);
        FilmLayer(b, 2);
        run(h < 0.0f ? "MP_calcPixelDeNoiseAverage" : "MP_calcPixelSharpen");
    }
    // 10. Saturation.
    const float sat = a * v[FT_Saturation] + 0.5f * (1.0f - a);
    if (std::fabs(sat - 0.5f) >= 0.001f) {
        FilmClear(b);
        b.p[0][0] = sat;
        FilmFlatSpline(b, 1);
        FilmLayer(b, 2);
        run("MP_calcPixelColorIntensity");
    }
    // 11. Temperature.
    const float temp = a * v[FT_Temperature] + 0.36f * (1.0f - a);
    if (std::fabs(temp - 0.36f) >= 0.001f) {
        FilmClear(b);
        b.p[0][0] = temp;
        FilmFlatSpline(b, 1);
        FilmLayer(b, 2);
        run("MP_calcPixelColorTemperature");
    }
    // 12. Grain: the graining slider, not scaled by the intensity.
    if (std::fabs(g) >= 0.001f) {
        FilmClear(b);
        b.p[0][0] = g;
        b.p[1][0] = v[FT_GrainSize];
        FilmSpline(b, 2, {1.0f, 0.8f, 0.65f, 0.52f, 0.41f, 0.31f});
        FilmLayer(b, 3);
        run("MP_calcPixelAddGrain");
    }
    // 13. Aura.
    const float r = a * v[FT_Aura];
    if (std::fabs(r) >= 0.001f) {
        FilmClear(b);
        b.p[0][0] = 0.2f;
        b.p[1][0] = r;
        b.p[2][0] = 0.25f * r;
        FilmLayer(b, 3);
        run("MP_calcPixelGaussAura");
    }
    // 14. Black and white point, not scaled by the intensity.
    if (std::fabs(v[FT_BlackPoint]) >= 0.001f || std::fabs(v[FT_WhitePoint] - 1.0f) >= 0.001f) {
        FilmClear(b);
        b.p[0][0] = v[FT_BlackPoint];
        b.p[1][0] = v[FT_WhitePoint];
        FilmLayer(b, 2);
        run("MP_calcPixelmanualbwpoint");
    }
}
