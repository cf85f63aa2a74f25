// The fixed stages after the operator stack: the sharpening panel's general
// corrections, protect masks, sharpening and point-spread-function
// previews, grain, and the hooks of the painters.

#include "processing/PostProcessing.h"
#include "processing/KernelResultMemo.h"

#include "core/analysis/MP_histogram.h"
#include "core/operators/masks/MP_mask_pipeline.h"
#include "core/operators/sharpen/MP_sharpen.h"
#include "core/paint/MP_paint_services.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "images/exposureseries.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void ClearRow(MP_Params &b, int row)
{
    std::memset(b.p[row], 0, sizeof(b.p[row]));
}

void Slider(MP_Params &b, int row, float value)
{
    ClearRow(b, row);
    b.p[row][0] = value;
}

void Layer(MP_Params &b, int row, float mode, float opacity)
{
    ClearRow(b, row);
    b.p[row][0] = mode;
    b.p[row][1] = opacity;
}

// Six points with x = 0, 0.2, ..., 1 and the given heights.
void Spline(MP_Params &b, int row, const float (&y)[6])
{
    ClearRow(b, row);
    for (int k = 0; k < 6; ++k) {
        b.p[row][2 * k] = 0.2f * float(k);
        b.p[row][2 * k + 1] = y[k];
    }
    b.p[row][10] = 1.0f;
}

void FlatSpline(MP_Params &b, int row)
{
    Spline(b, row, {1, 1, 1, 1, 1, 1});
}

void White(MP_Params &b, int row)
{
    ClearRow(b, row);
    b.p[row][2] = b.p[row][3] = b.p[row][4] = 1.0f;
}


// The de-blur operator raises every pixel away from its blur by the PSF
// estimated from the image, with a gain of 15 x "Stärke" shared among its
// levels. On photographs that gain overshoots by far: the estimate is
// broader than the real blur and the mild noise of a photo is amplified,
// so every de-blur preset made a blurred photo worse (SSIM 0.95 -> 0.77).
// The stage hands the operator 1/15 of the panel's strength, so that the
// gains of all levels together come to the panel's "Stärke": at 100 % one
// full first-order correction of the estimated blur, which improves such
// photos and keeps a step edge free of visible overshoot.
constexpr float kDeBlurStrengthScale = 1.0f / 15.0f;
} // namespace

void CPostProcessing::StageFinishingPrepare()
{
    if (!m_bPreview)
        Report(5, 1.0f);
    BaseBlock(*m_pFinishing);
    // Strength factor: the general corrections take a larger share of the
    // progress when the chosen method does nothing.
    const SPostProcessingSettings &s = m_Settings;
    bool effect = false;
    switch (s.iSharpenCategory) {
    case 0: effect = s.fCat1Intensity >= 0.001f || s.fCat1DeNoise >= 0.001f; break;
    case 1:
        effect = s.fCat2Intensity >= 0.001f ||
                 (0.5f * s.fCat2Feinheit + 0.5f) * s.fCat2DeNoise * s.fCat2DeNoise * 0.25f >= 0.001f;
        break;
    case 2: effect = s.fCat3Intensity >= 0.001f || 0.25f * s.fCat3DeNoise >= 0.001f; break;
    default: break;
    }
    m_fStrength = effect ? 1.0f : 4.0f;
}

namespace {

// The last point-spread-function picture of each of the de-blur panel's two
// previews on a preview-sized run: a release that moved a value the
// estimate does not read meets the very same image and record, and takes
// the picture and value of the run before instead of estimating them again.
struct SPSFPictureMemo {
    std::uint64_t generation = 0;
    std::vector<unsigned char> key;
    std::vector<std::uint16_t> input;
    std::vector<std::uint32_t> picture;
    float value = 0.0f;
    bool valid = false;
};

SPSFPictureMemo &PSFPictureMemo(bool destination)
{
    static SPSFPictureMemo memo[2];
    return memo[destination ? 1 : 0];
}

std::vector<unsigned char> PSFPictureKey(const MP_Params &b, bool rgb, int w, int h)
{
    std::vector<unsigned char> key = CKernelResultMemo::Key(b);
    const int extra[] = {rgb ? 1 : 0, w, h, MP_DB_size, MP_DB_kerneldivstep};
    const auto *bytes = reinterpret_cast<const unsigned char *>(extra);
    key.insert(key.end(), bytes, bytes + sizeof(extra));
    return key;
}

} // namespace

void CPostProcessing::PSFPreview(int category, bool destination)
{
    IPostProcessingPanel *panel = RunPanel();
    if (!panel)
        return;
    const bool blank = destination && m_Settings.bProtectShowActive;
    MP_Params &b = *m_pFinishing;
    const SPostProcessingSettings &s = m_Settings;
    const auto estimateRecord = [&] {
        Slider(b, 0, 1.0f);
        Slider(b, 1, s.fCat2Gradient);
        Slider(b, 2, s.fCat2Intensity);
        Slider(b, 3, s.fCat2Feinheit);
        Slider(b, 4, s.fCat2Quality + 1.0f);
        Slider(b, 5, 0.75f);
        Slider(b, 6, 0.5f * s.fCat2DeNoise + 0.25f);
    };
    if (CResultOnlyHold::IsHolding()) {
        // No picture; the finishing record the later stages go on with is
        // the one a drawn picture leaves, so the result keeps its bits.
        if (!blank)
            estimateRecord();
        return;
    }
    const int R = std::max(0, MP_DB_size);
    const int N = 2 * R + 1;
    auto *image = static_cast<std::uint32_t *>(std::malloc(std::size_t(N) * std::size_t(N) * 4u));
    if (!image)
        return; // the dock keeps its previous picture and value
    float value = 0.0f;
    if (blank) {
        std::fill(image, image + std::size_t(N) * N, 0xFF2E2E2Eu);
    } else {
        estimateRecord();
        const std::size_t pixels = std::size_t(N) * std::size_t(N);
        const std::size_t samples = std::size_t(m_iRunWidth) * std::size_t(m_iRunHeight) * 3u;
        SPSFPictureMemo &memo = PSFPictureMemo(destination);
        const bool remember = CKernelResultMemo::Applies(m_iRunWidth, m_iRunHeight);
        std::vector<unsigned char> key;
        if (remember)
            key = PSFPictureKey(b, s.bCat2Ultimativ, m_iRunWidth, m_iRunHeight);
        if (remember && memo.valid && memo.generation == CKernelResultMemo::Instance().Generation() &&
            memo.key == key && memo.picture.size() == pixels &&
            memo.input.size() == samples &&
            std::memcmp(memo.input.data(), m_pRunBuffer, samples * sizeof(std::uint16_t)) == 0) {
            std::copy(memo.picture.begin(), memo.picture.end(), image);
            value = memo.value;
        } else {
            value = MP_calcPixelKernelSharpenPSFtobuffer(s.bCat2Ultimativ ? 1 : 0, m_iRunWidth, m_iRunHeight,
                                                         m_pRunBuffer, image, &b, 0.0f, 1.0f, category);
            memo.valid = false;
            if (remember && MP_UI_GetIsCalculatingCancelRequest() == 0) {
                memo.generation = CKernelResultMemo::Instance().Generation();
                memo.key = std::move(key);
                memo.input.assign(m_pRunBuffer, m_pRunBuffer + samples);
                memo.picture.assign(image, image + pixels);
                memo.value = value;
                memo.valid = true;
            }
        }
    }
    const QImage wrapped(reinterpret_cast<const uchar *>(image), N, N, N * 4, QImage::Format_ARGB32);
    const QPixmap pixmap = QPixmap::fromImage(wrapped.copy());
    if (destination)
        panel->SetSharpenPSFDestination(pixmap, value);
    else
        panel->SetSharpenPSFSource(pixmap, value);
    std::free(image);
}

void CPostProcessing::StagePSFSourcePreview()
{
    PSFPreview(35, false);
}

void CPostProcessing::StagePercentiles()
{
    IPostProcessingPanel *panel = RunPanel();
    if (!panel)
        return;
    float p1 = 0.0f, p2 = 0.0f, p3 = 0.0f;
    MP_UI_CalcHistogramPercentil(m_pRunBuffer, m_iRunWidth, m_iRunHeight, &p1, &p2, &p3, 0.05f, 0.5f, 0.95f, 1);
    panel->SetHistogramPercentiles(p1, p2, p3);
}

namespace {

// The last protect mask of each run size: the program's mask build reads
// only the image before the sharpening, its size and the panel's protect
// values, so a release that moved a sharpening value meets the very same
// input; the mask, the kept image and the image it left are taken from
// the run before instead of building them again.
struct SProtectMaskMemo {
    std::uint64_t generation = 0;
    std::vector<unsigned char> key;
    std::vector<std::uint16_t> input, output, fxImage, fxMask, fxCalc;
    bool valid = false;
};

// The thumbnail of the selected card and the main pass alternate.
SProtectMaskMemo *ProtectMaskMemos()
{
    static SProtectMaskMemo memo[2];
    return memo;
}

SProtectMaskMemo &ProtectMaskMemo(int w, int h)
{
    SProtectMaskMemo *memo = ProtectMaskMemos();
    static int last = 0;
    for (int k = 0; k < 2; ++k)
        if (memo[k].valid && memo[k].input.size() == std::size_t(w) * std::size_t(h) * 3u)
            return memo[k];
    last = 1 - last;
    return memo[last];
}

} // namespace

void CPostProcessing::ForgetRememberedStages()
{
    for (bool destination : {false, true})
        PSFPictureMemo(destination) = SPSFPictureMemo();
    for (int k = 0; k < 2; ++k)
        ProtectMaskMemos()[k] = SProtectMaskMemo();
}

void CPostProcessing::ProcessSharpenProtectMasks()
{
    // Without an injected series the program's current one is used.
    const auto &current = Environment().currentSeries;
    CPostProcessingSeriesOf<CExposureSeries> programSeries(g_pExposureSeries);
    IPostProcessingSeries *series = m_bDetached ? m_pDetachedSeries
                                    : current   ? current()
                                                : (g_pExposureSeries ? &programSeries : nullptr);
    if (!series)
        return;
    const SPostProcessingSettings &s = m_Settings;
    const int show = s.bProtectShowActive ? 1 : 0;
    // Only the program's own mask build is remembered (an injected series
    // may do anything).
    const int w = m_iRunWidth, h = m_iRunHeight;
    // A mask that was chosen but could not be made (its buffers or its
    // operator had no memory) leaves no mask buffers: the result would lack
    // its protection.
    const auto checkMask = [&] {
        if (s.iProtectComboIndex <= 0 || MP_UI_GetIsCalculatingCancelRequest() != 0)
            return;
        if (!MP_FXMaskBufferGetImage() || !MP_FXMaskBufferGetMask() || MP_FXMaskBufferGetWidth() != unsigned(w) ||
            MP_FXMaskBufferGetHeight() != unsigned(h))
            NoteFailedStep("protect mask", MP_ERR_NOMEMORY, m_pRunBuffer);
    };
    const bool remember = !m_bDetached && !current && s.iProtectComboIndex > 0 && CKernelResultMemo::Applies(w, h);
    if (!remember) {
        series->ProcessProtectMasks(m_pRunBuffer, QSize(w, h), m_uiFullWidth, m_uiFullHeight, show,
                                    s.iProtectComboIndex, s.fProtectGauss);
        checkMask();
        return;
    }
    const std::size_t pixels = std::size_t(w) * std::size_t(h), samples = pixels * 3u;
    MP_Params none;
    std::memset(&none, 0, sizeof(none));
    std::vector<unsigned char> key = CKernelResultMemo::Key(none);
    {
        float lum[3] = {0.0f, 0.0f, 0.0f};
        MP_UI_GetLuminanzConvRGB(&lum[0], &lum[1], &lum[2]);
        const float values[] = {float(w), float(h), float(m_uiFullWidth), float(m_uiFullHeight), float(show),
                                float(s.iProtectComboIndex), s.fProtectGauss, lum[0], lum[1], lum[2]};
        const auto *bytes = reinterpret_cast<const unsigned char *>(values);
        key.insert(key.end(), bytes, bytes + sizeof(values));
    }
    const std::uint64_t generation = CKernelResultMemo::Instance().Generation();
    SProtectMaskMemo &memo = ProtectMaskMemo(w, h);
    if (memo.valid && memo.generation == generation && memo.key == key && memo.input.size() == samples &&
        std::memcmp(memo.input.data(), m_pRunBuffer, samples * sizeof(std::uint16_t)) == 0) {
        MP_FXMaskBufferCreate(unsigned(w), unsigned(h));
        unsigned short *image = MP_FXMaskBufferGetImage(), *mask = MP_FXMaskBufferGetMask(),
                       *calc = MP_FXMaskBufferGetCalcBuffer();
        if (image && mask && calc && MP_FXMaskBufferGetWidth() == unsigned(w) &&
            MP_FXMaskBufferGetHeight() == unsigned(h)) {
            std::copy(memo.fxImage.begin(), memo.fxImage.end(), image);
            std::copy(memo.fxMask.begin(), memo.fxMask.end(), mask);
            std::copy(memo.fxCalc.begin(), memo.fxCalc.end(), calc);
            std::copy(memo.output.begin(), memo.output.end(), m_pRunBuffer);
            return;
        }
    }
    memo.valid = false;
    memo.input.assign(m_pRunBuffer, m_pRunBuffer + samples);
    series->ProcessProtectMasks(m_pRunBuffer, QSize(w, h), m_uiFullWidth, m_uiFullHeight, show,
                                s.iProtectComboIndex, s.fProtectGauss);
    checkMask();
    const unsigned short *image = MP_FXMaskBufferGetImage(), *mask = MP_FXMaskBufferGetMask(),
                         *calc = MP_FXMaskBufferGetCalcBuffer();
    if (!image || !mask || !calc || MP_FXMaskBufferGetWidth() != unsigned(w) ||
        MP_FXMaskBufferGetHeight() != unsigned(h) || MP_UI_GetIsCalculatingCancelRequest() != 0)
        return;
    memo.output.assign(m_pRunBuffer, m_pRunBuffer + samples);
    memo.fxImage.assign(image, image + samples);
    memo.fxMask.assign(mask, mask + pixels);
    memo.fxCalc.assign(calc, calc + pixels);
    memo.key = std::move(key);
    memo.generation = generation;
    memo.valid = true;
}

void CPostProcessing::ApplyProtectMask()
{
    unsigned short *image = MP_FXMaskBufferGetImage();
    if (!m_Settings.bProtectShowActive && m_Settings.iProtectComboIndex > 0 && image &&
        int(MP_FXMaskBufferGetWidth()) == m_iRunWidth && int(MP_FXMaskBufferGetHeight()) == m_iRunHeight)
        MP_MT_BlendMaskToImage(m_iRunWidth, m_iRunHeight, image, m_pRunBuffer, MP_FXMaskBufferGetMask());
    MP_FXMaskBufferFree();
}

void CPostProcessing::StageProtectBuildBefore()
{
    if (m_Settings.iProtectStatus == 2 || m_Settings.iProtectStatus == 3)
        ProcessSharpenProtectMasks();
}

void CPostProcessing::StageGeneralCorrections()
{
    const SPostProcessingSettings &s = m_Settings;
    if (s.bProtectShowActive)
        return;
    MP_Params &b = *m_pFinishing;
    const float f = m_fStrength;

    const float brilliance = s.fGeneralBrillance;
    if (brilliance >= 0.001f) {
        Slider(b, 0, 0.25f * brilliance);
        Layer(b, 1, 0.0f, 100.0f * brilliance);
        ClearRow(b, 2);
        RunKernel("MP_calcPixelWeighedBW", nullptr, &b, -1, 0.0f, 0.005f * f, true, true);
        Slider(b, 0, 0.5f * brilliance);
        Layer(b, 1, 0.0f, 100.0f);
        ClearRow(b, 2);
        RunKernel("MP_calcPixelHistogramEqualize", nullptr, &b, -1, 0.005f * f, 0.005f * f, true, true);
    }

    const float haze = s.fGeneralFog;
    if (haze >= 0.001f) {
        Slider(b, 0, 0.25f * haze);
        Layer(b, 1, 0.0f, 100.0f * std::sqrt(haze));
        ClearRow(b, 2);
        RunKernel("MP_calcPixelWeighedBW", nullptr, &b, -1, 0.01f * f, 0.01f * f, true, true);
        Slider(b, 0, 1.0f);
        Slider(b, 1, 0.0f);
        Slider(b, 2, 0.5f - 0.5f * haze);
        Slider(b, 3, 0.5f);
        Layer(b, 4, 0.0f, 100.0f);
        ClearRow(b, 5);
        RunKernel("MP_calcPixelLightShadow", nullptr, &b, -1, 0.02f * f, 0.01f * f, true, true);
        Slider(b, 0, 0.5f);
        Slider(b, 1, 0.5f * haze + 0.25f);
        Spline(b, 2, {0.0f, 0.5f, 0.8f, 0.8f, 0.5f, 0.0f});
        Layer(b, 3, 0.0f, 100.0f);
        ClearRow(b, 4);
        RunKernel("MP_calcPixelLocalContrast", nullptr, &b, 34, 0.03f * f, 0.02f * f, true, true);
    }

    const float a = (s.fGeneralBrightness - 0.5f) * 2.0f;
    if (a < 0.0f)
        Spline(b, 0, {0.0f, 0.2f + 0.15f * a, 0.4f + 0.24f * a, 0.6f + 0.26f * a, 0.8f + 0.19f * a, 1.0f});
    else
        Spline(b, 0, {0.0f, 0.2f + 0.16f * a, 0.4f + 0.21f * a, 0.6f + 0.19f * a, 0.8f + 0.14f * a, 1.0f});
    Layer(b, 1, 0.0f, 100.0f);
    ClearRow(b, 2);
    RunKernel("MP_calcPixelGradationLagrange", nullptr, &b, -1, 0.05f * f, 0.02f * f, true, true);

    const float c = s.fGeneralColor;
    Slider(b, 0, c);
    if (std::fabs(c - 0.5f) > 0.001f) {
        FlatSpline(b, 1);
        Layer(b, 2, 0.0f, 100.0f);
        ClearRow(b, 3);
        RunKernel("MP_calcPixelColorIntensity", nullptr, &b, -1, 0.07f * f, 0.03f * f, true, true);
    }

    // The strength is the detail value squared: local contrast is neutral
    // at 0.25, so the slider's centre 0.5 leaves the image as it is, lower
    // values smooth and higher ones add structure.
    const float t = s.fGeneralDetail;
    Slider(b, 0, 0.5f);
    Slider(b, 1, t * t);
    Spline(b, 2, {0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f});
    Layer(b, 3, 0.0f, 100.0f);
    ClearRow(b, 4);
    RunKernel("MP_calcPixelLocalContrast", nullptr, &b, 34, 0.1f * f, 0.15f * f, true, true);
}

void CPostProcessing::StageProtectApplyMode2()
{
    if (m_Settings.iProtectStatus == 2)
        ApplyProtectMask();
}

void CPostProcessing::StageProtectBuildMode1()
{
    if (m_Settings.iProtectStatus == 1)
        ProcessSharpenProtectMasks();
}

void CPostProcessing::StageSharpening()
{
    const SPostProcessingSettings &s = m_Settings;
    if (s.bProtectShowActive)
        return;
    MP_Params &b = *m_pFinishing;
    const int N = std::max(1, s.iSharpenIterations);
    const float fN = float(N);

    auto denoise = [&](float value, float length) {
        Slider(b, 0, value);
        Slider(b, 1, 0.223f);
        FlatSpline(b, 2);
        Layer(b, 3, 0.0f, 100.0f);
        ClearRow(b, 4);
        RunRememberedKernel("MP_calcPixelDeNoiseLumHD", &b, 34, 0.25f, length);
    };

    switch (s.iSharpenCategory) {
    case 0: {
        if (s.fCat1DeNoise >= 0.001f)
            denoise(0.25f * s.fCat1DeNoise, 0.25f);
        if (s.fCat1Intensity >= 0.001f) {
            const float e = std::pow(2.0f, 1.0f / fN);
            const float o = N == 1 ? 100.0f : (e - 1.0f) * 100.0f;
            const char *kernel = s.iCat1Typ == 1 ? "MP_calcPixelHDSharpen" : "MP_calcPixelHDLumSharpen";
            for (int k = 0; k < N; ++k) {
                Slider(b, 0, s.fCat1Intensity);
                Slider(b, 1, s.fCat1Quality);
                FlatSpline(b, 2);
                Layer(b, 3, 6.0f, o);
                ClearRow(b, 4);
                RunRememberedKernel(kernel, &b, 34, 0.5f + float(k) * 0.5f / fN, 0.5f / fN);
            }
        }
        break;
    }
    case 1: {
        const float z = (0.5f * s.fCat2Feinheit + 0.5f) * s.fCat2DeNoise * s.fCat2DeNoise * 0.25f;
        if (z >= 0.001f)
            denoise(z, 0.1f);
        if (s.fCat2Intensity >= 0.001f) {
            const float e = std::clamp(std::pow(0.1f / fN + 2.0f, 1.0f / fN) - 1.0f, 0.0f, 1.0f);
            const float o = N == 1 ? 100.0f : 100.0f * e;
            const char *kernel = s.bCat2Ultimativ ? "MP_calcPixelKernelRGBSharpen" : "MP_calcPixelKernelSharpen";
            for (int k = 0; k < N; ++k) {
                Slider(b, 0, s.fCat2Radius);
                Slider(b, 1, s.fCat2Gradient);
                Slider(b, 2, kDeBlurStrengthScale * s.fCat2Intensity);
                Slider(b, 3, 0.667f * s.fCat2Feinheit);
                Slider(b, 4, 0.667f * s.fCat2Quality);
                Slider(b, 5, 0.75f);
                Slider(b, 6, 0.25f + 0.5f * s.fCat2DeNoise);
                Layer(b, 7, 0.0f, o);
                ClearRow(b, 8);
                RunKernel(kernel, nullptr, &b, 34, 0.35f + float(k) * 0.65f / fN, 0.65f / fN, true, true);
            }
        }
        break;
    }
    case 2: {
        if (0.25f * s.fCat3DeNoise >= 0.001f)
            denoise(0.25f * s.fCat3DeNoise, 0.25f);
        if (s.fCat3Intensity >= 0.001f) {
            const float e = std::pow(2.0f, 1.0f / fN);
            const float o = N == 1 ? 100.0f : (e - 1.0f) * 100.0f;
            for (int k = 0; k < N; ++k) {
                Slider(b, 0, 0.6f - 0.4f * s.fCat3Feinheit);
                Slider(b, 1, s.fCat3Intensity);
                Slider(b, 2, 0.5f + 0.5f * s.fCat3Feinheit);
                Slider(b, 3, 0.75f);
                Slider(b, 4, 0.15f + 0.2f * s.fCat3DeNoise);
                Slider(b, 5, 0.5f);
                Layer(b, 6, 0.0f, o);
                ClearRow(b, 7);
                RunKernel("MP_calcPixelGradientSharpen", nullptr, &b, 34, 0.5f + float(k) * 0.5f / fN, 0.5f / fN,
                          true, true);
            }
        }
        break;
    }
    default: break;
    }
}

void CPostProcessing::StagePSFDestinationPreview()
{
    Report(34, 1.0f);
    if (MP_UI_GetIsBatchMode() != 0)
        return;
    PSFPreview(36, true);
}

void CPostProcessing::StageProtectApplyAfter()
{
    if (m_Settings.iProtectStatus == 1 || m_Settings.iProtectStatus == 3)
        ApplyProtectMask();
}

void CPostProcessing::StagePositionPicker()
{
    IPostProcessingPanel *panel = RunPanel();
    if (panel && MP_UI_GetAnimMode() != 1)
        panel->UpdatePositionPicker();
}

void CPostProcessing::StageAnalogGrain()
{
    const SPostProcessingSettings &s = m_Settings;
    if (!s.bAnalogGrain)
        return;
    MP_Params &b = *m_pFinishing;
    BaseBlock(b);
    const int type = std::clamp(s.iAnalogGrainType, 0, 5);
    Slider(b, 0, float(3 * type) / 17.0f + 0.000001f);
    Slider(b, 1, s.fAnalogGrainISO);
    Slider(b, 2, s.fAnalogGrainSize);
    Slider(b, 3, s.fAnalogGrainRandom);
    switch (s.iAnalogGrainTone) {
    case 3: Spline(b, 4, {1.0f, 0.7f, 0.1f, 0.1f, 0.7f, 1.0f}); break;
    case 2: Spline(b, 4, {1.0f, 0.85f, 0.4f, 0.15f, 0.05f, 0.0f}); break;
    case 1: Spline(b, 4, {0.0f, 0.05f, 0.15f, 0.4f, 0.85f, 1.0f}); break;
    default: FlatSpline(b, 4); break;
    }
    White(b, 5);
    Layer(b, 6, 0.0f, 100.0f);
    ClearRow(b, 7);
    RunKernel("MP_calcPixelAnalogGrain", nullptr, &b, 5, 0.25f, 0.25f, true, true);
}

void CPostProcessing::StageFractalGrain()
{
    const SPostProcessingSettings &s = m_Settings;
    if (!s.bFractalGrain)
        return;
    MP_Params &b = *m_pFinishing;
    BaseBlock(b);
    Slider(b, 0, s.fFractalGrainISO);
    Slider(b, 1, s.fFractalGrainRandom);
    Slider(b, 2, s.fFractalGrainIterations);
    FlatSpline(b, 3);
    Layer(b, 4, 0.0f, 100.0f);
    ClearRow(b, 5);
    RunKernel("MP_calcPixelFractalGrain", nullptr, &b, 5, 0.25f, 0.25f, true, true);
}

void CPostProcessing::StageSelectivePainter()
{
    const auto &painter = Environment().selectivePainter;
    // Without the unprocessed input (no memory for it; the run has said so)
    // the painted effects are left out.
    if (m_bDetached || !painter || MP_UI_GetPPSelectiveCalcMode() == 0 || !m_pInputCopy)
        return;
    const double start = MP_UI_GetActualTime();
    painter(m_pInputCopy, m_pRunBuffer, QSize(m_iRunWidth, m_iRunHeight));
    if (MP_UI_GetShowExecuteKernelOutput() != 0)
        std::printf("%11.4f ms SelectivePainter()\n", MP_UI_CalcTimeDifference(start));
}

void CPostProcessing::StageStencilCopy()
{
    const auto &stencil = Environment().stencilCopy;
    if (m_bDetached || !stencil || MP_UI_GetPPStencilCopyMode() == 0)
        return;
    const double start = MP_UI_GetActualTime();
    stencil(m_pRunBuffer, QSize(m_iRunWidth, m_iRunHeight));
    if (MP_UI_GetShowExecuteKernelOutput() != 0)
        std::printf("%11.4f ms StencilPainter()\n", MP_UI_CalcTimeDifference(start));
}
