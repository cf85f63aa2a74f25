#include "core/runtime/MP_simd.h"
#include "editors/textures/TextureCreate.h"

#include "editors/textures/UserTextures.h"

#include "core/execution/openclmanager.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/paint/MP_paint_services.h"
#include "core/paint/MP_stencil.h"
#include "core/runtime/MP_corelock.h"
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

// The radial blend's doubled weights depend on the position only: computed
// once.
const std::uint16_t *radialWeights()
{
    static std::unique_ptr<std::uint16_t[]> table;
    static std::once_flag once;
    std::call_once(once, [] {
        table.reset(new std::uint16_t[size_t(kSide) * kSide]);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                table[size_t(y) * kSide + x] = std::uint16_t(2 * FixedWeight(RadialWeight(x, y)));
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

// Sixteen samples in a vector register: GCC's vector extension, built for
// each of the clones below (an AVX-512 permute, a few AVX2 shuffles).
typedef std::uint16_t V16 __attribute__((vector_size(32)));
typedef std::int16_t M16 __attribute__((vector_size(32)));

// A row of kSide pixels, three samples each, in reverse pixel order: block
// by block of 16 pixels (48 samples), each block's pixels reversed into the
// mirrored block at the other end. Output vector k of a block takes its 16
// samples from input samples lo[k] .. lo[k] + 17 of the source block,
// loaded as two overlapping vectors at lo[k] and lo[k] + 2.
MP_SIMD_BODY void mirrorRowBody(const std::uint16_t *__restrict row, std::uint16_t *__restrict mirrored)
{
    const M16 m0 = {15, 30, 31, 12, 13, 14, 9, 10, 11, 6, 7, 8, 3, 4, 5, 0};
    const M16 m1 = {30, 31, 12, 13, 14, 9, 10, 11, 6, 7, 8, 3, 4, 5, 0, 1};
    const M16 m2 = {31, 12, 13, 14, 9, 10, 11, 6, 7, 8, 3, 4, 5, 0, 1, 2};
    constexpr int kBlocks = kSide / 16;
    for (int k = 0; k < kBlocks; ++k) {
        const std::uint16_t *in = row + size_t(kBlocks - 1 - k) * 48;
        std::uint16_t *out = mirrored + size_t(k) * 48;
        V16 v[6];
        std::memcpy(&v[0], in + 30, 32), std::memcpy(&v[1], in + 32, 32);
        std::memcpy(&v[2], in + 15, 32), std::memcpy(&v[3], in + 17, 32);
        std::memcpy(&v[4], in, 32), std::memcpy(&v[5], in + 2, 32);
        const V16 o[3] = {__builtin_shuffle(v[0], v[1], m0), __builtin_shuffle(v[2], v[3], m1),
                          __builtin_shuffle(v[4], v[5], m2)};
        std::memcpy(out, o, 96);
    }
}
MP_SIMD_DISPATCH(mirrorRow, mirrorRowBody);

// (o w + s (16384 - w)) >> 14 in 16-bit lanes, from W = 2 w and WC =
// 2 (16384 - w) (at most 32768): each product o W splits into its high half
// (o w) >> 15 and its low half 2 ((o w) mod 2^15), so the exact sum of the
// two products shifted by 14 is twice the sum of the high halves plus the
// sum of the halved low halves (below 2^16) shifted by 14. The compiler
// makes high and low multiplies of 16-bit lanes of it (twice as many lanes
// as 32-bit products, and cheaper ones).
#define MP_BLEND16(o, s, W, WC)                                                                                  \
    std::uint16_t((std::uint16_t(std::uint16_t((std::uint32_t(o) * (W)) >> 16) +                               \
                                 std::uint16_t((std::uint32_t(s) * (WC)) >> 16))                                \
                   << 1) +                                                                                     \
                  (std::uint16_t(std::uint16_t(std::uint16_t(std::uint32_t(o) * (W)) >> 1) +                    \
                                 std::uint16_t(std::uint16_t(std::uint32_t(s) * (WC)) >> 1)) >>                 \
                   14))

// The two passes of the mirror blend for the rows y (r1) and kSide - 1 - y
// (r2) at once, in place: each row blended with its mirror image (s1, s2;
// doubled own weights w per sample), then each of the two results with the
// other (doubled own weights m1 and m2).
MP_SIMD_BODY void mirrorPairBody(std::uint16_t *__restrict r1, std::uint16_t *__restrict r2,
                                 const std::uint16_t *__restrict s1, const std::uint16_t *__restrict s2,
                                 const std::uint16_t *__restrict w, std::uint16_t m1, std::uint16_t m2)
{
    const std::uint16_t m1c = std::uint16_t(32768 - m1), m2c = std::uint16_t(32768 - m2);
    for (size_t i = 0; i < kRow; ++i) {
        const std::uint16_t wi = w[i], wc = std::uint16_t(32768 - wi);
        const std::uint16_t b1 = MP_BLEND16(r1[i], s1[i], wi, wc);
        const std::uint16_t b2 = MP_BLEND16(r2[i], s2[i], wi, wc);
        r1[i] = MP_BLEND16(b1, b2, m1, m1c);
        r2[i] = MP_BLEND16(b2, b1, m2, m2c);
    }
}
MP_SIMD_DISPATCH(mirrorPair, mirrorPairBody);

// p[i] blended towards q[i] (doubled own weights wp) and q[i] towards p[i]
// (wq), in place over n samples: two half rows that are each other's
// shifted copy.
MP_SIMD_BODY void radialHalvesBody(std::uint16_t *__restrict p, std::uint16_t *__restrict q,
                                   const std::uint16_t *__restrict wp, const std::uint16_t *__restrict wq, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        const std::uint16_t a = p[i], b = q[i];
        const std::uint16_t wpi = wp[i], wqi = wq[i];
        p[i] = MP_BLEND16(a, b, wpi, std::uint16_t(32768 - wpi));
        q[i] = MP_BLEND16(b, a, wqi, std::uint16_t(32768 - wqi));
    }
}
MP_SIMD_DISPATCH(radialHalves, radialHalvesBody);

#undef MP_BLEND16

// One weight per pixel onto its three samples.
MP_SIMD_BODY void spreadWeightsBody(const std::uint16_t *__restrict perPixel, std::uint16_t *__restrict perSample,
                                    int n)
{
    for (int x = 0; x < n; ++x)
        perSample[size_t(x) * 3] = perSample[size_t(x) * 3 + 1] = perSample[size_t(x) * 3 + 2] = perPixel[x];
}
MP_SIMD_DISPATCH(spreadWeights, spreadWeightsBody);

// Row pairs in bands on the core's task pool; every band runs, so a blend
// is never left half done.
void forPairs(const std::function<void(int, int)> &pairs)
{
    MP_CoreLock core; // a full-size run in the background ends at its next look first
    MP_ForEveryBand(0, kHalf, MP_GetBandCount(), [&](int y0, int y1, int) { pairs(y0, y1); });
}

} // namespace

void MirrorBlend(std::uint16_t *a)
{
    // The doubled own weight of each value of a row and of each row.
    std::uint16_t w[kRow], m[kSide];
    for (int x = 0; x < kSide; ++x) {
        m[x] = std::uint16_t(2 * FixedWeight(MirrorWeight(x)));
        for (int c = 0; c < 3; ++c)
            w[size_t(x) * 3 + c] = m[x];
    }
    // Rows y and kSide - 1 - y need only each other: the first pass's two
    // rows are made and blended with each other while in the cache.
    forPairs([&](int y0, int y1) {
        std::uint16_t s1[kRow], s2[kRow];
        for (int y = y0; y < y1; ++y) {
            const int y2 = kSide - 1 - y;
            std::uint16_t *r1 = a + size_t(y) * kRow, *r2 = a + size_t(y2) * kRow;
            mirrorRow(r1, s1);
            mirrorRow(r2, s2);
            mirrorPair(r1, r2, s1, s2, w, m[y], m[y2]);
        }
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

void RadialBlend(std::uint16_t *a)
{
    const std::uint16_t *m = radialWeights();
    // The half shift puts row y + 512's right half over row y's left half
    // and row y's left half over row y + 512's right half (and the other
    // two halves likewise): each pair of half rows is blended with each
    // other in place, without the shifted copy.
    constexpr size_t kHalfRow = size_t(kHalf) * 3;
    forPairs([&](int y0, int y1) {
        std::uint16_t w1[kRow], w2[kRow];
        for (int y = y0; y < y1; ++y) {
            const int y2 = y + kHalf;
            spreadWeights(m + size_t(y) * kSide, w1, kSide);
            spreadWeights(m + size_t(y2) * kSide, w2, kSide);
            std::uint16_t *r1 = a + size_t(y) * kRow, *r2 = a + size_t(y2) * kRow;
            radialHalves(r1, r2 + kHalfRow, w1, w2 + kHalfRow, kHalfRow);
            radialHalves(r1 + kHalfRow, r2, w1 + kHalfRow, w2, kHalfRow);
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
    // Each call takes the core: the stencils keep their quality in the core
    // and run by bands on its task pool, so a full-size run in the
    // background ends at its next look first.
    ops.setQualityMode = [](int mode) {
        MP_CoreLock core;
        MP_StencilSetQualityMode(mode);
    };
    ops.findBestMatch = [](int count, int index, const float x[], const float y[], const float radius[], int width,
                           int height, float scale, const std::uint16_t *image, float *bestX, float *bestY) {
        MP_CoreLock core;
        return MP_MT_StencilFindBestMatch(count, index, x, y, radius, width, height, scale, image, bestX, bestY);
    };
    ops.copyAll = [](int count, const float dstX[], const float dstY[], const float radius[], const float srcX[],
                     const float srcY[], int width, int height, std::uint16_t *destination,
                     const std::uint16_t *source) {
        MP_CoreLock core;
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
    // The passes run with the core's panorama mode set: the core is taken
    // for all five, so a full-size run in the background ends at its next
    // look first and never sees the mode of a texture.
    MP_CoreLock core;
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
        MirrorBlend(a.get());
        progress(0.6f);
    } else if (mode == 2) {
        RadialBlend(a.get());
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
