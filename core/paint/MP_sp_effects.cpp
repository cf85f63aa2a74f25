#include "core/paint/MP_sp_effects.h"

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

void *spAlloc(std::size_t bytes)
{
    int n = g_spFailCountdown.load();
    while (n > 0) {
        if (g_spFailCountdown.compare_exchange_weak(n, n - 1)) {
            if (n == 1)
                return nullptr;
            break;
        }
    }
    return MP_AllocImageMemory(bytes);
}

void spNotify(unsigned group, int index)
{
    if (MP_SPEffectObserver observer = g_spObserver.load())
        observer(group, index);
}

bool spShowTimes() { return MP_UI_GetShowExecuteKernelOutput() != 0; }

// A standard effect: its operation (null while it has none yet, so the
// chain passes over it) and the name in its timing line (null: no line).
using SPStandardOp = void (*)(SSePa_Data *, int, int, int, int, int, const int *, const int *);
struct SPStandardEffect {
    SPStandardOp op;
    const char *timingName;
};

const SPStandardEffect kStandardEffects[SEPA_STANDARD_MASKS] = {
    {MP_CalcSPEffects_OriginalBlend, "MP_CalcSPEffects_OriginalBlend"},           // 0
    {MP_CalcSPEffects_Expose_Neg, nullptr},                                       // 1 darkens
    {MP_CalcSPEffects_Expose, nullptr},                                           // 2 brightens
    {MP_CalcSPEffects_ColorIntensity, "MP_CalcSPEffects_ColorIntensity"},         // 3
    {MP_CalcSPEffects_ColorIntensity_Neg, "MP_CalcSPEffects_ColorIntensity_Neg"}, // 4
    {MP_CalcSPEffects_OriginalColor, nullptr},                                    // 5 original colour
    {nullptr, "MP_CalcSPEffects_Sharpen"},                                        // 6
    {nullptr, "MP_CalcSPEffects_Blur"},                                           // 7
    {nullptr, "MP_CalcSPEffects_Details"},                                        // 8
    {nullptr, "MP_CalcSPEffects_Details_Neg"},                                    // 9
    {MP_CalcSPEffects_Contrast, "MP_CalcSPEffects_Contrast"},                     // 10
    {MP_CalcSPEffects_Contrast_Neg, "MP_CalcSPEffects_Contrast_Neg"},             // 11
    {MP_CalcSPEffects_Redeyes, "MP_CalcSPEffects_Redeyes"},                       // 12
    {nullptr, "MP_CalcSPEffects_Beauty"},                                         // 13
};

// Blur first, sharpen last.
const int kStandardOrder[SEPA_STANDARD_MASKS] = {7, 0, 12, 13, 1, 2, 8, 9, 5, 3, 4, 10, 11, 6};

// Hue (degrees) and saturation of the eight colour filters.
[[maybe_unused]] const float kFilterHue[SEPA_COLORFILTER_MASKS] = {0, 30, 60, 90, 120, 180, 240, 300};
[[maybe_unused]] const float kFilterSaturation[SEPA_COLORFILTER_MASKS] = {0.45f, 0.55f, 0.6f,  0.55f,
                                                                          0.45f, 0.6f,  0.45f, 0.6f};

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

} // namespace

void MP_SP_SetEffectObserver(MP_SPEffectObserver observer) { g_spObserver.store(observer); }
void MP_SP_FailAllocationForTest(int n) { g_spFailCountdown.store(n); }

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
    auto *scratch = static_cast<std::uint16_t *>(spAlloc(W * H * 3 * sizeof(std::uint16_t)));
    if (!columnMap || !rowMap || !scratch) {
        std::free(columnMap);
        std::free(rowMap);
        std::free(scratch);
        return MP_SP_OUTOFMEMORY;
    }

    MP_SP_BuildMaps(d, columnMap, rowMap);
    const MP_SPWindow w = MP_SP_Window(d);
    copyWindow(d, w);

    if (w.x1 > w.x0 && w.y1 > w.y0) {
        if (groups & MP_SP_GROUP_COMPOSITE) {
            for (int i = 0; i < SEPA_COMPOSITE_MASKS; ++i) {
                if (!d.pCompositeMask[i] || !d.pCompositeImage[i] || d.iCompositeActive[i] != 1 ||
                    !(d.fCompositeIntensity[i] > 0.0f))
                    continue;
                const double t = MP_UI_GetActualTime();
                spNotify(MP_SP_GROUP_COMPOSITE, i);
                if (spShowTimes())
                    std::printf("%6.2f ms - Compositemask: %d - Active: %d - Scale:%f - "
                                "Scroll H:%f V:%f \r\n",
                                MP_UI_CalcTimeDifference(t), i, d.iCompositeActive[i], double(d.fCOM_Zoom[i]),
                                double(d.fCOM_ScrollH[i]), double(d.fCOM_ScrollV[i]));
            }
        }
        if (groups & MP_SP_GROUP_TEXTURE) {
            for (int i = 0; i < SEPA_TEXTURE_MASKS; ++i) {
                if (!d.pTextureMask[i] || d.iTextureActive[i] != 1 || !(d.fTextureIntensity[i] > 0.0f) ||
                    static_cast<unsigned>(d.iTXT_TextureIdx[i]) >= 1024u)
                    continue;
                const double t = MP_UI_GetActualTime();
                spNotify(MP_SP_GROUP_TEXTURE, i);
                if (spShowTimes())
                    std::printf("%6.2f ms - Texturemask: %d - Index:%d - Scale:%f - "
                                "Phong:%f \r\n",
                                MP_UI_CalcTimeDifference(t), i, d.iTXT_TextureIdx[i], double(d.fTXT_Scale[i]),
                                double(d.fTXT_Specularity[i]));
            }
        }
        if (groups & MP_SP_GROUP_COLORFILTER) {
            for (int i = 0; i < SEPA_COLORFILTER_MASKS; ++i) {
                if (!d.pColorfilterMask[i] || d.iColorfilterActive[i] != 1 || !(d.fColorfilterIntensity[i] > 0.0f))
                    continue;
                const double t = MP_UI_GetActualTime();
                spNotify(MP_SP_GROUP_COLORFILTER, i);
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
                if (effect.timingName && spShowTimes())
                    std::printf("%6.2f ms - %s \r\n", MP_UI_CalcTimeDifference(t), effect.timingName);
            }
        }
    }

    std::free(columnMap);
    std::free(rowMap);
    std::free(scratch);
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
