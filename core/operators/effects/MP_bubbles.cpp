// The bubble looks. "Seifenblasen" adds coloured soap-bubble pictures of
// slots 40..45 round an emitter; "Luftblasen" lets air bubbles rise from
// it along drifting paths and adds only the bright parts of their
// pictures, as grey. Both draw on the calling thread, from a fixed seed,
// into a work copy of the source (the caller's source is never written),
// each picture at its own size; a layer pass blends the work copy over
// the source when a layer mode, opacity or selection asks for it.
// "Bubble-Tea" rebuilds the picture from lit spheres on a square raster,
// one per cell, as large as the cell is bright, black where no sphere lies.
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/effects/MP_bubbles.h"
#include "core/operators/effects/MP_effects.h"
#include "core/operators/effects/MP_effects_internal.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_simd.h"
#include "core/runtime/MP_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct BubblePicture {
    const unsigned short *texels = nullptr;
    int tw = 0, th = 0;
};

// The six bubble pictures; false when one is missing or not RGB48.
bool bubblePictures(BubblePicture pics[6])
{
    for (int i = 0; i < 6; ++i) {
        pics[i].texels = static_cast<const unsigned short *>(MP_UI_GetTexturePointer(40 + i));
        pics[i].tw = MP_UI_GetTextureSizeX(40 + i), pics[i].th = MP_UI_GetTextureSizeY(40 + i);
        if (!pics[i].texels || pics[i].tw < 1 || pics[i].th < 1 || MP_UI_GetTextureItemsize(40 + i) != 6)
            return false;
    }
    return true;
}

void (*g_trace)(int, int, int, int) = nullptr;

inline float unit11(int r) { return float(r & 2047) / 2047.0f; }

// Adds one bubble of radius R at (cx, cy) to `work`. add(texel, px) adds
// the texel to the pixel; turned: the picture upside down (soap bubbles).
template <class Add>
void drawBubble(unsigned short *work, int width, int height, const BubblePicture &pic, int R, int cx, int cy,
                bool turned, bool pano, Add &&add)
{
    const int tw = pic.tw, th = pic.th;
    const float sx = float((tw >> 1) - 1) / float(R), sy = float((th >> 1) - 1) / float(R);
    const std::size_t W = std::size_t(width);
    const int ylo = MP_imax(cy - R, 0), yhi = MP_imin(cy + R, height - 1);
    // Without the panorama wrap only the columns inside the picture count.
    const int xlo = pano ? cx - R : MP_imax(cx - R, 0), xhi = pano ? cx + R : MP_imin(cx + R, width - 1);
    for (int y = ylo; y <= yhi; ++y) {
        const int ty = turned ? (th - 1 - (th >> 1)) - int(float(y - cy) * sy) : int(float(y - cy) * sy) + (th >> 1);
        if (ty < 0 || ty >= th)
            continue;
        const unsigned short *trow = pic.texels + 3 * std::size_t(ty) * std::size_t(tw);
        unsigned short *row = work + 3 * std::size_t(y) * W;
        for (int x = xlo; x <= xhi; ++x) {
            int px = x;
            if (pano) {
                px %= width;
                if (px < 0)
                    px += width;
            }
            const int tx = int(float(x - cx) * sx) + (tw >> 1);
            if (tx < 0 || tx >= tw)
                continue;
            add(trow + 3 * tx, row + 3 * std::size_t(px));
        }
    }
}

inline unsigned short addClamped(unsigned short v, int a) { return (unsigned short)MP_imin(65535, int(v) + a); }

// Layer pass: the bubble picture in MP_frameBlock.output blended over the
// source into itself.
void bubbleLayerRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t width = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * width * 3;
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t i = row + 3 * x;
            MP_entryStoreFull(b.output + i, MP_frameLoad(b.source + i), MP_frameLoad(b.output + i),
                              MP_frameSelection(tp.params, int(x), y));
        }
    }
}

// The frame of both overlays: pictures, work copy, drawing, layer pass.
template <class Draw>
int runOverlay(int width, int height, unsigned short *source, unsigned short *destination, MP_Params *params,
               MP_TaskFunction layer, Draw &&draw)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    BubblePicture pics[6];
    if (!bubblePictures(pics))
        return -1;
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 5, 6, -1, false))
        return -1;
    MP_CopyInBands(pass.out, source, MP_framePixels(width, height) * 6u);
    bool ok = draw(pass.out, pics);
    if (ok && MP_entryIsFull(params))
        ok = MP_frameRunMain(layer, MP_frameTask(params), height, 0);
    return MP_entryFinish(&pass, ok, destination, width, height);
}

} // namespace

void MP_bubblesTraceForTest(void (*trace)(int cx, int cy, int radius, int picture)) { g_trace = trace; }

BubbleDerived MP_bubbleDerived(float density, float size, float intensity)
{
    BubbleDerived d;
    d.count = MP_iclamp(int((0.01f + 0.99f * density) * 1000.0f), 10, 1000);
    d.sizeFactor = 0.01f + 0.99f * size;
    d.intensity = int(16383.0f * intensity);
    return d;
}

void MP_TaskLayer_calcPixelSoapBubbles(TaskFuncParams tp) { bubbleLayerRows(tp); }
void MP_TaskLayer_calcPixelAirBubbles(TaskFuncParams tp) { bubbleLayerRows(tp); }

MP_EFFECT_ENTRY(SoapBubbles)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    if (!params)
        return -2;
    const BubbleDerived d =
        MP_bubbleDerived(MP_frameSlider(params, 0), MP_frameSlider(params, 1), MP_frameSlider(params, 2));
    const float e = MP_frameSlider(params, 3), ex = MP_frameSlider(params, 4, 0), ey = MP_frameSlider(params, 4, 1);
    const float psf = MP_runRenderScale(params, width, height).scale;
    return runOverlay(width, height, source, destination, params, MP_TaskLayer_calcPixelSoapBubbles,
                      [&](unsigned short *work, const BubblePicture *pics) {
                          const bool pano = MP_framePanorama();
                          const int P = d.intensity;
                          MP_UI_SetRandomSeed(int(2251379321u));
                          for (int i = 0; i < d.count; ++i) {
                              if (i % 128 == 0) {
                                  if (MP_frameCancelled())
                                      return false;
                                  C_AddMessage(mp_progress::_category,
                                               mp_progress::_progressstart +
                                                   float(i) / float(d.count) * mp_progress::_progressdelta);
                              }
                              const int r1 = MP_rand(), r2 = MP_rand(), r3 = MP_rand(), r4 = MP_rand();
                              const BubblePicture &pic = pics[r4 % 6];
                              const int R = int(float(r3 & 255) / 256.0f * d.sizeFactor * psf * float(pic.tw) * 2.0f);
                              if (R <= 0)
                                  continue;
                              const int cx = int(((unit11(r1) - 0.5f) * e + ex) * float(width));
                              const int cy = int(((unit11(r2) - 0.5f) * e + ey) * float(height));
                              if (g_trace)
                                  g_trace(cx, cy, R, r4 % 6);
                              drawBubble(work, width, height, pic, R, cx, cy, true, pano,
                                         [P](const unsigned short *t, unsigned short *px) {
                                             for (int c = 0; c < 3; ++c)
                                                 px[c] = addClamped(px[c], (int(t[c]) * P) >> 14);
                                         });
                          }
                          return !MP_frameCancelled();
                      });
}

MP_EFFECT_ENTRY(AirBubbles)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    if (!params)
        return -2;
    const BubbleDerived d =
        MP_bubbleDerived(MP_frameSlider(params, 0), MP_frameSlider(params, 1), MP_frameSlider(params, 2));
    const float e = 0.5f * MP_frameSlider(params, 3), ex = MP_frameSlider(params, 4, 0),
                ey = MP_frameSlider(params, 4, 1);
    const float psf = MP_runRenderScale(params, width, height).scale;
    return runOverlay(width, height, source, destination, params, MP_TaskLayer_calcPixelAirBubbles,
                      [&](unsigned short *work, const BubblePicture *pics) {
                          const bool pano = MP_framePanorama();
                          const int P = d.intensity;
                          MP_UI_SetRandomSeed(305419896);
                          for (int i = 0; i < d.count; ++i) {
                              if (i % 128 == 0 && MP_frameCancelled())
                                  return false;
                              const int r1 = MP_rand(), r2 = MP_rand(), r3 = MP_rand(), r4 = MP_rand(),
                                        r5 = MP_rand();
                              float x0 = (unit11(r1) - 0.5f) * e + ex, y0 = (unit11(r2) - 0.5f) * e + ey;
                              float c = (unit11(r3) - 0.5f) * 0.002f, b = (unit11(r4) + 0.1f) * 0.001f;
                              for (int n = r5 & 255; n > 0; --n) {
                                  x0 += c, y0 -= b;
                                  c *= 0.99f, b += 0.0001f;
                              }
                              const int r6 = MP_rand(), r7 = MP_rand();
                              const BubblePicture &pic = pics[r7 % 6];
                              const int R = int(float(r6 & 255) / 256.0f * d.sizeFactor * psf * float(pic.tw));
                              if (R <= 0)
                                  continue;
                              const int cx = int(float(width) * x0), cy = int(float(height) * y0);
                              if (g_trace)
                                  g_trace(cx, cy, R, r7 % 6);
                              drawBubble(work, width, height, pic, R, cx, cy, false, pano,
                                         [P](const unsigned short *t, unsigned short *px) {
                                             const int Y = (int(t[0]) + 2 * int(t[1]) + int(t[2])) >> 2;
                                             if (Y <= 128)
                                                 return;
                                             const int a = (Y * P) >> 14;
                                             for (int ch = 0; ch < 3; ++ch)
                                                 px[ch] = addClamped(px[ch], a);
                                         });
                          }
                          if (MP_frameCancelled())
                              return false;
                          if (d.count % 256 == 0)
                              C_AddMessage(mp_progress::_category,
                                           mp_progress::_progressstart + mp_progress::_progressdelta);
                          return true;
                      });
}

// ---- Bubble-Tea ------------------------------------------------------------------

BubbleTeaDerived MP_bubbleTeaDerived(int width, int height, float raster, float structure, float lightX,
                                     float lightY, float scale)
{
    BubbleTeaDerived d;
    // The raster's share of the picture follows the picture's size by
    // itself; its floor is three pixels at the full size (scale 1).
    d.g = raster * float(MP_imin(width, height)) * 0.05f + 3.0f * scale;
    d.t = MP_imax(1, int(0.05f + d.g));
    d.k = structure;
    d.lx = lightX - 0.5f, d.ly = lightY - 0.5f;
    return d;
}

namespace {

bool g_teaOneThread = false;
// Below the full size: lattice points a pixel across at most (1024 a
// pixel bound the lattice of a small render by its own size, whatever the
// full size behind it), and lattice points a cell at least (about two and
// a half across: a cell seen by about one point is seen at the same place
// in every cell, its centre or its rim, and a card lay up to 29 levels
// from the full size made small).
constexpr int kTeaMostPoints = 32;
constexpr double kTeaCellPoints = 6.0;
// Test hook: the table of cell means cannot be had.
bool g_teaFailMeans = false;

// The mean colour of the cell at (x0, y0), 0..1 a channel.
MP_float3 teaCellMean(const unsigned short *source, int width, int height, int t, int x0, int y0)
{
    const std::size_t W = std::size_t(width);
    const int x1 = MP_imin(width, x0 + t), y1 = MP_imin(height, y0 + t);
    double sum[3] = {0.0, 0.0, 0.0};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned short *sp = source + 3 * (std::size_t(y) * W + std::size_t(x));
            sum[0] += sp[0], sum[1] += sp[1], sum[2] += sp[2];
        }
    const float n = float((y1 - y0) * (x1 - x0));
    return {float(sum[0]) * MP_FRAME_C / n, float(sum[1]) * MP_FRAME_C / n, float(sum[2]) * MP_FRAME_C / n};
}

// The height u and the light of a sphere of radius rho (rhoE = rho +
// 0.001) at the pixels dx0 .. dx0 + n - 1 of its row dy: the same
// operations in the same order for every pixel, so that the loop
// vectorises and gives the values of one pixel at a time.
MP_SIMD_BODY void teaLightBody(float *__restrict height, float *__restrict light, int n, int dx0, int dy, float rhoE,
                               float cell, float lx, float lyny, float ny2, float norm)
{
    for (int i = 0; i < n; ++i) {
        const int dx = dx0 + i;
        const float u = 1.0f - sqrtf(float(dx * dx + dy * dy)) / rhoE;
        const float h = sqrtf(u);
        const float nx = float(dx) / cell;
        const float dd = (lx * nx + lyny + h) / (sqrtf(nx * nx + ny2 + h * h) * norm);
        float d16 = dd * dd;
        d16 *= d16, d16 *= d16, d16 *= d16;
        height[i] = u;
        light[i] = d16 + h;
    }
}
MP_SIMD_DISPATCH(teaLight, teaLightBody);

// The sphere of the cell at (x0, y0) in its mean colour a, drawn on the
// rows [rowLo, rowHi) only. A pixel takes the sphere when it stands higher
// there than every sphere drawn on it before (a tie keeps the earlier).
template <bool FULL>
void teaSphere(int width, int height, const unsigned short *source, unsigned short *result, float *coverage,
               const BubbleTeaDerived &d, MP_Params *params, int x0, int y0, MP_float3 a, int rowLo, int rowHi)
{
    const int t = d.t;
    const float g = d.g, k = d.k, lx = d.lx, ly = d.ly;
    const float norm = lx * lx + ly * ly + 1.0f;
    const std::size_t W = std::size_t(width);
    const int x1 = MP_imin(width, x0 + t), y1 = MP_imin(height, y0 + t);
    const float rho = (a.x + a.y + a.z + 0.5f) * 0.3333f * g;
    const float D = rho / g * 0.5f;
    const int cxc = (x0 + x1) >> 1, cyc = (y0 + y1) >> 1;
    const float rho2 = rho * rho;
    const int xa = MP_imax(0, x0 - int(float(t) * D)), xb = MP_imin(width, x0 + int(float(t) * (1.0f + D)));
    const int ya = MP_imax(rowLo, y0 - int(D * float(t))), yb = MP_imin(rowHi, y0 + int((1.0f + D) * float(t)));
    thread_local std::vector<float> spans;
    if (spans.size() < 2 * W)
        spans.resize(2 * W);
    float *heights = spans.data(), *lights = heights + W;
    for (int y = ya; y < yb; ++y) {
        const int dy = y - cyc;
        const float rest = rho2 - float(dy * dy);
        if (!(rest > 0.0f))
            continue;
        // The pixels with float(dx^2) < rest: |dx| <= m (the conversion
        // never decreases with |dx|).
        int m = int(sqrtf(rest));
        while (float((m + 1) * (m + 1)) < rest)
            ++m;
        while (m >= 0 && !(float(m * m) < rest))
            --m;
        const int xs = MP_imax(xa, cxc - m), xe = MP_imin(xb, cxc + m + 1);
        if (xe <= xs)
            continue;
        const float ny = float(dy) / float(t);
        teaLight(heights, lights, xe - xs, xs - cxc, dy, rho + 0.001f, float(t), lx, ly * ny, ny * ny, norm);
        for (int x = xs; x < xe; ++x) {
            const std::size_t p = std::size_t(y) * W + std::size_t(x);
            const unsigned short *sp = source + 3 * p;
            unsigned short *op = result + 3 * p;
            const MP_float3 s = MP_frameLoad(sp);
            float w = 1.0f;
            if (FULL) {
                w = MP_frameSelection(params, x, y);
                if (!(w > 0.0f)) {
                    MP_frameStore(op, s);
                    continue;
                }
            }
            const float u = heights[x - xs];
            if (!(coverage[p] < u))
                continue;
            coverage[p] = u;
            const float light = lights[x - xs];
            const MP_float3 c = {(s.x * k + a.x * (1.0f - k)) * light, (s.y * k + a.y * (1.0f - k)) * light,
                                 (s.z * k + a.z * (1.0f - k)) * light};
            MP_entryStore<FULL>(op, s, c, w);
        }
    }
}

// With blending, what no sphere covers is the source blended with black.
void teaUncovered(int width, const unsigned short *source, unsigned short *result, const float *coverage,
                  MP_Params *params, std::size_t from, std::size_t to)
{
    const MP_float3 black = {0.0f, 0.0f, 0.0f};
    for (std::size_t p = from; p < to; ++p) {
        if (coverage[p] != 0.0f)
            continue;
        const int x = int(p % std::size_t(width)), y = int(p / std::size_t(width));
        const MP_float3 s = MP_frameLoad(source + 3 * p);
        const float w = MP_frameSelection(params, x, y);
        MP_entryStoreFull(result + 3 * p, s, black, w);
    }
}

// The sphere routine over every cell on the calling thread, cell row by
// cell row; FULL with the layer step and selection. False when a cancel
// request stopped it. The reference of the banded form below.
template <bool FULL>
bool bubbleTeaSpheres(int width, int height, const unsigned short *source, unsigned short *result, float *coverage,
                      const BubbleTeaDerived &d, MP_Params *params)
{
    const std::size_t npix = std::size_t(width) * std::size_t(height);
    std::memset(result, 0, npix * 6u);
    std::memset(coverage, 0, npix * sizeof(float));
    const int t = d.t;
    for (int y0 = 0; y0 < height; y0 += t) {
        if (MP_frameCancelled())
            return false;
        for (int x0 = 0; x0 < width; x0 += t)
            teaSphere<FULL>(width, height, source, result, coverage, d, params, x0, y0,
                            teaCellMean(source, width, height, t, x0, y0), 0, height);
        if (y0 % (8 * t) == 0)
            C_AddMessage(mp_progress::_category, mp_progress::_progressstart + float(y0) / float(height) *
                                                                                     mp_progress::_progressdelta);
    }
    if (FULL)
        teaUncovered(width, source, result, coverage, params, 0, npix);
    return !MP_frameCancelled();
}

// The banded form: the cells' means first (bands of cell rows), then every
// band of pixel rows clears its rows and draws on them every sphere that
// reaches them, in the order of the routine above. Each pixel sees the
// same spheres in the same order, so it ends the same.
struct TeaJob {
    int width = 0, height = 0, cellsAcross = 0;
    const unsigned short *source = nullptr;
    unsigned short *result = nullptr;
    float *coverage = nullptr;
    MP_float3 *means = nullptr;
    BubbleTeaDerived d;
    bool full = false;
};
TeaJob g_tea;

void teaMeanRows(TaskFuncParams tp)
{
    const TeaJob &j = g_tea;
    for (int cy = tp.y_start; cy < tp.y_end; ++cy)
        for (int cx = 0; cx < j.cellsAcross; ++cx)
            j.means[std::size_t(cy) * std::size_t(j.cellsAcross) + std::size_t(cx)] =
                teaCellMean(j.source, j.width, j.height, j.d.t, cx * j.d.t, cy * j.d.t);
}

template <bool FULL> void teaBandRows(TaskFuncParams tp)
{
    const TeaJob &j = g_tea;
    const int t = j.d.t;
    const std::size_t W = std::size_t(j.width);
    const std::size_t from = std::size_t(tp.y_start) * W, to = std::size_t(tp.y_end) * W;
    std::memset(j.result + 3 * from, 0, (to - from) * 6u);
    std::memset(j.coverage + from, 0, (to - from) * sizeof(float));
    // A sphere reaches at most (1 + D) t below its cell's top and D t above
    // it, D < 1: the cell rows two before the band to one after it.
    const int cellsDown = (j.height + t - 1) / t;
    const int cy0 = MP_imax(0, tp.y_start / t - 2), cy1 = MP_imin(cellsDown, tp.y_end / t + 2);
    for (int cy = cy0; cy < cy1; ++cy)
        for (int cx = 0; cx < j.cellsAcross; ++cx)
            teaSphere<FULL>(j.width, j.height, j.source, j.result, j.coverage, j.d, tp.params, cx * t, cy * t,
                            j.means[std::size_t(cy) * std::size_t(j.cellsAcross) + std::size_t(cx)], tp.y_start,
                            tp.y_end);
    if (FULL)
        teaUncovered(j.width, j.source, j.result, j.coverage, tp.params, from, to);
}

} // namespace

void MP_bubbleTeaOneThreadForTest(bool on) { g_teaOneThread = on; }
void MP_bubbleTeaFailMeansForTest(bool on) { g_teaFailMeans = on; }
void MP_Task_calcPixelBubble(TaskFuncParams tp) { teaBandRows<true>(tp); }
void MP_Task_calcPixelBubbleReduced(TaskFuncParams tp) { teaBandRows<false>(tp); }

namespace {

// Whether the table of cell means can be had: it lies in the scratch
// buffer beside the output image, so only the test hook says no.
bool teaMeansAvailable() { return !g_teaFailMeans; }

// A table's bytes rounded up to 64, so that the next table of a run in the
// scratch buffer's extra part starts on a 64-byte boundary.
std::uint64_t teaAlign(std::uint64_t bytes) { return (bytes + 63u) & ~std::uint64_t(63u); }

// A render below the full size shows the full-size spheres made smaller:
// the full size's cells (their size, rounded as at the full size, and
// their places) and spheres are drawn on a lattice of S x S points a
// pixel, q = psf S points to a full-size pixel, each point standing for
// the full-size position of its centre; each pixel then takes its points'
// mean, black where no sphere lies, through the layer step. Across and down
// each axis has its own q, the render's side over the full size's: the
// scale is the long side's share, and the short side, truncated, covers up
// to a pixel more of the full size than the scale says (a card of a
// 1920 x 1200 photograph at 254 x 158 stands for 7.56 full-size pixels
// across and 7.59 down), so one q put the bottom cells' spheres most of a
// render pixel too high.
struct TeaLatticeJob {
    int width = 0, height = 0, S = 1; // the render and its points a pixel
    int lw = 0, lh = 0;               // the lattice
    int fullW = 0, fullH = 0;         // the full size the render stands for
    int cellsAcross = 0, cellsDown = 0;
    float q = 1.0f, qy = 1.0f;        // lattice points to a full-size pixel, across and down
    const unsigned short *source = nullptr;
    unsigned short *result = nullptr;
    float *coverage = nullptr;
    MP_float3 *means = nullptr;
    BubbleTeaDerived d; // at the full size
};
TeaLatticeJob g_teaLattice;

// The full-size side a side of a render at scale `scale` stands for: at the
// render's own scale the run's full size's (its short side is truncated,
// and the cells' size is a share of the full size's short side), at the
// smaller scale of a lattice that bounds its cells the side made that
// small.
int teaFullSide(int side, float scale, const MP_RenderScale &rs, bool horizontal)
{
    if (scale == rs.scale)
        return MP_imin(horizontal ? rs.fullWidth : rs.fullHeight, 1 << 24);
    return MP_imax(1, int(std::min(double(side) / double(scale) + 0.5, double(1 << 24))));
}

// The first lattice point whose full-size pixel lies at or after f.
int teaFirst(float q, int f, int points)
{
    return MP_iclamp(int(std::ceil(float(f) * q - 0.5f)), 0, points);
}

// A cell's mean over the lattice points in it (the render's pixels under
// them), or the render's pixel under its centre when no point falls in it.
void teaLatticeMeanRows(TaskFuncParams tp)
{
    const TeaLatticeJob &j = g_teaLattice;
    const int t = j.d.t;
    const std::size_t W = std::size_t(j.width);
    for (int cy = tp.y_start; cy < tp.y_end; ++cy) {
        const int y0 = cy * t, y1 = MP_imin(j.fullH, y0 + t);
        const int Y0 = teaFirst(j.qy, y0, j.lh), Y1 = teaFirst(j.qy, y1, j.lh);
        for (int cx = 0; cx < j.cellsAcross; ++cx) {
            const int x0 = cx * t, x1 = MP_imin(j.fullW, x0 + t);
            const int X0 = teaFirst(j.q, x0, j.lw), X1 = teaFirst(j.q, x1, j.lw);
            double sum[3] = {0.0, 0.0, 0.0};
            for (int Y = Y0; Y < Y1; ++Y)
                for (int X = X0; X < X1; ++X) {
                    const unsigned short *sp = j.source + 3 * (std::size_t(Y / j.S) * W + std::size_t(X / j.S));
                    sum[0] += sp[0], sum[1] += sp[1], sum[2] += sp[2];
                }
            float n = float((Y1 - Y0) * (X1 - X0));
            if (!(n > 0.0f)) {
                const int X = MP_iclamp(int(float(x0 + x1) * 0.5f * j.q), 0, j.lw - 1);
                const int Y = MP_iclamp(int(float(y0 + y1) * 0.5f * j.qy), 0, j.lh - 1);
                const unsigned short *sp = j.source + 3 * (std::size_t(Y / j.S) * W + std::size_t(X / j.S));
                sum[0] = sp[0], sum[1] = sp[1], sum[2] = sp[2], n = 1.0f;
            }
            j.means[std::size_t(cy) * std::size_t(j.cellsAcross) + std::size_t(cx)] = {
                float(sum[0]) * MP_FRAME_C / n, float(sum[1]) * MP_FRAME_C / n, float(sum[2]) * MP_FRAME_C / n};
        }
    }
}

// The spheres on the lattice rows [Y0, Y1): every sphere that reaches
// them, in the full size's order, by the full size's rule at each point's
// full-size position.
void teaLatticeBandRows(TaskFuncParams tp)
{
    const TeaLatticeJob &j = g_teaLattice;
    const BubbleTeaDerived &d = j.d;
    const int t = d.t;
    const float g = d.g, k = d.k, lx = d.lx, ly = d.ly, cell = float(t);
    const float norm = lx * lx + ly * ly + 1.0f;
    const std::size_t LW = std::size_t(j.lw), W = std::size_t(j.width);
    const std::size_t from = std::size_t(tp.y_start) * LW, to = std::size_t(tp.y_end) * LW;
    std::memset(j.result + 3 * from, 0, (to - from) * 6u);
    std::memset(j.coverage + from, 0, (to - from) * sizeof(float));
    const float inv = 1.0f / j.q, invY = 1.0f / j.qy;
    // The full-size rows the band covers; a sphere reaches at most
    // (1 + D) t below its cell's top and D t above it, D < 1.
    const int fy0 = int(float(tp.y_start) * invY), fy1 = int(float(tp.y_end) * invY) + 1;
    const int cy0 = MP_imax(0, fy0 / t - 2), cy1 = MP_imin(j.cellsDown, fy1 / t + 2);
    for (int cy = cy0; cy < cy1; ++cy)
        for (int cx = 0; cx < j.cellsAcross; ++cx) {
            const MP_float3 a = j.means[std::size_t(cy) * std::size_t(j.cellsAcross) + std::size_t(cx)];
            const int x0 = cx * t, y0 = cy * t;
            const int x1 = MP_imin(j.fullW, x0 + t), y1 = MP_imin(j.fullH, y0 + t);
            const float rho = (a.x + a.y + a.z + 0.5f) * 0.3333f * g;
            const float D = rho / g * 0.5f;
            const int cxc = (x0 + x1) >> 1, cyc = (y0 + y1) >> 1;
            const float rho2 = rho * rho, rhoE = rho + 0.001f;
            const int xa = MP_imax(0, x0 - int(float(t) * D)), xb = MP_imin(j.fullW, x0 + int(float(t) * (1.0f + D)));
            const int ya = MP_imax(0, y0 - int(D * float(t))), yb = MP_imin(j.fullH, y0 + int((1.0f + D) * float(t)));
            const int X0 = teaFirst(j.q, xa, j.lw), X1 = teaFirst(j.q, xb, j.lw);
            const int Y0 = MP_imax(tp.y_start, teaFirst(j.qy, ya, j.lh));
            const int Y1 = MP_imin(tp.y_end, teaFirst(j.qy, yb, j.lh));
            for (int Y = Y0; Y < Y1; ++Y) {
                const float dy = (float(Y) + 0.5f) * invY - 0.5f - float(cyc);
                const float rest = rho2 - dy * dy;
                if (!(rest > 0.0f))
                    continue;
                const float ny = dy / cell;
                const unsigned short *srow = j.source + 3 * (std::size_t(Y / j.S) * W);
                for (int X = X0; X < X1; ++X) {
                    const float dx = (float(X) + 0.5f) * inv - 0.5f - float(cxc);
                    if (!(dx * dx < rest))
                        continue;
                    const float u = 1.0f - std::sqrt(dx * dx + dy * dy) / rhoE;
                    const std::size_t p = std::size_t(Y) * LW + std::size_t(X);
                    if (!(j.coverage[p] < u))
                        continue;
                    j.coverage[p] = u;
                    const float h = std::sqrt(u);
                    const float nx = dx / cell;
                    const float dd = (lx * nx + ly * ny + h) / (std::sqrt(nx * nx + ny * ny + h * h) * norm);
                    float d16 = dd * dd;
                    d16 *= d16, d16 *= d16, d16 *= d16;
                    const float light = d16 + h;
                    const MP_float3 sv = MP_frameLoad(srow + 3 * std::size_t(X / j.S));
                    const MP_float3 c = {(sv.x * k + a.x * (1.0f - k)) * light, (sv.y * k + a.y * (1.0f - k)) * light,
                                         (sv.z * k + a.z * (1.0f - k)) * light};
                    MP_frameStore(j.result + 3 * p, c);
                }
            }
        }
}

// The lattice of a render below the full size: its points, the full size
// it stands for and the full size's cells. Far below the full size, where
// the full size's cells would be fewer than kTeaCellPoints points each,
// the cells of a smaller full size, so that the cells, their means and the
// spheres drawn stay within the lattice's points: a card of a large
// photograph drew hundreds of millions of cells, most seen by no point.
TeaLatticeJob teaLatticePlan(int width, int height, int S, const MP_RenderScale &rs, float raster, float structure,
                             float lightX, float lightY)
{
    const float psf = rs.scale;
    TeaLatticeJob j;
    j.width = width, j.height = height, j.S = S;
    j.lw = width * S, j.lh = height * S;
    const std::size_t points = std::size_t(j.lw) * std::size_t(j.lh);
    float scale = psf;
    for (int pass = 0; pass < 8; ++pass) {
        j.fullW = teaFullSide(width, scale, rs, true), j.fullH = teaFullSide(height, scale, rs, false);
        j.d = MP_bubbleTeaDerived(j.fullW, j.fullH, raster, structure, lightX, lightY);
        j.cellsAcross = (j.fullW + j.d.t - 1) / j.d.t, j.cellsDown = (j.fullH + j.d.t - 1) / j.d.t;
        const double cells = double(j.cellsAcross) * double(j.cellsDown),
                     most = double(points) / kTeaCellPoints + 4096.0;
        if (cells <= most)
            break;
        scale *= float(std::sqrt(cells / most)) * 1.01f;
    }
    j.q = j.qy = scale * float(S);
    if (scale == psf && !rs.full()) {
        j.q = float(S) * float(width) / float(j.fullW);
        j.qy = float(S) * float(height) / float(j.fullH);
    }
    return j;
}

// Bytes of a lattice's tables: its picture, its coverage and the cells'
// means.
std::uint64_t teaLatticeBytes(const TeaLatticeJob &j)
{
    const std::uint64_t points = std::uint64_t(j.lw) * std::uint64_t(j.lh);
    return teaAlign(points * 6u) + teaAlign(points * sizeof(float)) +
           std::uint64_t(j.cellsAcross) * std::uint64_t(j.cellsDown) * sizeof(MP_float3);
}

struct TeaFinish {
    unsigned short *out = nullptr;
    bool blend = false;
};
TeaFinish g_teaFinish;

// Each pixel of the rows [y_start, y_end) the mean of its S x S points,
// through the layer step when blending.
void teaLatticePixelRows(TaskFuncParams tp)
{
    const TeaLatticeJob &j = g_teaLattice;
    const int S = j.S, width = j.width;
    const std::size_t LW = std::size_t(j.lw);
    const float n = float(S * S);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        for (int x = 0; x < width; ++x) {
            float sum[3] = {0.0f, 0.0f, 0.0f};
            for (int jj = 0; jj < S; ++jj)
                for (int i = 0; i < S; ++i) {
                    const unsigned short *lp =
                        j.result + 3 * ((std::size_t(y) * S + jj) * LW + std::size_t(x) * S + i);
                    sum[0] += float(lp[0]), sum[1] += float(lp[1]), sum[2] += float(lp[2]);
                }
            const std::size_t p = 3 * (std::size_t(y) * std::size_t(width) + std::size_t(x));
            unsigned short *out = g_teaFinish.out;
            const MP_float3 m = {sum[0] / n * MP_FRAME_C, sum[1] / n * MP_FRAME_C, sum[2] / n * MP_FRAME_C};
            if (!g_teaFinish.blend) {
                MP_frameStore(out + p, m);
                continue;
            }
            const MP_float3 s = MP_frameLoad(j.source + p);
            float w = 1.0f;
            if (MP_entrySelected<true>(tp.params, x, y, out + p, s, &w))
                MP_entryStoreFull(out + p, s, m, w);
        }
    }
}

// Draws the lattice `j` (its tables at `tables`, teaLatticeBytes long) and
// takes each pixel's mean into `out`.
bool bubbleTeaLattice(TeaLatticeJob j, void *tables, const unsigned short *source, unsigned short *out, bool blend,
                      MP_Params *params)
{
    const std::uint64_t points = std::uint64_t(j.lw) * std::uint64_t(j.lh);
    auto *at = static_cast<unsigned char *>(tables);
    j.result = reinterpret_cast<unsigned short *>(at), at += teaAlign(points * 6u);
    j.coverage = reinterpret_cast<float *>(at), at += teaAlign(points * sizeof(float));
    j.means = reinterpret_cast<MP_float3 *>(at);
    j.source = source;
    g_teaLattice = j;
    g_teaFinish = {out, blend};
    const TaskFuncParams tp = MP_frameTask(params);
    return MP_frameRunRows(teaLatticeMeanRows, tp, j.cellsDown, MP_frameBands()) &&
           MP_frameRunMain(teaLatticeBandRows, tp, j.lh, 8) &&
           MP_frameRunRows(teaLatticePixelRows, tp, j.height, MP_frameBands());
}

} // namespace

MP_EFFECT_ENTRY(Bubble)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const BubbleTeaDerived d =
        MP_bubbleTeaDerived(width, height, MP_frameSlider(params, 0), MP_frameSlider(params, 1),
                            MP_frameSlider(params, 2, 0), MP_frameSlider(params, 2, 1));
    const std::size_t npix = MP_framePixels(width, height);
    // At most 8 M lattice points, 10 bytes each, and up to 4 a pixel across;
    // more on a card or a first render so far below the full size that the
    // full size's cells would be less than 4 points across (up to one point
    // a full-size pixel, and kTeaMostPoints a pixel across).
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    const float psf = rs.scale;
    int most = 4;
    if (!rs.full()) {
        const BubbleTeaDerived f =
            MP_bubbleTeaDerived(teaFullSide(width, psf, rs, true), teaFullSide(height, psf, rs, false),
                                MP_frameSlider(params, 0), d.k,
                                d.lx + 0.5f, d.ly + 0.5f);
        most = MP_iclamp(int(std::ceil(4.0f / (float(f.t) * psf))), 4, kTeaMostPoints);
    }
    // A render below the full size always draws the full size's cells on
    // the lattice, at one point a pixel where more would pass the bound: a
    // large preview (a 24-megapixel photograph's at 0.4) fell back to the
    // cells of its own raster and lay 22 levels from the saved result.
    const int S = rs.lattice(std::size_t(1) << 23, most);
    const bool lattice = S > 1 || !rs.full();
    const int cellsAcross = (width + d.t - 1) / d.t, cellsDown = (height + d.t - 1) / d.t;
    // Every table lies beside the output image in the scratch buffer, which
    // later runs reuse: at the full size the coverage of every pixel and
    // the cells' means, on a finer lattice its picture, coverage and means.
    TeaLatticeJob plan;
    MP_EntryPass pass;
    if (lattice) {
        plan = teaLatticePlan(width, height, S, rs, MP_frameSlider(params, 0), d.k, d.lx + 0.5f, d.ly + 0.5f);
        pass.extraBytes = teaLatticeBytes(plan);
    } else {
        pass.extraBytes = teaAlign(std::uint64_t(npix) * sizeof(float)) +
                          std::uint64_t(cellsAcross) * std::uint64_t(cellsDown) * sizeof(MP_float3);
    }
    if (!MP_entryBegin(&pass, width, height, source, params, 3, 4, -1, false))
        return -1;
    const bool full = MP_entryIsFull(params);
    if (!teaMeansAvailable() && (lattice || !g_teaOneThread)) {
        // No memory for the cells' means: a failure, not a cancel.
        MP_entryFinish(&pass, false, destination, width, height);
        return -1;
    }
    bool ok;
    if (lattice) {
        ok = bubbleTeaLattice(plan, pass.extra, source, pass.out, full, params);
    } else {
        auto *coverage = static_cast<float *>(pass.extra);
        auto *means = reinterpret_cast<MP_float3 *>(static_cast<unsigned char *>(pass.extra) +
                                                    teaAlign(std::uint64_t(npix) * sizeof(float)));
        if (g_teaOneThread) {
            ok = full ? bubbleTeaSpheres<true>(width, height, source, pass.out, coverage, d, params)
                      : bubbleTeaSpheres<false>(width, height, source, pass.out, coverage, d, params);
        } else {
            g_tea = {width, height, cellsAcross, source, pass.out, coverage, means, d, full};
            const TaskFuncParams tp = MP_frameTask(params);
            ok = MP_frameRunRows(teaMeanRows, tp, cellsDown, MP_frameBands()) &&
                 MP_frameRunMain(full ? MP_Task_calcPixelBubble : MP_Task_calcPixelBubbleReduced, tp, height, 8);
        }
    }
    return MP_entryFinish(&pass, ok, destination, width, height);
}
