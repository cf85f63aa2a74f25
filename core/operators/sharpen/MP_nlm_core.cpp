#include "core/operators/sharpen/MP_nlm_core.h"

#include "core/runtime/MP_progress.h"
#include "core/runtime/MP_simd.h"

#include <atomic>
#include <cmath>
#include <cstdlib>

MP_NlmBlock MP_nlmBlock;

namespace {

typedef float v4sf __attribute__((vector_size(16)));

constexpr int shapePoints(int K) { return K == 1 ? 5 : (K == 2 ? 13 : 21); }

// Patch shape of size K: the diamond |di| + |dj| <= K, for K = 3 without
// its four tips.
bool inShape(int K, int di, int dj)
{
    if (std::abs(di) + std::abs(dj) > K)
        return false;
    return K != 3 || (std::abs(di) <= 2 && std::abs(dj) <= 2);
}

// What one main task needs, built once per task call.
struct Ctx {
    const float *work = nullptr;
    const float *lum = nullptr;
    const float *tab = nullptr;
    int W = 0, H = 0, K = 1, L = 0;
    float G[2 * MP_NLM_KMAX + 1][2 * MP_NLM_KMAX + 1] = {};
    std::ptrdiff_t off[21] = {}; // interior patch: offsets in the luminance plane
    float wN[21] = {};           // and their normalised weights
    float *dist = nullptr;       // (2L + 1)^2 distances of the interior path
};

// Fills the context from the task block; false when the distance buffer
// cannot be had.
bool initCtx(Ctx &c, int K)
{
    const MP_NlmBlock &b = MP_nlmBlock;
    c.work = b.work;
    c.lum = b.lum;
    c.tab = MP_temp_table;
    c.W = b.width;
    c.H = b.height;
    c.K = MP_iclamp(K, 1, 3);
    c.L = MP_iclamp(b.L, 0, MP_NLM_LMAX);
    const float a = b.a;
    const float inva = 1.0f / (a * a);
    for (int di = -c.K; di <= c.K; ++di)
        for (int dj = -c.K; dj <= c.K; ++dj)
            c.G[di + MP_NLM_KMAX][dj + MP_NLM_KMAX] = std::exp(-float(dj * dj + di * di) * inva);
    float S = 0.0f;
    for (int di = -c.K; di <= c.K; ++di)
        for (int dj = -c.K; dj <= c.K; ++dj)
            if (inShape(c.K, di, dj))
                S += c.G[di + MP_NLM_KMAX][dj + MP_NLM_KMAX];
    const float norm = 65535.0f / S;
    int n = 0;
    for (int di = -c.K; di <= c.K; ++di)
        for (int dj = -c.K; dj <= c.K; ++dj)
            if (inShape(c.K, di, dj)) {
                c.off[n] = std::ptrdiff_t(di) * c.W + dj;
                c.wN[n] = c.G[di + MP_NLM_KMAX][dj + MP_NLM_KMAX] * norm;
                ++n;
            }
    const std::uint64_t side = std::uint64_t(2 * c.L + 1);
    c.dist = static_cast<float *>(MP_frameAlloc((side * side + MP_NLM_PAD) * sizeof(float)));
    return c.dist != nullptr;
}

inline float weightAt(const float *tab, float d)
{
    // d is a mean of squared differences scaled to 0..65535; the test keeps
    // a rounding overshoot (or a NaN) inside the table.
    return tab[d < 65535.0f ? int(d) : 65535];
}

// Interior path: every candidate's patch lies inside the image. First all
// distances of the window, then their weights and the colour sums.
template <int K>
MP_NlmSums interiorSums(const Ctx &c, int x, int y)
{
    constexpr int NP = shapePoints(K);
    const int L = c.L;
    const std::ptrdiff_t W = c.W;
    const float *l0 = c.lum + std::ptrdiff_t(y) * W + x;
    float cen[NP];
    std::ptrdiff_t off[NP];
    float wN[NP];
    for (int k = 0; k < NP; ++k) {
        off[k] = c.off[k];
        wN[k] = c.wN[k];
        cen[k] = l0[off[k]];
    }
    // Distances of one candidate row four candidates at a time: lane i of
    // a block holds candidate column x - hw + 4b + i. Lanes past the row's
    // end compute throwaway values that the next row overwrites (the
    // distance buffer and the luminance plane carry a few floats of
    // padding for them). Each lane adds its terms in the same order as a
    // scalar loop would.
    float *dist = c.dist;
    int n = 0;
    for (int dy = -L; dy <= L; ++dy) {
        const int hw = L - (dy < 0 ? -dy : dy);
        const int len = 2 * hw + 1;
        const float *row = l0 + dy * W - hw;
        for (int b = 0; b < len; b += 4) {
            const float *base = row + b;
            v4sf acc = {0.0f, 0.0f, 0.0f, 0.0f};
            for (int k = 0; k < NP; ++k) {
                v4sf v;
                __builtin_memcpy(&v, base + off[k], sizeof v);
                v = v - cen[k];
                acc = acc + wN[k] * (v * v);
            }
            __builtin_memcpy(dist + n + b, &acc, sizeof acc);
        }
        n += len;
    }
    MP_NlmSums s{0.0f, 0.0f, 0.0f, 0.0f};
    n = 0;
    for (int dy = -L; dy <= L; ++dy) {
        const int hw = L - (dy < 0 ? -dy : dy);
        const float *q = c.work + ((std::ptrdiff_t(y) + dy) * W + x - hw) * 4;
        for (int dx = -hw; dx <= hw; ++dx, q += 4) {
            const float w = weightAt(c.tab, dist[n++]);
            s.w += w;
            s.r += w * q[0];
            s.g += w * q[1];
            s.b += w * q[2];
        }
    }
    return s;
}

// Border path: the window and the patches are cut so that every patch
// point read lies in the image; each distance is renormalised to the points
// taken.
MP_NlmSums borderSums(const Ctx &c, int x, int y)
{
    const int K = c.K, L = c.L, W = c.W, H = c.H;
    const std::ptrdiff_t Wp = W;
    const int pt = MP_imax(0, y - K) - y;
    const int pb = MP_imin(H - 1, y + K) - y;
    const int xl = (x - K < 0) ? -x : -K;
    const int xr = (x + K > W - 1) ? W - 1 - x : K;
    const int y0 = MP_imax(0, y - L + pt) - pt;
    const int y1 = MP_imin(H - 1, y + L + pb) - pb;
    MP_NlmSums s{0.0f, 0.0f, 0.0f, 0.0f};
    for (int yp = y0; yp <= y1; ++yp) {
        const int hw = L - std::abs(yp - y);
        const int lo = (x + xl - hw < 0) ? -(x + xl) : -hw;
        const int hi = (x + xr + hw > W - 1) ? W - 1 - (x + xr) : hw;
        for (int xp = x + lo; xp <= x + hi; ++xp) {
            float D = 0.0f, S = 0.0f;
            for (int di = pt; di <= pb; ++di) {
                if (K == 3 && (di == 3 || di == -3))
                    continue;
                const int hwp = K - std::abs(di);
                const float *lc = c.lum + (std::ptrdiff_t(yp) + di) * Wp + xp;
                const float *lp = c.lum + (std::ptrdiff_t(y) + di) * Wp + x;
                for (int dj = MP_imax(xl, -hwp); dj <= MP_imin(xr, hwp); ++dj) {
                    if (K == 3 && (dj > 2 || dj < -2))
                        continue;
                    const float g = c.G[di + MP_NLM_KMAX][dj + MP_NLM_KMAX];
                    const float t = lc[dj] - lp[dj];
                    D += g * (t * t);
                    S += g;
                }
            }
            const float w = weightAt(c.tab, D * (65535.0f / S));
            const float *q = c.work + (std::ptrdiff_t(yp) * Wp + xp) * 4;
            s.w += w;
            s.r += w * q[0];
            s.g += w * q[1];
            s.b += w * q[2];
        }
    }
    return s;
}

// Group path: kGroup pixels side by side, x .. x + kGroup - 1, all of them
// interior. Each vector lane is one pixel: its distance to a candidate,
// the candidate's weight and the pixel's four sums, with the operations of
// interiorSums in the same order (the candidates row by row, each row from
// left to right), so every pixel comes out bit for bit as on its own. The
// sums of four pixels lie side by side in one vector as (w, r, g, b), the
// weight multiplying (1, R, G, B) of the candidate: w x 1 is w.
constexpr int kGroup = 16;
typedef float v16sf __attribute__((vector_size(64)));
typedef int v16si __attribute__((vector_size(64)));

// Whole-vector loads through a reference: a 64-byte vector passed by
// value would change the calling convention between the builds.
inline void load16(v16sf &v, const float *p) { __builtin_memcpy(&v, p, sizeof v); }

template <int K> MP_SIMD_BODY void groupSumsBody(const Ctx &c, int x, int y, MP_NlmSums *out)
{
    constexpr int NP = shapePoints(K);
    const int L = c.L;
    const std::ptrdiff_t W = c.W;
    const float *l0 = c.lum + std::ptrdiff_t(y) * W + x;
    v16sf cen[NP];
    for (int k = 0; k < NP; ++k)
        load16(cen[k], l0 + c.off[k]);
    const v16si lastOfFour = {0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1};
    v16sf acc[4] = {};
    alignas(64) float wv[kGroup];
    for (int dy = -L; dy <= L; ++dy) {
        const int hw = L - (dy < 0 ? -dy : dy);
        const float *row = l0 + dy * W;
        const float *q = c.work + ((std::ptrdiff_t(y) + dy) * W + x) * 4;
        for (int dx = -hw; dx <= hw; ++dx) {
            const float *base = row + dx;
            v16sf d = {};
            for (int k = 0; k < NP; ++k) {
                v16sf v;
                load16(v, base + c.off[k]);
                v = v - cen[k];
                d = d + c.wN[k] * (v * v);
            }
            // weightAt: a distance at or above the table's end, or NaN,
            // reads its last entry.
            const v16sf dd = d < 65535.0f ? d : v16sf{} + 65535.0f;
            const v16si idx = __builtin_convertvector(dd, v16si);
            for (int j = 0; j < kGroup; ++j)
                wv[j] = c.tab[idx[j]];
            v16sf w;
            load16(w, wv);
            const float *qd = q + std::ptrdiff_t(dx) * 4;
            const v16sf one = v16sf{} + 1.0f;
            v16sf q0, q1, q2, q3;
            load16(q0, qd), load16(q1, qd + 16), load16(q2, qd + 32), load16(q3, qd + 48);
            acc[0] += __builtin_shufflevector(w, w, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3) *
                      (lastOfFour ? one : q0);
            acc[1] += __builtin_shufflevector(w, w, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7) *
                      (lastOfFour ? one : q1);
            acc[2] += __builtin_shufflevector(w, w, 8, 8, 8, 8, 9, 9, 9, 9, 10, 10, 10, 10, 11, 11, 11, 11) *
                      (lastOfFour ? one : q2);
            acc[3] += __builtin_shufflevector(w, w, 12, 12, 12, 12, 13, 13, 13, 13, 14, 14, 14, 14, 15, 15, 15, 15) *
                      (lastOfFour ? one : q3);
        }
    }
    for (int j = 0; j < kGroup; ++j) {
        const v16sf &a = acc[j / 4];
        const int l = 4 * (j % 4);
        out[j] = MP_NlmSums{a[l + 3], a[l], a[l + 1], a[l + 2]};
    }
}
template <int K> constexpr auto groupSums = &MP_SimdBuilds<&groupSumsBody<K>>::call;

// Test hook: every pixel through pixelSums.
std::atomic<bool> g_nlmPerPixel{false};

template <int K>
inline MP_NlmSums pixelSums(const Ctx &c, int x, int y)
{
    const int r = c.L + K;
    if (x - r >= 0 && x + r <= c.W - 1 && y - r >= 0 && y + r <= c.H - 1)
        return interiorSums<K>(c, x, y);
    return borderSums(c, x, y);
}

// One main task: rows [y_start, y_end) of the chunk, in blocks of kGroup
// columns: blocks x_start, x_start + B, ... (B = band_count), so that
// every task gets its share of the slower border pixels. A block whose
// pixels are all interior goes through the group path.
template <int K, bool FULL, int MODE>
void mainTask(TaskFuncParams tp)
{
    Ctx c;
    if (!initCtx(c, K)) {
        if (MP_frameBlock.failure)
            MP_frameBlock.failure->set();
        return;
    }
    const MP_Params *params = tp.params;
    unsigned short *out = MP_nlmBlock.output;
    const float *tone = MP_temp2_table;
    const int B = tp.band_count > 0 ? tp.band_count : 1;
    const std::ptrdiff_t W = c.W;
    const int r = c.L + K;
    const bool groups = !g_nlmPerPixel.load(std::memory_order_relaxed);
    // The pixel's selection weight; a pixel outside the selection keeps
    // its colour.
    auto selected = [&](int x, int y, float *sel) {
        *sel = 1.0f;
        if (!FULL)
            return true;
        *sel = MP_frameSelection(params, x, y);
        if (*sel > 0.0f)
            return true;
        const std::ptrdiff_t i = std::ptrdiff_t(y) * W + x;
        const float *px = c.work + i * 4;
        MP_frameStore(out + i * 3, MP_float3{px[0], px[1], px[2]});
        return false;
    };
    auto finish = [&](int x, int y, float sel, const MP_NlmSums &s) {
        const std::ptrdiff_t i = std::ptrdiff_t(y) * W + x;
        const float *px = c.work + i * 4;
        const MP_float3 cc{px[0], px[1], px[2]};
        unsigned short *o = out + i * 3;
        const float t = tone[int(px[3] * 65535.0f) & 0xFFFF];
        MP_float3 v;
        if (MODE == MP_NLM_SHARPEN) {
            const float inv = 1.0f / s.w;
            const MP_float3 m{s.r * inv, s.g * inv, s.b * inv};
            const MP_float3 e{cc.x + cc.x - m.x, cc.y + cc.y - m.y, cc.z + cc.z - m.z};
            const float u = 1.0f - t;
            v = {cc.x * u + (e.x + (e.x - cc.x) * 0.2f) * t, cc.y * u + (e.y + (e.y - cc.y) * 0.2f) * t,
                 cc.z * u + (e.z + (e.z - cc.z) * 0.2f) * t};
        } else {
            const float f = t / s.w;
            const float u = 1.0f - t;
            v = {cc.x * u + s.r * f, cc.y * u + s.g * f, cc.z * u + s.b * f};
        }
        if (FULL)
            MP_frameStore(o, MP_frameLayerBlend(cc, v, sel));
        else
            MP_frameStore(o, v);
    };
    MP_NlmSums sums[kGroup];
    // A row of the widest windows is many milliseconds on a large picture,
    // and on one thread one task has every column of it (half a second at
    // the largest radius): a cancel is looked at before each row and after
    // every kLookGroups groups of a row.
    constexpr int kLookGroups = 16;
    int groupsLeft = kLookGroups;
    bool stop = false;
    for (int y = tp.y_start; y < tp.y_end && !stop; ++y) {
        if (MP_frameCancelled())
            break;
        const bool rowInterior = y - r >= 0 && y + r <= c.H - 1;
        for (int x0 = tp.x_start * kGroup; x0 < c.W; x0 += B * kGroup) {
            if (--groupsLeft == 0) {
                groupsLeft = kLookGroups;
                if (MP_frameCancelled()) {
                    stop = true;
                    break;
                }
            }
            const int x1 = MP_imin(c.W, x0 + kGroup);
            const bool group = groups && rowInterior && x1 - x0 == kGroup && x0 - r >= 0 && x1 - 1 + r <= c.W - 1;
            if (group)
                groupSums<K>(c, x0, y, sums);
            for (int x = x0; x < x1; ++x) {
                float sel;
                if (selected(x, y, &sel))
                    finish(x, y, sel, group ? sums[x - x0] : pixelSums<K>(c, x, y));
            }
        }
    }
    MP_frameFree(c.dist);
}

MP_TaskFunction pickTask(MP_NlmMode mode, int K, bool full)
{
    static const MP_TaskFunction tasks[2][3][2] = {
        {{MP_Task_calcPixelHDLumSharpenk1Reduced, MP_Task_calcPixelHDLumSharpenk1},
         {MP_Task_calcPixelHDLumSharpenk2Reduced, MP_Task_calcPixelHDLumSharpenk2},
         {MP_Task_calcPixelHDLumSharpenk3Reduced, MP_Task_calcPixelHDLumSharpenk3}},
        {{MP_Task_calcPixelDeNoiseLumHDk1Reduced, MP_Task_calcPixelDeNoiseLumHDk1},
         {MP_Task_calcPixelDeNoiseLumHDk2Reduced, MP_Task_calcPixelDeNoiseLumHDk2},
         {MP_Task_calcPixelDeNoiseLumHDk3Reduced, MP_Task_calcPixelDeNoiseLumHDk3}},
    };
    if (K < 1 || K > 3)
        return nullptr;
    return tasks[mode == MP_NLM_DENOISE ? 1 : 0][K - 1][full ? 1 : 0];
}

} // namespace

// ---- Named tasks ----------------------------------------------------------------

void MP_Task_calcPixelHDLumSharpenk1(TaskFuncParams tp) { mainTask<1, true, MP_NLM_SHARPEN>(tp); }
void MP_Task_calcPixelHDLumSharpenk2(TaskFuncParams tp) { mainTask<2, true, MP_NLM_SHARPEN>(tp); }
void MP_Task_calcPixelHDLumSharpenk3(TaskFuncParams tp) { mainTask<3, true, MP_NLM_SHARPEN>(tp); }
void MP_Task_calcPixelHDLumSharpenk1Reduced(TaskFuncParams tp) { mainTask<1, false, MP_NLM_SHARPEN>(tp); }
void MP_Task_calcPixelHDLumSharpenk2Reduced(TaskFuncParams tp) { mainTask<2, false, MP_NLM_SHARPEN>(tp); }
void MP_Task_calcPixelHDLumSharpenk3Reduced(TaskFuncParams tp) { mainTask<3, false, MP_NLM_SHARPEN>(tp); }
void MP_Task_calcPixelDeNoiseLumHDk1(TaskFuncParams tp) { mainTask<1, true, MP_NLM_DENOISE>(tp); }
void MP_Task_calcPixelDeNoiseLumHDk2(TaskFuncParams tp) { mainTask<2, true, MP_NLM_DENOISE>(tp); }
void MP_Task_calcPixelDeNoiseLumHDk3(TaskFuncParams tp) { mainTask<3, true, MP_NLM_DENOISE>(tp); }
void MP_Task_calcPixelDeNoiseLumHDk1Reduced(TaskFuncParams tp) { mainTask<1, false, MP_NLM_DENOISE>(tp); }
void MP_Task_calcPixelDeNoiseLumHDk2Reduced(TaskFuncParams tp) { mainTask<2, false, MP_NLM_DENOISE>(tp); }
void MP_Task_calcPixelDeNoiseLumHDk3Reduced(TaskFuncParams tp) { mainTask<3, false, MP_NLM_DENOISE>(tp); }

// Weight table exp(-(i/65535)^2 / h^2) and the tone-spline table (row from
// the frame's task block) over [y_start, y_end).
void MP_TaskPre2_calcPixelHDLumSharpen(TaskFuncParams tp)
{
    const float h = MP_nlmBlock.h;
    const float inv = 1.0f / (h * h);
    const float c = MP_FRAME_C;
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        const float fi = float(i);
        MP_temp_table[i] = std::exp(-((fi * (fi * c)) * c) * inv);
    }
    MP_frameSplinePiece(tp);
}
void MP_TaskPre2_calcPixelDeNoiseLumHD(TaskFuncParams tp) { MP_TaskPre2_calcPixelHDLumSharpen(tp); }

// Working image rows [y_start, y_end) from the source.
void MP_TaskPre1_calcPixelHDLumSharpen(TaskFuncParams tp)
{
    const MP_NlmBlock &b = MP_nlmBlock;
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    const std::size_t W = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // The bands of a large picture are long: their first touch of the
        // working image alone takes a while.
        if (MP_frameCancelled())
            return;
        const unsigned short *s = b.source + std::size_t(y) * W * 3;
        float *w = b.work + std::size_t(y) * W * 4;
        float *l = b.lum + std::size_t(y) * W;
        for (std::size_t x = 0; x < W; ++x, s += 3, w += 4) {
            const float R = float(s[0]) * MP_FRAME_C;
            const float G = float(s[1]) * MP_FRAME_C;
            const float B = float(s[2]) * MP_FRAME_C;
            const float Y = R * lw.x + G * lw.y + B * lw.z;
            w[0] = R;
            w[1] = G;
            w[2] = B;
            w[3] = Y;
            l[x] = Y;
        }
    }
}
void MP_TaskPre1_calcPixelDeNoiseLumHD(TaskFuncParams tp) { MP_TaskPre1_calcPixelHDLumSharpen(tp); }

// ---- Parameters -------------------------------------------------------------------

float MP_nlmFilterParameter(float s, float scale, float factor)
{
    s = MP_clamp(s, 0.0f, 1.0f);
    scale = (scale != scale) ? 1.0f : MP_clamp(scale, 0.0f, 1.0f);
    const float noisefaktor = s * s * scale;
    return (1.0f - std::pow(1.0f - scale, 0.5f)) * (noisefaktor * factor) + 0.000001f;
}

int MP_nlmQuality(const MP_Params *params, int row)
{
    const float q = MP_frameSlider(params, row);
    return MP_iclamp(int(q * 9.0f + 0.1f), 0, 9);
}

int MP_nlmPatchSize(int quality)
{
    static const int qkerneltab[10] = {1, 1, 2, 2, 2, 2, 2, 2, 2, 2};
    return qkerneltab[MP_iclamp(quality, 0, 9)];
}

int MP_nlmChunkCount(int width, int height)
{
    const int T = MP_idealThreadCount > 0 ? MP_idealThreadCount : 1;
    const int chunks = int(std::sqrt(float(width) * float(height)) / float(64 * T));
    return chunks > 1 ? chunks : 1;
}

void MP_nlmPerPixelForTest(bool on) { g_nlmPerPixel.store(on); }

MP_NlmSums MP_nlmPixelSums(int x, int y, bool forceBorder)
{
    Ctx c;
    const int K = MP_iclamp(MP_nlmBlock.K, 1, 3);
    if (!initCtx(c, K))
        return {0.0f, 0.0f, 0.0f, 0.0f};
    MP_NlmSums s;
    if (forceBorder)
        s = borderSums(c, x, y);
    else if (K == 1)
        s = pixelSums<1>(c, x, y);
    else if (K == 2)
        s = pixelSums<2>(c, x, y);
    else
        s = pixelSums<3>(c, x, y);
    MP_frameFree(c.dist);
    return s;
}

// ---- The stage ---------------------------------------------------------------------

bool MP_nlmRunStage(int width, int height, const unsigned short *source, float *work, unsigned short *output,
                    MP_Params *params, const MP_NlmStage &stage)
{
    const std::size_t npix = MP_framePixels(width, height);
    const float h = MP_nlmFilterParameter(MP_frameSlider(params, stage.strengthRow),
                                          MP_runRenderScale(params, width, height).scale, 0.09f);
    MP_calcPrepareGeometry(width, height, stage.geometryRow, params);

    MP_frameBegin(width, height, source, stage.geometryRow, stage.splineRow);
    MP_frameBlock.layerMode = MP_frameLayerMode(params, stage.layerRow);
    MP_frameBlock.opacity = MP_frameOpacity(params, stage.layerRow);
    MP_frameBlock.output = output;
    MP_nlmBlock = MP_NlmBlock{};
    MP_nlmBlock.source = source;
    MP_nlmBlock.work = work;
    MP_nlmBlock.lum = work + npix * 4;
    for (int i = 0; i < MP_NLM_PAD; ++i)
        MP_nlmBlock.lum[npix + i] = 0.0f;
    MP_nlmBlock.output = output;
    MP_nlmBlock.width = width;
    MP_nlmBlock.height = height;
    MP_nlmBlock.K = stage.K;
    MP_nlmBlock.L = MP_iclamp(stage.L, 0, MP_NLM_LMAX);
    MP_nlmBlock.a = 1.0f;
    MP_nlmBlock.h = h;

    TaskFuncParams tp = MP_frameTask(params);
    bool complete = MP_frameRunTable(MP_TaskPre2_calcPixelHDLumSharpen, tp);
    complete = MP_frameRunRows(MP_TaskPre1_calcPixelHDLumSharpen, tp, height, MP_frameBands()) && complete;

    const bool full = MP_frameIsFull(MP_frameBlock.layerMode, MP_frameBlock.opacity, params);
    const MP_TaskFunction task = pickTask(stage.mode, stage.K, full);
    // As many tasks as a chunk of the frame's main pass.
    const int bands = MP_frameMainTasks();
    const int chunks = MP_nlmChunkCount(width, height) * MP_imax(1, stage.chunkMultiplier);
    for (int k = 0; k < chunks; ++k) {
        const int y0 = MP_imax(0, int(float(height) * (float(k) / float(chunks))));
        const int y1 = MP_imin(height, int(float(height) * (float(k + 1) / float(chunks))));
        if (y1 > y0 && task) {
            for (int j = 0; j < bands; ++j) {
                tp.x_start = j;
                tp.x_end = width;
                tp.y_start = y0;
                tp.y_end = y1;
                tp.band_index = j;
                tp.band_count = bands;
                if (MP_frameCancelled()) {
                    complete = false;
                    break;
                }
                C_AddTask(task, tp);
            }
            C_WaitTasks();
        }
        C_AddMessage(mp_progress::_category, float(k + 1) / float(chunks) * mp_progress::_progressdelta + mp_progress::_progressstart);
    }
    return complete && task != nullptr && !MP_frameCancelled() && !MP_frameBlock.failure->isSet();
}

int MP_nlmLumEntry(int width, int height, const unsigned short *source, unsigned short *destination,
                   MP_Params *params, const MP_NlmStage &stage)
{
    if (!source || !destination || !params)
        return -2;
    const std::size_t npix = MP_framePixels(width, height);
    if (npix == 0)
        return MP_FRAME_OK;
    const std::uint64_t workBytes = MP_nlmWorkBytes(npix);
    auto *base = static_cast<unsigned char *>(MP_frameScratch(workBytes + std::uint64_t(npix) * 6u));
    if (!base)
        return MP_FRAME_NOBUFFER;
    float *work = reinterpret_cast<float *>(base);
    unsigned short *output = reinterpret_cast<unsigned short *>(base + workBytes);
    const bool complete = MP_nlmRunStage(width, height, source, work, output, params, stage);
    return MP_frameFinish(complete, output, destination, npix);
}

int MP_nlmU2HDRadius(const MP_Params *params, int row)
{
    const float q = MP_frameSlider(params, row);
    return MP_iclamp(int((1.0f + q * 49.0f) + 0.001f), 1, 50);
}

MP_NlmStage MP_nlmSizedStage(const MP_Params *params, MP_NlmMode mode, MP_NlmSize size)
{
    MP_NlmStage st;
    st.mode = mode;
    st.strengthRow = 0;
    st.splineRow = 2;
    st.layerRow = 3;
    st.geometryRow = 4;
    switch (size) {
    case MP_NLM_HD: {
        const int quality = MP_nlmQuality(params, 1);
        st.K = MP_nlmPatchSize(quality);
        st.L = quality + 1;
        break;
    }
    case MP_NLM_UHD:
        st.K = 2;
        st.L = MP_nlmQuality(params, 1) + 11;
        st.chunkMultiplier = MP_imax(1, st.L / 8);
        break;
    case MP_NLM_U2HD:
        st.K = 2;
        st.L = MP_nlmU2HDRadius(params, 1);
        st.chunkMultiplier = MP_imax(1, st.L / 8);
        break;
    }
    return st;
}
