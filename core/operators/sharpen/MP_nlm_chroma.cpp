// Chrominance non-local-means sharpen and denoise: patch distances and
// weights are formed separately for R, G and B, so every channel is
// filtered by its own similarity structure; the tone spline weights the
// effect by the pixel's luminance.
#include "core/operators/sharpen/MP_nlm.h"
#include "core/operators/sharpen/MP_nlm_core.h"

#include "core/runtime/MP_progress.h"

#include <cmath>
#include <cstdlib>

namespace {

// Upper limits of the patch radius K and the search radius L. KMAX also sizes the arrays of
// ChromaCtx: a diamond of radius 3 has 2*9 + 2*3 + 1 = 25 points, so a larger KMAX needs larger
// off and wN and another case in chromaTaskK.
enum { KMAX = 3, LMAX = 20 };

// A task's own view of the run, filled by initCtx from the globals and then read by both sum
// functions. It owns nothing: work and tab point into buffers that must outlive the task.
struct ChromaCtx {
    const float *work = nullptr; // 3 floats per pixel
    const float *tab = nullptr;
    int W = 0, H = 0, K = 1, L = 0;
    // Unnormalised patch weights, indexed [di + KMAX][dj + KMAX] whatever K is. borderSums needs
    // them raw because it normalises over the taps that clipping leaves.
    float G[2 * KMAX + 1][2 * KMAX + 1] = {};
    std::ptrdiff_t off[25] = {}; // interior diamond: offsets in floats
    float wN[25] = {};
    int np = 0;
};

void initCtx(ChromaCtx &c, int K)
{
    const MP_NlmBlock &b = MP_nlmBlock;
    c.work = b.work;
    c.tab = MP_temp_table;
    c.W = b.width;
    c.H = b.height;
    c.K = MP_iclamp(K, 1, KMAX);
    c.L = MP_iclamp(b.L, 0, LMAX);
    const float inva = 1.0f / (b.a * b.a);
    float S = 0.0f;
    for (int di = -c.K; di <= c.K; ++di)
        for (int dj = -c.K; dj <= c.K; ++dj) {
            const float g = std::exp(-float(di * di + dj * dj) * inva);
            c.G[di + KMAX][dj + KMAX] = g;
            if (std::abs(di) + std::abs(dj) <= c.K)
                S += g;
        }
    // Makes the diamond's weights add up to 65535, so that a distance serves directly as an index
    // into the weight table: a channel differing by 0.1 at every tap gives 0.01 * 65535 = 655.35,
    // entry 655.
    const float norm = 65535.0f / S;
    c.np = 0;
    // interiorSums takes the first 2K^2 + 2K + 1 entries of off and wN without looking at np, so
    // this loop must fill exactly that many and keep both arrays in the same order.
    for (int di = -c.K; di <= c.K; ++di)
        for (int dj = -c.K; dj <= c.K; ++dj)
            if (std::abs(di) + std::abs(dj) <= c.K) {
                c.off[c.np] = (std::ptrdiff_t(di) * c.W + dj) * 3;
                c.wN[c.np] = c.G[di + KMAX][dj + KMAX] * norm;
                ++c.np;
            }
}

// Distances from 65535 up share the last entry, and so does NaN, for which the comparison is
// false. Testing before the cast matters, as converting a float too large for int is undefined.
inline float weightAt(const float *tab, float d) { return tab[d < 65535.0f ? int(d) : 65535]; }

// Sums S_ch (xyz) and N_ch (w) per channel.
struct Sums3 {
    float s[3];
    float n[3];
};

inline void addCandidate(Sums3 &a, const float *tab, const float d[3], const float *q)
{
    for (int ch = 0; ch < 3; ++ch) {
        const float w = weightAt(tab, d[ch]);
        a.s[ch] += w * q[ch];
        a.n[ch] += w;
    }
}

// Sums for a pixel whose whole search and patch reach lies inside the image; nothing is
// bounds-checked, so the caller must guarantee a margin of L + K on all sides. K must equal c.K,
// because the copied offsets were built for that radius.
template <int K>
Sums3 interiorSums(const ChromaCtx &c, int x, int y)
{
    constexpr int NP = 2 * K * K + 2 * K + 1;
    const std::ptrdiff_t W = c.W;
    const float *p0 = c.work + (std::ptrdiff_t(y) * W + x) * 3;
    // The centre patch is the same for all candidates, so it is gathered once here together with
    // local copies of the offsets and weights.
    float cen[NP][3];
    std::ptrdiff_t off[NP];
    float wN[NP];
    for (int k = 0; k < NP; ++k) {
        off[k] = c.off[k];
        wN[k] = c.wN[k];
        for (int ch = 0; ch < 3; ++ch)
            cen[k][ch] = p0[off[k] + ch];
    }
    Sums3 a{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    const int L = c.L;
    for (int dy = -L; dy <= L; ++dy) {
        // The search window is a diamond too: row dy spans 2 * (L - |dy|) + 1 candidates, which
        // for L = 2 gives 1, 3, 5, 3, 1. The pixel itself is among them, with distance 0.
        const int hw = L - (dy < 0 ? -dy : dy);
        const float *q = p0 + (dy * W - hw) * 3;
        for (int dx = -hw; dx <= hw; ++dx, q += 3) {
            float d[3] = {0.0f, 0.0f, 0.0f};
            for (int k = 0; k < NP; ++k) {
                const float *pc = q + off[k];
                for (int ch = 0; ch < 3; ++ch) {
                    const float t = pc[ch] - cen[k][ch];
                    d[ch] += wN[k] * (t * t);
                }
            }
            addCandidate(a, c.tab, d, q);
        }
    }
    return a;
}

// Sums for a pixel near the edge. The patch is clipped to what fits around the pixel, and
// candidates are limited to places where the same clipped patch fits as well, so both patches are
// compared tap for tap without reading outside the image.
Sums3 borderSums(const ChromaCtx &c, int x, int y)
{
    const int K = c.K, L = c.L, W = c.W, H = c.H;
    const std::ptrdiff_t Wp = W;
    const int top = MP_imax(-K, -y), bottom = MP_imin(K, H - 1 - y);
    const int left = MP_imax(-K, -x), right = MP_imin(K, W - 1 - x);
    // With y = 0 and K = 2, top is 0 and bottom is 2, so candidate rows run from 0 to at most H -
    // 3. The column limits lo and hi follow the same rule.
    const int y0 = MP_imax(y - L, -top), y1 = MP_imin(y + L, H - 1 - bottom);
    Sums3 a{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    for (int yp = y0; yp <= y1; ++yp) {
        const int hw = L - std::abs(yp - y);
        const int lo = x + MP_imax(-hw, -(x + left)), hi = x + MP_imin(hw, W - 1 - (x + right));
        for (int xp = lo; xp <= hi; ++xp) {
            float D[3] = {0.0f, 0.0f, 0.0f}, S = 0.0f;
            for (int di = top; di <= bottom; ++di) {
                const int hwp = K - std::abs(di);
                const float *rc = c.work + ((std::ptrdiff_t(yp) + di) * Wp + xp) * 3;
                const float *rp = c.work + ((std::ptrdiff_t(y) + di) * Wp + x) * 3;
                for (int dj = MP_imax(left, -hwp); dj <= MP_imin(right, hwp); ++dj) {
                    const float g = c.G[di + KMAX][dj + KMAX];
                    for (int ch = 0; ch < 3; ++ch) {
                        const float t = rc[dj * 3 + ch] - rp[dj * 3 + ch];
                        D[ch] += g * (t * t);
                    }
                    S += g;
                }
            }
            // Fewer taps would otherwise give smaller distances and so different weights than in
            // the interior. S cannot be zero, since the centre tap with weight 1 survives any
            // clipping.
            const float norm = 65535.0f / S;
            const float d[3] = {D[0] * norm, D[1] * norm, D[2] * norm};
            addCandidate(a, c.tab, d, c.work + (std::ptrdiff_t(yp) * Wp + xp) * 3);
        }
    }
    return a;
}

// Columns between two looks at the cancel request.
constexpr int kLookColumns = 1024;

// Filters the full width of rows y_start to y_end - 1; the column fields of the task are not used.
// It reads the working image and both tables, so the pre-passes must have finished before it
// starts.
template <int K, bool FULL, int MODE>
void chromaTask(TaskFuncParams tp)
{
    ChromaCtx c;
    initCtx(c, K);
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    const float *tone = MP_temp2_table;
    unsigned short *out = MP_nlmBlock.output;
    const std::ptrdiff_t W = c.W;
    const int r = c.L + K;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        for (int x = 0; x < c.W; ++x) {
            // A row of the widest windows is a tenth of a second on a
            // large picture: a cancel is looked at before each piece of
            // a row.
            if (x % kLookColumns == 0 && MP_frameCancelled())
                return;
            const std::ptrdiff_t i = std::ptrdiff_t(y) * W + x;
            const float *px = c.work + i * 3;
            const MP_float3 cc{px[0], px[1], px[2]};
            unsigned short *o = out + i * 3;
            float sel = 1.0f;
            if (FULL) {
                sel = MP_frameSelection(tp.params, x, y);
                // An unselected pixel is still stored, because the output is a scratch buffer that
                // was not preloaded with the source.
                if (!(sel > 0.0f)) {
                    MP_frameStore(o, cc);
                    continue;
                }
            }
            // The search reaches L and the patch another K beyond it, hence the margin r. In an
            // image narrower or lower than 2r + 1, all pixels take the border path.
            const Sums3 a = (x - r >= 0 && x + r <= c.W - 1 && y - r >= 0 && y + r <= c.H - 1)
                                ? interiorSums<K>(c, x, y)
                                : borderSums(c, x, y);
            const MP_float3 m{a.s[0] / a.n[0], a.s[1] / a.n[1], a.s[2] / a.n[2]};
            // The tone table is indexed by 16-bit luminance, for example 0.5 gives entry 32767;
            // the mask keeps the index within its 65536 entries.
            const float t = tone[int((lw.x * cc.x + lw.y * cc.y + lw.z * cc.z) * 65535.0f) & 0xFFFF];
            const float u = 1.0f - t;
            MP_float3 v;
            // Sharpening comes to cc + t * (cc - m) and denoise to cc + t * (m - cc), so t = 0
            // leaves the pixel alone. With cc = 0.5, m = 0.4 and t = 0.5 they give 0.55 and 0.45.
            if (MODE == MP_NLM_SHARPEN)
                v = {cc.x * u + (2.0f * cc.x - m.x) * t, cc.y * u + (2.0f * cc.y - m.y) * t,
                     cc.z * u + (2.0f * cc.z - m.z) * t};
            else
                v = {cc.x * u + m.x * t, cc.y * u + m.y * t, cc.z * u + m.z * t};
            if (FULL)
                MP_frameStore(o, MP_frameLayerBlend(cc, v, sel));
            else
                MP_frameStore(o, v);
        }
    }
}

// Turns the run-time patch radius into a template argument so that the patch loops have a fixed
// length. The clamp must match the one in initCtx.
template <bool FULL, int MODE>
void chromaTaskK(TaskFuncParams tp)
{
    switch (MP_iclamp(MP_nlmBlock.K, 1, KMAX)) {
    case 1:
        chromaTask<1, FULL, MODE>(tp);
        break;
    case 2:
        chromaTask<2, FULL, MODE>(tp);
        break;
    default:
        chromaTask<3, FULL, MODE>(tp);
        break;
    }
}

// Scales the 16-bit channels of the band's rows to floats. A cancel leaves the remaining rows
// unwritten, so the working image is usable only after a complete pass.
void chromaPre1(TaskFuncParams tp)
{
    const MP_NlmBlock &b = MP_nlmBlock;
    const std::size_t W = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // The bands of a large picture are long: their first touch of the
        // working image alone takes a while.
        if (MP_frameCancelled())
            return;
        const unsigned short *s = b.source + std::size_t(y) * W * 3;
        float *w = b.work + std::size_t(y) * W * 3;
        for (std::size_t i = 0; i < W * 3; ++i)
            w[i] = float(s[i]) * MP_FRAME_C;
    }
}

// Runs the whole operator for both modes: parameters into the global blocks, then tables, working
// image and main tasks. Results gather in scratch memory and destination is handed over only at
// the end, which is why it may be the same image as source.
int chromaEntry(int width, int height, const unsigned short *source, unsigned short *destination, MP_Params *params,
                MP_NlmMode mode)
{
    if (!source || !destination || !params)
        return -2;
    const std::size_t npix = MP_framePixels(width, height);
    if (npix == 0)
        return MP_FRAME_OK;
    const std::uint64_t workBytes = std::uint64_t(npix) * 12u;
    // One allocation holds 12 bytes per pixel of floats followed by 6 bytes of output. The floats
    // come first, so both parts stay aligned.
    auto *base = static_cast<unsigned char *>(MP_frameScratch(workBytes + std::uint64_t(npix) * 6u));
    if (!base)
        return MP_FRAME_NOBUFFER;
    float *work = reinterpret_cast<float *>(base);
    unsigned short *output = reinterpret_cast<unsigned short *>(base + workBytes);

    const int quality = MP_nlmQuality(params, 1);
    MP_calcPrepareGeometry(width, height, 4, params);
    MP_frameBegin(width, height, source, 4, 2);
    MP_frameBlock.layerMode = MP_frameLayerMode(params, 3);
    MP_frameBlock.opacity = MP_frameOpacity(params, 3);
    MP_frameBlock.output = output;
    // Clears what an earlier run left behind; fields not set below, such as a, keep their
    // defaults. The block must be complete before the first pass starts, as the tasks read it.
    MP_nlmBlock = MP_NlmBlock{};
    MP_nlmBlock.source = source;
    MP_nlmBlock.work = work;
    MP_nlmBlock.output = output;
    MP_nlmBlock.width = width;
    MP_nlmBlock.height = height;
    MP_nlmBlock.K = MP_nlmPatchSize(quality);
    // Quality 4 gives a search radius of 5, a diamond of 61 candidates; initCtx caps the radius at
    // LMAX.
    MP_nlmBlock.L = quality + 1;
    MP_nlmBlock.h = MP_nlmFilterParameter(MP_frameSlider(params, 0), MP_runRenderScale(params, width, height).scale,
                                          0.27f);

    TaskFuncParams tp = MP_frameTask(params);
    bool complete = MP_frameRunTable(mode == MP_NLM_SHARPEN ? MP_TaskPre2_calcPixelHDSharpen
                                                            : MP_TaskPre2_calcPixelDeNoiseHD,
                                     tp);
    // The row pass stands left of the && and so runs even if the table pass did not finish;
    // complete stays true only when both did.
    complete = MP_frameRunRows(mode == MP_NLM_SHARPEN ? MP_TaskPre1_calcPixelHDSharpen
                                                      : MP_TaskPre1_calcPixelDeNoiseHD,
                               tp, height, MP_frameBands()) &&
               complete;

    // The reduced tasks skip the selection and the layer blend, so they fit only when neither can
    // change the result.
    const bool full = MP_frameIsFull(MP_frameBlock.layerMode, MP_frameBlock.opacity, params);
    MP_TaskFunction task;
    if (mode == MP_NLM_SHARPEN)
        task = full ? MP_Task_calcPixelHDSharpen : MP_Task_calcPixelHDSharpenReduced;
    else
        task = full ? MP_Task_calcPixelDeNoiseHD : MP_Task_calcPixelDeNoiseHDReduced;

    // Chunks of about 16 rows per thread; progress after every chunk at
    // high qualities, else after every fourth.
    const int T = MP_idealThreadCount > 0 ? MP_idealThreadCount : 1;
    const int bands = MP_frameBands();
    const int chunks = MP_imax(1, int(float(height) / float(T * 16)));
    // first carries over from band to band and chunk to chunk, so the row ranges join without gap
    // or overlap however the float limits round.
    int first = 0;
    tp.band_count = bands;
    for (int k = 0; k < chunks; ++k) {
        const float start = float(height) * (float(k) / float(chunks));
        int end = first;
        for (int l = 1; l <= bands; ++l) {
            end = MP_imin(height, int(float(l) * float(height) / (float(bands) * float(chunks)) + start));
            // Rounding could leave the last limit one row short, so it is set exactly.
            if (k == chunks - 1 && l == bands)
                end = height;
            // Low images give empty bands: 5 rows in 8 bands and one chunk end at 0, 1, 1, 2, 3,
            // 3, 4, 5, and three bands are skipped.
            if (end <= first)
                continue;
            tp.y_start = first;
            tp.y_end = end;
            tp.band_index = l - 1;
            if (MP_frameCancelled())
                complete = false;
            else
                C_AddTask(task, tp);
            first = end;
        }
        // Waiting here makes the reported progress count finished rows rather than queued ones.
        C_WaitTasks();
        if (quality > 4 || k % 4 == 0)
            C_AddMessage(mp_progress::_category, float(end) / float(height) * mp_progress::_progressdelta + mp_progress::_progressstart);
    }
    return MP_frameFinish(complete, output, destination, npix);
}

} // namespace

// Both modes share the table pass of the luminance filter, so its tables must keep the layout that
// weightAt and the tone lookup index, with one entry per 16-bit level.
void MP_TaskPre2_calcPixelHDSharpen(TaskFuncParams tp) { MP_TaskPre2_calcPixelHDLumSharpen(tp); }
void MP_TaskPre2_calcPixelDeNoiseHD(TaskFuncParams tp) { MP_TaskPre2_calcPixelHDLumSharpen(tp); }
void MP_TaskPre1_calcPixelHDSharpen(TaskFuncParams tp) { chromaPre1(tp); }
void MP_TaskPre1_calcPixelDeNoiseHD(TaskFuncParams tp) { chromaPre1(tp); }
void MP_Task_calcPixelHDSharpen(TaskFuncParams tp) { chromaTaskK<true, MP_NLM_SHARPEN>(tp); }
void MP_Task_calcPixelHDSharpenReduced(TaskFuncParams tp) { chromaTaskK<false, MP_NLM_SHARPEN>(tp); }
void MP_Task_calcPixelDeNoiseHD(TaskFuncParams tp) { chromaTaskK<true, MP_NLM_DENOISE>(tp); }
void MP_Task_calcPixelDeNoiseHDReduced(TaskFuncParams tp) { chromaTaskK<false, MP_NLM_DENOISE>(tp); }

// The two unnamed byte counts are ignored; the code assumes three 16-bit channels per pixel on
// both sides.
int MP_calcPixelHDSharpen(int width, int height, unsigned short *source, unsigned short *destination, int, int,
                          MP_Params *params)
{
    return chromaEntry(width, height, source, destination, params, MP_NLM_SHARPEN);
}

int MP_calcPixelDeNoiseHD(int width, int height, unsigned short *source, unsigned short *destination, int, int,
                          MP_Params *params)
{
    return chromaEntry(width, height, source, destination, params, MP_NLM_DENOISE);
}
