// RAW development of the whole series: every real exposure at full size, its
// preview, the selective painter's masks (which follow the lens geometry so
// painted areas stay on their subjects) and the synthetic exposures; and the
// size rule of the RAW module's strip previews.

#include "images/exposureseries.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

#include "core/execution/openclmanager.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/paint/SSePa_Data.h"
#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/HDRProgressThread.h"

namespace {

using E = SRawModuleData;

// The static is built on the first call, whichever of the setter and the mask code comes first.
// Both get a reference to the same object, so a source that is set later is seen by the next mask
// run. It starts out empty.
CExposureSeries::RAWMaskBlockSource &MaskBlockSource()
{
    static CExposureSeries::RAWMaskBlockSource source;
    return source;
}

// Keeps the kernel-output setting off for a scope and puts it back on every
// way out.
class CKernelOutputOff
{
public:
    // The old value is read before it is overwritten, which makes nesting work: CalcRAWAdjust
    // holds one of these while the mask method creates a second. The inner one saves 0 and
    // restores 0, and only the outer one brings back the caller's setting.
    CKernelOutputOff() : m_iSaved(MP_UI_GetShowExecuteKernelOutput()) { MP_UI_SetShowExecuteKernelOutput(0); }
    ~CKernelOutputOff() { MP_UI_SetShowExecuteKernelOutput(m_iSaved); }
    // A copy would write the saved value back a second time, possibly after someone else had
    // changed the setting.
    CKernelOutputOff(const CKernelOutputOff &) = delete;
    CKernelOutputOff &operator=(const CKernelOutputOff &) = delete;

private:
    int m_iSaved;
};

QString RawTitle(int k, int n)
{
    return QCoreApplication::translate("ProgressWindowTitle", "RAW-Entwicklung") + QString::asprintf(" %d/%d", k, n);
}

// Used for both the count and the loop in CalcRAWAdjust, so the total in the title and progress
// cannot drift from the work done.
bool IsDeveloped(const CExposure *e) { return !e->m_bSynthetic && !e->m_bDark && !e->m_bFlat; }

} // namespace

void CExposureSeries::SetRAWMaskBlockSource(RAWMaskBlockSource source) { MaskBlockSource() = std::move(source); }

// Develops the exposures in place one after another, then the masks, then the synthetics. The lock
// is held for the whole run, so the calls below that take it again do so nested on the same
// thread.
void CExposureSeries::CalcRAWAdjust(MP_RAWADJUST_DATA data)
{
    MP_CoreLock lock;
    const SRAWLuminance luminance = RAWLuminanceFromOptions();
    // With active distortion the exposures fill only 70% of the bar, because the mask pass reports
    // from 0.7 to 0.9. Without it that pass returns at once and the exposures get the whole range.
    const float share = IsRAWAdjustDistortionActive(data) ? 0.7f : 1.0f;
    CKernelOutputOff quiet;

    int n = 0;
    for (const CExposure *e : m_vExposures)
        if (IsDeveloped(e))
            ++n;
    // Keeps the divisions by n valid. The loop then finds nothing to develop, but the synthetics
    // are still updated.
    if (n == 0)
        n = 1;
    MP_UI_SetGlobalCalculationProgress(0.0f);

    bool cancelled = false;
    int done = 0;
    for (CExposure *e : m_vExposures) {
        if (!IsDeveloped(e))
            continue;
        // Tested between exposures: those already developed keep their new pixels, the remaining
        // ones stay as they were.
        if (MP_UI_GetIsCalculatingCancelRequest()) {
            cancelled = true;
            break;
        }
        const double start = MP_UI_GetActualTime();
        const int k = done + 1;
        HDRProgressThread::SetTitle(RawTitle(k, n));
        // With n = 4, share = 0.7 and done = 2, the offset is 0.35, the width 0.175 and the
        // divisor about 5.71, so this exposure ends at 0.525, the value of the message below.
        if (e->m_pBuffer) {
            // Each exposure reports within its own n-th of the share: the
            // chain's start is offset + (done / total) / divisor.
            CalcRAWAdjustOnBuffer(data, unsigned(m_iWidth), unsigned(m_iHeight), e->m_pBuffer, e->m_pBuffer, 22,
                                  float(done) / float(n) * share, share / float(n), float(n) / share, luminance);
            // The preview is scaled down from the developed full picture, so it has to follow the
            // call above.
            if (e->m_pBufferPrev && m_iWidthPrev > 0 && m_iHeightPrev > 0)
                MP_MT_zoomWholePicture(e->m_pBuffer, e->m_pBufferPrev, m_iWidthPrev, m_iHeightPrev, m_iWidth, m_iHeight);
        }
        HDRProgressThread::SetTitle(RawTitle(k, n));
        HDRProgressThread::AddMessage(22, float(k) / float(n) * share);
        std::cout << "RAW-Adjust " << k << "/" << n << ": " << MP_UI_CalcTimeDifference(start) << " ms" << std::endl;
        done = k;
    }

    // A cancelled run leaves the masks alone, but the synthetics are refreshed in either case
    // because some exposures may have changed.
    if (!cancelled) {
        const double start = MP_UI_GetActualTime();
        CalcRAWAdjustSelectivePainterMasks(data);
        std::printf("%11.4f ms - CalcRAWAdjustSelectivePainterMasks \r\n", MP_UI_CalcTimeDifference(start));
        std::fflush(stdout);
    }
    UpdateSynthetics();
}

void CExposureSeries::CalcRAWAdjustSelectivePainterMasks(MP_RAWADJUST_DATA data)
{
    CKernelOutputOff quiet;
    if (!IsRAWAdjustDistortionActive(data))
        return;
    SSePa_Data block;
    if (!MaskBlockSource() || !MaskBlockSource()(block))
        return;
    const int w = block.iMaskWidth, h = block.iMaskHeight;
    if (w <= 0 || h <= 0)
        return;
    // Six bytes are three 16-bit channels per pixel: 1000 x 800 needs 4,800,000 bytes. Widening
    // before multiplying keeps the product out of int range limits.
    const std::size_t bytes = std::size_t(w) * std::size_t(h) * 6u;
    std::unique_ptr<unsigned short, void (*)(void *)> work(static_cast<unsigned short *>(std::malloc(bytes)),
                                                           std::free);
    if (!work)
        return;

    // The masks share one work buffer, since each call refills it completely. The progress starts
    // from 0.7, and j = 6 reports 0.76.
    for (int j = 0; j < SEPA_STANDARD_MASKS; ++j) {
        CalcRAWAdjustDistortionOnMask(data, w, h, block.pStandardMask[j], work.get(), 1);
        HDRProgressThread::AddMessage(22, 0.7f + 0.12f * float(j + 1) / 14.0f);
        std::cout << "RAWAdjust EffectMask: " << j << std::endl;
    }
    // The mask has one channel and goes through the work buffer, while the image already has three
    // and is warped in place, hence the same pointer twice. Progress continues from 0.82 in steps
    // of 0.02.
    for (int i = 0; i < SEPA_COMPOSITE_MASKS; ++i) {
        CalcRAWAdjustDistortionOnMask(data, w, h, block.pCompositeMask[i], work.get(), 1);
        CalcRAWAdjustDistortionOnMask(data, w, h, block.pCompositeImage[i], block.pCompositeImage[i], 3);
        HDRProgressThread::AddMessage(22, 0.82f + 0.02f * float(i + 1));
        std::cout << "RAWAdjust CompositeMask: " << i << std::endl;
    }
    HDRProgressThread::AddMessage(22, 0.9f);
}

// The kernel works on three channels. Mode 1 spreads a single-channel mask over work, runs the
// kernel and takes the first channel back. With mode 3 work itself is the picture, and mask is
// only checked for null. In both cases work must hold width * height * 3 values.
void CExposureSeries::CalcRAWAdjustDistortionOnMask(MP_RAWADJUST_DATA data, int width, int height,
                                                    unsigned short *mask, unsigned short *work, int mode)
{
    if (!mask || !work || width <= 0 || height <= 0)
        return;
    MP_CoreLock lock;
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    if (mode == 1)
        for (std::size_t i = 0; i < pixels; ++i)
            work[3 * i] = work[3 * i + 1] = work[3 * i + 2] = mask[i];

    auto params = std::make_unique<MP_Params>();
    // Parameters not set below must reach the kernel as zero.
    std::memset(params.get(), 0, sizeof(MP_Params));
    // Relates the mask's size to the full size of the series, so the geometry is applied at the
    // mask's own scale.
    params->previewscalingfactor =
        MP_UI_GetPreviewScalingFactorFromResolution(m_iWidth, m_iHeight, width, height);
    MP_UI_GetLuminanzConvRGB(&params->lumr, &params->lumg, &params->lumb);
    params->kernel_exponent = MP_UI_GetKernelExponent();
    params->loopstep = MP_UI_GetLoopstep();
    WriteRAWGeometryRows(*params, data);

    RunRAWKernel("MP_calcPixelRAWGeometry", unsigned(width), unsigned(height), work, params.get(), -1, 0.0f, 0.0f);

    if (mode == 1)
        for (std::size_t i = 0; i < pixels; ++i)
            mask[i] = work[3 * i];
}

// Shrinks both sides by 0.1% per step until one reaches its limit, then undoes the last step, so
// both stay just above 160 and 120. 6000 x 4000 ends as 180 x 120 after truncation. A size with
// either side already at or below its limit is returned unchanged, and a null output pointer is
// skipped.
void CExposureSeries::CalcRAWAdjustMinimumSize(unsigned width, unsigned height, unsigned *outWidth,
                                               unsigned *outHeight)
{
    float W = float(width), H = float(height);
    if (W > 160.0f && H > 120.0f) {
        for (int i = 0; i < 1000000 && W > 160.0f && H > 120.0f; ++i) {
            W *= 0.999f;
            H *= 0.999f;
        }
        W /= 0.999f;
        H /= 0.999f;
    }
    if (outWidth)
        *outWidth = unsigned(W);
    if (outHeight)
        *outHeight = unsigned(H);
}
