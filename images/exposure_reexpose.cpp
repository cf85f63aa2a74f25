// Re-exposure, synthetic exposures, reload and the preparation presets.

#include "images/exposure.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <memory>

#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/analysis/MP_lumstats.h"
#include "core/execution/openclmanager.h"
#include "core/execution/toolkit/MP_Params.h"
#include "gui/base/HDRProgressThread.h"
#include "images/ImageServices.h"
#include "images/exposureseries.h"
#include "images/imageloader.h"

namespace {

// The memset makes every parameter a caller does not set reach the kernel as 0, whatever
// make_unique left there. It requires MP_Params to stay plain data: a member with a constructor of
// its own, such as a QString, would be destroyed by it.
std::unique_ptr<MP_Params> ZeroRecord()
{
    auto r = std::make_unique<MP_Params>();
    std::memset(r.get(), 0, sizeof(MP_Params));
    return r;
}

// Runs one kernel over a w by h picture; src and dst may be the same buffer, as most callers here
// pass it. Returns -2 without starting a kernel if a buffer is missing or a side is below 1,
// otherwise the result of executeKernel, where ReExpose takes 0 as success. The casts to float
// pointers serve the signature alone: the buffers hold 16-bit values and are not converted.
int RunOn(const char *name, MP_Params *r, const std::uint16_t *src, std::uint16_t *dst, int w, int h)
{
    if (!src || !dst || w < 1 || h < 1)
        return -2;
    return OpenCLManager::getInstance()->executeKernel(
        name, static_cast<unsigned>(w), static_cast<unsigned>(h),
        reinterpret_cast<float *>(const_cast<std::uint16_t *>(src)), reinterpret_cast<float *>(dst), 6, 6, r, -1, 0.0f,
        0.0f, true, true);
}

// The parameter is a reference to an array of exactly 12 floats, so a shorter curve does not
// compile. The 12 values are six pairs of position and value, the positions running from 0 to 1 in
// steps of 0.2.
void SetCurve(float *row, const float (&points)[12])
{
    std::memcpy(row, points, sizeof(points));
}

const float kFlat[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};

} // namespace

// Works in place on the current pixels, so the kernel gets both the value they show now and the
// one wanted. Calling it with amounts one after the other therefore steps from the last value, not
// from the loaded picture.
bool CExposure::ReExpose(float amount)
{
    auto r = ZeroRecord();
    r->p[0][0] = m_fExposureValue;
    r->p[1][0] = amount;
    const int a = RunOn("MP_calcPixelReExposePicture", r.get(), m_pBufferPrev, m_pBufferPrev, m_iWidthPrev, m_iHeightPrev);
    const int b = RunOn("MP_calcPixelReExposePicture", r.get(), m_pBuffer, m_pBuffer, m_iWidth, m_iHeight);
    // The value says what the pixels show: it only moves when both ran.
    if (a == 0 && b == 0)
        m_fExposureValue = amount;
    m_fAvgLuminance = MP_UI_GetAverageLuminance(m_pBuffer, static_cast<float>(m_iWidth), static_cast<float>(m_iHeight));
    return a == 0 && b == 0;
}

bool CExposure::Synthetic(const CExposure *source, float amount)
{
    return SyntheticAt(source, amount, ImageServices::IsPreviewMode());
}

bool CExposure::SyntheticAt(const CExposure *source, float amount, bool preview)
{
    // No source means going back from a synthetic exposure to the picture in its own file. An
    // exposure made purely from a master has no path and cannot go back, so the call fails.
    if (!source) {
        if (m_sFilePath.isEmpty())
            return false;
        m_bSynthetic = false;
        return Reload();
    }
    // A newly made exposure has no buffers yet and takes both sizes from the source; an existing
    // one keeps its own and must match in the check below.
    if (!m_pBuffer) {
        m_iWidth = source->m_iWidth;
        m_iHeight = source->m_iHeight;
        m_iWidthPrev = source->m_iWidthPrev;
        m_iHeightPrev = source->m_iHeightPrev;
        if (!CreateBuffer())
            return false;
    }
    // The source must match this exposure's size in the buffer written.
    if (preview ? (source->m_iWidthPrev != m_iWidthPrev || source->m_iHeightPrev != m_iHeightPrev)
                : (source->m_iWidth != m_iWidth || source->m_iHeight != m_iHeight))
        return false;
    m_bSynthetic = true;
    // A negative amount asks for the neutral 0.5, which is also the value Reload gives a freshly
    // read picture.
    m_fExposureValue = amount >= 0.0f ? amount : 0.5f;
    // One of the two buffers is written per call, and this flag records which. The luminance below
    // is measured on that same buffer, as the other one still shows older pixels.
    m_bSyntheticPreview = preview;
    auto r = ZeroRecord();
    MP_UI_GetLuminanzConvRGB(&r->lumr, &r->lumg, &r->lumb);
    // The source's pixels count as exposure 0.5, and the kernel takes them from there to the new
    // value. The source is read and the result goes to this exposure's own buffer.
    r->p[0][0] = 0.5f;
    r->p[1][0] = m_fExposureValue;
    if (preview) {
        RunOn("MP_calcPixelReExposePicture", r.get(), source->m_pBufferPrev, m_pBufferPrev, m_iWidthPrev, m_iHeightPrev);
        m_fAvgLuminance =
            MP_UI_GetAverageLuminance(m_pBufferPrev, static_cast<float>(m_iWidthPrev), static_cast<float>(m_iHeightPrev));
    } else {
        RunOn("MP_calcPixelReExposePicture", r.get(), source->m_pBuffer, m_pBuffer, m_iWidth, m_iHeight);
        m_fAvgLuminance = MP_UI_GetAverageLuminance(m_pBuffer, static_cast<float>(m_iWidth), static_cast<float>(m_iHeight));
    }
    return true;
}

bool CExposure::Reload()
{
    HDRProgressThread::OpenCategory(1, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Ladevorgang"));
    FiBitmapPtr bitmap;
    float luminance = -1.0f;
    {
        // The loader lives in its own block so that it is gone, with what it still holds, before
        // the picture is converted.
        CImageLoader loader;
        loader.Enqueue(m_sFilePath, true);
        loader.Load();
        // The bitmap is released to RescaleFreeImage and the pointer it returns is owned again at
        // once, so each way out below frees it.
        bitmap = FiBitmapPtr(CExposureSeries::RescaleFreeImage(loader.TakeBitmap(0).release(), -1.0f, -1, -1));
        luminance = loader.GetLuminance(0);
    }
    // Reset before the checks, so the next GetExif reads the file again even if the reload fails
    // further down.
    m_bExifLoaded = false;
    if (!bitmap) {
        HDRProgressThread::AddMessage(
            1, m_sFileName + ": " + QCoreApplication::translate("IExposure", "Die Bilddatei konnte nicht neu geladen werden"), 2);
        return false;
    }
    if (static_cast<int>(FreeImage_GetWidth(bitmap.get())) != m_iWidth ||
        static_cast<int>(FreeImage_GetHeight(bitmap.get())) != m_iHeight) {
        HDRProgressThread::AddMessage(
            1,
            m_sFileName + ": " +
                QCoreApplication::translate("IExposure", "Die neu geladene Bilddatei hat nicht die passene Auflösung"),
            2);
        return false; // the bitmap is freed by its owner; the old picture stays
    }
    if (!ConvertToExposure(std::move(bitmap), luminance))
        return false;
    MP_UI_SetTime();
    m_fAvgLuminance = MP_UI_GetAverageLuminance(m_pBuffer, static_cast<float>(m_iWidth), static_cast<float>(m_iHeight));
    std::printf("%11.4f ms MP_UI_GetAverageLuminance\n", MP_UI_GetTimeDifference());
    // The new pixels no longer carry an earlier re-exposure, so the value goes back to neutral;
    // after a failed reload it stays as it was.
    m_fExposureValue = 0.5f;
    return true;
}

// ---- Preparation presets ---------------------------------------------------------

namespace {

std::unique_ptr<MP_Params> PresetRecord(float previewScale)
{
    auto r = ZeroRecord();
    r->previewscalingfactor = previewScale;
    MP_UI_GetLuminanzConvRGB(&r->lumr, &r->lumg, &r->lumb);
    r->kernel_exponent = MP_UI_GetKernelExponent();
    r->loopstep = MP_UI_GetLoopstep();
    return r;
}

// One record serves several kernels in a row, and a kernel with more rows leaves values behind.
// After a contrast step row 3 holds 0 and 100; sharpen uses rows 0 to 2 and has row 3 cleared. A
// row past the end of the record is skipped.
void ClearRow(MP_Params *r, int row)
{
    if (row < MP_MAX_PARAMETER)
        std::memset(r->p[row], 0, sizeof(r->p[row]));
}

} // namespace

void CExposure::PrepareAutomaticBW()
{
    auto r = PresetRecord(1.0f);
    MP_UI_GetMinMaxLuminance(m_pBuffer, &r->lummin, &r->lummax, static_cast<float>(m_iWidth), static_cast<float>(m_iHeight));
    RunOn("MP_calcPixelbwpoint", r.get(), m_pBuffer, m_pBuffer, m_iWidth, m_iHeight);
}

void CExposure::BalanceLightShadow(float amount)
{
    // This preset passes the real ratio between full size and preview, where the others in this
    // group pass 1.0.
    auto r = PresetRecord(MP_UI_GetPreviewScalingFactorFromResolution(m_iWidth, m_iHeight, m_iWidthPrev, m_iHeightPrev));
    r->p[0][0] = r->p[1][0] = amount;
    r->p[2][0] = 0.0f;
    r->p[2][1] = 100.0f;
    ClearRow(r.get(), 3);
    RunOn("MP_calcPixelBalanceShadowLight", r.get(), m_pBuffer, m_pBuffer, m_iWidth, m_iHeight);
}

void CExposure::PrepareOptimizeLights()
{
    auto r = PresetRecord(1.0f);
    const float W = static_cast<float>(m_iWidth), H = static_cast<float>(m_iHeight);
    MP_UI_GetMinMaxLuminance(m_pBuffer, &r->lummin, &r->lummax, W, H);
    RunOn("MP_calcPixelbwpoint", r.get(), m_pBuffer, m_pBuffer, m_iWidth, m_iHeight);
    // Two rounds, each measuring the luminance again, so the second corrects what the first one
    // left.
    for (int i = 0; i < 2; ++i) {
        const float L = MP_UI_GetAverageLuminanceFull(m_pBuffer, W, H);
        r->p[0][0] = 1.0f;
        r->p[1][0] = 0.0f;
        // The darker the picture, the larger the value: an average of 0.3 gives 0.35, an average
        // of 1 gives 0.
        r->p[2][0] = 0.5f - 0.5f * L;
        r->p[3][0] = 0.5f;
        r->p[4][0] = 0.0f;
        r->p[4][1] = 100.0f;
        ClearRow(r.get(), 5);
        RunOn("MP_calcPixelLightShadow", r.get(), m_pBuffer, m_pBuffer, m_iWidth, m_iHeight);
    }
    // The light steps have changed the pixels, so the darkest and brightest values are measured
    // anew; those in the record still describe the picture before them.
    MP_UI_GetMinMaxLuminance(m_pBuffer, &r->lummin, &r->lummax, W, H);
    RunOn("MP_calcPixelbwpoint", r.get(), m_pBuffer, m_pBuffer, m_iWidth, m_iHeight);
}

// Applies a fixed chain of kernels to the full-size buffer for types 1 to 9; a larger type changes
// no pixels. The kernels also depend on global settings, which are saved here, changed for the run
// and put back at the end. A return added in between would leave the changed settings in force for
// the whole program.
void CExposure::PrepareByImageType(int type)
{
    if (type < 1)
        return;
    const int panorama = MP_UI_GetPanoramaMode();
    const int iterations = MP_UI_GetTM3dIterations();
    const float sampleRate = MP_UI_GetKernelSampleRate();
    const float exponent = MP_UI_GetKernelExponent();
    MP_UI_SetKernelSampleRate(0.45f);
    if (exponent < 3.5f)
        MP_UI_SetKernelExponent(3.5f);
    MP_UI_SetPanoramaMode(1);
    MP_UI_SetTM3dIterations(0);
    static const char *labels[] = {"ImageType=1 - Landschaft", "ImageType=2 - Architektur", "ImageType=3 - Nachtaufnahme",
                                   "ImageType=4 - Portrait", "ImageType=5 - Alte Gewölbe", "ImageType=6 - Innenaufnahmen",
                                   "ImageType=7 - Botanik", "ImageType=8 - Gewaesser", "ImageType=9 - Makroaufnahme"};
    if (type <= 9) {
        std::printf("%s\n", labels[type - 1]);
        // Must follow the change of the settings above, because PresetRecord copies the kernel
        // exponent into the record: a setting of 2.0 arrives here as 3.5, one of 4.0 stays.
        auto r = PresetRecord(1.0f);
        const float W = static_cast<float>(m_iWidth), H = static_cast<float>(m_iHeight);
        MP_UI_GetMinMaxLuminance(m_pBuffer, &r->lummin, &r->lummax, W, H);
        RunOn("MP_calcPixelbwpoint", r.get(), m_pBuffer, m_pBuffer, m_iWidth, m_iHeight);
        auto run = [&](const char *name) { RunOn(name, r.get(), m_pBuffer, m_pBuffer, m_iWidth, m_iHeight); };
        // Slider rows, then a curve row, then the 0, 100 row; the row after
        // the last named one is cleared.
        auto contrastLike = [&](const char *name, float a, float b) {
            r->p[0][0] = a;
            r->p[1][0] = b;
            SetCurve(r->p[2], kFlat);
            r->p[3][0] = 0.0f;
            r->p[3][1] = 100.0f;
            ClearRow(r.get(), 4);
            run(name);
        };
        auto sharpen = [&](float a) {
            r->p[0][0] = a;
            SetCurve(r->p[1], kFlat);
            r->p[2][0] = 0.0f;
            r->p[2][1] = 100.0f;
            ClearRow(r.get(), 3);
            run("MP_calcPixelSharpen");
        };
        auto gradation = [&](const float (&curve)[12]) {
            SetCurve(r->p[0], curve);
            r->p[1][0] = 0.0f;
            r->p[1][1] = 100.0f;
            ClearRow(r.get(), 2);
            run("MP_calcPixelGradationLagrange");
        };
        // Gradation curves from input to output with both ends fixed. g3, g5 and g8 lift the dark
        // tones (0.2 becomes 0.23 or 0.22), while g6 lowers the tones between the ends (0.2
        // becomes 0.16).
        static const float g3[12] = {0, 0, 0.2f, 0.23f, 0.4f, 0.42f, 0.6f, 0.6f, 0.8f, 0.8f, 1, 1};
        static const float g5[12] = {0, 0, 0.2f, 0.23f, 0.4f, 0.42f, 0.6f, 0.61f, 0.8f, 0.8f, 1, 1};
        static const float g6[12] = {0, 0, 0.2f, 0.16f, 0.4f, 0.36f, 0.6f, 0.55f, 0.8f, 0.75f, 1, 1};
        static const float g8[12] = {0, 0, 0.2f, 0.22f, 0.4f, 0.41f, 0.6f, 0.6f, 0.8f, 0.8f, 1, 1};
        // A falling curve: full value at 0, 0.1 at 0.4 and nothing from 0.6 up.
        static const float dn[12] = {0, 1, 0.2f, 0.6f, 0.4f, 0.1f, 0.6f, 0, 0.8f, 0, 1, 0};
        switch (type) {
        case 1: contrastLike("MP_calcPixelColorContrast", 1.0f, 0.5f); break;
        case 2:
            // Written out because this kernel takes a single slider row and no curve, so neither
            // contrastLike nor sharpen fits its rows.
            r->p[0][0] = 0.25f;
            r->p[1][0] = 0.0f;
            r->p[1][1] = 100.0f;
            ClearRow(r.get(), 2);
            run("MP_calcPixelHistogramEqualize");
            contrastLike("MP_calcPixelLocalContrast", 1.0f, 0.5f);
            sharpen(0.25f);
            break;
        case 3:
            gradation(g3);
            r->p[0][0] = 0.25f;
            r->p[1][0] = 0.5f;
            SetCurve(r->p[2], dn);
            r->p[3][0] = 0.0f;
            r->p[3][1] = 100.0f;
            ClearRow(r.get(), 4);
            run("MP_calcPixelDeNoiseVariance");
            break;
        case 4: contrastLike("MP_calcPixelLocalContrast", 1.0f, 0.1f); break;
        case 5:
            gradation(g5);
            contrastLike("MP_calcPixelLocalContrast", 1.0f, 0.75f);
            break;
        case 6:
            gradation(g6);
            contrastLike("MP_calcPixelColorContrast", 0.5f, 0.4f);
            break;
        case 7:
            contrastLike("MP_calcPixelColorContrast", 1.0f, 0.6f);
            contrastLike("MP_calcPixelLocalContrast", 0.25f, 0.1f);
            sharpen(0.3f);
            break;
        case 8:
            gradation(g8);
            contrastLike("MP_calcPixelColorContrast", 1.0f, 0.4f);
            break;
        case 9:
            gradation(g8);
            contrastLike("MP_calcPixelColorContrast", 1.0f, 0.3f);
            sharpen(0.5f);
            break;
        default: break;
        }
    }
    MP_UI_SetPanoramaMode(panorama);
    MP_UI_SetTM3dIterations(iterations);
    MP_UI_SetKernelSampleRate(sampleRate);
    MP_UI_SetKernelExponent(exponent);
}
