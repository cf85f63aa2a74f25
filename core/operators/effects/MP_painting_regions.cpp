// "Pinselzeichnung" and "Barock Gemälde": the picture cut into regions of
// similar colour or luminance, grown depth first from seeds taken ring by
// ring outward from the centre, each region painted in its mean colour;
// the baroque painting is then embossed by the wax relief.
//
// The growth keeps its frames in a heap stack and visits the pixels in
// exactly the order of the depth-first recursion it replaces, so the
// labels are the same while the calling thread's stack holds none of its
// up to 1001 levels. The region sums are whole numbers, so a region of one
// colour comes back as that colour exactly.
#include "core/operators/effects/MP_paintings.h"
#include "core/operators/effects/MP_effects_internal.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/execution/toolkit/MP_renderscale.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace paint_regions {

constexpr int kXa[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
constexpr int kYa[8] = {-1, -1, -1, 0, 0, 1, 1, 1};

inline int wrapColumn(int x, int width)
{
    x %= width;
    return x < 0 ? x + width : x;
}

// Seeds ring by ring outward from the centre; seed(x, y) for every pixel
// of ring k that is still unlabelled, after(k) after every ring. The scan
// runs on the calling thread, seconds on a large picture: a cancel request
// is looked at before each ring and ends it (false).
template <class Seed, class After> bool ringScan(int W, int H, const int *labels, Seed &&seed, After &&after)
{
    const int cx = W >> 1, cy = H >> 1, rings = (MP_imax(W, H) >> 1) + 1;
    for (int k = 0; k < rings; ++k) {
        if (MP_frameCancelled())
            return false;
        const int y0 = MP_imax(0, cy - k), y1 = MP_imin(cy + k, H - 1);
        const int x0 = MP_imax(0, cx - k), x1 = MP_imin(cx + k, W - 1);
        for (int y = y0; y <= y1; ++y) {
            const int step = (y == y0 || y == y1) ? 1 : MP_imax(1, 2 * k);
            for (int x = x0; x <= x1; x += step)
                if (labels[std::size_t(y) * std::size_t(W) + std::size_t(x)] == -1 &&
                    MP_imax(std::abs(cx - x), std::abs(cy - y)) == k)
                    seed(x, y);
        }
        after(k, rings);
    }
    return true;
}

// The growths' look at the cancel request: one region can hold millions of
// pixels, so a growth looks every kStepsPerLook steps, counted across the
// regions of a scan. Once stopped, every later growth ends at once.
class GrowthCancel {
public:
    bool goOn()
    {
        if (stopped_)
            return false;
        if (--budget_ == 0) {
            budget_ = kStepsPerLook;
            stopped_ = MP_frameCancelled();
        }
        return !stopped_;
    }
    bool stopped() const { return stopped_; }

private:
    static constexpr int kStepsPerLook = 1 << 16;
    int budget_ = kStepsPerLook;
    bool stopped_ = false;
};

// ---- Colour growth ---------------------------------------------------------------
struct ColourFrame {
    int x, y, depth;
    float tau;
    int stage;
};
enum { kStart, kTest, kUp, kLeft, kRight, kDown };

struct ColourGrowth {
    const unsigned short *rgb;
    int W, H, Dmax;
    int *labels;
    int r0, g0, b0;
    std::vector<ColourFrame> stack;
    GrowthCancel cancel;

    int &at(int x, int y) { return labels[std::size_t(y) * std::size_t(W) + std::size_t(x)]; }
    bool matches(int x, int y, float tau) const
    {
        const unsigned short *p = rgb + 3 * (std::size_t(y) * std::size_t(W) + std::size_t(x));
        const int t = int(tau);
        return std::abs(r0 - p[0]) <= t && std::abs(g0 - p[1]) <= t && std::abs(b0 - p[2]) <= t;
    }

    // The region `label` from (x, y): label it, grow up, left and right, then
    // move down, each child with the depth and tolerance reached so far.
    void grow(int x, int y, int label, float tau)
    {
        stack.clear();
        stack.push_back({x, y, 0, tau, kStart});
        while (!stack.empty() && cancel.goOn()) {
            ColourFrame &f = stack.back();
            switch (f.stage) {
            case kStart:
                if (f.depth >= Dmax) {
                    stack.pop_back();
                    break;
                }
                f.stage = kTest;
                [[fallthrough]];
            case kTest:
                if (!matches(f.x, f.y, f.tau)) {
                    stack.pop_back();
                    break;
                }
                at(f.x, f.y) = label;
                f.depth += 1;
                f.tau *= 0.998f;
                f.stage = kUp;
                [[fallthrough]];
            case kUp: {
                f.stage = kLeft;
                if (f.y > 0 && at(f.x, f.y - 1) == -1) {
                    const ColourFrame c{f.x, f.y - 1, f.depth, f.tau, kStart};
                    stack.push_back(c);
                }
                break;
            }
            case kLeft: {
                f.stage = kRight;
                if (f.x > 0 && at(f.x - 1, f.y) == -1) {
                    const ColourFrame c{f.x - 1, f.y, f.depth, f.tau, kStart};
                    stack.push_back(c);
                }
                break;
            }
            case kRight: {
                f.stage = kDown;
                if (f.x + 1 < W && at(f.x + 1, f.y) == -1) {
                    const ColourFrame c{f.x + 1, f.y, f.depth, f.tau, kStart};
                    stack.push_back(c);
                }
                break;
            }
            case kDown:
                f.y += 1;
                if (f.y >= H || at(f.x, f.y) != -1 || f.depth == Dmax)
                    stack.pop_back();
                else
                    f.stage = kTest;
                break;
            }
        }
    }

    // The panorama form: columns wrap, every child checks for itself.
    void growPanorama(int x, int y, int label, float tau)
    {
        stack.clear();
        stack.push_back({x, y, 0, tau, kTest});
        while (!stack.empty() && cancel.goOn()) {
            ColourFrame &f = stack.back();
            switch (f.stage) {
            case kTest:
                if (f.y < 0 || f.y >= H || f.depth >= Dmax) {
                    stack.pop_back();
                    break;
                }
                f.x = wrapColumn(f.x, W);
                if (at(f.x, f.y) != -1 || !matches(f.x, f.y, f.tau)) {
                    stack.pop_back();
                    break;
                }
                at(f.x, f.y) = label;
                f.depth += 1;
                f.tau *= 0.998f;
                f.stage = kUp;
                [[fallthrough]];
            case kUp: {
                f.stage = kLeft;
                const ColourFrame c{f.x, f.y - 1, f.depth, f.tau, kTest};
                stack.push_back(c);
                break;
            }
            case kLeft: {
                f.stage = kRight;
                const ColourFrame c{f.x - 1, f.y, f.depth, f.tau, kTest};
                stack.push_back(c);
                break;
            }
            case kRight: {
                f.stage = kDown;
                const ColourFrame c{f.x + 1, f.y, f.depth, f.tau, kTest};
                stack.push_back(c);
                break;
            }
            case kDown:
                f.y += 1;
                f.stage = kTest;
                break;
            }
        }
    }
};

// ---- Luminance growth ------------------------------------------------------------
struct LumFrame {
    int x, y, depth;
    int next, count;
    signed char cand[8];
};

struct LumGrowth {
    const unsigned short *lum;
    int W, H, Dmax, tau, label;
    int *labels;
    std::vector<LumFrame> stack;
    GrowthCancel cancel;

    std::size_t idx(int x, int y) const { return std::size_t(y) * std::size_t(W) + std::size_t(x); }

    // Enters (x, y) from a parent of luminance `parent`: false when the
    // pixel is not taken; otherwise it is labelled and its frame holds the
    // unlabelled neighbours sorted by luminance (stable, smallest first).
    bool enter(int x, int y, int depth, int parent, bool pano, LumFrame *f)
    {
        if (y < 0 || y >= H)
            return false;
        if (pano)
            x = wrapColumn(x, W);
        else if (x < 0 || x >= W)
            return false;
        if (depth >= Dmax || labels[idx(x, y)] != -1 || std::abs(parent - int(lum[idx(x, y)])) > tau - depth)
            return false;
        labels[idx(x, y)] = label;
        f->x = x, f->y = y, f->depth = depth, f->next = 0, f->count = 0;
        int value[8];
        for (int n = 0; n < 8; ++n) {
            const int yy = y + kYa[n];
            int xx = x + kXa[n];
            if (pano) {
                if (yy < 0 || yy >= H)
                    continue;
                xx = wrapColumn(xx, W);
            } else {
                xx = MP_iclamp(xx, 0, W - 1);
            }
            const int cy = MP_iclamp(yy, 0, H - 1);
            if (labels[idx(xx, cy)] != -1)
                continue;
            f->cand[f->count] = (signed char)n;
            value[f->count] = lum[idx(xx, cy)];
            ++f->count;
        }
        // Bubble sort that swaps only when the later value is smaller.
        for (int i = 0; i < f->count; ++i)
            for (int j = 0; j + 1 < f->count - i; ++j)
                if (value[j + 1] < value[j]) {
                    std::swap(value[j], value[j + 1]);
                    std::swap(f->cand[j], f->cand[j + 1]);
                }
        return true;
    }

    void grow(int x, int y, bool pano)
    {
        stack.clear();
        LumFrame f;
        if (!enter(x, y, 0, lum[idx(x, y)], pano, &f))
            return;
        stack.push_back(f);
        while (!stack.empty() && cancel.goOn()) {
            LumFrame &top = stack.back();
            if (top.next >= top.count) {
                stack.pop_back();
                continue;
            }
            const int n = top.cand[top.next++];
            const int parent = lum[idx(top.x, top.y)];
            LumFrame child;
            if (enter(top.x + kXa[n], top.y + kYa[n], top.depth + 1, parent, pano, &child))
                stack.push_back(child);
        }
    }
};

// ---- Painting the regions ----------------------------------------------------------
struct RegionValues {
    const int *labels = nullptr;
    const std::uint64_t *sums = nullptr; // R, G, B, count per region
};

template <bool FULL> void regionRows(TaskFuncParams tp)
{
    const RegionValues v = MP_frameValues<RegionValues>();
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t W = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (std::size_t x = 0; x < W; ++x) {
            const std::size_t i = std::size_t(y) * W + x;
            const std::uint64_t *s = v.sums + 4 * std::size_t(v.labels[i]);
            const double inv = 1.0 / double(s[3]);
            unsigned short *op = b.output + 3 * i;
            if (FULL) {
                const MP_float3 src = MP_frameLoad(b.source + 3 * i);
                float w = 1.0f;
                if (!MP_entrySelected<true>(tp.params, int(x), y, op, src, &w))
                    continue;
                const MP_float3 e{float(double(s[0]) * inv) * MP_FRAME_C, float(double(s[1]) * inv) * MP_FRAME_C,
                                  float(double(s[2]) * inv) * MP_FRAME_C};
                MP_entryStoreFull(op, src, e, w);
            } else {
                for (int ch = 0; ch < 3; ++ch)
                    op[ch] = (unsigned short)(double(s[ch]) * inv);
            }
        }
}

void lumRows(TaskFuncParams tp)
{
    const std::size_t W = std::size_t(MP_frameBlock.width);
    for (std::size_t i = std::size_t(tp.y_start) * W; i < std::size_t(tp.y_end) * W; ++i) {
        const unsigned short *s = MP_frameBlock.source + 3 * i;
        MP_frameBlock.lum[i] = (unsigned short)((s[0] + 2 * s[1] + s[2]) >> 2);
    }
}

void ringProgress(int k, int rings, float share)
{
    if (k % 511 == 0)
        C_AddMessage(mp_progress::_category, mp_progress::_progressstart + float(k) / float(rings) *
                                                                              mp_progress::_progressdelta * share);
}

// Region sums of the source, painted into `work` with the full or the
// reduced task: 0, -1 when the sums cannot be had, -3 when cancelled.
int paintRegions(int width, int height, const unsigned short *source, const int *labels, int regions,
                  unsigned short *work, MP_Params *params, int layerRow, int geometryRow)
{
    const std::size_t npix = MP_framePixels(width, height);
    auto *sums = static_cast<std::uint64_t *>(MP_frameAlloc(std::uint64_t(regions) * 4 * sizeof(std::uint64_t)));
    if (!sums)
        return MP_FRAME_NOBUFFER;
    std::memset(sums, 0, std::size_t(regions) * 4 * sizeof(std::uint64_t));
    for (std::size_t i = 0; i < npix; ++i) {
        std::uint64_t *s = sums + 4 * std::size_t(labels[i]);
        s[0] += source[3 * i], s[1] += source[3 * i + 1], s[2] += source[3 * i + 2], s[3] += 1;
    }
    const int layer = MP_frameLayerMode(params, layerRow);
    const float opacity = MP_frameOpacity(params, layerRow);
    MP_frameBegin(width, height, source, geometryRow, -1);
    MP_frameBlock.layerMode = layer;
    MP_frameBlock.opacity = opacity;
    MP_frameBlock.output = work;
    RegionValues v;
    v.labels = labels, v.sums = sums;
    MP_frameSetValues(v);
    const bool ok = MP_entryRunMain(regionRows<true>, regionRows<false>, MP_frameTask(params), height, 0);
    MP_frameFree(sums);
    return ok ? MP_FRAME_OK : MP_FRAME_CANCELLED;
}

// The baroque painting's step tolerance. A region takes a neighbour whose
// luminance lies within the tolerance of the pixel it grows from; a render
// at scale q < 1 steps from pixel to pixel across 1/q of the full size's
// pixels, each of which the full size takes within the tolerance, so a
// smooth gradient the full size paints as one daub rises 1/q times as much
// per step of the render. The tolerance grows by the same factor (up to the
// whole range), where counted per step of the render it cut a card's daubs
// at every gradient: at an eighth and a tenth a render had half as many
// daub borders again per pixel as the full size made small.
int oelbildTolerance(float tau, const MP_RenderScale &rs)
{
    if (!rs.full())
        tau = MP_min(tau / rs.scale, 65535.0f);
    return int(tau);
}

} // namespace paint_regions

int MP_regionDepthLimit(float P, float s)
{
    const float p = P > 0.0f ? MP_min(P, 1.0f) : 0.0f;
    const float q = s > 0.0f ? MP_min(s, 1.0f) : 0.0f;
    return int(powf(p, 1.2f) * 1000.0f * q * q + 1.0f);
}

int MP_paintingRegions(const unsigned short *rgb, int width, int height, int depthLimit, float tau0, bool panorama,
                       int *labels)
{
    const std::size_t npix = MP_framePixels(width, height);
    std::fill(labels, labels + npix, -1);
    paint_regions::ColourGrowth g{rgb, width, height, MP_imax(1, depthLimit), labels, 0, 0, 0, {}, {}};
    try {
        g.stack.reserve(std::size_t(g.Dmax) + 2);
    } catch (...) {
        return -1;
    }
    int n = 0;
    const bool scanned = paint_regions::ringScan(
        width, height, labels,
        [&](int x, int y) {
            const unsigned short *p = rgb + 3 * (std::size_t(y) * std::size_t(width) + std::size_t(x));
            g.r0 = p[0], g.g0 = p[1], g.b0 = p[2];
            if (panorama)
                g.growPanorama(x, y, n, tau0);
            else
                g.grow(x, y, n, tau0);
            ++n;
        },
        [](int k, int rings) { paint_regions::ringProgress(k, rings, 1.0f); });
    return scanned && !g.cancel.stopped() ? n : MP_ERR_CANCELLED;
}

int MP_oelbildRegions(const unsigned short *lum, int width, int height, int depthLimit, int tau, bool panorama,
                      int *labels)
{
    const std::size_t npix = MP_framePixels(width, height);
    std::fill(labels, labels + npix, -1);
    paint_regions::LumGrowth g{lum, width, height, MP_imax(1, depthLimit), tau, 0, labels, {}, {}};
    try {
        g.stack.reserve(std::size_t(MP_imin(g.Dmax, MP_imax(tau, 0) + 1)) + 2);
    } catch (...) {
        return -1;
    }
    int n = 0;
    const bool scanned = paint_regions::ringScan(
        width, height, labels,
        [&](int x, int y) {
            g.label = n;
            g.grow(x, y, panorama);
            ++n;
        },
        [](int k, int rings) { paint_regions::ringProgress(k, rings, 0.5f); });
    return scanned && !g.cancel.stopped() ? n : MP_ERR_CANCELLED;
}

void MP_TaskPre2_calcPixelOelbild(TaskFuncParams tp) { paint_regions::lumRows(tp); }
void MP_Task_calcPixelPainting(TaskFuncParams tp) { paint_regions::regionRows<true>(tp); }
void MP_Task_calcPixelPaintingReduced(TaskFuncParams tp) { paint_regions::regionRows<false>(tp); }
void MP_Task_calcPixelOelbild(TaskFuncParams tp) { paint_regions::regionRows<true>(tp); }
void MP_Task_calcPixelOelbildReduced(TaskFuncParams tp) { paint_regions::regionRows<false>(tp); }

MP_EFFECT_ENTRY(Painting)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const int Dmax = MP_regionDepthLimit(MP_frameSlider(params, 0), MP_runRenderScale(params, width, height).scale);
    const float tau0 = 0.6f * MP_frameSlider(params, 1) * 65535.0f;
    const std::size_t npix = MP_framePixels(width, height);
    auto *labels = static_cast<int *>(MP_frameAlloc(npix * sizeof(int)));
    auto *work = static_cast<unsigned short *>(MP_frameAlloc(npix * 6));
    auto release = [&](int rc) {
        MP_frameFree(labels), MP_frameFree(work);
        return rc;
    };
    if (!labels || !work)
        return release(-1);
    MP_calcPrepareGeometry(width, height, 3, params);
    const int regions = MP_paintingRegions(source, width, height, Dmax, tau0, MP_framePanorama(), labels);
    if (regions < 0)
        return release(regions == MP_ERR_CANCELLED ? MP_FRAME_CANCELLED : -1);
    if (MP_frameCancelled())
        return release(MP_FRAME_CANCELLED);
    const int rc = paint_regions::paintRegions(width, height, source, labels, regions, work, params, 2, 3);
    return release(rc != 0 ? rc : MP_frameFinish(true, work, destination, npix));
}

MP_EFFECT_ENTRY(Oelbild)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float s0 = MP_frameSlider(params, 0), s1 = MP_frameSlider(params, 1), s2 = MP_frameSlider(params, 2);
    const float lx = MP_frameSlider(params, 3, 0), ly = MP_frameSlider(params, 3, 1);
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    const int Dmax = MP_regionDepthLimit(s1, rs.scale);
    const int tau = paint_regions::oelbildTolerance(0.04f * s2 * 3.0f * 65535.0f, rs);
    const std::size_t npix = MP_framePixels(width, height);
    auto *labels = static_cast<int *>(MP_frameAlloc(npix * sizeof(int)));
    auto *work = static_cast<unsigned short *>(MP_frameAlloc(npix * 6));
    auto *lum = static_cast<unsigned short *>(MP_frameAlloc(npix * 2));
    auto *relief = static_cast<MP_Params *>(MP_frameAlloc(sizeof(MP_Params)));
    auto release = [&](int rc) {
        MP_frameFree(labels), MP_frameFree(work), MP_frameFree(lum), MP_frameFree(relief);
        return rc;
    };
    if (!labels || !work || !lum || !relief)
        return release(-1);
    // The relief's record: the look's own, its selection row as given.
    std::memcpy(relief, params, sizeof(MP_Params));
    const int layer = MP_frameLayerMode(params, 4);
    const float opacity = MP_frameOpacity(params, 4);
    MP_calcPrepareGeometry(width, height, 5, params);
    MP_frameBegin(width, height, source, 5, -1);
    MP_frameBlock.lum = lum;
    if (!MP_frameRunRows(MP_TaskPre2_calcPixelOelbild, MP_frameTask(params), height, MP_frameBands()))
        return release(MP_frameFinish(false, nullptr, destination, npix));
    const int regions = MP_oelbildRegions(lum, width, height, Dmax, tau, MP_framePanorama(), labels);
    if (regions < 0)
        return release(regions == MP_ERR_CANCELLED ? MP_FRAME_CANCELLED : -1);
    if (MP_frameCancelled())
        return release(MP_FRAME_CANCELLED);
    const int painted = paint_regions::paintRegions(width, height, source, labels, regions, work, params, 4, 5);
    if (painted != 0)
        return release(painted);
    C_AddMessage(mp_progress::_category, mp_progress::_progressstart + 0.75f * mp_progress::_progressdelta);
    // The relief on the painted work image, with the look's layer mode,
    // opacity and selection once more.
    relief->p[0][0] = s0;
    relief->p[1][0] = 0.5f;
    relief->p[2][0] = 0.3f * lx + 0.35f, relief->p[2][1] = 0.3f * ly + 0.35f;
    relief->p[3][0] = float(layer), relief->p[3][1] = opacity * 100.0f;
    std::memcpy(relief->p[4], relief->p[5], sizeof relief->p[4]);
    MP_setKernelSuperquadricTable(MP_waxKernelRadius(s0, relief), relief);
    const int rc = MP_calcPixelWaxPaint(width, height, work, work, 6, 6, relief);
    if (rc != 0)
        return release(rc);
    return release(MP_frameFinish(true, work, destination, npix));
}
