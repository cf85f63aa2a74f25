#include "core/runtime/MP_simd.h"
#include "editors/textures/TextureCreate.h"

#include "editors/textures/UserTextures.h"

#include "core/execution/openclmanager.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/paint/MP_paint_services.h"
#include "core/paint/MP_stencil.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"
#include "images/exposure.h"

#include <FreeImage.h>

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <memory>
#include <mutex>
#include <new>

namespace usertextures {

namespace {

constexpr int kHalf = kSide / 2;
constexpr size_t kRow = size_t(kSide) * 3; // values per row

// The fixed-point own weight of a weight w.
int fixedWeight(double w)
{
    return std::clamp(int(w * 16384.0), 0, 16384);
}

// The radial blend's weights depend on the position only: computed once.
const std::uint16_t *radialWeights()
{
    static std::unique_ptr<std::uint16_t[]> table;
    static std::once_flag once;
    std::call_once(once, [] {
        table.reset(new std::uint16_t[size_t(kSide) * kSide]);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                table[size_t(y) * kSide + x] = std::uint16_t(fixedWeight(RadialWeight(x, y)));
    });
    return table.get();
}

} // namespace

void HalfShift(const std::uint16_t *source, std::uint16_t *destination)
{
    for (int y = 0; y < kSide; ++y) {
        const std::uint16_t *s = source + size_t(y) * kRow;
        std::uint16_t *d = destination + size_t((y + kHalf) % kSide) * kRow;
        std::memcpy(d + size_t(kHalf) * 3, s, size_t(kHalf) * 6);
        std::memcpy(d, s + size_t(kHalf) * 3, size_t(kHalf) * 6);
    }
}

void VerticalHalfShift(const std::uint16_t *source, std::uint16_t *destination)
{
    for (int y = 0; y < kSide; ++y)
        std::memcpy(destination + size_t((y + kHalf) % kSide) * kRow, source + size_t(y) * kRow, kRow * 2);
}

void HorizontalHalfShift(const std::uint16_t *source, std::uint16_t *destination)
{
    for (int y = 0; y < kSide; ++y) {
        const std::uint16_t *s = source + size_t(y) * kRow;
        std::uint16_t *d = destination + size_t(y) * kRow;
        std::memcpy(d + size_t(kHalf) * 3, s, size_t(kHalf) * 6);
        std::memcpy(d, s + size_t(kHalf) * 3, size_t(kHalf) * 6);
    }
}

float MirrorWeight(int x)
{
    const float t = x < kHalf ? float(x) / 512.0f : float(kSide - x) / 512.0f;
    return 0.5f + 0.5f * std::pow(t, 0.5f);
}

namespace {

// out[i] = (other[i] (16384 - w[i]) + own[i] w[i]) >> 14 over n values; a
// loop the compiler turns into vector code, built for the widest vector
// registers the processor has (integer arithmetic: the same result in
// every build).
MP_SIMD_CLONES void blendRow(const std::uint16_t *own, const std::uint16_t *__restrict other, const std::uint16_t *__restrict w,
              std::uint16_t *out, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        out[i] = std::uint16_t((std::uint32_t(other[i]) * (16384u - w[i]) + std::uint32_t(own[i]) * w[i]) >> 14);
}

// The same with one weight for the whole row.
MP_SIMD_CLONES void blendRowConst(const std::uint16_t *own, const std::uint16_t *__restrict other, std::uint32_t w,
                   std::uint16_t *out, size_t n)
{
    const std::uint32_t v = 16384u - w;
    for (size_t i = 0; i < n; ++i)
        out[i] = std::uint16_t((std::uint32_t(other[i]) * v + std::uint32_t(own[i]) * w) >> 14);
}

// A row of n pixels, three samples each, in reverse pixel order.
MP_SIMD_CLONES void mirrorRow(const std::uint16_t *__restrict row, std::uint16_t *__restrict mirrored, int n)
{
    for (int x = 0; x < n; ++x) {
        const std::uint16_t *from = row + size_t(n - 1 - x) * 3;
        std::uint16_t *to = mirrored + size_t(x) * 3;
        to[0] = from[0], to[1] = from[1], to[2] = from[2];
    }
}

// One weight per pixel onto its three samples.
MP_SIMD_CLONES void spreadWeights(const std::uint16_t *__restrict perPixel, std::uint16_t *__restrict perSample, int n)
{
    for (int x = 0; x < n; ++x)
        perSample[size_t(x) * 3] = perSample[size_t(x) * 3 + 1] = perSample[size_t(x) * 3 + 2] = perPixel[x];
}

// Rows in bands on the core's task pool; every band runs, so a blend is
// never left half done.
void forRows(const std::function<void(int, int)> &rows)
{
    MP_ForEveryBand(0, kSide, MP_GetBandCount(), [&](int y0, int y1, int) { rows(y0, y1); });
}

} // namespace

void MirrorBlend(std::uint16_t *a, std::uint16_t *b, const std::function<void()> &between)
{
    // The weight of each value of a row, and of each row.
    std::uint16_t rowWeights[kRow];
    int m[kSide];
    for (int x = 0; x < kSide; ++x) {
        m[x] = fixedWeight(MirrorWeight(x));
        for (int c = 0; c < 3; ++c)
            rowWeights[size_t(x) * 3 + c] = std::uint16_t(m[x]);
    }
    forRows([&](int y0, int y1) {
        std::uint16_t mirrored[kRow];
        for (int y = y0; y < y1; ++y) {
            const std::uint16_t *row = a + size_t(y) * kRow;
            mirrorRow(row, mirrored, kSide);
            blendRow(row, mirrored, rowWeights, b + size_t(y) * kRow, kRow);
        }
    });
    if (between)
        between();
    forRows([&](int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            blendRowConst(b + size_t(y) * kRow, b + size_t(kSide - 1 - y) * kRow, std::uint32_t(m[y]),
                          a + size_t(y) * kRow, kRow);
    });
}

float RadialWeight(int x, int y)
{
    const double pi = 3.14159265358979323846;
    const double dx = double(kHalf - x), dy = double(kHalf - y);
    const double d = std::sqrt(dx * dx + dy * dy) / 512.0;
    double angle = std::atan2(std::fabs(dy) / 512.0, dx / 512.0);
    if (angle > pi / 2.0)
        angle = pi - angle;
    const double e = std::fabs(pi / 4.0 - angle) / (pi / 4.0) * -1.35 + 1.5;
    const double base = d < 0.5 ? 1.0 : (d <= 1.0 ? 2.0 * (1.0 - d) : 0.0);
    return float(std::pow(base, e));
}

void RadialBlend(std::uint16_t *a, std::uint16_t *b)
{
    HalfShift(a, b);
    const std::uint16_t *m = radialWeights();
    forRows([&](int y0, int y1) {
        std::uint16_t w[kRow];
        for (int y = y0; y < y1; ++y) {
            spreadWeights(m + size_t(y) * kSide, w, kSide);
            std::uint16_t *row = a + size_t(y) * kRow;
            blendRow(row, b + size_t(y) * kRow, w, row, kRow);
        }
    });
}

int ZigzagStencils(float s, float x[], float y[], float radius[])
{
    // Single precision as the sizes are floats: 0.05 gives 15, not 14.
    const int n = std::clamp(int((1.5f / s) * 0.5f), 0, kMaxStencils / 2);
    const float half = float(n) / 2.0f;
    for (int u = 0; u < n; ++u) {
        const float f = (u % 2 == 0) ? -1.0f : 1.0f;
        const float g = 0.8f * s + (1.0f - 1.6f * s) * float(u) / float(std::max(1, n - 1));
        const float v = 0.15f * s * (1.0f - std::fabs(half - float(u)) / half);
        x[2 * u] = 0.5f + f * v;
        y[2 * u] = g;
        radius[2 * u] = s;
        x[2 * u + 1] = g;
        y[2 * u + 1] = 0.5f - f * v;
        radius[2 * u + 1] = s;
    }
    return n;
}

SStencilOps SStencilOps::Core()
{
    SStencilOps ops;
    ops.setQualityMode = [](int mode) { MP_StencilSetQualityMode(mode); };
    ops.findBestMatch = [](int count, int index, const float x[], const float y[], const float radius[], int width,
                           int height, float scale, const std::uint16_t *image, float *bestX, float *bestY) {
        return MP_MT_StencilFindBestMatch(count, index, x, y, radius, width, height, scale, image, bestX, bestY);
    };
    ops.copyAll = [](int count, const float dstX[], const float dstY[], const float radius[], const float srcX[],
                     const float srcY[], int width, int height, std::uint16_t *destination,
                     const std::uint16_t *source) {
        MP_UI_StencilCopyAll(count, dstX, dstY, radius, srcX, srcY, width, height, destination, source);
    };
    return ops;
}

namespace {

// One stencil at the centre of b, searched and copied in place.
void centreStencil(std::uint16_t *b, float s, const SStencilOps &ops, const std::function<void(float)> &progress,
                   float value)
{
    const float x = 0.5f, y = 0.5f, r = s;
    float sx = -1.0f, sy = -1.0f;
    ops.setQualityMode(1);
    ops.findBestMatch(1, 0, &x, &y, &r, kSide, kSide, 1.0f, b, &sx, &sy);
    if (progress)
        progress(value);
    ops.copyAll(1, &x, &y, &r, &sx, &sy, kSide, kSide, b, b);
}

} // namespace

void StencilSeams(std::uint16_t *a, std::uint16_t *b, float s, const SStencilOps &ops,
                  const std::function<void(float)> &progress)
{
    if (progress)
        progress(0.5f);
    HalfShift(a, b);
    float x[kMaxStencils], y[kMaxStencils], r[kMaxStencils];
    float sx[kMaxStencils], sy[kMaxStencils];
    const int count = 2 * ZigzagStencils(s, x, y, r);
    std::fill(std::begin(sx), std::end(sx), -1.0f);
    std::fill(std::begin(sy), std::end(sy), -1.0f);
    for (int j = 0; j < count; ++j) {
        ops.setQualityMode(1);
        ops.findBestMatch(count, j, x, y, r, kSide, kSide, 1.0f, b, &sx[j], &sy[j]);
        if (progress)
            progress(0.5f + 0.28f * float(j + 1) / float(count));
    }
    ops.copyAll(count, x, y, r, sx, sy, kSide, kSide, b, b);
    HalfShift(b, a);
    // The middles of the top and bottom edges, which the zigzag leaves out.
    VerticalHalfShift(a, b);
    centreStencil(b, s, ops, progress, 0.79f);
    VerticalHalfShift(b, a);
    // The middles of the left and right edges.
    HorizontalHalfShift(a, b);
    centreStencil(b, s, ops, progress, 0.8f);
    HorizontalHalfShift(b, a);
}

namespace {

// Sets the core's panorama mode for the life of the guard: the operator
// treats the picture as wrapping around.
class CPanoramaGuard
{
public:
    CPanoramaGuard() : m_iOld(MP_UI_GetPanoramaMode()) { MP_UI_SetPanoramaMode(1); }
    ~CPanoramaGuard() { MP_UI_SetPanoramaMode(m_iOld); }
    CPanoramaGuard(const CPanoramaGuard &) = delete;
    CPanoramaGuard &operator=(const CPanoramaGuard &) = delete;

private:
    int m_iOld;
};

} // namespace

int LevelBrightness(std::uint16_t *a, const LevelKernel &kernel)
{
    CPanoramaGuard panorama;
    std::unique_ptr<MP_Params> params(new (std::nothrow) MP_Params());
    if (!params || !kernel)
        return kErrMemory;
    params->loopstep = MP_UI_GetLoopstep();
    MP_UI_GetLuminanzConvRGB(&params->lumr, &params->lumg, &params->lumb);
    params->previewscalingfactor = 1.0f;
    params->kernel_exponent = MP_UI_GetKernelExponent();
    for (int i = 0; i < 5; ++i) {
        params->p[0][0] = 1.0f - float(i) / 5.0f;
        params->p[1][0] = 0.46f;
        for (int k = 0; k < 6; ++k) {
            params->p[2][2 * k] = 0.2f * float(k);
            params->p[2][2 * k + 1] = 1.0f;
        }
        params->p[3][0] = 0.0f;
        params->p[3][1] = 100.0f;
        std::fill(std::begin(params->p[4]), std::end(params->p[4]), 0.0f);
        const int result = kernel(params.get(), a);
        if (result < 0)
            return result;
    }
    return kOk;
}

LevelKernel CoreSoftContrast()
{
    return [](MP_Params *params, std::uint16_t *image) {
        auto *pixels = reinterpret_cast<float *>(image);
        return OpenCLManager::getInstance()->executeKernel("MP_calcPixelSoftContrast", kSide, kSide, pixels, pixels,
                                                           6, 6, params, -1, 0.0f, 0.0f, true, true);
    };
}

SQuestion EdgeQuestion()
{
    return {QT_TRANSLATE_NOOP("CExposureSeries", "Automatischer Kantenangleich"),
            {QT_TRANSLATE_NOOP("CExposureSeries",
                               "Welches Verfahren zum automatischen Kantenangleich soll angewandt werden?"),
             QT_TRANSLATE_NOOP("CExposureSeries", "Kantenngleich StencilCopy"),
             QT_TRANSLATE_NOOP("CExposureSeries", "Kantenngleich Radial"),
             QT_TRANSLATE_NOOP("CExposureSeries", "Kantenngleich Symmetrie"),
             QT_TRANSLATE_NOOP("CExposureSeries", "Kantenngleich Kein")},
            {QT_TRANSLATE_NOOP("CExposureSeries", "StencilCopy"), QT_TRANSLATE_NOOP("CExposureSeries", "Radial"),
             QT_TRANSLATE_NOOP("CExposureSeries", "Symmetrie"),
             QT_TRANSLATE_NOOP("CExposureSeries", "Kein Kantenangleich")}};
}

SQuestion StructureQuestion()
{
    return {QT_TRANSLATE_NOOP("CExposureSeries", "Strukturgröße"),
            {QT_TRANSLATE_NOOP("CExposureSeries", "Welche Art von Strukturen wollen Sie angleichen?"),
             QT_TRANSLATE_NOOP("CExposureSeries", "Infotext sehr feine Strukturen"),
             QT_TRANSLATE_NOOP("CExposureSeries", "Infotext feine Strukturen"),
             QT_TRANSLATE_NOOP("CExposureSeries", "Infotext grobe Strukturen")},
            {QT_TRANSLATE_NOOP("CExposureSeries", "sehr feine Strukturen"),
             QT_TRANSLATE_NOOP("CExposureSeries", "feine Strukturen"),
             QT_TRANSLATE_NOOP("CExposureSeries", "grobe Strukturen")}};
}

SQuestion BrightnessQuestion()
{
    return {QT_TRANSLATE_NOOP("CExposureSeries", "Helligkeitsangleich"),
            {QT_TRANSLATE_NOOP("CExposureSeries", "Soll ein automatischer Helligkeitsangleich durchgeführt werden?"),
             QT_TRANSLATE_NOOP("CExposureSeries", "Infotext automatischer Helligkeitsangleich")},
            {QT_TRANSLATE_NOOP("CExposureSeries", "Helligkeit angleichen"),
             QT_TRANSLATE_NOOP("CExposureSeries", "nicht angleichen")}};
}

QString CancelText()
{
    return QStringLiteral(QT_TRANSLATE_NOOP("CExposureSeries", "Abbrechen"));
}

QString QuestionStyleSheet()
{
    return QStringLiteral(
        "QLabel { color: #STYLE_TEXTCOLOR; } QMessageBox { background-color: #STYLE_BACKGROUND; } QPushButton { "
        "min-width:190px; min-height: 30px;  background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
        "#STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); border: 1px solid qlineargradient(x1: 0, y1: 0, x2: 0, "
        "y2: 1, stop: 0 #STYLE_BORDERCOLOR+1, stop: 1 #STYLE_BORDERCOLOR+3); border-radius: STYLE_BORDERRADIUS-1; "
        "color: #STYLE_TEXTCOLOR+1; } QPushButton:hover { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, "
        "y2: 1, stop: 0 #STYLE_MAINCOLOR-2, stop: 1 #STYLE_MAINCOLOR-2); border-radius: STYLE_BORDERRADIUS-1; "
        "border: 1px solid #STYLE_MAINCOLOR+3; }");
}

namespace {

struct SFreeDeleter {
    void operator()(std::uint16_t *p) const { std::free(p); }
};
using Image = std::unique_ptr<std::uint16_t, SFreeDeleter>;

} // namespace

int CreateUserTexture(QString path, int slot, const SCreateSeams &seams)
{
    if (!IsUserSlot(slot))
        return kErrSlot;
    if (path.isEmpty() && seams.imageDialog)
        path = seams.imageDialog();
    if (path.isEmpty())
        return kErrNoPath;
    const auto ask = [&](const SQuestion &q) { return seams.ask ? seams.ask(q) : -1; };

    int mode = 0;
    switch (ask(EdgeQuestion())) {
    case 0: mode = 3; break;
    case 1: mode = 2; break;
    case 2: mode = 1; break;
    case 4: return kErrCancelled;
    default: mode = 0; break;
    }
    float s = 0.05f;
    if (mode == 3) {
        switch (ask(StructureQuestion())) {
        case 0: s = 0.03f; break;
        case 1: s = 0.06f; break;
        case 2: s = 0.1f; break;
        case 3: return kErrCancelled;
        default: s = 0.05f; break;
        }
    }
    bool level = false;
    switch (ask(BrightnessQuestion())) {
    case 0: level = true; break;
    case 2: return kErrCancelled;
    default: level = false; break;
    }

    Image a(static_cast<std::uint16_t *>(std::malloc(size_t(kFileBytes))));
    Image b(static_cast<std::uint16_t *>(std::malloc(size_t(kFileBytes))));
    if (!a || !b)
        return kErrMemory;
    const auto progress = [&](float v) {
        if (seams.progress)
            seams.progress(v);
    };
    progress(0.0f);
    FiBitmapPtr loaded = seams.loadImage ? seams.loadImage(path) : FiBitmapPtr();
    progress(0.25f);
    if (!loaded) {
        std::cout << "SelectivePainterLoadAndCreateUserTexture: " << path.toStdString() << " not readable"
                  << std::endl;
        progress(1.0f);
        return kErrFailed;
    }
    FiBitmapPtr scaled(seams.rescale ? seams.rescale(loaded.get(), kSide, kSide)
                                     : FreeImage_Rescale(loaded.get(), kSide, kSide, FILTER_CATMULLROM));
    if (!scaled) {
        std::cout << "SelectivePainterLoadAndCreateUserTexture: the picture could not be scaled" << std::endl;
        progress(1.0f);
        return kErrMemory;
    }
    progress(0.35f);
    if (!CExposure::own_FreeImage_ConvertToRGB16(scaled.get(), a.get(), true)) {
        std::cout << "SelectivePainterLoadAndCreateUserTexture: " << path.toStdString() << " not convertible"
                  << std::endl;
        progress(1.0f);
        return kErrFailed;
    }
    progress(0.4f);
    if (level) {
        const int result = LevelBrightness(a.get(), seams.level ? seams.level : CoreSoftContrast());
        if (result < 0) {
            std::cout << "SelectivePainterLoadAndCreateUserTexture: brightness levelling failed (" << result << ")"
                      << std::endl;
            progress(1.0f);
            return kErrFailed;
        }
    }
    progress(0.45f);
    if (MP_UI_GetShowExecuteKernelOutput())
        std::cout << "TextureCreate Mode:" << mode << std::endl;
    if (mode == 1) {
        MirrorBlend(a.get(), b.get(), [&] { progress(0.6f); });
    } else if (mode == 2) {
        RadialBlend(a.get(), b.get());
    } else if (mode == 3) {
        const SStencilOps ops = seams.stencils.findBestMatch ? seams.stencils : SStencilOps::Core();
        StencilSeams(a.get(), b.get(), s, ops, progress);
    }
    // The old texture stays until the new one is completely on disk.
    const QString file = FilePath(seams.sUserFolder, slot - kFirstSlot);
    const bool written =
        seams.write ? seams.write(file, a.get(), kFileBytes) : WriteFileReplacing(file, a.get(), kFileBytes);
    if (!written) {
        std::cout << "SelectivePainterLoadAndCreateUserTexture: " << file.toStdString() << " not written"
                  << std::endl;
        progress(1.0f);
        return kErrFailed;
    }
    progress(0.8f);
    if (seams.reload)
        seams.reload();
    progress(0.99f);
    progress(1.0f);
    return kOk;
}

} // namespace usertextures
