#include "core/paint/MP_sp_effects.h"

#include "core/pixels/MP_boxblur.h"
#include "core/runtime/MP_memory.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<MP_SPEffectObserver> g_spObserver{nullptr};
std::atomic<int> g_spFailCountdown{0};
std::atomic<MP_SPScratchObserver> g_spScratchObserver{nullptr};

// True when the test seam makes this acquisition of a per-call buffer fail.
bool spInjectedFailure()
{
    int n = g_spFailCountdown.load();
    while (n > 0) {
        if (g_spFailCountdown.compare_exchange_weak(n, n - 1))
            return n == 1;
    }
    return false;
}

void *spAlloc(std::size_t bytes) { return spInjectedFailure() ? nullptr : MP_AllocImageMemory(bytes); }

// The scratch is kept from call to call and grows when a larger image needs
// more: fresh memory costs a page fault per page at its first touch, which
// for a brush dab on a large image cost more than the dab's effects. Its
// contents are not kept: every pre-pass writes what its effect reads.
struct SPScratchBuffer {
    std::uint16_t *data = nullptr;
    std::size_t values = 0;
};
SPScratchBuffer &spScratchBuffer()
{
    static SPScratchBuffer buffer;
    return buffer;
}

std::uint16_t *spTakeScratch(std::size_t values)
{
    if (spInjectedFailure())
        return nullptr;
    SPScratchBuffer &b = spScratchBuffer();
    if (values > b.values) {
        std::free(b.data);
        b.data = static_cast<std::uint16_t *>(MP_AllocImageMemory(values * sizeof(std::uint16_t)));
        b.values = b.data ? values : 0;
    }
    return b.data;
}

void spNotify(unsigned group, int index)
{
    if (MP_SPEffectObserver observer = g_spObserver.load())
        observer(group, index);
}

bool spShowTimes() { return MP_UI_GetShowExecuteKernelOutput() != 0; }

// A standard effect: its operation (one of the two kinds), the pre-pass
// that fills the scratch for it, and the name in its timing line (null: no
// line).
using SPStandardOp = void (*)(SSePa_Data *, int, int, int, int, int, const int *, const int *);
using SPScratchOp = void (*)(SSePa_Data *, int, int, int, int, int, const int *, const int *, const unsigned short *);
enum class SPPrePass { None, Luminance, BlurredSource, BlurredLuminance };
struct SPStandardEffect {
    SPStandardOp op;
    SPScratchOp scratchOp;
    SPPrePass prePass;
    const char *timingName;
};

const SPStandardEffect kStandardEffects[SEPA_STANDARD_MASKS] = {
    {MP_CalcSPEffects_OriginalBlend, nullptr, SPPrePass::None, "MP_CalcSPEffects_OriginalBlend"},
    {MP_CalcSPEffects_Expose_Neg, nullptr, SPPrePass::None, nullptr}, // 1 darkens
    {MP_CalcSPEffects_Expose, nullptr, SPPrePass::None, nullptr},     // 2 brightens
    {MP_CalcSPEffects_ColorIntensity, nullptr, SPPrePass::None, "MP_CalcSPEffects_ColorIntensity"},
    {MP_CalcSPEffects_ColorIntensity_Neg, nullptr, SPPrePass::None, "MP_CalcSPEffects_ColorIntensity_Neg"},
    {MP_CalcSPEffects_OriginalColor, nullptr, SPPrePass::None, nullptr},
    {nullptr, MP_CalcSPEffects_Sharpen, SPPrePass::Luminance, "MP_CalcSPEffects_Sharpen"},
    {nullptr, MP_CalcSPEffects_Blur, SPPrePass::BlurredSource, "MP_CalcSPEffects_Blur"},
    {nullptr, MP_CalcSPEffects_Details, SPPrePass::BlurredLuminance, "MP_CalcSPEffects_Details"},
    {nullptr, MP_CalcSPEffects_Details_Neg, SPPrePass::BlurredLuminance, "MP_CalcSPEffects_Details_Neg"},
    {MP_CalcSPEffects_Contrast, nullptr, SPPrePass::None, "MP_CalcSPEffects_Contrast"},
    {MP_CalcSPEffects_Contrast_Neg, nullptr, SPPrePass::None, "MP_CalcSPEffects_Contrast_Neg"},
    {MP_CalcSPEffects_Redeyes, nullptr, SPPrePass::None, "MP_CalcSPEffects_Redeyes"},
    {nullptr, MP_CalcSPEffects_Beauty, SPPrePass::BlurredLuminance, "MP_CalcSPEffects_Beauty"},
};

// Blur first, sharpen last.
const int kStandardOrder[SEPA_STANDARD_MASKS] = {7, 0, 12, 13, 1, 2, 8, 9, 5, 3, 4, 10, 11, 6};

// Hue (degrees) and saturation of the eight colour filters.
const float kFilterHue[SEPA_COLORFILTER_MASKS] = {0, 30, 60, 90, 120, 180, 240, 300};
const float kFilterSaturation[SEPA_COLORFILTER_MASKS] = {0.45f, 0.55f, 0.6f, 0.55f, 0.45f, 0.6f, 0.45f, 0.6f};

int clampInt(long long v, long long lo, long long hi) { return static_cast<int>(std::clamp(v, lo, hi)); }

// A float that may be out of the int range, truncated toward zero and
// limited to lo .. hi.
int truncClamp(float v, int lo, int hi)
{
    if (!(v >= static_cast<float>(lo)))
        return lo;
    if (v >= static_cast<float>(hi))
        return hi;
    return static_cast<int>(v);
}

void copyWindow(const SSePa_Data &d, const MP_SPWindow &w)
{
    if (d.pSourceImage == d.pDestImage || w.x1 <= w.x0 || w.y1 <= w.y0)
        return;
    const std::size_t W = static_cast<std::size_t>(d.iImageWidth);
    if (w.x0 == 0 && static_cast<std::size_t>(w.x1) == W) {
        const std::size_t first = static_cast<std::size_t>(w.y0) * W * 3;
        const std::size_t count = static_cast<std::size_t>(w.y1 - w.y0) * W * 3;
        MP_CopyInBands(d.pDestImage + first, d.pSourceImage + first, count * sizeof(std::uint16_t));
        return;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(w.x1 - w.x0) * 3 * sizeof(std::uint16_t);
    for (int y = w.y0; y < w.y1; ++y) {
        const std::size_t at = (static_cast<std::size_t>(y) * W + static_cast<std::size_t>(w.x0)) * 3;
        std::memcpy(d.pDestImage + at, d.pSourceImage + at, rowBytes);
    }
}

// The blurred luminance map of the details and beauty effects: the map of
// the window grown by the blur's whole reach m (the passes' radii add up to
// m), blurred over that region only, so that the cost follows the brush and
// no value outside the computed rectangle is read. Region edges inside the
// image lie m pixels from the window, out of the window's reach. False when
// the blur could not run.
bool spBlurredLuminance(SSePa_Data &d, std::uint16_t *scratch, const MP_SPWindow &w, int m)
{
    MP_CalcSPLuminanceMap(&d, scratch, w.x0, w.y0, w.x1, w.y1, m);
    const MP_SPWindow g = MP_SP_GrowWindow(d, w.x0, w.y0, w.x1, w.y1, m);
    const int gw = g.x1 - g.x0, gh = g.y1 - g.y0;
    if (gw <= 0 || gh <= 0)
        return false;
    const std::size_t W = static_cast<std::size_t>(d.iImageWidth);
    if (gw == d.iImageWidth && gh == d.iImageHeight)
        return MP_MT_BlurUnsignedShortBufferKernelSize(m, 3, gw, gh, scratch, scratch, 2, 2) >= 0;
    // The region, packed, behind the map (the scratch holds three maps).
    std::uint16_t *region = scratch + W * static_cast<std::size_t>(d.iImageHeight);
    for (int y = 0; y < gh; ++y)
        std::memcpy(region + static_cast<std::size_t>(y) * gw, scratch + (g.y0 + y) * W + g.x0,
                    static_cast<std::size_t>(gw) * sizeof(std::uint16_t));
    if (MP_MT_BlurUnsignedShortBufferKernelSize(m, 3, gw, gh, region, region, 2, 2) < 0)
        return false;
    for (int y = 0; y < gh; ++y)
        std::memcpy(scratch + (g.y0 + y) * W + g.x0, region + static_cast<std::size_t>(y) * gw,
                    static_cast<std::size_t>(gw) * sizeof(std::uint16_t));
    return true;
}

// The blurred copy of the source for the blur effect: two passes of radius
// max(W, H) / 10 / 2 reach twice that far, so only the window grown by that
// reach is blurred (packed into the core's scratch buffer) and written into
// the chain's scratch at its place. The region's edges inside the image lie
// out of the window's reach, so the window gets the whole-image result bit
// for bit; a pass radius capped by the width stays the same, since a region
// narrower than the image is wider than twice the radius.
bool spBlurredSource(const SSePa_Data &d, std::uint16_t *scratch, const MP_SPWindow &w)
{
    const int W = d.iImageWidth, H = d.iImageHeight;
    const int size = std::max(W, H) / 10;
    const MP_SPWindow g = MP_SP_GrowWindow(d, w.x0, w.y0, w.x1, w.y1, 2 * (size / 2));
    const int gw = g.x1 - g.x0, gh = g.y1 - g.y0;
    if (gw <= 0 || gh <= 0)
        return false;
    if (gw == W && gh == H)
        return MP_MT_BlurUnsignedShort3BufferKernelSize(size, 2, W, H, d.pSourceImage, scratch, 6, 6) >= 0;
    const std::size_t rowValues = static_cast<std::size_t>(gw) * 3;
    auto *region = static_cast<std::uint16_t *>(MP_UpdateBuffer(rowValues * gh * sizeof(std::uint16_t)));
    if (!region)
        return false;
    const std::size_t stride = static_cast<std::size_t>(W) * 3;
    const std::size_t first = static_cast<std::size_t>(g.y0) * stride + static_cast<std::size_t>(g.x0) * 3;
    for (int y = 0; y < gh; ++y)
        std::memcpy(region + y * rowValues, d.pSourceImage + first + y * stride, rowValues * sizeof(std::uint16_t));
    if (MP_MT_BlurUnsignedShort3BufferKernelSize(size, 2, gw, gh, region, region, 6, 6) < 0)
        return false;
    for (int y = 0; y < gh; ++y)
        std::memcpy(scratch + first + y * stride, region + y * rowValues, rowValues * sizeof(std::uint16_t));
    return true;
}

bool spPrePass(SPPrePass kind, SSePa_Data &d, std::uint16_t *scratch, const MP_SPWindow &w)
{
    const int W = d.iImageWidth, H = d.iImageHeight;
    switch (kind) {
    case SPPrePass::None:
        return true;
    case SPPrePass::Luminance:
        MP_CalcSPLuminanceMap(&d, scratch, w.x0, w.y0, w.x1, w.y1, 1);
        return true;
    case SPPrePass::BlurredSource:
        // From the source, not the destination: the blur blends toward the
        // unpainted image.
        return spBlurredSource(d, scratch, w);
    case SPPrePass::BlurredLuminance: {
        const int m = std::max(3, static_cast<int>(static_cast<float>(std::max(W, H)) * 0.02f));
        return spBlurredLuminance(d, scratch, w, m);
    }
    }
    return false;
}

} // namespace

void MP_SP_SetEffectObserver(MP_SPEffectObserver observer) { g_spObserver.store(observer); }
void MP_SP_FailAllocationForTest(int n) { g_spFailCountdown.store(n); }
void MP_SP_SetScratchObserverForTest(MP_SPScratchObserver observer) { g_spScratchObserver.store(observer); }

void MP_SP_ReleaseScratch()
{
    SPScratchBuffer &b = spScratchBuffer();
    std::free(b.data);
    b = SPScratchBuffer();
}

void MP_SP_BuildMaps(const SSePa_Data &d, int *columnMap, int *rowMap)
{
    const float W = static_cast<float>(d.iImageWidth), H = static_cast<float>(d.iImageHeight);
    const float MW = static_cast<float>(d.iMaskWidth), MH = static_cast<float>(d.iMaskHeight);
    for (int x = 0; x < d.iImageWidth; ++x)
        columnMap[x] = truncClamp(static_cast<float>(x) * MW / W, 0, d.iMaskWidth - 1);
    for (int y = 0; y < d.iImageHeight; ++y)
        rowMap[y] = truncClamp(static_cast<float>(y) * MH / H, 0, d.iMaskHeight - 1);
}

MP_SPWindow MP_SP_Window(const SSePa_Data &d)
{
    const int MW = d.iMaskWidth, MH = d.iMaskHeight, W = d.iImageWidth, H = d.iImageHeight;
    int mx0 = 0, my0 = 0, mx1 = MW, my1 = MH;
    if (d.iBrushX >= 0 && d.iBrushY >= 0) {
        // Half the diameter; a brush size out of range is bounded so that
        // the reach cannot overflow (it never needs to exceed the mask).
        float size = std::isfinite(d.fBrushSize) ? std::max(d.fBrushSize, 0.0f) : 0.0f;
        const long long r = truncClamp(size * 512.0f, 0, std::max(MW, MH));
        mx0 = clampInt(static_cast<long long>(d.iBrushX) - r, 0, MW);
        mx1 = clampInt(static_cast<long long>(d.iBrushX) + r, 0, MW);
        my0 = clampInt(static_cast<long long>(d.iBrushY) - r, 0, MH);
        my1 = clampInt(static_cast<long long>(d.iBrushY) + r, 0, MH);
    }
    const float fW = static_cast<float>(W), fH = static_cast<float>(H);
    MP_SPWindow w;
    w.x0 = truncClamp(static_cast<float>(mx0) / static_cast<float>(MW) * fW, 0, W);
    w.x1 = truncClamp(fW * (static_cast<float>(mx1) / static_cast<float>(MW)), 0, W);
    w.y0 = truncClamp(static_cast<float>(my0) / static_cast<float>(MH) * fH, 0, H);
    w.y1 = truncClamp(fH * (static_cast<float>(my1) / static_cast<float>(MH)), 0, H);
    return w;
}

int MP_UI_CalcSPEffects(SSePa_Data *data, unsigned groups)
{
    const double t0 = MP_UI_GetActualTime();
    if (!data || !data->pHDRImage || !data->pSourceImage || !data->pDestImage)
        return MP_SP_ZEROPOINTER;
    // No masks (or no image): nothing to map onto, nothing to do. Returning
    // here keeps the maps and the window free of divisions by zero.
    if (data->iMaskWidth <= 0 || data->iMaskHeight <= 0 || data->iImageWidth <= 0 || data->iImageHeight <= 0)
        return MP_SP_SUCCESS;

    // The effects read the clamped copy; the caller's record stays as it is.
    SSePa_Data d = *data;
    MP_SePa_ClampValues(d);

    const std::size_t W = static_cast<std::size_t>(d.iImageWidth);
    const std::size_t H = static_cast<std::size_t>(d.iImageHeight);
    if (W > SIZE_MAX / sizeof(std::uint16_t) / 3 / H)
        return MP_SP_OUTOFMEMORY;
    int *columnMap = static_cast<int *>(spAlloc(W * sizeof(int)));
    int *rowMap = static_cast<int *>(spAlloc(H * sizeof(int)));
    std::uint16_t *scratch = spTakeScratch(W * H * 3);
    if (!columnMap || !rowMap || !scratch) {
        std::free(columnMap);
        std::free(rowMap);
        return MP_SP_OUTOFMEMORY;
    }

    const MP_SPScratchObserver scratchObserver = g_spScratchObserver.load();
    if (scratchObserver)
        std::fill(scratch, scratch + W * H * 3, std::uint16_t(0xA5A5));

    MP_SP_BuildMaps(d, columnMap, rowMap);
    const MP_SPWindow w = MP_SP_Window(d);
    copyWindow(d, w);

    if (w.x1 > w.x0 && w.y1 > w.y0) {
        if (groups & MP_SP_GROUP_COMPOSITE) {
            for (int i = 0; i < SEPA_COMPOSITE_MASKS; ++i) {
                if (!d.pCompositeMask[i] || !d.pCompositeImage[i] || d.iCompositeActive[i] != 1 ||
                    !(d.fCompositeIntensity[i] > 0.0f))
                    continue;
                spNotify(MP_SP_GROUP_COMPOSITE, i);
                double t = MP_UI_GetActualTime();
                MP_Pre_CalcSPEffects_Composite(&d, i);
                if (spShowTimes())
                    std::printf("%6.2f ms - Composite create table \r\n", MP_UI_CalcTimeDifference(t));
                t = MP_UI_GetActualTime();
                MP_CalcSPEffects_Composite(&d, i, w.x0, w.y0, w.x1, w.y1, columnMap, rowMap);
                if (spShowTimes())
                    std::printf("%6.2f ms - Compositemask: %d - Active: %d - Scale:%f - "
                                "Scroll H:%f V:%f \r\n",
                                MP_UI_CalcTimeDifference(t), i, d.iCompositeActive[i], double(d.fCOM_Zoom[i]),
                                double(d.fCOM_ScrollH[i]), double(d.fCOM_ScrollV[i]));
            }
        }
        if (groups & MP_SP_GROUP_TEXTURE) {
            // The relief pre-pass runs once, before the first texture that
            // can run, and serves every texture of the call.
            bool reliefTried = false, reliefReady = false;
            for (int i = 0; i < SEPA_TEXTURE_MASKS; ++i) {
                if (!d.pTextureMask[i] || d.iTextureActive[i] != 1 || !(d.fTextureIntensity[i] > 0.0f) ||
                    static_cast<unsigned>(d.iTXT_TextureIdx[i]) >= 1024u)
                    continue;
                spNotify(MP_SP_GROUP_TEXTURE, i);
                if (!MP_SP_TextureSlotUsable(d.iTXT_TextureIdx[i]))
                    continue;
                if (!reliefTried) {
                    reliefTried = true;
                    reliefReady = MP_SP_CalcTextureRelief(&d, scratch, w.x0, w.y0, w.x1, w.y1);
                }
                if (reliefReady)
                    MP_SP_RunTexture(&d, i, w.x0, w.y0, w.x1, w.y1, columnMap, rowMap, scratch);
            }
        }
        if (groups & MP_SP_GROUP_COLORFILTER) {
            for (int i = 0; i < SEPA_COLORFILTER_MASKS; ++i) {
                if (!d.pColorfilterMask[i] || d.iColorfilterActive[i] != 1 || !(d.fColorfilterIntensity[i] > 0.0f))
                    continue;
                const double t = MP_UI_GetActualTime();
                spNotify(MP_SP_GROUP_COLORFILTER, i);
                MP_CalcSPEffects_ColorFilter(&d, i, w.x0, w.y0, w.x1, w.y1, kFilterHue[i], kFilterSaturation[i],
                                             columnMap, rowMap);
                if (spShowTimes())
                    std::printf("%6.2f ms - MP_CalcSPEffects_ColorFilter, Layer: %i \r\n", MP_UI_CalcTimeDifference(t),
                                i);
            }
        }
        if (groups & MP_SP_GROUP_STANDARD) {
            for (int index : kStandardOrder) {
                if (!d.pStandardMask[index] || d.iStandardActive[index] != 1 || !(d.fStandardIntensity[index] > 0.0f))
                    continue;
                const SPStandardEffect &effect = kStandardEffects[index];
                const double t = MP_UI_GetActualTime();
                spNotify(MP_SP_GROUP_STANDARD, index);
                if (effect.op)
                    effect.op(&d, index, w.x0, w.y0, w.x1, w.y1, columnMap, rowMap);
                else if (spPrePass(effect.prePass, d, scratch, w)) {
                    if (scratchObserver)
                        scratchObserver(index, scratch, W * H * 3);
                    effect.scratchOp(&d, index, w.x0, w.y0, w.x1, w.y1, columnMap, rowMap, scratch);
                }
                if (effect.timingName && spShowTimes())
                    std::printf("%6.2f ms - %s \r\n", MP_UI_CalcTimeDifference(t), effect.timingName);
            }
        }
    }

    std::free(columnMap);
    std::free(rowMap);
    if (spShowTimes())
        std::printf("%6.2f ms - MP_UI_CalcSPEffects Full \r\n", MP_UI_CalcTimeDifference(t0));
    return MP_SP_SUCCESS;
}

// ---- 3-D mask type: bodies left empty on purpose ---------------------------------
void MP_Task_CalcSPuvMap() {}
void MP_CalcSPuvMap() {}
void MP_Task_CalcSPEffects_3D_ScaledShadowZBuffer() {}
void MP_CalcSPEffects_3D_ScaledShadowZBuffer() {}
void MP_Task_CalcSPEffects_3D_MinimumShadowZBufferVertical() {}
void MP_Task_CalcSPEffects_3D_MinimumShadowZBufferHorizontal() {}
void MP_CalcSPEffects_3D_MinimumShadowZBuffer() {}
void MP_Task_CalcSPEffects_3D_ShadowMaps() {}
void MP_CalcSPEffects_3D_LightShadowMaps() {}
void MP_Task_CalcSPEffects_3D_Light() {}
void MP_CalcSPEffects_3D_Light() {}
void MP_Task_CalcSPEffects_3DDofTable() {}
void MP_CalcSPEffects_3D_DofTable() {}
void MP_Task_CalcSPEffects_3DDof() {}
void MP_CalcSPEffects_3D_Dof() {}
void MP_Task_CalcSPEffects_3DFocal() {}
void MP_CalcSPEffects_3D_Focal() {}
void MP_Task_CalcSPEffects_3DZoom() {}
void MP_CalcSPEffects_3D_Zoom() {}
void MP_Task_CalcSPEffects_3DAnaglyph() {}
void MP_CalcSPEffects_3D_Anaglyph() {}
void MP_Task_CalcSPEffects_3DImageCopy() {}
void MP_CalcSPEffects_3D_ImageCopy() {}
int MP_IsActive_SPEffects_3D_Light() { return 0; }
float MP_SP_GetZFromPosition(int, int) { return 0.5f; }
