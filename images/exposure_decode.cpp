// Decoding a FreeImage bitmap into the working picture of an exposure: the
// pixel-type conversion into RGB48 and the import options of the RAW
// development window.

#include "images/exposure.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/pixels/MP_zoom.h"
#include "core/analysis/MP_estimators.h"
#include "core/analysis/MP_lumstats.h"
#include "core/execution/MP_dispatcher.h"
#include "core/execution/openclmanager.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/freeimage/MP_freeimage.h"
#include "gui/base/HDRProgressThread.h"
#include "images/ColorSpaces.h"
#include "images/ImageServices.h"
#include "images/RawImportOptions.h"

namespace {

// 0 below 0, 65535 above, else truncated; NaN gives 0.
inline std::uint16_t Clamp16(float x)
{
    if (!(x > 0.0f))
        return 0;
    if (x > 65535.0f)
        return 65535;
    return static_cast<std::uint16_t>(x);
}

bool IsDirectRGB(const FIBITMAP *bitmap)
{
    FIBITMAP *b = const_cast<FIBITMAP *>(bitmap);
    const FREE_IMAGE_COLOR_TYPE ct = FreeImage_GetColorType(b);
    const unsigned bpp = FreeImage_GetBPP(b);
    // 16-bit 555/565 bitmaps also report FIC_RGB but have 2 bytes per pixel.
    return (ct == FIC_RGB || ct == FIC_RGBALPHA) && (bpp == 24 || bpp == 32);
}

// Normalisation of float samples: negative (and NaN) samples are set to 0
// in the bitmap, the range of the finite samples maps to 0..65535 with the
// exponent 1 / (HDR gamma + add); +Inf gives 65535.
void NormaliseFloat(FIBITMAP *bitmap, int channels, int stride, std::uint16_t *dest)
{
    const int W = static_cast<int>(FreeImage_GetWidth(bitmap));
    const int H = static_cast<int>(FreeImage_GetHeight(bitmap));
    float mn = 1e8f, mx = 0.0f;
    for (int y = 0; y < H; ++y) {
        float *line = reinterpret_cast<float *>(FreeImage_GetScanLine(bitmap, y));
        for (int x = 0; x < W; ++x) {
            float *px = line + static_cast<std::size_t>(x) * stride;
            for (int c = 0; c < channels; ++c) {
                if (!(px[c] >= 0.0f))
                    px[c] = 0.0f;
                if (std::isinf(px[c]))
                    continue;
                mn = std::min(mn, px[c]);
                mx = std::max(mx, px[c]);
            }
        }
    }
    if (mx <= mn)
        mx = mn + 0.001f;
    const float range = mx - mn;
    const float add = range <= 1.0f ? 0.0f : std::log(std::log(range) + 1.0f);
    std::printf("Min: %f | Max: %f -> add: %f\r\n", mn, mx, add);
    const float e = 1.0f / (MP_UI_GetHDRGammaValue() + add);
    for (int y = 0; y < H; ++y) {
        const float *line = reinterpret_cast<const float *>(FreeImage_GetScanLine(bitmap, H - 1 - y));
        std::uint16_t *out = dest + static_cast<std::size_t>(y) * W * 3;
        for (int x = 0; x < W; ++x) {
            const float *px = line + static_cast<std::size_t>(x) * stride;
            for (int c = 0; c < 3; ++c) {
                const float v = px[channels == 1 ? 0 : c];
                out[static_cast<std::size_t>(x) * 3 + c] =
                    std::isinf(v) ? 65535 : Clamp16(std::pow((v - mn) / range, e) * 65535.0f);
            }
        }
    }
}

std::unique_ptr<MP_Params> FreshRecord()
{
    auto record = std::make_unique<MP_Params>();
    std::memset(record.get(), 0, sizeof(MP_Params));
    return record;
}

void SetLuminanceWeights(MP_Params *r)
{
    MP_UI_GetLuminanzConvRGB(&r->lumr, &r->lumg, &r->lumb);
}

// The flat curve (0, 1), (0.2, 1), ... (1, 1) in one parameter row.
void SetFlatCurve(float *row)
{
    for (int i = 0; i < 6; ++i) {
        row[2 * i] = 0.2f * static_cast<float>(i);
        row[2 * i + 1] = 1.0f;
    }
}

void SendFileInfo(const QString &fileName, const char *text)
{
    HDRProgressThread::AddMessage(2, fileName + ": " + QCoreApplication::translate("IExposure", text), 0);
}

// Restores core settings on every path out of a scope.
struct SCoreSettingsGuard {
    int forceMode = MP_UI_GetCalcForceMode();
    int kernelOutput = MP_UI_GetShowExecuteKernelOutput();
    ~SCoreSettingsGuard()
    {
        MP_UI_SetCalcForceMode(forceMode);
        MP_UI_SetShowExecuteKernelOutput(kernelOutput);
    }
};

struct SPanoramaGuard {
    int mode = MP_UI_GetPanoramaMode();
    SPanoramaGuard() { MP_UI_SetPanoramaMode(1); }
    ~SPanoramaGuard() { MP_UI_SetPanoramaMode(mode); }
};

// Takes the bitmap's size as the picture size, and the preview size that
// fits it at `previewSize`.
void TakeBitmapSize(IExposure &exposure, const FIBITMAP *bitmap, float previewSize)
{
    FIBITMAP *b = const_cast<FIBITMAP *>(bitmap);
    exposure.m_iWidth = static_cast<int>(FreeImage_GetWidth(b));
    exposure.m_iHeight = static_cast<int>(FreeImage_GetHeight(b));
    float w = 0.0f, h = 0.0f;
    MP_UI_calcPreviewResolution(&w, &h, nullptr, static_cast<float>(exposure.m_iWidth),
                                static_cast<float>(exposure.m_iHeight), previewSize);
    exposure.m_iWidthPrev = static_cast<int>(w);
    exposure.m_iHeightPrev = static_cast<int>(h);
}

// The conversion writes the bitmap's width x height pixels into buffers of
// the size Load took: a bitmap of any other size is refused before
// anything is freed or written.
bool MatchesLoadedSize(const IExposure &exposure, const FIBITMAP *bitmap, const QString &fileName)
{
    FIBITMAP *b = const_cast<FIBITMAP *>(bitmap);
    if (static_cast<std::int64_t>(FreeImage_GetWidth(b)) == exposure.m_iWidth &&
        static_cast<std::int64_t>(FreeImage_GetHeight(b)) == exposure.m_iHeight)
        return true;
    HDRProgressThread::AddMessage(
        1,
        fileName + ": " +
            QCoreApplication::translate("IExposure", "Die Bildgröße stimmt nicht mit der geladenen Datei überein."),
        2);
    return false;
}

} // namespace

bool CExposure::IsConvertible(const FIBITMAP *bitmap)
{
    FIBITMAP *b = const_cast<FIBITMAP *>(bitmap);
    if (!b || !FreeImage_HasPixels(b) || FreeImage_GetWidth(b) < 1 || FreeImage_GetHeight(b) < 1)
        return false;
    switch (FreeImage_GetImageType(b)) {
    case FIT_BITMAP:
    case FIT_UINT16:
    case FIT_FLOAT:
    case FIT_RGB16:
    case FIT_RGBA16:
    case FIT_RGBF:
    case FIT_RGBAF:
        return true;
    default:
        return false;
    }
}

bool CExposure::own_FreeImage_ConvertToRGB16(FIBITMAP *bitmap, std::uint16_t *destination, bool parallel)
{
    if (!destination || !IsConvertible(bitmap))
        return false;
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(bitmap);
    FiBitmapPtr temp;
    FIBITMAP *src = bitmap;
    if (type == FIT_BITMAP && !IsDirectRGB(bitmap)) {
        temp.reset(FreeImage_ConvertTo24Bits(bitmap));
        if (!temp)
            return false;
        src = temp.get();
    }
    const int W = static_cast<int>(FreeImage_GetWidth(src));
    const int H = static_cast<int>(FreeImage_GetHeight(src));
    const unsigned pitch = FreeImage_GetPitch(src);
    int status = 0;
    auto rows = [&](auto &&perRow) {
        for (int y = 0; y < H; ++y)
            perRow(FreeImage_GetScanLine(src, H - 1 - y), destination + static_cast<std::size_t>(y) * W * 3);
    };
    switch (type) {
    case FIT_BITMAP: {
        MP_UI_SetLoadedIsHDRMode(0);
        if (parallel) {
            status = MP_own_FreeImage_frombitmap(W, H, src, pitch, destination);
        } else {
            const unsigned bpp = FreeImage_GetLine(src) / static_cast<unsigned>(W);
            rows([&](const BYTE *line, std::uint16_t *out) {
                for (int x = 0; x < W; ++x) {
                    const BYTE *px = line + static_cast<std::size_t>(x) * bpp;
                    out[x * 3 + 0] = static_cast<std::uint16_t>(px[FI_RGBA_RED] << 8);
                    out[x * 3 + 1] = static_cast<std::uint16_t>(px[FI_RGBA_GREEN] << 8);
                    out[x * 3 + 2] = static_cast<std::uint16_t>(px[FI_RGBA_BLUE] << 8);
                }
            });
        }
        break;
    }
    case FIT_UINT16:
        MP_UI_SetLoadedIsHDRMode(0);
        rows([&](const BYTE *line, std::uint16_t *out) {
            const std::uint16_t *g = reinterpret_cast<const std::uint16_t *>(line);
            for (int x = 0; x < W; ++x)
                out[x * 3] = out[x * 3 + 1] = out[x * 3 + 2] = g[x];
        });
        break;
    case FIT_RGB16:
        MP_UI_SetLoadedIsHDRMode(0);
        if (parallel) {
            status = MP_own_FreeImage_fromrgb16(W, H, src, pitch, destination);
        } else {
            rows([&](const BYTE *line, std::uint16_t *out) {
                std::memcpy(out, line, static_cast<std::size_t>(W) * 6);
            });
        }
        break;
    case FIT_RGBA16:
        MP_UI_SetLoadedIsHDRMode(0);
        rows([&](const BYTE *line, std::uint16_t *out) {
            const std::uint16_t *px = reinterpret_cast<const std::uint16_t *>(line);
            for (int x = 0; x < W; ++x) {
                out[x * 3 + 0] = px[x * 4 + 0];
                out[x * 3 + 1] = px[x * 4 + 1];
                out[x * 3 + 2] = px[x * 4 + 2];
            }
        });
        break;
    case FIT_FLOAT:
        MP_UI_SetLoadedIsHDRMode(1);
        NormaliseFloat(src, 1, 1, destination);
        break;
    case FIT_RGBF:
        MP_UI_SetLoadedIsHDRMode(1);
        if (parallel) {
            status = MP_own_FreeImage_fromrgbf(W, H, src, pitch, destination);
        } else {
            const float e = 1.0f / MP_UI_GetHDRGammaValue();
            rows([&](const BYTE *line, std::uint16_t *out) {
                const float *px = reinterpret_cast<const float *>(line);
                for (int i = 0; i < W * 3; ++i)
                    out[i] = Clamp16(std::pow(std::max(px[i], 0.0f), e) * 65535.0f);
            });
        }
        break;
    case FIT_RGBAF:
        MP_UI_SetLoadedIsHDRMode(1);
        NormaliseFloat(src, 3, 4, destination);
        break;
    default:
        return false;
    }
    // A cancel that dropped row bands leaves rows unwritten: not a picture.
    if (status != 0)
        return false;
    ImageServices::ApplyLuminanceSliders();
    return true;
}

int CExposure::RunKernel(const char *name, MP_Params *record, std::uint16_t *buffer, int width, int height)
{
    if (!buffer || width < 1 || height < 1)
        return -2;
    return OpenCLManager::getInstance()->executeKernel(
        name, static_cast<unsigned>(width), static_cast<unsigned>(height), reinterpret_cast<float *>(buffer),
        reinterpret_cast<float *>(buffer), 6, 6, record, -1, 0.0f, 0.0f, true, true);
}

bool CExposure::Load(const QString &path, const FIBITMAP *bitmap)
{
    if (!bitmap) {
        HDRProgressThread::AddMessage(
            1, ExtractFileName(path) + ": " + QCoreApplication::translate("IExposure", "Datei konnte nicht geladen werden."),
            2);
        return false;
    }
    SetFilePath(path);
    TakeBitmapSize(*this, bitmap, MP_UI_GetPreviewSize());
    return true;
}

bool CExposure::Prepare(FiBitmapPtr bitmap, float previewLuminance)
{
    const double start = MP_UI_GetActualTime();
    // ConvertToExposure allocates the buffers itself; allocating them here as
    // well would only touch the same memory twice.
    if (!ConvertToExposure(std::move(bitmap), previewLuminance))
        return false;
    m_fAvgLuminance = MP_UI_GetAverageLuminance(m_pBuffer, static_cast<float>(m_iWidth), static_cast<float>(m_iHeight));
    std::printf("%11.4f ms - Prepare Exposure \r\n", MP_UI_CalcTimeDifference(start));
    return true;
}

bool CExposure::ReExposeRAWPrv(float previewLuminance)
{
    SCoreSettingsGuard guard;
    MP_UI_SetCalcForceMode(1);
    MP_UI_SetShowExecuteKernelOutput(0);
    const SRawImportOptions options = GetRawImportOptions();
    if (!options.matchCameraPreview || !(previewLuminance >= 0.0f) || !m_pBuffer)
        return true;
    m_fExposureValue = 0.5f;
    const float L = MP_UI_GetAverageLuminanceFull(m_pBuffer, static_cast<float>(m_iWidth), static_cast<float>(m_iHeight));
    const float d = previewLuminance - L;
    const float amount = MP_clamp(0.5f + MP_sign(d) * 0.5f * std::pow(std::fabs(d), 0.175f), 0.01f, 1.0f);
    const bool reExposed = ReExpose(amount);
    m_fExposureValue = 0.5f;
    if (!reExposed)
        return false;
    std::printf("RAWlum (%f): %f -> %f (%f)\r\n", previewLuminance, L, m_fAvgLuminance, amount);
    if (options.rawOptimize) {
        auto r = FreshRecord();
        r->previewscalingfactor = MP_UI_GetPreviewScalingFactorFromResolution(m_iWidth, m_iHeight, m_iWidthPrev, m_iHeightPrev);
        SetLuminanceWeights(r.get());
        r->kernel_exponent = MP_UI_GetKernelExponent();
        r->loopstep = MP_UI_GetLoopstep();
        r->p[1][1] = 100.0f;
        return RunKernel("MP_calcPixelWeighedBW", r.get(), m_pBuffer, m_iWidth, m_iHeight) == 0;
    }
    return true;
}

bool CExposure::ConvertToExposure(FiBitmapPtr bitmap, float previewLuminance)
{
    // An unsupported pixel type is refused before anything is freed, so the
    // exposure keeps its old picture and never holds unwritten pixels.
    if (!IsConvertible(bitmap.get())) {
        HDRProgressThread::AddMessage(
            1, m_sFileName + ": " + QCoreApplication::translate("IExposure", "Das Pixelformat des Bildes wird nicht unterstützt."),
            2);
        return false;
    }
    if (!MatchesLoadedSize(*this, bitmap.get(), m_sFileName))
        return false;
    FreeConvertedBuffers();
    if (!CreateBuffer())
        return false;
    const bool converted = own_FreeImage_ConvertToRGB16(bitmap.get(), m_pBuffer, true);
    bitmap.reset();
    if (!converted) {
        FreeConvertedBuffers();
        return false;
    }
    // An import operator that fails (no memory, a cancel) leaves a picture
    // that is not what the options asked for: the import fails with a
    // message, and the exposure holds no picture.
    auto failed = [this](const char *what, int code) {
        if (code == 0)
            return false;
        HDRProgressThread::AddMessage(
            1,
            m_sFileName + ": " + QCoreApplication::translate("IExposure", "Die Aufbereitung des Bildes ist fehlgeschlagen") +
                QString(" (%1: %2)").arg(QLatin1String(what)).arg(code),
            2);
        FreeConvertedBuffers();
        return true;
    };
    if (failed("Kameradislay Anpassung", ReExposeRAWPrv(previewLuminance) ? 0 : -1))
        return false;

    const SRawImportOptions o = GetRawImportOptions();
    const float W = static_cast<float>(m_iWidth);
    const float H = static_cast<float>(m_iHeight);
    const float s = MP_clamp(o.denoiseStrength, 0.0f, 1.0f);

    // Strong denoising as a pass of its own.
    if (o.denoiseGroup && o.denoiseQuality > 0) {
        auto a = FreshRecord();
        a->loopstep = 1;
        a->kernel_exponent = MP_UI_GetKernelExponent();
        a->previewscalingfactor = 1.0f;
        SetLuminanceWeights(a.get());
        const float sigma = MP_UI_CalcOptimizeDeNoiseValue(m_iWidth, m_iHeight, m_pBuffer, 2);
        if (o.denoiseDark) {
            const float L = MP_UI_GetAverageLuminance(m_pBuffer, W, H);
            a->p[0][0] = MP_clamp(std::pow(s, (1.0f - L) * -0.04f + 0.12f) * std::pow(sigma, 0.75f), 0.0f, 1.0f);
        } else {
            a->p[0][0] = MP_clamp(std::pow(s, 0.1f) * std::pow(sigma, 0.75f), 0.0f, 1.0f);
        }
        if (MP_UI_GetShowExecuteKernelOutput())
            std::printf("DeNoiseLumHD -> sigma: %f -> %f\n", sigma, a->p[0][0]);
        a->p[1][0] = o.denoiseQuality == 2 ? 0.445f : 0.112f;
        SetFlatCurve(a->p[2]);
        a->p[3][1] = 100.0f;
        if (failed("MP_calcPixelDeNoiseLumHD", RunKernel("MP_calcPixelDeNoiseLumHD", a.get(), m_pBuffer, m_iWidth, m_iHeight)))
            return false;
    }

    auto b = FreshRecord();
    b->loopstep = 1;
    b->kernel_exponent = MP_UI_GetKernelExponent();
    b->previewscalingfactor = 1.0f;
    SetLuminanceWeights(b.get());

    if (o.denoiseGroup && o.denoiseHotPixel) {
        SPanoramaGuard panorama;
        SendFileInfo(m_sFileName, QT_TRANSLATE_NOOP("IExposure", "Hotpixel werden entfernt"));
        b->p[0][0] = 1.0f;
        SetFlatCurve(b->p[1]);
        b->p[2][0] = 0.0f;
        b->p[2][1] = 100.0f;
        std::fill(std::begin(b->p[3]), std::end(b->p[3]), 0.0f);
        if (failed("MP_calcPixelDeNoiseMedian", RunKernel("MP_calcPixelDeNoiseMedian", b.get(), m_pBuffer, m_iWidth, m_iHeight)))
            return false;
    }

    b->p[1][0] = 0.0f;
    int M = 0;
    if (o.optimizeGroup && o.optimizeDarkGrey) {
        SendFileInfo(m_sFileName, QT_TRANSLATE_NOOP("IExposure", "dunkle Bereiche werden optimiert"));
        b->p[1][0] = 1.0f;
        M = 1;
    }
    b->p[2][0] = b->p[2][1] = b->p[2][2] = 1.0f;
    if (o.whiteBalanceGroup) {
        SendFileInfo(m_sFileName, QT_TRANSLATE_NOOP("IExposure", "Weißabgleich wird berechnet"));
        M += 2;
        // The automatic entry (a negative temperature) goes to the core
        // unchanged, which then measures the white point from the picture.
        // Only a chosen temperature is mirrored about 6484.7 K into the
        // correction's temperature (1000 K becomes 16500 K and back); the
        // mirror is made for 1000..16500 K and would turn -1 into a fixed
        // cast of about 18300 K.
        float K2 = SRawImportOptions::kAutomaticWhiteBalance;
        if (o.whiteBalanceKelvin >= 0.0f) {
            const float K = MP_clamp(o.whiteBalanceKelvin, 1000.0f, 16500.0f);
            const float n = (K - 1000.0f) / 15500.0f;
            const float c = 0.35385185f;
            const float n2 = n < c ? (c - n) / c * 0.64614815f + c : (n - c) / 0.64614815f * -0.35385185f + c;
            K2 = n2 * 15500.0f + 1000.0f;
        }
        MP_UI_GetWhiteValue(m_pBuffer, &b->p[2][0], &b->p[2][1], &b->p[2][2], K2, W, H);
        std::printf("%11.4f ms MP_GetWhiteValue r:%f g:%f b:%f\n", MP_UI_GetTimeDifference(), b->p[2][0], b->p[2][1],
                    b->p[2][2]);
    }
    b->p[0][0] = -1.0f;
    if (o.denoiseGroup && o.denoiseQuality == 0) {
        SendFileInfo(m_sFileName, QT_TRANSLATE_NOOP("IExposure", "Entrauschen wird berechnet"));
        M += 4;
        b->p[0][0] = std::pow(s, 0.5f);
        if (o.denoiseDark) {
            const float L = MP_UI_GetAverageLuminance(m_pBuffer, W, H);
            const float p = b->p[0][0];
            b->p[0][0] = p + (1.0f - L) * (1.0f - p);
            std::printf("%11.4f ms MP_UI_GetAverageLuminance Lum:%f -> Schärfe:%f\n", MP_UI_GetTimeDifference(), L,
                        b->p[0][0]);
        }
    }
    MP_GetColorSpaceRGBXYZ(0, b->p[3]);
    MP_GetColorSpaceXYZRGB(0, b->p[4]);
    if (o.colorspaceGroup) {
        const int i = o.colorspaceIndex;
        if (i != 0) {
            if (MP_GetColorSpaceRGBXYZ(i, b->p[3])) {
                M += 8;
            } else {
                HDRProgressThread::AddMessage(
                    2, m_sFileName + ": " + QCoreApplication::translate("IExposure", "Der Farbraum ist nicht verfügbar."),
                    1);
            }
        }
    }
    // The colour space alone has an operator of its own; while it is not
    // part of the program, the option is refused and the user told so,
    // rather than reporting a conversion that did not happen.
    if (M == 8 && !MP_FindKernel("MP_calcPixelColorSpaceConversion")) {
        HDRProgressThread::AddMessage(
            2,
            m_sFileName + ": " +
                QCoreApplication::translate("IExposure",
                                            "Die Farbraumumwandlung ist nicht verfügbar; das Bild bleibt im Farbraum der Datei."),
            1);
        M = 0;
    }
    if (M == 8) {
        if (failed("MP_calcPixelColorSpaceConversion",
                   RunKernel("MP_calcPixelColorSpaceConversion", b.get(), m_pBuffer, m_iWidth, m_iHeight)))
            return false;
    } else if (M > 0) {
        SPanoramaGuard panorama;
        if (failed("MP_calcPixelCombinedPrePass",
                   RunKernel("MP_calcPixelCombinedPrePass", b.get(), m_pBuffer, m_iWidth, m_iHeight)))
            return false;
    }

    if (o.GeometricAlignmentPending()) {
        // The alignment renders the preview; until then it is black, never
        // uninitialised memory.
        std::memset(m_pBufferPrev, 0, static_cast<std::size_t>(m_iWidthPrev) * m_iHeightPrev * 6);
        return true;
    }
    // The preview is the picture made small by area, so that every render of
    // it (the preview, the cards made from it) starts from the photograph as
    // it is saved, not from a sample of it: the zoom's box reduction takes
    // 2 x 2 of every 2.5 x 2.5 pixels at a preview of 0.4, half a preview
    // pixel aside, and bilinear below a step of 2.
    MP_MT_zoomWholePicture(m_pBuffer, m_pBufferPrev, m_iWidthPrev, m_iHeightPrev, m_iWidth, m_iHeight);
    return true;
}

// ---- CExposureBatch ---------------------------------------------------------------

bool CExposureBatch::Load(const QString &path, const FIBITMAP *bitmap)
{
    if (!bitmap)
        return false;
    SetFilePath(path);
    TakeBitmapSize(*this, bitmap, 0.1f);
    return true;
}

bool CExposureBatch::ConvertToExposureBatch(FIBITMAP *bitmap, float previewLuminance)
{
    if (!IsConvertible(bitmap) || FreeImage_GetWidth(bitmap) < 500 || FreeImage_GetHeight(bitmap) < 500 ||
        !MatchesLoadedSize(*this, bitmap, m_sFileName))
        return false;
    // The conversion and the preview work on the core's task pool: the
    // batch window's boxes are made on the interface thread while a run in
    // the background may hold the core, which then ends at its next look.
    const MP_CoreLock core;
    FreeConvertedBuffers();
    if (!CreateBuffer())
        return false;
    if (!own_FreeImage_ConvertToRGB16(bitmap, m_pBuffer, true)) {
        FreeConvertedBuffers();
        return false;
    }
    if (!ReExposeRAWPrv(previewLuminance)) {
        FreeConvertedBuffers();
        return false;
    }
    if (ImageServices::IsPreviewMode()) {
        MP_UI_zoomWholePicture(m_pBuffer, m_pBufferPrev, m_iWidthPrev, m_iHeightPrev, m_iWidth, m_iHeight);
        std::free(m_pBuffer);
        m_pBuffer = nullptr;
    }
    return true;
}

bool CExposureBatch::PrepareBatch(FIBITMAP *bitmap, float previewLuminance)
{
    if (!ConvertToExposureBatch(bitmap, previewLuminance))
        return false;
    m_fAvgLuminance = MP_UI_GetAverageLuminance(m_pBufferPrev, static_cast<float>(m_iWidthPrev),
                                                static_cast<float>(m_iHeightPrev));
    return true;
}

bool CExposureBatch::ConvertToExposure(FiBitmapPtr bitmap, float previewLuminance)
{
    return ConvertToExposureBatch(bitmap.get(), previewLuminance);
}

bool CExposureBatch::Prepare(FiBitmapPtr bitmap, float previewLuminance)
{
    return PrepareBatch(bitmap.get(), previewLuminance);
}
